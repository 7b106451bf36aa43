#pragma once
// The one way a report is started by the user: note Ctrl at the command, create a fresh report,
// run a prepare pass, then preview (Ctrl held) or print one copy straight to the default printer,
// and release the report, also when printing fails.
//
//   const bool ctrl = reportengine::isCtrlHeld(); // at the moment of the command
//   const auto result = reportengine::launchReport([&] { return std::make_unique<FormPrint>(...); }, ctrl);
//   if (!result.ok())
//       showError(result.message()); // "Fehler beim Drucken: " + reason
//
// The keyboard, the printer, the preview and the desktop's work area are reached through
// launchHooks(); tests replace them so that nothing prints and nothing waits.

#include "reports/engine/PageModel.h"
#include "reports/engine/Report.h"

#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace reportengine
{

struct PreviewSettings {
    QString title;
    PreviewZoom zoom = PreviewZoom::WholePage;
    int percent = 100;
};

struct LaunchHooks {
    std::function<bool()> ctrlHeld;
    // Prints one copy without a dialog; returns the reason of a failure or an empty text.
    std::function<QString(const PageModel &, const QString &jobName)> print;
    // Shows the pages; must not wait for the preview to close.
    std::function<void(const PageModel &, const PreviewSettings &, const QRect &geometry)> preview;
    std::function<QRect()> workArea;
    // Errors of the preview's own commands (printing, saving).
    std::function<void(QWidget *parent, const QString &message)> showError;
    // The PDF file to save the previewed pages in; empty when cancelled.
    std::function<QString(QWidget *parent, const QString &suggestedName)> askPdfFileName;
};

// The process-wide hooks, set to the real desktop until replaced.
LaunchHooks &launchHooks();
void resetLaunchHooks();

bool isCtrlHeld();

// Top-left at the work area's, 0.8 of its width and height rounded, at least 920 × 600 pixels.
QRect previewGeometry(const QRect &workArea);

struct LaunchResult {
    bool previewed = false;
    QString error; // reason of a failure
    bool ok() const { return error.isEmpty(); }
    QString message() const { return QStringLiteral("Fehler beim Drucken: ") + error; }
};

LaunchResult launchReport(const std::function<std::unique_ptr<ReportForm>()> &makeForm, bool ctrlHeld);

} // namespace reportengine
