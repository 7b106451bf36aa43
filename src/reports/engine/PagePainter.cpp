/*
 * Paints the items of a page model onto any QPainter in device pixels, given k device pixels per
 * millimetre. paintPage picks each item's kind from its variant and draws it, sending text through
 * paintText, which redraws the already broken lines in the units they were measured in. renderPage
 * and paintDocument derive k from a dpi or from the device's logical dpi and call paintPage once
 * per page. writePdf runs paintDocument on a PDF writer over a QSaveFile, so the target file
 * changes only after painting, flushing and committing all succeed.
 */
#include "reports/engine/PagePainter.h"

#include "reports/engine/TextMeasure.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace reportengine
{

namespace
{

Qt::Alignment toQt(Align align)
{
    // Left breaks out to the shared AlignLeft return, which also serves any value the switch does
    // not name.
    switch (align) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

QRectF scaled(const QRectF &r, double k)
{
    // Position and size scale alike: a 10 × 5 mm rectangle at k = 4 becomes 40 × 20 pixels.
    return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
}

QPen penFor(double widthMm, double k)
{
    // A pen is never thinner than one device pixel: a 0.1 mm rule at 72 dpi (k ≈ 2.83) would be
    // 0.28 px and is drawn 1 px wide.
    return QPen(Qt::black, std::max(1.0, widthMm * k), Qt::SolidLine, Qt::SquareCap);
}

void paintText(QPainter &p, const TextItem &t, double k)
{
    p.save();
    // Texts are laid out in the units they were measured in and scaled to the device, so that
    // their widths on every device are the widths the lines were broken by.
    const double units = TextMeasure::kDpi / 25.4;
    // After this scale one painter unit is one measuring pixel, so a rectangle given in measuring
    // units lands on rect × k device pixels.
    p.scale(k / units, k / units);
    // Converts the millimetre rectangle into measuring units, the inverse of the scale just set.
    const QRectF rect = scaled(t.rect, units);
    // The clip is intersected with any clip already active; the restore below removes it again.
    if (t.clip)
        p.setClipRect(rect, Qt::IntersectClip);
    if (t.background.isValid())
        p.fillRect(rect, t.background);
    QFont font = t.font.toQFont();
    // The painter resolves point sizes at the device's own resolution, not at the units'.
    font.setPointSizeF(t.font.pointSize * TextMeasure::kDpi / p.device()->logicalDpiY());
    p.setFont(font);
    p.setPen(Qt::black);
    const double lineHeight = t.lineHeight * units;
    // Each line gets its own row at i × lineHeight below the top; TextSingleLine stops drawText
    // from breaking the line again, and TextDontClip lets it overhang its row.
    for (int i = 0; i < t.lines.size(); ++i) {
        const QRectF lineRect(rect.left(), rect.top() + i * lineHeight, rect.width(), lineHeight);
        p.drawText(lineRect, toQt(t.align) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                   t.lines[i]);
    }
    // Drops the scale, clip, font and pen, so the next item sees paintPage's state.
    p.restore();
}

} // namespace

void paintPage(QPainter &painter, const Page &page, double k)
{
    // Saved and restored so the render hints and the pen and brush left by rules and rectangles do
    // not leak to the caller.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Item &item : page.items) {
        if (const auto *text = std::get_if<TextItem>(&item)) {
            paintText(painter, *text, k);
        } else if (const auto *line = std::get_if<LineItem>(&item)) {
            painter.setPen(penFor(line->penWidth, k));
            painter.drawLine(QLineF(line->line.p1() * k, line->line.p2() * k));
        } else if (const auto *rect = std::get_if<RectItem>(&item)) {
            painter.setPen(penFor(rect->penWidth, k));
            // The brush is set for every rectangle, because an earlier rectangle's fill would
            // otherwise stay on the painter; an invalid colour gives an outline only.
            painter.setBrush(rect->fill.isValid() ? QBrush(rect->fill) : QBrush(Qt::NoBrush));
            painter.drawRect(scaled(rect->rect, k));
        } else if (const auto *picture = std::get_if<PictureItem>(&item)) {
            painter.drawImage(scaled(picture->rect, k), picture->image);
        }
    }
    painter.restore();
}

QImage renderPage(const PageModel &model, int pageIndex, double dpi)
{
    // At 96 dpi k ≈ 3.78, so A4 (210 × 297 mm) becomes 794 × 1123 pixels.
    const double k = dpi / 25.4;
    QImage image(qRound(model.paperSize.width() * k), qRound(model.paperSize.height() * k),
                 QImage::Format_RGB32);
    // 96 dpi gives 3780 dots per metre; the image then reports that dpi as its logical dpi, which
    // paintText uses to size fonts.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // paintPage does not fill the paper, so the image is made white first.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, model.pages.at(pageIndex), k);
    return image;
}

bool paintDocument(QPagedPaintDevice &device, const PageModel &model)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The PDF writer set up in writePdf reports 1200 dpi, so k ≈ 47.24 pixels per millimetre
    // there.
    const double k = device.logicalDpiX() / 25.4;
    for (int i = 0; i < model.pageCount(); ++i) {
        // The device starts on its first page, so newPage is only called between pages.
        if (i > 0)
            device.newPage();
        paintPage(painter, model.pages[i], k);
    }
    return painter.end();
}

QString writePdf(const PageModel &model, const QString &fileName, const QString &title)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    {
        // The writer lives in its own block, so it is gone before the flush and commit below.
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(model.paperSize, QPageSize::Millimeter));
        // Zero margins put the device origin at the paper's corner, as paintDocument requires.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        if (!paintDocument(writer, model)) {
            // Discards the temporary file, leaving any existing file as it was.
            file.cancelWriting();
            return QStringLiteral("Die PDF-Datei konnte nicht erzeugt werden.");
        }
    }
    // The flush is checked by itself: commit() misses a buffered write that failed on a full disk.
    if (!file.flush() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    return {};
}

} // namespace reportengine
