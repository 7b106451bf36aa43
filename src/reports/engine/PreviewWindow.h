#pragma once
// The preview of a report's pages: zoom to the whole page, to the page width or by percent, page
// navigation, printing and saving as PDF. It holds its own copy of the pages, so the report that
// made them may be released while it is open.

#include "reports/engine/PageModel.h"
#include "reports/engine/ReportLaunch.h"

#include <QWidget>

class QLabel;
class QAction;
class QScrollArea;

namespace reportengine
{

class PreviewPage;

class PreviewWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewWindow(const PageModel &pages, const PreviewSettings &settings = {},
                           QWidget *parent = nullptr);

    const PageModel &pages() const { return pages_; }
    int currentPage() const { return current_; } // from 0
    void setCurrentPage(int index);
    PreviewZoom zoom() const { return zoom_; }
    void setZoom(PreviewZoom zoom, int percent = 100);
    double pixelsPerMm() const;

    // The tool bar's commands; the bar folds what does not fit into its extension menu.
    QAction *ActionWholePage;
    QAction *ActionPageWidth;
    QAction *ActionZoom100;
    QAction *ActionZoomIn;
    QAction *ActionZoomOut;
    QAction *ActionFirst;
    QAction *ActionPrior;
    QAction *ActionNext;
    QAction *ActionLast;
    QLabel *LabelPage;
    QAction *ActionPrint;
    QAction *ActionSavePdf;
    QAction *ActionClose;

    void ActionWholePageExecute();
    void ActionPageWidthExecute();
    void ActionZoom100Execute();
    void ActionZoomInExecute();
    void ActionZoomOutExecute();
    void ActionFirstExecute();
    void ActionPriorExecute();
    void ActionNextExecute();
    void ActionLastExecute();
    void ActionPrintExecute();
    void ActionSavePdfExecute();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyZoom();
    void updateControls();

    PageModel pages_;
    PreviewSettings settings_;
    int current_ = 0;
    PreviewZoom zoom_;
    int percent_;
    QScrollArea *scroll_;
    PreviewPage *page_;
};

} // namespace reportengine
