/*
 * Builds the TFormZTPDeckblatt cover sheet from fixture tables and checks the generated page
 * model: page count and numbering, the 73 printed item rows, the X marks chosen from stored
 * results, the verdict boxes and the title-page data. "PR_Z" tables give the mode with a title
 * page, "PR_K" the survey mode without one. Helpers read the model back by text-item name:
 * itemRows regroups painted texts into rows, while markedBox and marksOf read X labels. Each
 * generation goes through a fresh form, except in the two-pass test, which reuses one.
 */
#include "reports/ZtpReport.h"

#include "EventReportFixture.h"
#include "event/ZtpCatalog.h"

#include <QStringList>

using fixture::EventTables;
using fixture::textOf;
using reportengine::PageModel;

namespace
{

// One printed item row, gathered in painting order: a row's band lays out its section title, item
// text, boxes with their X, digits and option texts in that order.
struct ItemRow {
    int page = 0;
    QString section;
    QString item;
    QStringList options;
    QStringList marks; // the five X labels
};

// Groups the texts of every page, in the order the page holds them, by name: a LabelSection waits
// for the next LabelItem, which opens a row, and LabelOption and LabelX texts join the latest row.
// The grouping relies on each band painting its item label before its options and marks.
std::vector<ItemRow> itemRows(const PageModel &model)
{
    std::vector<ItemRow> rows;
    // Declared outside the page loop, so a section title painted at the foot of one page still
    // reaches the first item on the next.
    QString pendingSection;
    for (int p = 0; p < model.pageCount(); ++p) {
        for (const auto *text : model.pages[p].texts()) {
            if (text->name == QLatin1String("LabelSection")) {
                pendingSection = text->text();
            } else if (text->name == QLatin1String("LabelItem")) {
                rows.push_back(ItemRow{p, pendingSection, text->text(), {}, {}});
                // Clearing here gives the title to the first item after it only; the other rows of
                // the section get an empty string.
                pendingSection.clear();
            } else if (text->name.startsWith(QLatin1String("LabelOption"))) {
                rows.back().options << text->text();
            } else if (text->name.startsWith(QLatin1String("LabelX"))) {
                rows.back().marks << text->text();
            }
        }
    }
    return rows;
}

// Mark k of a row (1..5) as printed, or 0 when none; -1 when several.
int markedBox(const ItemRow &row)
{
    // Scans in box order: the first X sets found to its 1-based box, and any further X turns it to
    // -1 and keeps it there. For marks {"", "", "X", "", ""} the result is 3.
    int found = 0;
    for (int k = 0; k < row.marks.size(); ++k)
        if (row.marks[k] == QLatin1String("X"))
            found = found ? -1 : k + 1;
    return found;
}

QStringList marksOf(const reportengine::Page &page, const char *prefix)
{
    QStringList marks;
    // Reads prefix + "X1" to "X3", e.g. "LabelFormX2", in box order, so the list compares directly
    // with a case's expected marks.
    for (int k = 1; k <= 3; ++k)
        marks << textOf(page, QStringLiteral("%1X%2").arg(QLatin1String(prefix)).arg(k));
    return marks;
}

// The form is built on the caller's tables and goes out of scope on return; only the generated
// model is kept.
PageModel generate(EventTables &e)
{
    TFormZTPDeckblatt form(e.t);
    return form.report().generate();
}

// The first two tests tell the modes apart by page count and header text: "PR_Z" has a title page,
// "PR_K" does not.
struct CoverSheet : ::testing::Test {
    EventTables ztp{"PR_Z"};
    EventTables survey{"PR_K"};
};

} // namespace

TEST_F(CoverSheet, ZtpModeHasATitlePageAndNumbersTheItemPagesFromOne)
{
    const PageModel model = generate(ztp);
    // One title page plus three item pages; model page p shows "Seite: p", so the title page is
    // not counted.
    ASSERT_EQ(model.pageCount(), 4);

    const auto &title = model.pages[0];
    EXPECT_TRUE(title.texts("LabelPage").empty()) << "no page header on the title page";
    EXPECT_TRUE(title.texts("LabelItem").empty()) << "the title page holds nothing but the title band";
    EXPECT_EQ(textOf(title, "LabelName"), "Bruno vom Wall");

    const std::vector<ItemRow> rows = itemRows(model);
    ASSERT_EQ(rows.size(), 73u);
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(textOf(model.pages[p], "LabelPage"), QStringLiteral("Seite: %1").arg(p));
        EXPECT_EQ(textOf(model.pages[p], "LabelHeadKind"), QString::fromUtf8("Zuchttauglichkeitsprüfung"));
        EXPECT_EQ(textOf(model.pages[p], "LabelHeadName"), "Bruno vom Wall");
    }
    // Rows 1, 26 and 54 open pages; the rows before them stay behind.
    const std::pair<int, int> rowPage[] = {{1, 1}, {25, 1}, {26, 2}, {53, 2}, {54, 3}, {73, 3}};
    // Each pair is a 1-based row and a zero-based page: rows 1 to 25 go on page 1, 26 to 53 on
    // page 2 and 54 to 73 on page 3.
    for (const auto &[row, page] : rowPage)
        EXPECT_EQ(rows[row - 1].page, page) << "row " << row;
    EXPECT_EQ(rows.back().page, 3);
    EXPECT_EQ(model.pages[3].texts("MemoBeschreibung").size(), 1u) << "summary follows row 73 on its page";
    EXPECT_TRUE(model.pages[0].texts("MemoBeschreibung").empty());
}

