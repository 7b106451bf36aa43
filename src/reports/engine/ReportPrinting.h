#pragma once
// Printing the page model straight to a printer: one copy, single-sided, no dialog.

#include "reports/engine/PageModel.h"

#include <QString>

class QPrinterInfo;

namespace reportengine
{

// Prints on the given printer. Returns the reason of a failure, or an empty text on success.
// A printer that does not exist is a failure: a QPrinter without one would quietly write a PDF.
QString printPages(const PageModel &model, const QPrinterInfo &printer, const QString &jobName);
QString printToDefaultPrinter(const PageModel &model, const QString &jobName);

} // namespace reportengine
