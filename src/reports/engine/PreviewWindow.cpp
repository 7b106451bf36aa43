/*
 * Shows one page of the window's own copy of the pages inside a scroll area, under a tool bar of
 * commands. PreviewPage sizes itself to the paper plus a grey margin at a given number of pixels
 * per millimetre and paints the page; PreviewWindow works out that scale in applyZoom from the
 * zoom mode, the percent and the viewport, and reruns it on page changes, resizes and showing.
 * Page changes go through setCurrentPage, which clamps the index and refreshes the page label and
 * the enabled commands. Printing, error messages and the choice of PDF file go through
 * launchHooks().
 */
#include "reports/engine/PreviewWindow.h"

#include "reports/engine/PagePainter.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace reportengine
{

namespace
{
constexpr int kPaperMargin = 10; // pixels of grey around the paper
// The bounds setZoom clamps the percent to.
constexpr int kMinPercent = 10;
constexpr int kMaxPercent = 400;
} // namespace

// The current page on its paper, at the window's zoom.
class PreviewPage : public QWidget
{
public:
    explicit PreviewPage(QWidget *parent) : QWidget(parent) {}

    // The fixed size makes the scroll area scroll: A4 at 3.78 px/mm gives 794 + 20 by 1123 + 20
    // pixels.
    void show(const Page *page, QSizeF paper, double pixelsPerMm)
    {
        page_ = page;
        paper_ = paper;
        k_ = pixelsPerMm;
        setFixedSize(qCeil(paper.width() * k_) + 2 * kPaperMargin,
                     qCeil(paper.height() * k_) + 2 * kPaperMargin);
        update();
    }
    double pixelsPerMm() const { return k_; }

protected:
    // The widget is filled grey, then the origin moves to the paper's corner, where paintPage
    // expects it, and the paper is filled white; without a page only the blank paper shows.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().dark());
        painter.translate(kPaperMargin, kPaperMargin);
        painter.fillRect(QRectF(0, 0, paper_.width() * k_, paper_.height() * k_), Qt::white);
        if (page_)
            paintPage(painter, *page_, k_);
    }

private:
    // Points into the window's copy of the pages; applyZoom sets it, and it is null when there are
    // no pages.
    const Page *page_ = nullptr;
    QSizeF paper_;
    double k_ = 1;
};

PreviewWindow::PreviewWindow(const PageModel &pages, const PreviewSettings &settings, QWidget *parent)
    : QWidget(parent, Qt::Window), pages_(pages), settings_(settings), zoom_(settings.zoom),
      percent_(settings.percent)
{
    const QString caption = settings.title.isEmpty() ? QStringLiteral("Seitenansicht")
                                                     : QStringLiteral("Seitenansicht - ") + settings.title;
    setWindowTitle(caption);
    setAccessibleName(caption);

    auto *bar = new QToolBar(this);
    bar->setAccessibleName(QStringLiteral("Werkzeugleiste"));
    // Adds a command to the bar and connects it to a member handler; Close is connected directly
    // instead, because QWidget::close returns bool and does not fit the handler type.
    const auto action = [this, bar](const QString &text, void (PreviewWindow::*handler)()) {
        QAction *a = bar->addAction(text);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    ActionPrint = action(QStringLiteral("Drucken"), &PreviewWindow::ActionPrintExecute);
    ActionSavePdf = action(QStringLiteral("Als PDF speichern…"), &PreviewWindow::ActionSavePdfExecute);
    ActionClose = bar->addAction(QStringLiteral("&Schließen"));
    connect(ActionClose, &QAction::triggered, this, &QWidget::close);
    bar->addSeparator();
    ActionFirst = action(QStringLiteral("Erste Seite"), &PreviewWindow::ActionFirstExecute);
    ActionPrior = action(QStringLiteral("Vorherige"), &PreviewWindow::ActionPriorExecute);
    // The page label sits between the Prior and Next commands.
    LabelPage = new QLabel(bar);
    bar->addWidget(LabelPage);
    ActionNext = action(QStringLiteral("Nächste"), &PreviewWindow::ActionNextExecute);
    ActionLast = action(QStringLiteral("Letzte Seite"), &PreviewWindow::ActionLastExecute);
    bar->addSeparator();
    ActionWholePage = action(QStringLiteral("Ganze Seite"), &PreviewWindow::ActionWholePageExecute);
    ActionPageWidth = action(QStringLiteral("Seitenbreite"), &PreviewWindow::ActionPageWidthExecute);
    ActionZoom100 = action(QStringLiteral("100 %"), &PreviewWindow::ActionZoom100Execute);
    ActionZoomIn = action(QStringLiteral("Vergrößern"), &PreviewWindow::ActionZoomInExecute);
    ActionZoomOut = action(QStringLiteral("Verkleinern"), &PreviewWindow::ActionZoomOutExecute);

    ActionFirst->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
    ActionPrior->setShortcut(QKeySequence::MoveToPreviousPage);
    ActionNext->setShortcut(QKeySequence::MoveToNextPage);
    ActionLast->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_End));

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAccessibleName(QStringLiteral("Seite"));
    // The page widget becomes the scroll area's widget, which takes ownership of it.
    page_ = new PreviewPage(scroll_);
    scroll_->setWidget(page_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(scroll_, 1);

    // At this point the viewport does not yet have its final size; showEvent and resizeEvent apply
    // the zoom again.
    applyZoom();
    updateControls();
}

