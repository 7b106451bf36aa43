/*
 * Checks the Körschein work sheet built from the fixture event: fixed form texts at their
 * millimetre positions, data fields taken from event, dog and address rows, sex marks, a missing
 * breeder, wrapping of long texts, and that no text overlaps another or the right margin. Each
 * test builds a fresh page model from the current tables, finds fields by element name with
 * textOf, and compares the result, so edits made through the fixture show up in the next generate
 * call.
 */
#include "reports/KoerscheinReport.h"

#include "EventReportFixture.h"
#include "PageExtent.h"

using fixture::EventTables;
using fixture::findText;
using fixture::textOf;
using reportengine::PageModel;

namespace
{

// A new form per call makes each page reflect the tables as they are now.
PageModel generate(EventTables &e)
{
    TFormKoerscheinReport form(e.t);
    return form.report().generate();
}

struct WorkSheet : ::testing::Test {
    EventTables e{"PR_K"};
};

} // namespace

TEST_F(WorkSheet, FixedFormTextsStandWhereTheFormHasThem)
{
    const PageModel model = generate(e);
    ASSERT_EQ(model.pageCount(), 1);
    const auto &page = model.pages[0];
    // Left and top on the paper: margins 20 mm left, 10 mm top.
    struct Fixed {
        const char *text;
        double left, top;
    };
    // Positions are millimetres from the paper edge; a left of -1 checks only the top, and for "ø"
    // findText returns the first of the five.
    const Fixed texts[] = {
        {"Arbeitsbogen zum Körschein", 20.4, 22.1},
        {"(Original mit allen Unterlagen an den Körmeister im TOLM)", 83.5, 22.1},
        {"Körbezirk:", 20.4, 31.2},
        {"Datum: ", 58.4, 31.2},
        {"Ort:", 90.6, 31.2},
        {"Körung B:", 147.0, 41.3},
        {"___", 164.2, 41.3},
        {"Chip-/Tät.-Nr.", 125.6, 57.2},
        {"Ausfüllen\ndurch den\nKM", 20.4, 85.0},
        {"Brustumfang:", 43.8, 124.4},
        {"ø", 165.5, 94.7}, // the first of five
        {"Gangwerk", 20.4, 129.1},
        {"Schussfestigkeit", 20.0, 211.5},
        {"3\nschussgleichgültig", -1, 211.5},
        {"5\naggressive Reaktion", -1, 211.5},
        {"4\ngleichmäßig\nausgreifend", -1, 138.5},
        {"Notizen für Nervenverfassung und Wesensüberprüfung", 43.8, 223.4},
        {"Unterschrift Körmeister:", 101.4, 276.3},
    };
    for (const Fixed &f : texts) {
        const QString text = QString::fromUtf8(f.text);
        const auto *item = findText(page, text);
        ASSERT_NE(item, nullptr) << f.text;
        if (f.left >= 0) {
            EXPECT_NEAR(item->rect.left(), f.left, 0.01) << f.text;
        }
        EXPECT_NEAR(item->rect.top(), f.top, 0.01) << f.text;
        // Each '\n' in the expected text must give one printed line, so no multi-line choice text
        // is cut.
        EXPECT_EQ(item->lines.size(), text.count(u'\n') + 1) << f.text << ": every choice line printed";
    }
    EXPECT_EQ(textOf(page, "LabelKoerbezirk"), "");
    // Seven choice lines of five squares plus the two sex squares.
    EXPECT_EQ(page.rects().size(), 7u * 5u + 2u);
}

TEST_F(WorkSheet, DataFieldsComeFromEventDogAndAddresses)
{
    const PageModel model = generate(e);
    const auto &page = model.pages[0];
    // The decoy's rows come first in every table, so these values show the report uses the dog's
    // own rows: owner number 1001, not the decoy's 9.
    const std::pair<const char *, QString> expected[] = {
        {"LabelDatum", "14.03.2026"},
        {"LabelOrt", "OG Musterstadt"},
        {"LabelKoermeister", QString::fromUtf8("Karl Körmeister")},
        {"LabelName", "Bruno vom Wall"},
        {"LabelWTag", "01.02.2023"},
        {"LabelHD", "a1"},
        {"LabelHZ", "o.B."},
        {"LabelSP", "frei"},
        {"LabelAK", "1"},
        {"LabelFarbe", "sg"},
        {"LabelAuge", "dunkel"},
        {"LabelZahn", "vollz."},
        {"LabelChip", "276098100"},
        {"LabelBesNr", "1001"},
        {"LabelBesName", "Eva Eigner"},
        {"LabelZuNr", "2002"},
        {"LabelZuName", QString::fromUtf8("Zora Züchter")},
    };
    for (const auto &[name, text] : expected)
        EXPECT_EQ(textOf(page, name), text) << name;
}

