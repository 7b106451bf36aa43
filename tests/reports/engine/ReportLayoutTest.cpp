// The page model: pagination, band events, text layout and positions.

#include "reports/engine/Report.h"

#include <QFontInfo>
#include <gtest/gtest.h>

using namespace reportengine;

namespace
{

// Tolerance for millimetre positions, which match the asserted values up to floating-point error.
constexpr double kEps = 1e-6;

// Paper 297 mm, margins 10/10; header 20 and footer 17 leave exactly 240 mm for the body.
struct ListReport {
    // Sets up a header, a footer with a page number and a detail band that prints one numbered row
    // per turn until rowCount rows are out. The lambdas capture this, so the object must stay in
    // place while the report runs.
    explicit ListReport(int rowCount) : rows(rowCount)
    {
        // The asserted positions show that the first value is the top margin and the third the
        // left: header text lands 10 mm from the top and rows 20 mm from the left.
        report.page.margins = {10, 10, 20, 10};
        header = report.addBand(BandKind::PageHeader, "BandHeader", 20);
        header->addLabel("LabelHead", QPointF(0, 0), "Kopf");
        footer = report.addBand(BandKind::PageFooter, "BandFooter", 17);
        LabelPage = footer->addLabel("LabelPage", QPointF(0, 2));
        // Runs on every print of the footer, so each page gets its own number; pageNumber() counts
        // from 1.
        footer->beforePrint = [this](bool &) {
            LabelPage->setText("Seite: " + QString::number(report.pageNumber()));
        };
        detail = report.addBand(BandKind::Detail, "BandDetail", 10);
        LabelRow = detail->addLabel("LabelRow", QPointF(0, 0));
        // Resetting here lets generate() start again from row 1 on a second run.
        report.onStart = [this] { iRow = 0; };
        // The detail band repeats while this holds; with rowCount 0 it is false at once.
        report.needData = [this] { return iRow < rows; };
        detail->beforePrint = [this](bool &) { LabelRow->setText(QString::number(++iRow)); };
    }

    Report report;
    Band *header, *footer, *detail;
    Label *LabelPage, *LabelRow;
    int rows;
    int iRow = 0;
};

QStringList textsOf(const Page &page, const QString &name)
{
    QStringList result;
    for (const TextItem *t : page.texts(name))
        result << t->text();
    return result;
}

// Decimal strings from from to to, both included; numbers(24, 26) gives "24", "25", "26".
QStringList numbers(int from, int to)
{
    QStringList result;
    for (int i = from; i <= to; ++i)
        result << QString::number(i);
    return result;
}

} // namespace

// The widths asserted below are measured in whatever family Arial resolves to; this test pins that
// family.
TEST(ReportFonts, ArialResolvesToLiberationSans)
{
    EXPECT_EQ(QFontInfo(FontSpec::arial(10).toQFont()).family(), "Liberation Sans");
}

TEST(ReportPagination, DetailRowsFillPagesAboveTheFooterWithPageNumbers)
{
    // 240 mm hold 24 rows of 10 mm only to the last hair; the 24th goes to the next page.
    ListReport list(50);
    const PageModel model = list.report.generate();
    // The 20 mm header below the 10 mm top margin starts the body at 30 mm, and the footer starts
    // at 297 − 10 − 17 = 270 mm. Rows 1 to 23 end at 260 mm. A 24th row would end exactly at 270
    // mm and moves on, so 50 rows split 23 + 23 + 4.
    ASSERT_EQ(model.pageCount(), 3);
    EXPECT_EQ(textsOf(model.pages[0], "LabelRow"), numbers(1, 23));
    EXPECT_EQ(textsOf(model.pages[1], "LabelRow"), numbers(24, 46));
    EXPECT_EQ(textsOf(model.pages[2], "LabelRow"), numbers(47, 50));
    for (int p = 0; p < 3; ++p) {
        const Page &page = model.pages[p];
        EXPECT_EQ(textsOf(page, "LabelHead"), QStringList{"Kopf"});
        EXPECT_EQ(textsOf(page, "LabelPage"), QStringList{"Seite: " + QString::number(p + 1)});
        EXPECT_NEAR(page.text("LabelHead")->rect.top(), 10, kEps);
        EXPECT_NEAR(page.text("LabelPage")->rect.top(), 297 - 10 - 17 + 2, kEps);
        const auto rows = page.texts("LabelRow");
        EXPECT_NEAR(rows.front()->rect.top(), 30, kEps); // below the header
        EXPECT_NEAR(rows.front()->rect.left(), 20, kEps);
        // Strictly less: no row may reach the footer's top edge.
        EXPECT_LT(rows.back()->rect.top() + 10, 297 - 10 - 17);
    }
}

