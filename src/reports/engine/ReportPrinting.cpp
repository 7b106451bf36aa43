/*
 * Sends a page model to a printer without any dialog and reports the outcome as text, where empty
 * means success. printToDefaultPrinter only looks up the system default and hands it to
 * printPages, which checks the printer, sets up one copy and paints through paintDocument.
 */
#include "reports/engine/ReportPrinting.h"

#include "reports/engine/PagePainter.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace reportengine
{

QString printPages(const PageModel &model, const QPrinterInfo &printerInfo, const QString &jobName)
{
    if (printerInfo.isNull())
        return QStringLiteral("Es ist kein Drucker eingerichtet.");
    // An empty model counts as success with nothing sent to the printer.
    if (model.pages.empty())
        return {};
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat)
        return QStringLiteral("Der Drucker \"%1\" ist nicht verfügbar.").arg(printerInfo.printerName());
    printer.setDocName(jobName);
    printer.setCopyCount(1);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setPageSize(QPageSize(model.paperSize, QPageSize::Millimeter));
    printer.setPageOrientation(QPageLayout::Portrait);
    // The pages are laid out from the paper's corner, the printer's margins are already in them.
    printer.setFullPage(true);
    // A false result from painting and an error state left on the printer both count as a failed
    // job.
    if (!paintDocument(printer, model) || printer.printerState() == QPrinter::Error)
        return QStringLiteral("Der Druckauftrag an \"%1\" ist fehlgeschlagen.")
            .arg(printerInfo.printerName());
    return {};
}

QString printToDefaultPrinter(const PageModel &model, const QString &jobName)
{
    return printPages(model, QPrinterInfo::defaultPrinter(), jobName);
}

} // namespace reportengine
