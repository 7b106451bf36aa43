// Painting, PDF, printing, the report launch and the preview window.

#include "reports/engine/PagePainter.h"
#include "reports/engine/PreviewWindow.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportLaunch.h"
#include "reports/engine/ReportPrinting.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reportengine;

namespace
{

// A report form as the system's reports are built: fills its labels in band events.
class SampleForm : public ReportForm
{
public:
    // Has a title band with a bold title, a rule and two 80 mm labels, one right-aligned and one
    // centred, then an 8 mm detail band that prints "Zeile n" for rowCount rows. When destroyed is
    // given, the destructor sets it, so launch tests can see that the form was released.
    explicit SampleForm(int rowCount, bool *destroyed = nullptr) : rows(rowCount), destroyed_(destroyed)
    {
        QuickRep.title = "Muster";
        QuickRep.previewZoom = PreviewZoom::PageWidth;
        Band *title = QuickRep.addBand(BandKind::Title, "BandTitle", 30);
        title->addLabel("LabelTitle", QPointF(0, 0), "Zuchttauglichkeitsprüfung", FontSpec::arial(16).bold());
        title->addHLine("Rule", 0, 20, 150, 2);
        title->addLabel("LabelRight", QRectF(100, 22, 80, 6), "rechts")->setAlignment(Align::Right);
        title->addLabel("LabelCentre", QRectF(0, 22, 80, 6), "mittig")->setAlignment(Align::Center);
        BandDetail = QuickRep.addBand(BandKind::Detail, "BandDetail", 8);
        LabelRow = BandDetail->addLabel("LabelRow", QPointF(0, 1));
        // Counts passes: each generate() on QuickRep runs this once and restarts the rows.
        QuickRep.onStart = [this] {
            ++starts;
            iRow = 0;
        };
        QuickRep.needData = [this] { return iRow < rows; };
        BandDetail->beforePrint = [this](bool &) {
            // With failAt nonzero, the turn that would print row failAt throws; failAt 5 throws
            // after rows 1 to 4.
            if (failAt && iRow + 1 == failAt)
                throw std::runtime_error("Tabellenfehler");
            LabelRow->setText("Zeile " + QString::number(++iRow));
        };
    }
    ~SampleForm() override
    {
        if (destroyed_)
            *destroyed_ = true;
    }
    Report &report() override { return QuickRep; }

    Report QuickRep;
    Band *BandDetail;
    Label *LabelRow;
    int rows;
    int iRow = 0;
    int starts = 0;
    int failAt = 0;

private:
    bool *destroyed_;
};

// Each call uses a fresh form, so the result serves as the reference model in comparisons.
PageModel samplePages(int rows)
{
    SampleForm form(rows);
    return form.QuickRep.generate();
}

// Counts pixels darker than mid-grey within area, clipped so that a rect running past the image
// counts only its inside.
int darkPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            count += qGray(image.pixel(x, y)) < 128;
    return count;
}

// Converts millimetres to pixels with k = dpi / 25.4 and rounds outward; at 96 dpi a 10 mm side is
// 37.8 px and the rect covers at least that.
QRect toPixels(const QRectF &mm, double dpi)
{
    const double k = dpi / 25.4;
    return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k).toAlignedRect();
}

// Horizontal extent of the ink in a band of the image, in mm.
std::pair<double, double> inkSpan(const QImage &image, const QRectF &mm, double dpi)
{
    const QRect area = toPixels(mm, dpi);
    int minX = INT_MAX, maxX = INT_MIN;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    // maxX + 1 takes the right edge of the last dark pixel, which matches how a rect's right edge
    // is measured.
    return {minX * 25.4 / dpi, (maxX + 1) * 25.4 / dpi};
}

} // namespace

TEST(ReportPainting, TextsRulesAndAlignmentAppearWhereTheModelPutsThem)
{
    const PageModel model = samplePages(3);
    // A coarse device (screen preview) rounds glyph advances the most.
    for (const double dpi : {96.0, 300.0}) {
        SCOPED_TRACE(dpi);
        // The image must be A4 at that resolution, e.g. 794 × 1123 px at 96 dpi.
        const QImage image = renderPage(model, 0, dpi);
        ASSERT_EQ(image.size(), QSize(qRound(210 * dpi / 25.4), qRound(297 * dpi / 25.4)));
        for (const TextItem *text : model.pages[0].texts())
            EXPECT_GT(darkPixels(image, toPixels(text->rect, dpi)), 20) << text->text().toStdString();
        const QLineF rule = model.pages[0].lines().at(0)->line;
        // A 0.4 mm strip around the rule must be dark along at least 90 per cent of the rule's
        // length in pixels.
        EXPECT_GT(darkPixels(image, toPixels(QRectF(rule.x1(), rule.y1() - 0.2, rule.length(), 0.4), dpi)),
                  rule.length() * dpi / 25.4 * 0.9);
        EXPECT_EQ(darkPixels(image, toPixels(QRectF(20, 150, 150, 100), dpi)), 0); // nothing printed there

        // Glyphs at the measured size: the title's ink spans its measured width.
        const TextItem *title = model.pages[0].text("LabelTitle");
        const auto [titleFrom, titleTo] = inkSpan(image, title->rect, dpi);
        EXPECT_NEAR(titleFrom, title->rect.left(), 0.6);
        EXPECT_NEAR(titleTo, title->rect.right(), 0.6);

        const TextItem *right = model.pages[0].text("LabelRight");
        const auto [rightFrom, rightTo] = inkSpan(image, right->rect, dpi);
        EXPECT_NEAR(rightTo, right->rect.right(), 0.6);
        // Right-aligned ink ends at the frame's right edge and starts right of the frame's centre,
        // since "rechts" fills less than half of 80 mm.
        EXPECT_GT(rightFrom, right->rect.center().x());
        const TextItem *centre = model.pages[0].text("LabelCentre");
        const auto [centreFrom, centreTo] = inkSpan(image, centre->rect, dpi);
        // For the centred label, the ink's midpoint must lie within 0.6 mm of the frame's centre.
        EXPECT_NEAR((centreFrom + centreTo) / 2, centre->rect.center().x(), 0.6);
    }
}

