#pragma once
// Text measured in fine logical units (the metrics of a 1200 dpi device), in millimetres, so that
// lines break at the same words in the preview, in a PDF and on paper.

#include "reports/engine/PageModel.h"

#include <QFontMetricsF>

namespace reportengine
{

enum class Wrap {
    None,     // only the text's own line breaks
    Words,    // also at blanks; a word wider than the frame keeps a line of its own
    Anywhere, // also between any two characters
};

class TextMeasure
{
public:
    // Glyph advances are whole device pixels, so only a fine resolution keeps widths true to size.
    static constexpr double kDpi = 1200.0;

    explicit TextMeasure(const FontSpec &font);

    double width(const QString &text) const;
    double lineHeight() const;
    double ascent() const;
    // The text split at its own line breaks and, per mode, wrapped to fit width.
    QStringList layout(const QString &text, double width, Wrap mode) const;

private:
    QStringList wrapParagraph(const QString &paragraph, double width, Wrap mode) const;
    QFontMetricsF metrics_;
};

} // namespace reportengine