TEST(ReportPagination, EmptyDetailGivesNoPageUnlessPrintIfEmpty)
{
    ListReport list(0);
    Band *summary = list.report.addBand(BandKind::Summary, "BandSummary", 10);
    summary->addLabel("LabelEnd", QPointF(0, 0), "Ende");
    // With no rows the summary still gets a page while printIfEmpty keeps its default; once it is
    // cleared there is no page at all.
    EXPECT_EQ(list.report.generate().pageCount(), 1);
    EXPECT_TRUE(list.report.generate().pages[0].texts("LabelRow").empty());
    list.report.printIfEmpty = false;
    EXPECT_EQ(list.report.generate().pageCount(), 0);
}

TEST(ReportPagination, SuppressedHeaderLeavesItsSpaceToTheBody)
{
    ListReport list(30);
    list.header->beforePrint = [&](bool &print) { print = list.report.pageNumber() > 1; };
    const PageModel model = list.report.generate();
    // With the header suppressed the body runs from 10 to 270 mm. Twenty-six rows would fill it
    // exactly, and as in the 240 mm case the last one moves on, so page 1 holds 25.
    ASSERT_EQ(model.pageCount(), 2);
    EXPECT_EQ(model.pages[0].text("LabelHead"), nullptr);
    EXPECT_NEAR(model.pages[0].texts("LabelRow").front()->rect.top(), 10, kEps);
    EXPECT_EQ(textsOf(model.pages[0], "LabelRow"), numbers(1, 25)); // 260 mm free on page 1
    ASSERT_NE(model.pages[1].text("LabelHead"), nullptr);
    EXPECT_NEAR(model.pages[1].texts("LabelRow").front()->rect.top(), 30, kEps);
}

TEST(ReportPagination, NewPageRequestsBeforeAndAfterABand)
{
    // Title, then a loop band that asks for a new page before rows 1 and 4 and after row 6.
    Report report;
    int iLoop = 0;
    // A 50 mm title that printTitle prints or suppresses.
    Band *title = report.addBand(BandKind::Title, "BandTitle", 50);
    bool printTitle = true;
    title->beforePrint = [&](bool &print) { print = printTitle; };
    Band *loop = report.addLoopBand("LoopBand", 10, 8);
    Label *number = loop->addLabel("LabelNr", QPointF(0, 0));
    int afterCount = 0;
    report.onStart = [&] { iLoop = 0; };
    loop->beforePrint = [&](bool &) {
        number->setText(QString::number(++iLoop));
        // A request in beforePrint moves the row about to print: row 1 leaves the title page, and
        // row 4 starts page 3.
        if (iLoop == 1 || iLoop == 4)
            report.newPage();
    };
    loop->afterPrint = [&](bool printed) {
        afterCount += printed;
        // A request after row 6 takes effect before row 7, which opens page 4.
        if (iLoop == 6)
            report.newPage();
    };
    PageModel model = report.generate();
    ASSERT_EQ(model.pageCount(), 4);
    EXPECT_TRUE(model.pages[0].texts("LabelNr").empty());
    EXPECT_EQ(textsOf(model.pages[1], "LabelNr"), numbers(1, 3));
    EXPECT_EQ(textsOf(model.pages[2], "LabelNr"), numbers(4, 6));
    EXPECT_EQ(textsOf(model.pages[3], "LabelNr"), numbers(7, 8));
    // afterPrint ran once for each of the 8 turns, each time with printed true.
    EXPECT_EQ(afterCount, 8);

    // Without the title the request before row 1 meets an empty page: no blank page.
    printTitle = false;
    model = report.generate();
    ASSERT_EQ(model.pageCount(), 3);
    EXPECT_EQ(textsOf(model.pages[0], "LabelNr"), numbers(1, 3));
    // There is no header either, so row 1 sits at the 10 mm top margin.
    EXPECT_NEAR(model.pages[0].text("LabelNr")->rect.top(), 10, kEps);
}