TEST_F(CoverSheet, SurveyModeStartsWithTheItemsBelowTheFirstHeader)
{
    const PageModel model = generate(survey);
    ASSERT_EQ(model.pageCount(), 3);
    EXPECT_TRUE(model.pages[0].texts("LabelName").empty()) << "no title band at a survey";
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(textOf(model.pages[p], "LabelPage"), QStringLiteral("Seite: %1").arg(p + 1));
        EXPECT_EQ(textOf(model.pages[p], "LabelHeadKind"), QString::fromUtf8("Körschein"));
    }
    const std::vector<ItemRow> rows = itemRows(model);
    ASSERT_EQ(rows.size(), 73u);
    // Counts rows per page index; the split of 25, 28 and 20 is the PR_Z split moved up by the
    // missing title page.
    int perPage[3] = {};
    for (const ItemRow &row : rows)
        ++perPage[row.page];
    EXPECT_EQ(perPage[0], 25);
    EXPECT_EQ(perPage[1], 28);
    EXPECT_EQ(perPage[2], 20);
}

TEST_F(CoverSheet, RowsFollowTheCatalogueWithoutTheProtectionObedienceItem)
{
    const std::vector<ItemRow> rows = itemRows(generate(ztp));
    ASSERT_EQ(rows.size(), 73u);
    // Row 68 prints item 68 and row 69 prints item 70, so 73 rows cover catalogue numbers 1 to 74
    // with one left out.
    EXPECT_EQ(rows[67].item, "68 Nervenverfassung");
    EXPECT_EQ(rows[68].item, QString::fromUtf8("70 Triebstärke"));
    EXPECT_EQ(rows[72].item, "74 Schussfestigkeit");
    for (const ItemRow &row : rows)
        EXPECT_FALSE(row.item.contains(QLatin1String("Gehorsam"))) << row.item.toStdString();
    EXPECT_EQ(rows[67].options,
              (QStringList{"teilnahmslos", "sehr ruhig", "ausgeglichen", "unruhig", "hektisch"}));
    EXPECT_EQ(rows[68].options.value(4), "nicht ausreichend");

    // Texts print whole: a caption cut off at its frame would lose the item's name.
    for (int i = 1; i <= 73; ++i) {
        // The catalogue is indexed by printed row, so GetLabelCaption(69) must already give the
        // caption numbered 70.
        EXPECT_EQ(rows[i - 1].item, event::ZtpCatalog::GetLabelCaption(i)) << "row " << i;
        // value() returns an empty string for an absent option; printed line breaks become blanks
        // before comparing with the catalogue text.
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(rows[i - 1].options.value(k - 1).replace(u'\n', u' '),
                      event::ZtpCatalog::optionText(i, k))
                << "row " << i << " option " << k;
    }

    // Section titles print on their first rows only.
    const std::map<int, QString> sections = {
        {1, "1 Gesamterscheinung"}, {5, "2 Kopf"},        {32, QString::fromUtf8("3 Gebäude")},
        {46, "4 Vorhand"},          {54, "5 Hinterhand"}, {62, "6 Gangwerk"},
        {68, "7 Wesensveranlagung"}};
    // Rows missing from the map must show an empty section, which matches each title printing
    // once.
    for (int i = 1; i <= 73; ++i) {
        const auto it = sections.find(i);
        EXPECT_EQ(rows[i - 1].section, it == sections.end() ? QString() : it->second) << "row " << i;
    }
}