void PreviewWindow::setCurrentPage(int index)
{
    // With no pages current_ stays 0 and nothing changes.
    if (pages_.pages.empty())
        return;
    // Out-of-range indices are clamped: with 5 pages, 5 becomes 4 and -1 becomes 0.
    current_ = std::clamp(index, 0, pages_.pageCount() - 1);
    applyZoom();
    updateControls();
}

void PreviewWindow::setZoom(PreviewZoom zoom, int percent)
{
    zoom_ = zoom;
    // 500 becomes 400 and 5 becomes 10; the enabled commands do not depend on zoom, so
    // updateControls is not called.
    percent_ = std::clamp(percent, kMinPercent, kMaxPercent);
    applyZoom();
}

double PreviewWindow::pixelsPerMm() const
{
    // The scale last applied, which in WholePage or PageWidth mode is not the stored percent.
    return page_->pixelsPerMm();
}

void PreviewWindow::applyZoom()
{
    const QSizeF paper = pages_.paperSize;
    const QSize viewport = scroll_->viewport()->size();
    const double availableWidth = viewport.width() - 2 * kPaperMargin;
    // In Percent mode 100 % is real size at the screen's logical dpi: at 96 dpi, k ≈ 3.78. The
    // other two modes replace this value.
    double k = percent_ / 100.0 * logicalDpiX() / 25.4;
    if (zoom_ == PreviewZoom::WholePage) {
        // The smaller of the two fits wins: with an 800 × 600 viewport, 780 / 210 ≈ 3.71 and 580 /
        // 297 ≈ 1.95, so k ≈ 1.95.
        k = std::min(availableWidth / paper.width(), (viewport.height() - 2 * kPaperMargin) / paper.height());
    } else if (zoom_ == PreviewZoom::PageWidth) {
        // Leave room for the vertical scroll bar the page will need.
        k = (availableWidth - scroll_->verticalScrollBar()->sizeHint().width()) / paper.width();
    }
    const Page *page = pages_.pages.empty() ? nullptr : &pages_.pages[current_];
    // The floor keeps the scale positive when the viewport is smaller than its margins, where the
    // available size goes negative.
    page_->show(page, paper, std::max(k, 0.1));
}

void PreviewWindow::updateControls()
{
    const int count = pages_.pageCount();
    // With no pages the label reads page 0 of 0.
    LabelPage->setText(QStringLiteral("Seite %1 von %2").arg(count ? current_ + 1 : 0).arg(count));
    ActionFirst->setEnabled(current_ > 0);
    ActionPrior->setEnabled(current_ > 0);
    // Next and Last are disabled on the last page, and every navigation and output command is
    // disabled when there are no pages.
    ActionNext->setEnabled(current_ + 1 < count);
    ActionLast->setEnabled(current_ + 1 < count);
    ActionPrint->setEnabled(count > 0);
    ActionSavePdf->setEnabled(count > 0);
}

void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // WholePage and PageWidth depend on the viewport size, so every resize recomputes the scale.
    applyZoom();
}

void PreviewWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyZoom();
}

void PreviewWindow::ActionWholePageExecute()
{
    // setZoom also stores its default 100 in percent_; zooming in or out starts from the shown
    // scale, not from that value.
    setZoom(PreviewZoom::WholePage);
}
void PreviewWindow::ActionPageWidthExecute()
{
    setZoom(PreviewZoom::PageWidth);
}
void PreviewWindow::ActionZoom100Execute()
{
    setZoom(PreviewZoom::Percent, 100);
}

void PreviewWindow::ActionZoomInExecute()
{
    // Starts from the shown scale, so zooming in from the whole page continues from what is
    // visible: 1.95 px/mm at 96 dpi gives 52 %, and then 65 %.
    const int percent = qRound(pixelsPerMm() * 25.4 / logicalDpiX() * 100);
    setZoom(PreviewZoom::Percent, qRound(percent * 1.25));
}

void PreviewWindow::ActionZoomOutExecute()
{
    const int percent = qRound(pixelsPerMm() * 25.4 / logicalDpiX() * 100);
    // 100 % becomes 80 %; from 10 % the 8 % result is clamped back to 10 %.
    setZoom(PreviewZoom::Percent, qRound(percent / 1.25));
}

void PreviewWindow::ActionFirstExecute()
{
    setCurrentPage(0);
}
void PreviewWindow::ActionPriorExecute()
{
    setCurrentPage(current_ - 1);
}
void PreviewWindow::ActionNextExecute()
{
    setCurrentPage(current_ + 1);
}
void PreviewWindow::ActionLastExecute()
{
    // With no pages this passes -1, and setCurrentPage returns before clamping.
    setCurrentPage(pages_.pageCount() - 1);
}

void PreviewWindow::ActionPrintExecute()
{
    // An empty error text means the print succeeded.
    const QString error = launchHooks().print(pages_, settings_.title);
    if (!error.isEmpty())
        launchHooks().showError(this, QStringLiteral("Fehler beim Drucken: ") + error);
}

void PreviewWindow::ActionSavePdfExecute()
{
    // Without a title the suggested name is "Bericht.pdf".
    const QString suggested =
        (settings_.title.isEmpty() ? QStringLiteral("Bericht") : settings_.title) + QStringLiteral(".pdf");
    const QString fileName = launchHooks().askPdfFileName(this, suggested);
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty())
        return;
    const QString error = writePdf(pages_, fileName, settings_.title);
    if (!error.isEmpty())
        launchHooks().showError(this, QStringLiteral("Fehler beim Speichern: ") + error);
}

} // namespace reportengine