TEST(ReportPagination, LoopBandCountSuppressionAndSummaryOrder)
{
    Report report;
    Band *summary = report.addBand(BandKind::Summary, "BandSummary", 10); // added first, prints last
    summary->addLabel("LabelSum", QPointF(0, 0), "Summe");
    Band *loop = report.addLoopBand("LoopBand", 10, 7);
    Label *number = loop->addLabel("LabelNr", QPointF(0, 0));
    int i = 0;
    std::vector<bool> printedFlags;
    report.onStart = [&] { i = 0; };
    loop->beforePrint = [&](bool &print) {
        number->setText(QString::number(++i));
        // Turn 3 is suppressed but still uses its number, so the printed rows read 1, 2 and 4 to
        // 7.
        print = i != 3;
    };
    // afterPrint still runs for the suppressed turn, with false, so 7 turns give 7 flags.
    loop->afterPrint = [&](bool printed) { printedFlags.push_back(printed); };
    const PageModel model = report.generate();
    ASSERT_EQ(model.pageCount(), 1);
    EXPECT_EQ(textsOf(model.pages[0], "LabelNr"), (QStringList{"1", "2", "4", "5", "6", "7"}));
    EXPECT_EQ(printedFlags, (std::vector<bool>{true, true, false, true, true, true, true}));
    // The texts are in painting order, so the summary comes last.
    const auto texts = model.pages[0].texts();
    EXPECT_EQ(texts.back()->name, "LabelSum");
    EXPECT_NEAR(texts.back()->rect.top(), 10 + 6 * 10, kEps); // a suppressed turn takes no space
}

TEST(ReportPagination, BandTallerThanAPagePrintsOncePerPage)
{
    Report report;
    // At 400 mm the band is taller than the 277 mm body; each of the two turns takes one page.
    Band *huge = report.addLoopBand("Huge", 400, 2);
    huge->addLabel("LabelHuge", QPointF(0, 0), "X");
    EXPECT_EQ(report.generate().pageCount(), 2);
}

TEST(ReportPagination, RepeatedGenerationGivesIdenticalPages)
{
    ListReport list(60);
    // The picture and the rule bring other element kinds into the compared models.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    list.header->addPicture("Picture", QRectF(150, 1, 20, 15), picture);
    list.header->addHLine("Rule", 0, 19, 180, 2);
    const PageModel first = list.report.generate();
    const PageModel second = list.report.generate();
    ASSERT_EQ(first.pageCount(), 3);
    // Two runs of one ListReport must give equal models, and the second run numbers its pages from
    // 1 again.
    EXPECT_TRUE(first == second);
    EXPECT_EQ(textsOf(second.pages[2], "LabelPage"), QStringList{"Seite: 3"});
}

