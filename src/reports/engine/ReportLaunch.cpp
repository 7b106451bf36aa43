/*
 * Starts a report for the user: it creates the form, generates the report twice, and then sends
 * the pages to a preview window when Ctrl is held or to the printer otherwise. Every desktop
 * interaction (keyboard state, printing, the preview window, the screen's work area, error boxes
 * and the file dialog) goes through one process-wide LaunchHooks object. That object can be
 * replaced as a whole, and resetLaunchHooks restores the desktop versions.
 */
#include "reports/engine/ReportLaunch.h"

#include "reports/engine/PreviewWindow.h"
#include "reports/engine/ReportPrinting.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>
#include <exception>

namespace reportengine
{

namespace
{

LaunchHooks desktopHooks()
{
    LaunchHooks hooks;
    hooks.ctrlHeld = [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); };
    hooks.print = [](const PageModel &model, const QString &jobName) {
        return printToDefaultPrinter(model, jobName);
    };
    hooks.preview = [](const PageModel &model, const PreviewSettings &settings, const QRect &geometry) {
        // The window has no parent; WA_DeleteOnClose deletes it when the user closes it.
        auto *window = new PreviewWindow(model, settings);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setGeometry(geometry);
        window->show();
    };
    hooks.workArea = [] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        // Without a primary screen a fixed 1024 × 768 area is assumed.
        return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    };
    hooks.showError = [](QWidget *parent, const QString &message) {
        QMessageBox::critical(parent, QStringLiteral("Fehler"), message);
    };
    hooks.askPdfFileName = [](QWidget *parent, const QString &suggestedName) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Als PDF speichern"), suggestedName,
                                            QStringLiteral("PDF-Dateien (*.pdf)"));
    };
    return hooks;
}

} // namespace

LaunchHooks &launchHooks()
{
    // Built from the desktop hooks on first use; callers may overwrite it through the returned
    // reference.
    static LaunchHooks hooks = desktopHooks();
    return hooks;
}

void resetLaunchHooks()
{
    launchHooks() = desktopHooks();
}

bool isCtrlHeld()
{
    return launchHooks().ctrlHeld();
}

QRect previewGeometry(const QRect &workArea)
{
    // 80 % of the work area, but at least 920 × 600: a 1920 × 1040 area gives 1536 × 832.
    const int width = std::max(920, qRound(workArea.width() * 0.8));
    const int height = std::max(600, qRound(workArea.height() * 0.8));
    return QRect(workArea.topLeft(), QSize(width, height));
}

LaunchResult launchReport(const std::function<std::unique_ptr<ReportForm>()> &makeForm, bool ctrlHeld)
{
    LaunchResult result;
    try {
        // The form is destroyed when the try block ends, also when an exception leaves it.
        const std::unique_ptr<ReportForm> form = makeForm();
        Report &report = form->report();
        // The first generation is discarded and a second one produces the pages, so onStart must
        // reset all state of the fill.
        report.prepare();
        const PageModel pages = report.generate();
        const LaunchHooks &hooks = launchHooks();
        if (ctrlHeld) {
            // The preview keeps its own copy of the pages, so the report goes right away.
            hooks.preview(pages, PreviewSettings{report.title, report.previewZoom, report.previewPercent},
                          previewGeometry(hooks.workArea()));
            result.previewed = true;
        } else {
            result.error = hooks.print(pages, report.title);
        }
    } catch (const std::exception &e) {
        // An exception with an empty message still yields a non-empty error.
        result.error = QString::fromStdString(e.what());
        if (result.error.isEmpty())
            result.error = QStringLiteral("Unbekannter Fehler.");
    }
    return result;
}

} // namespace reportengine
