#pragma once
// Painting the page model: the one thin step shared by preview, PDF and printer, so that all
// three show the same pages. Coordinates are converted to device pixels here and fonts keep their
// point sizes at the device's resolution, because a millimetre window mapping would scale fonts
// a second time.

#include "reports/engine/PageModel.h"

#include <QImage>
#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace reportengine
{

// Paints one page with the paper's top-left corner at the painter's origin, pixelsPerMm device
// pixels to the millimetre. The paper itself is not filled.
void paintPage(QPainter &painter, const Page &page, double pixelsPerMm);

// The page on white paper, at dpi dots per inch.
QImage renderPage(const PageModel &model, int pageIndex, double dpi);

// Paints every page onto a paged device (PDF writer or printer) whose origin is the paper's corner;
// the painter must not be active yet. Returns false when the device cannot be painted on.
bool paintDocument(QPagedPaintDevice &device, const PageModel &model);

// Writes the pages as a PDF file, replacing it only when complete. Returns an error text, or an
// empty text on success.
QString writePdf(const PageModel &model, const QString &fileName, const QString &title = {});

} // namespace reportengine