TEST(ReportText, FixedWidthLabelWrapsAtBlanksAndGrowsItsBand)
{
    Report report;
    // Top margin 7 mm and left margin 18 mm; frame positions in the band add these offsets.
    report.page.margins = {7, 10, 18, 10};
    Band *band = report.addBand(BandKind::Title, "Band", 20);
    Label *name = band->addLabel("LabelName", QRectF(33.3, 14.6, 40, 6.1), {}, FontSpec::arial(14));
    name->setAutoStretch();
    const QString text = "Aaron vom langen Waldesrand und Hügelland am Fluss";
    name->setText(text);
    Band *after = report.addBand(BandKind::Summary, "After", 5);
    after->addLabel("LabelAfter", QPointF(0, 0), "danach");

    const Page page = report.generate().pages.at(0);
    const TextItem *item = page.text("LabelName");
    ASSERT_NE(item, nullptr);
    const TextMeasure measure(FontSpec::arial(14));
    ASSERT_GT(item->lines.size(), 2);
    // Joining the lines with blanks restores the text, so breaks fall only at blanks.
    EXPECT_EQ(item->lines.join(' '), text); // no word lost, none broken
    for (int i = 0; i < item->lines.size(); ++i) {
        // Each line fits the 40 mm frame, with 0.01 mm allowed for measuring.
        EXPECT_LE(measure.width(item->lines[i]), 40.01) << item->lines[i].toStdString();
        if (i + 1 < item->lines.size()) { // greedy: the next word did not fit any more
            const QString nextWord = item->lines[i + 1].section(' ', 0, 0);
            // Greedy wrap: the next line's first word would push this line past 40 mm.
            EXPECT_GT(measure.width(item->lines[i] + ' ' + nextWord), 40);
        }
    }
    EXPECT_NEAR(item->rect.left(), 18 + 33.3, kEps);
    EXPECT_NEAR(item->rect.top(), 7 + 14.6, kEps);
    EXPECT_NEAR(item->rect.width(), 40, kEps);
    // The label grows to its line count times the font's line height; the band grows by the same
    // amount past the 6.1 mm frame.
    const double grown = item->lines.size() * measure.lineHeight();
    EXPECT_NEAR(item->rect.height(), grown, kEps);
    // The band grows by the label's growth, and the next band moves down with it.
    EXPECT_NEAR(page.text("LabelAfter")->rect.top(), 7 + 20 + (grown - 6.1), kEps);
}

TEST(ReportText, TextBoxKeepsLineBreaksAndCutsWhatDoesNotFit)
{
    Report report;
    Band *band = report.addBand(BandKind::Title, "Band", 100);
    Label *memo = band->addMemo("MemoBeschreib", QRectF(0, 0, 146.3, 61.4), FontSpec::arial(14));
    // CR LF ends a line, and the blank middle line stays as an empty string.
    memo->setText("Erster Absatz.\r\n\r\nDritte Zeile nach einer Leerzeile.");
    band->addLabel("LabelSmall", QRectF(0, 70, 30, 6), "eins zwei drei vier fünf sechs");
    // A string without blanks in an 8 mm frame: Anywhere wrapping breaks inside the word.
    Label *anywhere = band->addLabel("LabelAny", QRectF(0, 80, 8, 20), "IPO3FH2BH");
    anywhere->setWrap(Wrap::Anywhere);

    const Page page = report.generate().pages.at(0);
    EXPECT_EQ(page.text("MemoBeschreib")->lines,
              (QStringList{"Erster Absatz.", "", "Dritte Zeile nach einer Leerzeile."}));
    // A memo keeps its 61.4 mm frame height and does not grow with its text.
    EXPECT_NEAR(page.text("MemoBeschreib")->rect.height(), 61.4, kEps);
    const TextItem *cut = page.text("LabelSmall");
    EXPECT_EQ(cut->lines.size(), 1); // a 6 mm frame holds one 10 pt line
    // The clip flag marks text that is cut at its 6 mm frame rather than grown.
    EXPECT_TRUE(cut->clip);
    EXPECT_NEAR(cut->rect.height(), 6, kEps);
    const TextItem *any = page.text("LabelAny");
    EXPECT_GT(any->lines.size(), 1);
    // Joined without separators the pieces give back the string, so no character is lost.
    EXPECT_EQ(any->lines.join(""), "IPO3FH2BH");
}

