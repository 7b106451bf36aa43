#pragma once
// Banded report engine.
//
// A Report is a page setup (millimetres), a default font and bands: title, page header, page
// footer, one detail band fed row by row through needData, loop bands printed a fixed number of
// times, and a summary. Bands hold named elements (labels, text boxes, rules, rectangles,
// pictures) whose text, font and visibility the band events set right before the band prints.
// generate() runs the report and returns the PageModel; painting it (PagePainter.h), printing
// and the preview (ReportPrinting.h, PreviewWindow.h) and the launch of a report by the user
// (ReportLaunch.h) are separate steps over that model.
//
// Generation, in this order:
//   onStart; needData once when there is a detail band (a false answer with printIfEmpty
//   cleared gives no page at all); first page; title bands; detail and loop bands in the order
//   they were added; summary bands; footer of the last page.
// Every page starts with onStartPage and the page header, and ends with the page footer at the
// bottom of the printable area. A band goes to a new page when it does not fit above the
// footer's space, or when newPage() was requested before it; a page that holds nothing but its
// header never gives way, so a band taller than a page still prints.
// Because the launch generates every report twice, onStart must reset all state of the fill.
//
// Usage, as a report class holding its report component:
//
//   class FormExample : public reportengine::ReportForm {
//   public:
//       FormExample()
//       {
//           using namespace reportengine;
//           QuickRep.page.margins = {7, 10, 18, 10}; // top, bottom, left, right
//           QuickRep.defaultFont = FontSpec::arial(10);
//           BandHeader = QuickRep.addBand(BandKind::PageHeader, "BandHeader", 20);
//           LabelPage = BandHeader->addLabel("LabelPage", QPointF(130, 2), {}, FontSpec::arial(10).bold());
//           BandDetail = QuickRep.addBand(BandKind::Detail, "BandDetail", 7.9);
//           LabelName = BandDetail->addLabel("LabelName", QRectF(16.3, 0.5, 59.8, 5));
//           LabelName->setAutoStretch();
//           QuickRep.onStart = [this] { iRow = 0; };
//           QuickRep.needData = [this] { return iRow < 30; };
//           BandHeader->beforePrint = [this](bool &print) {
//               print = QuickRep.pageNumber() > 1;
//               LabelPage->setText("Seite " + QString::number(QuickRep.pageNumber()));
//           };
//           BandDetail->beforePrint = [this](bool &) { LabelName->setText(QString::number(++iRow)); };
//       }
//       reportengine::Report &report() override { return QuickRep; }
//
//       reportengine::Report QuickRep;
//       reportengine::Band *BandHeader, *BandDetail;
//       reportengine::Label *LabelPage, *LabelName;
//       int iRow = 0;
//   };
//
//   FormExample form;
//   reportengine::PageModel pages = form.report().generate(); // pages.pages[0].texts("LabelName")

#include "reports/engine/Band.h"
#include "reports/engine/PageModel.h"

#include <functional>
#include <memory>
#include <vector>

namespace reportengine
{

class Report;

// What the report launch creates fresh and releases: a report class holding its report.
class ReportForm
{
public:
    virtual ~ReportForm() = default;
    virtual Report &report() = 0;
};

struct Margins {
    double top = 10;
    double bottom = 10;
    double left = 10;
    double right = 10;
};

struct PageSetup {
    QSizeF paper{210.0, 297.0}; // A4 portrait, mm
    Margins margins;
    double printableWidth() const { return paper.width() - margins.left - margins.right; }
};

enum class PreviewZoom { WholePage, PageWidth, Percent };

class Report : public ReportForm
{
public:
    Report() = default;
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    PageSetup page;
    FontSpec defaultFont = FontSpec::arial(10);
    QString title; // print job and preview caption
    // With a detail band whose first needData answers false: print the other bands anyway?
    bool printIfEmpty = true;
    PreviewZoom previewZoom = PreviewZoom::WholePage;
    int previewPercent = 100; // with PreviewZoom::Percent

    std::function<void()> onStart;     // report start, before anything is printed
    std::function<bool()> needData;    // do more detail rows follow? Without it the detail prints once
    std::function<void()> onStartPage; // a page begins; pageNumber() is already its number

    Band *addBand(BandKind kind, const QString &name, double height);
    Band *addLoopBand(const QString &name, double height, int printCount);
    Band *band(const QString &name) const;
    const std::vector<std::unique_ptr<Band>> &bands() const { return bands_; }

    // During generation: the next band begins a new page (unless its page holds no band yet).
    void newPage();
    // During generation: the number of the page being filled, from 1.
    int pageNumber() const { return pageNumber_; }
    bool isGenerating() const { return generating_; }

    // Runs the report and returns its pages. Throws std::runtime_error on a runaway fill.
    PageModel generate();
    // A complete generation whose pages are discarded.
    void prepare() { generate(); }

    Report &report() override { return *this; }

private:
    class Run;
    friend class Run;

    std::vector<std::unique_ptr<Band>> bands_;
    int pageNumber_ = 0;
    bool newPageRequested_ = false;
    bool generating_ = false;
};

} // namespace reportengine
