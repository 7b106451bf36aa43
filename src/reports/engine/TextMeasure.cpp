/*
 * Measures and wraps text in millimetres with font metrics bound to a shared 1×1 image whose
 * resolution is TextMeasure::kDpi, so results do not depend on any screen. layout splits text at
 * its own line breaks and passes each paragraph to wrapParagraph, which fills lines greedily
 * against the width.
 */
#include "reports/engine/TextMeasure.h"

#include <QImage>

namespace reportengine
{

namespace
{

constexpr double kMeasureDpi = TextMeasure::kDpi;
// One device unit in millimetres: 25.4 / 1200 ≈ 0.0212 mm.
constexpr double kMmPerUnit = 25.4 / kMeasureDpi;
// Rounding in the metrics must not push a text that was sized to its frame onto a second line.
constexpr double kWidthTolerance = 0.01;

const QImage &measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // QImage takes its resolution in dots per metre: 1200 / 0.0254 ≈ 47244.
        const int dotsPerMeter = qRound(kMeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

} // namespace

QFont FontSpec::toQFont() const
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(isBold);
    font.setUnderline(isUnderline);
    font.setItalic(isItalic);
    // Without hinting, glyph advances are not adjusted to a pixel grid.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

TextMeasure::TextMeasure(const FontSpec &font) : metrics_(font.toQFont(), &measureDevice())
{
}

double TextMeasure::width(const QString &text) const
{
    return metrics_.horizontalAdvance(text) * kMmPerUnit;
}

double TextMeasure::lineHeight() const
{
    return metrics_.height() * kMmPerUnit;
}

double TextMeasure::ascent() const
{
    return metrics_.ascent() * kMmPerUnit;
}

QStringList TextMeasure::layout(const QString &text, double width, Wrap mode) const
{
    // Empty text yields no lines, while an empty paragraph inside a text yields one empty line.
    if (text.isEmpty())
        return {};
    QString normalized = text;
    // CRLF is replaced before a lone CR, so "a\r\nb" becomes one break and two lines, not three.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    for (const QString &paragraph : normalized.split(QLatin1Char('\n')))
        lines += mode == Wrap::None ? QStringList{paragraph} : wrapParagraph(paragraph, width, mode);
    return lines;
}

QStringList TextMeasure::wrapParagraph(const QString &paragraph, double maxWidth, Wrap mode) const
{
    const auto fits = [&](const QString &s) { return width(s) <= maxWidth + kWidthTolerance; };
    QStringList lines;
    QString current;
    if (mode == Wrap::Anywhere) {
        for (const QChar c : paragraph) {
            // The first character of a line is always kept, even when it alone is wider than the
            // frame; the blank at which a line breaks is dropped.
            if (!current.isEmpty() && !fits(current + c)) {
                lines << current;
                current.clear();
                if (c == QLatin1Char(' '))
                    continue;
            }
            current += c;
        }
    } else {
        bool atStart = true, broken = false;
        for (const QString &word : paragraph.split(QLatin1Char(' '))) {
            if (atStart || (broken && current.isEmpty())) {
                current = word; // blanks that open the paragraph stay, those at a break go
                atStart = false;
                continue;
            }
            const QString candidate = current + QLatin1Char(' ') + word;
            if (fits(candidate)) {
                current = candidate;
            } else {
                lines << current;
                current = word;
                broken = true;
            }
        }
    }
    // The open line is always added, so every paragraph, even an empty one, gives at least one
    // line.
    lines << current;
    return lines;
}

} // namespace reportengine