TEST_F(CoverSheet, TheLastDigitOfAStoredValueChoosesTheMark)
{
    // Key Nk addresses printed row k: N1 marks box 5 of row 1, N12 box 3 of row 12 and N73 box 1
    // of the last row.
    ztp.setResult("N12", "T3_N12_W3");
    ztp.setResult("N1", "T1_N1_W5");
    ztp.setResult("N30", "7"); // no option digit: no mark
    ztp.setResult("N73", "T2_N73_W1");
    ztp.setResult("N74", "T4_N74_W4"); // never printed
    const std::vector<ItemRow> rows = itemRows(generate(ztp));
    ASSERT_EQ(rows.size(), 73u);
    // Every other row, row 30 included, must show no mark, and no row may show two, since
    // markedBox returns -1 then.
    std::map<int, int> expected = {{1, 5}, {12, 3}, {73, 1}};
    for (int i = 1; i <= 73; ++i) {
        const auto it = expected.find(i);
        EXPECT_EQ(markedBox(rows[i - 1]), it == expected.end() ? 0 : it->second) << "row " << i;
    }
    // The decoy's stored N12 belongs to another dog and must not leak in.
    EXPECT_EQ(rows[11].marks, (QStringList{"", "", "X", "", ""}));
}

// Holds the stored FORM and WESEN codes and the three X labels each must print. For either code
// the cases map "T" to box 1, "N" to box 2 and "V" to boxes 2 and 3; an empty code and lower-case
// "t" mark nothing.
struct VerdictCase {
    const char *form;
    const char *wesen;
    QStringList formMarks;
    QStringList wesenMarks;
};

// GoogleTest finds this through argument-dependent lookup, so a failing case is printed by its
// codes.
void PrintTo(const VerdictCase &c, std::ostream *os)
{
    *os << "FORM \"" << c.form << "\", WESEN \"" << c.wesen << '"';
}

class CoverSheetVerdicts : public ::testing::TestWithParam<VerdictCase>
{
};

TEST_P(CoverSheetVerdicts, TitlePageAndSummaryShowTheSameMarks)
{
    const VerdictCase &c = GetParam();
    EventTables e("PR_Z");
    e.setResult("FORM", QString::fromLatin1(c.form));
    e.setResult("WESEN", QString::fromLatin1(c.wesen));
    const PageModel model = generate(e);
    // The same marks appear on the title page (page 0) and in the summary on the last item page
    // (page 3).
    ASSERT_EQ(model.pageCount(), 4);
    EXPECT_EQ(marksOf(model.pages[0], "LabelForm"), c.formMarks);
    EXPECT_EQ(marksOf(model.pages[0], "LabelWesen"), c.wesenMarks);
    EXPECT_EQ(marksOf(model.pages[3], "LabelSumForm"), c.formMarks);
    EXPECT_EQ(marksOf(model.pages[3], "LabelSumWesen"), c.wesenMarks);
    EXPECT_EQ(textOf(model.pages[3], "LabelSumForm"), "Formwert:");
    EXPECT_EQ(textOf(model.pages[3], "LabelSumFormCaption3"), "Zuchtverbot");
}

INSTANTIATE_TEST_SUITE_P(Codes, CoverSheetVerdicts,
                         ::testing::Values(VerdictCase{"V", "T", {"", "X", "X"}, {"X", "", ""}},
                                           VerdictCase{"N", "V", {"", "X", ""}, {"", "X", "X"}},
                                           VerdictCase{"T", "N", {"X", "", ""}, {"", "X", ""}},
                                           VerdictCase{"", "t", {"", "", ""}, {"", "", ""}}));

// The cases read KOER_STAT "1" as passed, "0" as failed and anything else as neither, and KOER_ERG
// "1" as Formwert, "2" as Wesen and "3" as both.
struct SurveyCase {
    const char *stat;
    const char *erg;
    QStringList passMarks;   // "bestanden", "nicht bestanden"
    QStringList reasonMarks; // "Formwert", "Wesen"
};

void PrintTo(const SurveyCase &c, std::ostream *os)
{
    *os << "KOER_STAT \"" << c.stat << "\", KOER_ERG \"" << c.erg << '"';
}

class CoverSheetSurvey : public ::testing::TestWithParam<SurveyCase>
{
};