TEST(ReportPainting, PdfHoldsEveryPageAtA4)
{
    // 60 rows under a 30 mm title need two pages.
    const PageModel model = samplePages(60);
    ASSERT_EQ(model.pageCount(), 2);
    QTemporaryDir dir;
    const QString fileName = dir.filePath("bericht.pdf");
    EXPECT_EQ(writePdf(model, fileName, "Muster"), QString());
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Counting "/Type /Page" followed by a newline, carriage return or blank leaves out "/Type
    // /Pages", so the sum equals the number of page objects.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
    // A4 is 210 mm wide, about 595 points at 72 points per inch, written with or without decimals.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595.") || pdf.contains("/MediaBox [0 0 595 "));

    // Writing into a folder that does not exist returns a non-empty message.
    EXPECT_NE(writePdf(model, dir.filePath("fehlt/bericht.pdf")), QString());
}

TEST(ReportPrinting, MissingPrinterIsAnErrorNotAPdf)
{
    // A default QPrinterInfo names no printer, and printPages returns this message.
    EXPECT_EQ(printPages(samplePages(1), QPrinterInfo(), "Muster"), "Es ist kein Drucker eingerichtet.");
}

class ReportLaunchTest : public ::testing::Test
{
protected:
    // Replaces the Ctrl state, printing, preview, work area and error box with recorders. The
    // print hook returns printError, where an empty string counts as success.
    void SetUp() override
    {
        LaunchHooks &hooks = launchHooks();
        hooks.ctrlHeld = [this] { return ctrl; };
        hooks.print = [this](const PageModel &pages, const QString &jobName) {
            printed.push_back(pages);
            jobNames << jobName;
            return printError;
        };
        hooks.preview = [this](const PageModel &pages, const PreviewSettings &settings,
                               const QRect &geometry) {
            previewed.push_back(pages);
            previewSettings = settings;
            previewRect = geometry;
        };
        hooks.workArea = [] { return QRect(0, 0, 1024, 768); };
        hooks.showError = [this](QWidget *, const QString &message) { errors << message; };
    }
    // Restores the default hooks so that later tests get no recorders.
    void TearDown() override { resetLaunchHooks(); }

    // The factory records the form in lastForm and sets its failAt; destroyed turns true once the
    // launch releases the form, and lastForm must not be read after that.
    LaunchResult launch(bool ctrlHeld, int failAt = 0)
    {
        return launchReport(
            [&] {
                auto form = std::make_unique<SampleForm>(40, &destroyed);
                form->failAt = failAt;
                lastForm = form.get();
                return form;
            },
            ctrlHeld);
    }

    bool ctrl = false;
    QString printError;
    std::vector<PageModel> printed, previewed;
    QStringList jobNames, errors;
    PreviewSettings previewSettings;
    QRect previewRect;
    bool destroyed = false;
    SampleForm *lastForm = nullptr;
};

TEST_F(ReportLaunchTest, WithoutCtrlPrintsTheSecondPassAndReleasesTheReport)
{
    int startsSeen = 0;
    launchHooks().print = [&](const PageModel &pages, const QString &) {
        startsSeen = lastForm->starts; // the form still lives while it prints
        printed.push_back(pages);
        return QString();
    };
    ctrl = false;
    const LaunchResult result = launch(isCtrlHeld());
    EXPECT_TRUE(result.ok());
    EXPECT_FALSE(result.previewed);
    EXPECT_EQ(startsSeen, 2); // prepare pass, then the printed pass
    ASSERT_EQ(printed.size(), 1u);
    // The printed model equals one fresh generation of 40 rows, so the second pass repeats the
    // first.
    EXPECT_TRUE(printed[0] == samplePages(40));
    EXPECT_TRUE(previewed.empty());
    EXPECT_TRUE(destroyed);
}