TEST(ReportText, ShrinkingLabelPrintsATooWideTextSmallerInsideItsFrame)
{
    struct Case {
        const char *text;
        bool shrinks;
    };
    const FontSpec font = FontSpec::arial(8).bold();
    // Each text goes in a centred 5.5 × 4 mm frame in 8 pt bold; both "KTR_A" texts should shrink,
    // while "v" and "" keep the font.
    for (const Case c :
         {Case{"KTR_A", true}, Case{"v", false}, Case{"", false}, Case{"KTR_A\nKTR_N", true}}) {
        Report report;
        Band *band = report.addBand(BandKind::Title, "Band", 20);
        band->addLabel("LabelTSB", QRectF(156.3, 6.4, 5.5, 4.0), c.text, font)
            ->setAlignment(Align::Center)
            .setShrinkToFit();
        const PageModel model = report.generate();
        const TextItem *item = model.pages[0].text("LabelTSB");
        ASSERT_NE(item, nullptr);
        SCOPED_TRACE(c.text);
        // Shrinking changes only the font size; the text and its explicit line break stay as
        // given.
        EXPECT_EQ(item->text(), QString(c.text)); // whole, on its own lines, not wrapped
        const TextMeasure measure(item->font);
        for (const QString &line : item->lines)
            EXPECT_LE(measure.width(line), 5.5 + 0.01);
        if (c.shrinks) {
            EXPECT_LT(item->font.pointSize, 8);
            EXPECT_GT(item->font.pointSize, 4); // no smaller than needed
            // 0.2 pt above the chosen size, "KTR_A" would already exceed 5.5 mm, so the size is at
            // most 0.2 pt below the largest that fits.
            EXPECT_GT(TextMeasure(item->font.size(item->font.pointSize + 0.2)).width("KTR_A"), 5.5);
        } else {
            EXPECT_EQ(item->font, font);
        }
        EXPECT_TRUE(item->font.isBold);
        // The frame keeps its position and width: left margin 10 mm plus 156.3 mm.
        EXPECT_NEAR(item->rect.left(), 10 + 156.3, kEps);
        EXPECT_NEAR(item->rect.width(), 5.5, kEps);
    }
}

TEST(ReportText, AutoSizedLabelIsPlacedByItsAlignment)
{
    struct Case {
        Align align;
        double expectedLeftOffset; // in widths of the text, from the given point
    };
    // The offset counts in text widths: centred puts the left edge half a width left of the point,
    // right-aligned a whole width.
    for (const Case c : {Case{Align::Left, 0}, Case{Align::Center, -0.5}, Case{Align::Right, -1}}) {
        Report report;
        Band *band = report.addBand(BandKind::Title, "Band", 20);
        band->addLabel("LabelSeite", QPointF(154, 2.3), "Seite:", FontSpec::arial(8).bold())
            ->setAlignment(c.align);
        const PageModel model = report.generate();
        const TextItem *item = model.pages[0].text("LabelSeite");
        const double width = TextMeasure(FontSpec::arial(8).bold()).width("Seite:");
        EXPECT_GT(width, 5);
        EXPECT_NEAR(item->rect.width(), width, kEps);
        // With text width w and centred alignment, left = 10 + 154 − 0.5 w, so the frame straddles
        // the given point.
        EXPECT_NEAR(item->rect.left(), 10 + 154 + c.expectedLeftOffset * width, kEps);
        EXPECT_NEAR(item->rect.top(), 10 + 2.3, kEps);
        EXPECT_EQ(item->align, c.align);
    }
}

TEST(ReportElements, HiddenElementsAndBandFrameFollowTheGrownBand)
{
    Report report;
    Band *band = report.addBand(BandKind::Title, "Band", 10);
    // Only the second side flag is set, with width 1; the one frame line the test finds lies at
    // the grown band's bottom.
    band->setFrame(BandFrame{false, true, false, false, 1});
    band->addVLine("ShapeAB", 100, 0, 10)->setVisible(false);
    band->addRect("Box", QRectF(120, 1, 7.6, 7.6));
    band->addLabel("LabelLong", QRectF(0, 0, 20, 5), "viele Worte in einer schmalen Spalte")
        ->setAutoStretch();
    const Page page = report.generate().pages[0];
    // Only the label and the box show up; the hidden rule adds no line.
    EXPECT_TRUE(page.texts().size() == 1 && page.rects().size() == 1);
    ASSERT_EQ(page.lines().size(), 1); // the frame only; the hidden rule is not there
    // The band's bottom is the 10 mm top margin plus the 10 mm band plus the label's growth over
    // its 5 mm frame.
    const double bottom = 10 + 10 + (page.text("LabelLong")->rect.height() - 5);
    EXPECT_NEAR(page.lines()[0]->line.y1(), bottom, kEps);
    // The line spans the printable width, 210 − 10 − 10 = 190 mm.
    EXPECT_NEAR(page.lines()[0]->line.length(), 190, kEps);
    // The box's x of 120 mm plus the 10 mm left margin.
    EXPECT_NEAR(page.rects()[0]->rect.left(), 130, kEps);
}
