#include "reports/MarkBox.h"

#include "reports/engine/TextMeasure.h"

#include <QFontMetricsF>
#include <QImage>

using reportengine::FontSpec;
using reportengine::Label;

namespace reports
{

namespace
{

constexpr double kMmPerUnit = 25.4 / reportengine::TextMeasure::kDpi;

// Metrics on a device of the resolution the engine measures text with.
QFontMetricsF fineMetrics(const FontSpec &font)
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(reportengine::TextMeasure::kDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return QFontMetricsF(font.toQFont(), &device);
}

// The square's ink relative to the label's top-left corner, in mm.
QRectF squareInk(const FontSpec &font)
{
    const QFontMetricsF metrics = fineMetrics(font);
    QRectF ink = metrics.tightBoundingRect(kMarkSquare);
    if (ink.isEmpty()) {
        // No font draws it: assume the usual square of 0.6 em standing on the baseline.
        const double em = metrics.height();
        ink = QRectF(0.05 * em, -0.6 * em, 0.6 * em, 0.6 * em);
    }
    ink.translate(0, metrics.ascent());
    return QRectF(ink.left() * kMmPerUnit, ink.top() * kMmPerUnit, ink.width() * kMmPerUnit,
                  ink.height() * kMmPerUnit);
}

} // namespace

void MarkBox::set(bool chosen) const
{
    x->clear();
    if (chosen)
        x->setText(kMark);
}

void MarkBox::hide(Label *caption) const
{
    for (Label *label : {box, x, caption}) {
        if (!label)
            continue;
        label->clear();
        label->setVisible(false);
    }
}

MarkBox addMarkBox(reportengine::Band *band, const QString &boxName, const QString &xName, double left,
                   double middle, double boxPoints, double xPoints)
{
    const FontSpec boxFont = FontSpec::arial(boxPoints);
    const FontSpec xFont = FontSpec::arial(xPoints).bold();
    const QRectF ink = squareInk(boxFont);
    const double top = middle - ink.center().y();
    MarkBox mark;
    mark.box = band->addLabel(boxName, QPointF(left, top), kMarkSquare, boxFont);
    mark.box->setTransparent();

    // The X's own middle is half its cap height above its baseline.
    const QFontMetricsF xMetrics = fineMetrics(xFont);
    const double xTop = middle - (xMetrics.ascent() - xMetrics.capHeight() / 2) * kMmPerUnit;
    mark.x = band->addLabel(xName, QPointF(left + ink.center().x(), xTop), QString(), xFont);
    mark.x->setAlignment(reportengine::Align::Center);
    mark.x->setTransparent();
    return mark;
}

} // namespace reports