TEST_F(ReportLaunchTest, WithCtrlPreviewsAtTheWorkAreaCorner)
{
    ctrl = true;
    const LaunchResult result = launch(isCtrlHeld());
    EXPECT_TRUE(result.ok() && result.previewed);
    ASSERT_EQ(previewed.size(), 1u);
    EXPECT_TRUE(previewed[0] == samplePages(40));
    // The hook's 1024 × 768 work area gives this window rect by the rule tested in
    // PreviewGeometryRule.
    EXPECT_EQ(previewRect, QRect(0, 0, 920, 614));
    EXPECT_EQ(previewSettings.zoom, PreviewZoom::PageWidth);
    EXPECT_EQ(previewSettings.title, "Muster");
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(destroyed);
}

TEST_F(ReportLaunchTest, FailuresAreReportedAndTheReportIsReleased)
{
    printError = "Es ist kein Drucker eingerichtet.";
    LaunchResult result = launch(false);
    EXPECT_FALSE(result.ok());
    // The print hook's message comes back with the prefix "Fehler beim Drucken: ".
    EXPECT_EQ(result.message(), "Fehler beim Drucken: Es ist kein Drucker eingerichtet.");
    EXPECT_TRUE(destroyed);

    destroyed = false;
    printed.clear();
    result = launch(false, 5); // the fill throws on row 5
    // The exception text becomes the error, nothing reaches the printer, and the form is still
    // released.
    EXPECT_EQ(result.error, "Tabellenfehler");
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(destroyed);
}

TEST(ReportLaunch, PreviewGeometryRule)
{
    // Each side of the window is 80 per cent of the work area, rounded, but never below 920 × 600,
    // placed at the work area's top left. 1024 × 768 gives 819 → 920 and 614.4 → 614; 1601 × 903
    // at (100, 30) gives 1281 × 722 at the same corner.
    const struct {
        QRect workArea;
        QRect expected;
    } cases[] = {
        {QRect(0, 0, 1024, 768), QRect(0, 0, 920, 614)},
        {QRect(0, 0, 1920, 1040), QRect(0, 0, 1536, 832)},
        {QRect(0, 0, 1000, 700), QRect(0, 0, 920, 600)},
        {QRect(100, 30, 1601, 903), QRect(100, 30, 1281, 722)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(previewGeometry(c.workArea), c.expected)
            << c.workArea.width() << "x" << c.workArea.height();
}

TEST_F(ReportLaunchTest, PreviewNavigatesZoomsPrintsAndSaves)
{
    const PageModel pages = samplePages(60);
    PreviewWindow window(pages, PreviewSettings{"Muster", PreviewZoom::WholePage, 100});
    window.resize(1000, 600);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Seitenansicht - Muster");
    EXPECT_EQ(window.LabelPage->text(), "Seite 1 von 2");
    // First and previous are disabled on the first page, next on the last.
    EXPECT_FALSE(window.ActionPrior->isEnabled());
    window.ActionNext->trigger();
    EXPECT_EQ(window.currentPage(), 1);
    EXPECT_EQ(window.LabelPage->text(), "Seite 2 von 2");
    EXPECT_FALSE(window.ActionNext->isEnabled());
    window.ActionFirst->trigger();
    EXPECT_EQ(window.currentPage(), 0);

    const double whole = window.pixelsPerMm();
    // At whole-page zoom the 297 mm height fits in 600 px. Page width zooms more than 1.5 times
    // further while 210 mm still fit in 1000 px.
    EXPECT_LE(whole * 297, 600);
    window.ActionPageWidth->trigger();
    EXPECT_GT(window.pixelsPerMm(), whole * 1.5);
    EXPECT_LE(window.pixelsPerMm() * 210, 1000);
    window.ActionZoom100->trigger();
    // At 100 per cent one millimetre is the logical dpi / 25.4 pixels; zooming in multiplies this
    // by 1.25.
    EXPECT_NEAR(window.pixelsPerMm(), window.logicalDpiX() / 25.4, 1e-9);
    window.ActionZoomIn->trigger();
    EXPECT_NEAR(window.pixelsPerMm(), 1.25 * window.logicalDpiX() / 25.4, 0.01);

    // Printing goes through the print hook with the window's pages and the title as job name; a
    // failure reaches showError with the same prefix a launch uses.
    window.ActionPrint->trigger();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(printed[0] == pages);
    EXPECT_EQ(jobNames, QStringList{"Muster"});
    printError = "Papierstau";
    window.ActionPrint->trigger();
    EXPECT_EQ(errors, QStringList{"Fehler beim Drucken: Papierstau"});

    QTemporaryDir dir;
    const QString fileName = dir.filePath("vorschau.pdf");
    // The suggested name is the title plus ".pdf"; the hook answers with a path in the temporary
    // folder.
    launchHooks().askPdfFileName = [&](QWidget *, const QString &suggested) {
        EXPECT_EQ(suggested, "Muster.pdf");
        return fileName;
    };
    window.ActionSavePdf->trigger();
    EXPECT_TRUE(QFile::exists(fileName));
    window.close();
}
