// The performance and endurance reports: participant rows, pages, cells and table positions.

#include "ListReportFixture.h"
#include "PageExtent.h"
#include "reports/FormAdReport.h"
#include "reports/FormLeistReport.h"

#include <gtest/gtest.h>

using namespace reports;
using namespace listfixture;
using reportengine::PageModel;

namespace
{

// Three members inserted out of order (the table sorts by KBEZ;STF;NAME) and two externals, one
// of them sharing the number 1 with a member.
struct MixedEvent : EventTables {
    MixedEvent()
    {
        member(3, "Cora", "IPO", "3");
        member(1, "Anton", "BH");
        member(2, "Berta", "FH", "0");
        external(1, "Zorro", "IPO", "1");
        external(7, "Xaver", "AD");
        address(1, "F", "Hans Führer", "77", "Bonn");
        address(1, "B", "Eva Eigner", "1001", "Köln");
        address(2, "B", "Otto Ohnehund", "5", "Ulm");
    }
};

template <class Form> PageModel generate(Tables &tables)
{
    Form form(tables);
    return form.report().generate();
}

TEST(ParticipantRows, MembersFirstInTableOrderThenExternals)
{
    MixedEvent e;
    e.exam(1, "I", {{"PKTEA", "90"}, {"ERG", "ERG_BST"}});
    e.exam(-1, "E",
           {{"PKTEA", "70"}, {"PKTEB", "80"}, {"PKTEC", "90"}, {"BEW", "BEW_GUT"}, {"KTR", "KTR_A"}});
    for (const PageModel &model : {generate<TFormLeistReport>(e.t), generate<TFormAdReport>(e.t)}) {
        ASSERT_EQ(model.pageCount(), 1);
        EXPECT_EQ(textsOf(model, "LabelLfdNr"), numbers(1, 5));
        EXPECT_EQ(textsOf(model, "LabelName"), QStringList({"Anton", "Berta", "Cora", "Xaver", "Zorro"}));
        EXPECT_EQ(textsOf(model, "LabelRasse"),
                  QStringList({"Dravon", "Dravon", "Dravon", "Boxer", "Boxer"}));
        EXPECT_EQ(textsOf(model, "LabelBesitzer"),
                  QStringList({"E:  Eva Eigner; 1001; Köln", "E:  Otto Ohnehund; 5; Ulm", "",
                               "E:  Olga Owner", "E:  Olga Owner"}));
        EXPECT_EQ(textsOf(model, "LabelFuehrer"), QStringList({"HF:  Hans Führer; 77; Bonn", "", "",
                                                               "HF:  Hugo Handler", "HF:  Hugo Handler"}));
        EXPECT_EQ(textsOf(model, "LabelGeschl"), QStringList({"R", "R", "R", "H", "H"}));
        EXPECT_EQ(textsOf(model, "LabelWTag")[0], "WT:  01.02.2023");
        EXPECT_EQ(textsOf(model, "LabelChip")[0], "Chip/Tät.:  2760T9");
        EXPECT_EQ(textsOf(model, "LabelZBNr"), QStringList({"ZB 1", "ZB 2", "ZB 3", "EZ 7", "EZ 1"}));
    }
    // Member 1 and external 1 each find their own result: the external's is stored negated.
    const PageModel leist = generate<TFormLeistReport>(e.t);
    EXPECT_EQ(textsOf(leist, "LabelPruef"), QStringList({"BH", "FH", "IPO 3", "AD", "IPO 1"}));
    EXPECT_EQ(textsOf(leist, "LabelGes"), QStringList({"90", "", "", "", "240"}));
    EXPECT_EQ(textsOf(leist, "LabelBew"), QStringList({"bst", "", "", "", "gut"}));
    EXPECT_EQ(textsOf(leist, "LabelTSB"), QStringList({"", "", "", "", "KTR_A"}));
    const PageModel page = generate<TFormLeistReport>(e.t);
    EXPECT_EQ(textsOf(page.pages[0], "LabelDatum"), QStringList{"14.03.2026"});
    EXPECT_EQ(textsOf(page.pages[0], "LabelGru"), QStringList{"OG Musterstadt"});
    EXPECT_EQ(textsOf(page.pages[0], "LabelLgr"), QStringList{"LG 5"});
    EXPECT_EQ(textsOf(page.pages[0], "LabelLeitung"), QStringList{"Paul Leiter"});
    EXPECT_EQ(textsOf(page.pages[0], "LabelRichter"), QStringList{"Rita Richter"});
}

TEST(ParticipantRows, OnlyExternalsOrNobody)
{
    EventTables e;
    EXPECT_EQ(generate<TFormLeistReport>(e.t).pageCount(), 0);
    EXPECT_EQ(generate<TFormAdReport>(e.t).pageCount(), 0);

    e.external(4, "Xaver");
    e.external(5, "Yvo");
    for (const PageModel &model : {generate<TFormLeistReport>(e.t), generate<TFormAdReport>(e.t)}) {
        EXPECT_EQ(textsOf(model, "LabelLfdNr"), numbers(1, 2));
        EXPECT_EQ(textsOf(model, "LabelName"), QStringList({"Xaver", "Yvo"}));
    }
}

// Rows a page from the band heights (performance: nine), the ten-row limit (endurance), and a
// page counter that restarts on every page whoever begins it.
TEST(ParticipantRows, PagesHoldNineOrTenRowsWithPageNumbers)
{
    struct Case {
        int members, externals;
        bool endurance;
        std::vector<int> rowsPerPage;
    };
    const Case cases[] = {
        {12, 8, false, {9, 9, 2}}, {0, 20, false, {9, 9, 2}},  {9, 0, false, {9}},
        {6, 5, true, {10, 1}},     {25, 0, true, {10, 10, 5}}, {10, 10, true, {10, 10}},
    };
    for (const Case &c : cases) {
        EventTables e;
        for (int i = 1; i <= c.members; ++i)
            e.member(i, QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0')));
        for (int i = 1; i <= c.externals; ++i)
            e.external(i, QStringLiteral("X%1").arg(i, 2, 10, QLatin1Char('0')));
        const PageModel model = c.endurance ? generate<TFormAdReport>(e.t) : generate<TFormLeistReport>(e.t);
        SCOPED_TRACE(testing::Message() << c.members << "+" << c.externals << (c.endurance ? " AD" : " L"));
        ASSERT_EQ(model.pageCount(), int(c.rowsPerPage.size()));
        int next = 1;
        for (int p = 0; p < model.pageCount(); ++p) {
            const auto &page = model.pages[p];
            EXPECT_EQ(textsOf(page, "LabelLfdNr"), numbers(next, next + c.rowsPerPage[p] - 1));
            next += c.rowsPerPage[p];
            EXPECT_EQ(textsOf(page, "LabelSeite"), QStringList{"Seite:"});
            EXPECT_EQ(textsOf(page, "LabelPage"), QStringList{QString::number(p + 1)});
            EXPECT_EQ(textsOf(page, "LabelCaption").size(), 1); // header on every page
        }
    }
}

TEST(PerformanceCells, PointsTotalRatingAndDividers)
{
    struct Case {
        const char *a, *b, *c, *erg, *bew, *ktr;
        PerformanceCells expected;
    };
    const Case cases[] = {
        // tracking: A alone
        {"95", "", "", "ERG_BST", "BEW_V", "", {"95", "", "", "95", "v", "", true}},
        // a value that is not a whole number counts 0
        {"85", "90", "x", "", "", "", {"85", "90", "x", "175", "", "", true}},
        {"100", "96", "98", "ERG_BST", "BEW_V", "KTR_A", {"100", "96", "98", "294", "v", "KTR_A", true}},
        // no points: the stored rating goes unchanged into the middle cell, dividers hidden
        {"", "", "", "ERG_ABV", "BEW_MGH", "", {"", "BEW_MGH", "", "", "mgh", "", false}},
        {"", "", "", "ERG_BST", "", "", {"", "", "", "", "bst", "", false}},
        // the rating replaces the result only when it is a known code
        {"", "", "", "ERG_NB", "BEW_XYZ", "", {"", "BEW_XYZ", "", "", "nb", "", false}},
        {"", "", "", "ERG_DIS", "BEW_UNG", "KTR_N", {"", "BEW_UNG", "", "", "ung", "KTR_N", false}},
        {"", "", "", "ERG_ABR", "", "", {"", "", "", "", "abr", "", false}},
        {"", "", "", "ERG_??", "BEW_SG", "", {"", "BEW_SG", "", "", "sg", "", false}},
        {"70", "", "", "", "BEW_BEF", "", {"70", "", "", "70", "bef", "", true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "/" << c.b << "/" << c.c << " " << c.erg << " " << c.bew);
        const PerformanceCells cells = performanceCells(c.a, c.b, c.c, c.erg, c.bew, c.ktr);
        EXPECT_EQ(cells.a, c.expected.a);
        EXPECT_EQ(cells.b, c.expected.b);
        EXPECT_EQ(cells.c, c.expected.c);
        EXPECT_EQ(cells.total, c.expected.total);
        EXPECT_EQ(cells.rating, c.expected.rating);
        EXPECT_EQ(cells.tsb, c.expected.tsb);
        EXPECT_EQ(cells.dividers, c.expected.dividers);
    }
    EXPECT_EQ(examinationText("IPO", "0"), "IPO");
    EXPECT_EQ(examinationText("IPO", ""), "IPO");
    EXPECT_EQ(examinationText("FH", "2"), "FH 2");
}

TEST(PerformanceReport, DividersHiddenOnlyInRowsWithoutPoints)
{
    EventTables e;
    e.member(1, "Anton");
    e.member(2, "Berta");
    e.member(3, "Cora");
    e.exam(1, "I", {{"ERG", "ERG_ABV"}, {"BEW", "BEW_MGH"}});
    e.exam(2, "I", {{"PKTEA", "85"}, {"PKTEB", "90"}, {"PKTEC", "x"}});
    // Cora has no result: empty cells, dividers shown.
    const PageModel model = generate<TFormLeistReport>(e.t);
    ASSERT_EQ(model.pageCount(), 1);
    EXPECT_EQ(linesNamed(model.pages[0], "ShapeAB"), 2);
    EXPECT_EQ(linesNamed(model.pages[0], "ShapeBC"), 2);
    EXPECT_EQ(textsOf(model, "LabelPktA"), QStringList({"", "85", ""}));
    EXPECT_EQ(textsOf(model, "LabelPktB"), QStringList({"BEW_MGH", "90", ""}));
    EXPECT_EQ(textsOf(model, "LabelPktC"), QStringList({"", "x", ""}));
    EXPECT_EQ(textsOf(model, "LabelGes"), QStringList({"", "175", ""}));
    EXPECT_EQ(textsOf(model, "LabelBew"), QStringList({"mgh", "", ""}));
    // The hidden dividers belong to the first row: both shown ones lie below it.
    const double firstRowBottom = model.pages[0].texts("LabelLfdNr")[1]->rect.top();
    for (const auto *line : model.pages[0].lines()) {
        if (line->name == "ShapeAB" || line->name == "ShapeBC") {
            EXPECT_GT(line->line.y1(), firstRowBottom - 1);
        }
    }
}

TEST(EnduranceReport, SquaresMarkedFromTheStoredResult)
{
    EventTables e;
    const char *ergs[] = {"ERG_BST", "ERG_NB", "ERG_ABR", "ERG_ABV", "ERG_DIS"};
    for (int i = 0; i < 5; ++i) {
        e.member(i + 1, QStringLiteral("M%1").arg(i + 1));
        e.exam(i + 1, "I", {{"ERG", ergs[i]}});
    }
    e.member(6, "M6"); // no result row
    e.external(6, "X6");
    e.exam(-6, "E", {{"ERG", "ERG_BST"}});
    e.external(8, "X8");
    e.exam(8, "E", {{"ERG", "ERG_NB"}}); // not negated: not the external's row
    const PageModel model = generate<TFormAdReport>(e.t);
    EXPECT_EQ(textsOf(model, "LabelName"), QStringList({"M1", "M2", "M3", "M4", "M5", "M6", "X6", "X8"}));
    EXPECT_EQ(textsOf(model, "LabelBst"), QStringList({"X", "", "", "", "", "", "X", ""}));
    EXPECT_EQ(textsOf(model, "LabelNB"), QStringList({"", "X", "", "", "", "", "", ""}));
}

TEST(ParticipantRows, BothPassesGiveTheSamePagesAndLeaveTheLastRowsCurrent)
{
    MixedEvent e;
    e.exam(1, "I", {{"PKTEA", "90"}});
    e.exam(-7, "E", {{"ERG", "ERG_BST"}});
    for (const bool endurance : {false, true}) {
        std::unique_ptr<reportengine::ReportForm> form;
        if (endurance)
            form = std::make_unique<TFormAdReport>(e.t);
        else
            form = std::make_unique<TFormLeistReport>(e.t);
        // A window left the tables somewhere in the middle.
        e.t.CDSTeilInt.moveTo(1);
        e.t.CDSTeilExt.last();
        const PageModel first = form->report().generate();
        const PageModel second = form->report().generate();
        EXPECT_EQ(first, second);
        EXPECT_EQ(textsOf(second, "LabelLfdNr"), numbers(1, 5));

        // Past the end, as a dataset: the last rows stay current for the next "Erfassen".
        EXPECT_TRUE(e.t.CDSTeilInt.eof());
        EXPECT_TRUE(e.t.CDSTeilExt.eof());
        EXPECT_EQ(e.t.CDSTeilInt.text("NAME"), "Cora");
        EXPECT_EQ(e.t.CDSTeilExt.text("NAME"), "Zorro");
        // The last lookups were the last participant's (external 1): result row (-1) not stored,
        // so the result table stays on the last row located (external 7's), and CDSAdr on
        // the last address found.
        EXPECT_EQ(e.t.CDSPruefErg.integer("ID"), -7);
        EXPECT_EQ(e.t.CDSAdr.text("NAME"), "Otto Ohnehund");
    }
}

// A printed row's texts stay in their cells: none crosses a column rule, none covers another,
// and nothing runs past the right margin, also for the widest TSB code.
TEST(ParticipantRows, TextsStayInsideTheirCellsAndThePage)
{
    MixedEvent e;
    for (int i = 10; i <= 14; ++i)
        e.member(i, QStringLiteral("Member %1 vom Langen Namen").arg(i), "IPO", "3");
    e.exam(1, "I",
           {{"PKTEA", "100"}, {"PKTEB", "100"}, {"PKTEC", "100"}, {"BEW", "BEW_SG"}, {"KTR", "KTR_A"}});
    e.exam(2, "I", {{"ERG", "ERG_ABV"}, {"BEW", "BEW_MGH"}, {"KTR", "KTR_N"}});
    e.exam(-7, "E", {{"PKTEA", "96"}, {"ERG", "ERG_BST"}, {"KTR", "KTR_V"}});
    constexpr double kLeft = 20, kPrintableRight = 210 - 16;
    for (const PageModel &model : {generate<TFormLeistReport>(e.t), generate<TFormAdReport>(e.t)}) {
        ASSERT_GE(model.pageCount(), 1);
        for (const auto &page : model.pages) {
            EXPECT_EQ(extent::textsCrossingRules(page), "");
            EXPECT_EQ(extent::overlappingTexts(page), "");
            EXPECT_EQ(extent::beyondRight(page, kPrintableRight), "");

            // "Seite:" begins at 154.0 and ends before the page number at 162.5.
            const auto *seite = page.text("LabelSeite");
            const auto *number = page.text("LabelPage");
            ASSERT_TRUE(seite && number);
            EXPECT_NEAR(seite->rect.left(), kLeft + 154.0, 0.01);
            EXPECT_LT(extent::inkBox(*seite).right(), number->rect.left());
            EXPECT_NEAR(number->rect.left(), kLeft + 162.5, 0.01);
            // The sex letter, placed at 78.8, ends under the end of its head.
            const double headRight = extent::inkBox(*page.text("LabelHeadGeschl")).right();
            for (const auto *sex : page.texts("LabelGeschl")) {
                EXPECT_NEAR(extent::inkBox(*sex).right(), headRight, 0.01);
                EXPECT_NEAR(extent::inkBox(*sex).left(), kLeft + 78.8, 0.1);
            }
        }
    }
    // The TSB code prints whole inside its 5.5 mm cell at 156.3.
    const PageModel leist = generate<TFormLeistReport>(e.t);
    EXPECT_EQ(textsOf(leist, "LabelTSB").filter("KTR"), QStringList({"KTR_A", "KTR_N", "KTR_V"}));
    for (const auto &page : leist.pages)
        for (const auto *tsb : page.texts("LabelTSB")) {
            const QRectF ink = extent::inkBox(*tsb);
            EXPECT_GE(ink.left(), kLeft + 156.3 - 0.01) << tsb->text().toStdString();
            EXPECT_LE(ink.right(), kLeft + 156.3 + 5.5 + 0.01) << tsb->text().toStdString();
            EXPECT_LE(reportengine::TextMeasure(tsb->font).width(tsb->text()), 5.5 + 0.01);
        }
}

} // namespace