TEST_P(CoverSheetSurvey, SummaryShowsPassAndReasonsWithoutThirdBoxes)
{
    const SurveyCase &c = GetParam();
    EventTables e("PR_K");
    e.setResult("KOER_STAT", QString::fromLatin1(c.stat));
    e.setResult("KOER_ERG", QString::fromLatin1(c.erg));
    // With no title page the summary lands on page 2 of three.
    const PageModel model = generate(e);
    ASSERT_EQ(model.pageCount(), 3);
    const auto &last = model.pages[2];
    EXPECT_EQ(textOf(last, "LabelSumFormX1"), c.passMarks[0]);
    EXPECT_EQ(textOf(last, "LabelSumFormX2"), c.passMarks[1]);
    EXPECT_EQ(textOf(last, "LabelSumWesenX1"), c.reasonMarks[0]);
    EXPECT_EQ(textOf(last, "LabelSumWesenX2"), c.reasonMarks[1]);
    const std::pair<const char *, QString> captions[] = {{"LabelSumForm", QString::fromUtf8("Körung B:")},
                                                         {"LabelSumFormCaption1", "bestanden"},
                                                         {"LabelSumFormCaption2", "nicht bestanden"},
                                                         {"LabelSumWesen", "wegen:"},
                                                         {"LabelSumWesenCaption1", "Formwert"},
                                                         {"LabelSumWesenCaption2", "Wesen"}};
    for (const auto &[name, caption] : captions)
        EXPECT_EQ(textOf(last, name), caption) << name;
    // The third boxes, their X labels and their captions are left out of the model altogether, not
    // printed blank.
    for (const char *hidden : {"ShapeSumForm3", "LabelSumFormX3", "LabelSumFormCaption3", "ShapeSumWesen3",
                               "LabelSumWesenX3", "LabelSumWesenCaption3"})
        EXPECT_TRUE(last.texts(hidden).empty()) << hidden;
    for (const auto &page : model.pages)
        EXPECT_EQ(fixture::findText(page, "Zuchtverbot"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Codes, CoverSheetSurvey,
                         ::testing::Values(SurveyCase{"1", "3", {"X", ""}, {"X", "X"}},
                                           SurveyCase{"0", "1", {"", "X"}, {"X", ""}},
                                           SurveyCase{"", "2", {"", ""}, {"", "X"}},
                                           SurveyCase{"2", "", {"", ""}, {"", ""}}));

TEST_F(CoverSheet, TitlePageShowsTheDogItsParentsOwnerAndBreeder)
{
    const PageModel model = generate(ztp);
    const auto &title = model.pages[0];
    // The expected values follow the fixture's dog, sire, owner, breeder and event rows. A missing
    // height still prints its unit, and the dam's missing row leaves her fields blank.
    const std::pair<const char *, QString> expected[] = {
        {"LabelSex", QString::fromUtf8("Rüde")},
        {"LabelZbnr", "SZ 2345678"},
        {"LabelWTag", "01.02.2023"},
        {"LabelVName", "Cito vom Berg"},
        {"LabelVZbnr", "SZ 111"},
        {"LabelVAuge", "braun"},
        {"LabelVSP", "frei"},
        {"LabelMName", ""}, // the dam's row is missing: blank fields
        {"LabelMZbnr", ""},
        {"LabelBesName", "Eva Eigner"},
        {"LabelBesNr", "1001"},
        {"LabelZuName", QString::fromUtf8("Zora Züchter")},
        {"LabelZuNr", "2002"},
        {"LabelHoehe", " cm"},
        {"LabelLaenge", "65 cm"},
        {"LabelTiefe", "28,5 cm"},
        {"LabelGebiss", "vollz."},
        {"LabelDatum", "14.03.2026"},
        {"LabelGru", "OG Musterstadt"},
        {"LabelRichter", QString::fromUtf8("Karl Körmeister")},
    };
    for (const auto &[name, text] : expected)
        EXPECT_EQ(textOf(title, name), text) << name;
    EXPECT_EQ(textOf(model.pages[3], "MemoBeschreibung"), "Ruhig.\nSicher im Schuss.");
    EXPECT_EQ(textOf(model.pages[3], "LabelSumDatum"), "14.03.2026");
    EXPECT_EQ(textOf(model.pages[3], "LabelSumGru"), "OG Musterstadt");

    // The report reads the caller's rows and leaves them where they were.
    EXPECT_EQ(ztp.t.CDSTeilInt.integer("ID"), EventTables::kDog);
    EXPECT_EQ(ztp.t.CDSZtpErg.integer("ID"), EventTables::kDog);
}

TEST_F(CoverSheet, SexTextIsRuedeOnlyForAnUpperCaseR)
{
    // Only an exact upper-case "R" gives Rüde; "H", an empty code and lower-case "r" all print
    // Hündin. In survey mode the header sits on page 0.
    const std::pair<const char *, const char *> cases[] = {
        {"R", "Rüde"}, {"H", "Hündin"}, {"", "Hündin"}, {"r", "Hündin"}};
    for (const auto &[code, text] : cases) {
        survey.setDog("GESCHL", QString::fromLatin1(code));
        const PageModel model = generate(survey);
        EXPECT_EQ(textOf(model.pages[0], "LabelHeadSex"), QString::fromUtf8(text)) << code;
    }
}

TEST_F(CoverSheet, BothPassesOfALaunchGiveTheSamePages)
{
    ztp.setResult("N12", "T3_N12_W3");
    TFormZTPDeckblatt form(ztp.t);
    const PageModel prepare = form.report().generate();
    const PageModel output = form.report().generate();
    EXPECT_TRUE(prepare == output);
    // After two passes the loop counter reads 73, not 146, so each pass restarts it.
    EXPECT_EQ(form.iLoop, 73);
    EXPECT_EQ(form.report().previewZoom, reportengine::PreviewZoom::PageWidth);
}