TEST_F(WorkSheet, ChipAndTattooAreJoinedWithoutBlank)
{
    // Chip and tattoo are joined with no separator: "276098100" and "X12" give "276098100X12", and
    // an empty chip leaves only the tattoo.
    e.setDog("TATOO", "X12");
    EXPECT_EQ(textOf(generate(e).pages[0], "LabelChip"), "276098100X12");
    e.setDog("CHIP", "");
    EXPECT_EQ(textOf(generate(e).pages[0], "LabelChip"), "X12");
}

TEST_F(WorkSheet, SexIsMarkedWithABoldSmallX)
{
    // Only an exact "R" marks the male square; "H", empty and lower-case "r" all mark the female
    // one.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"R", "x", ""}, {"H", "", "x"}, {"", "", "x"}, {"r", "", "x"}};
    for (const auto &[code, ruede, huendin] : cases) {
        e.setDog("GESCHL", QString::fromLatin1(code));
        const PageModel model = generate(e);
        const auto &page = model.pages[0];
        EXPECT_EQ(textOf(page, "LabelMarkRuede"), ruede) << code;
        EXPECT_EQ(textOf(page, "LabelMarkHuendin"), huendin) << code;
        // The male mark is bold even when its text is empty.
        EXPECT_TRUE(page.text("LabelMarkRuede")->font.isBold);
    }
}

TEST_F(WorkSheet, AMissingBreederLeavesItsFieldsEmptyButKeepsTheOwner)
{
    ASSERT_TRUE(e.t.CDSAdr.locate({QStringLiteral("ID"), QStringLiteral("ROLE")}, {EventTables::kDog, "Z"}));
    e.t.CDSAdr.remove();
    // Removing the address row can move the cursors, so the dog and its result are located again.
    e.selectDog();
    const auto page = generate(e).pages[0];
    EXPECT_EQ(textOf(page, "LabelZuNr"), "");
    EXPECT_EQ(textOf(page, "LabelZuName"), "");
    EXPECT_EQ(textOf(page, "LabelBesNr"), "1001");
    EXPECT_EQ(textOf(page, "LabelBesName"), "Eva Eigner");
}

TEST_F(WorkSheet, LongTextsWrapTheOrtBoxAndKeepOnePage)
{
    e.t.CDSVer.edit();
    // A 41-character place name must wrap into two lines whose join gives back the text.
    e.t.CDSVer.setValue("GRU", "Ortsgruppe Musterstadt an der Lauter Nord");
    e.t.CDSVer.post();
    e.setDog("NAME", QString("Bruno vom langen Namen ").repeated(6));
    TFormKoerscheinReport form(e.t);
    const PageModel model = form.report().generate();
    ASSERT_EQ(model.pageCount(), 1);
    const auto *ort = model.pages[0].text("LabelOrt");
    ASSERT_NE(ort, nullptr);
    EXPECT_EQ(ort->lines.size(), 2);
    EXPECT_EQ(ort->lines.join(u' '), "Ortsgruppe Musterstadt an der Lauter Nord");
    // Generating twice must give equal models, so the prepare pass and output agree.
    EXPECT_TRUE(model == form.report().generate()) << "prepare pass and output give the same page";
    EXPECT_EQ(form.report().previewZoom, reportengine::PreviewZoom::WholePage);
}

// The sheet is an official form: no text covers another (the hand-filled part's heading wraps
// left of "Farbe:") and nothing runs into the right margin (paper 210, margin 15).
TEST_F(WorkSheet, NothingOverlapsOrRunsIntoTheMargin)
{
    e.setDog("NAME", QString("Bruno vom langen Namen ").repeated(6));
    const PageModel model = generate(e);
    ASSERT_EQ(model.pageCount(), 1);
    // The right limit is 210 minus 15, so 195 mm.
    EXPECT_EQ(extent::overlappingTexts(model.pages[0]), "");
    EXPECT_EQ(extent::beyondRight(model.pages[0], 210 - 15), "");
}
