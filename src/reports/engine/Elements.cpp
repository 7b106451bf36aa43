/*
 * Lays out labels, shapes and pictures as page items. Label::layout handles three cases.
 * Auto-sized text is measured to its longest line. Text in a fixed frame is wrapped, then clipped
 * or stretched. Shrink-to-fit text gets a smaller font from fittingFont. The setters return the
 * element, so calls can be chained during band creation.
 */
#include "reports/engine/Elements.h"

#include <algorithm>
#include <cmath>

namespace reportengine
{

namespace
{
// A line that ends within this much below its frame still counts as fitting.
constexpr double kFitTolerance = 0.01;

// The font in which the widest line of text fits width: the given one, or a smaller size.
FontSpec fittingFont(const FontSpec &font, const QString &text, double width)
{
    FontSpec fitted = font;
    // A frame with no width leaves the font unchanged.
    if (width <= 0)
        return fitted;
    // At most eight passes; if the text still does not fit after them, the last size tried is
    // used.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const TextMeasure measure(fitted);
        double widest = 0;
        for (const QString &line : measure.layout(text, 0, Wrap::None))
            widest = std::max(widest, measure.width(line));
        // Empty text measures 0 wide and stops at once.
        if (widest <= width + kFitTolerance || widest <= 0)
            break;
        // Widths do not scale quite linearly with the size: step down and measure again.
        fitted = fitted.size(std::max(1.0, std::floor(fitted.pointSize * width / widest * 10) / 10));
    }
    return fitted;
}
} // namespace

Label::Label(const QString &name, const QPointF &position, const QString &text, const FontSpec &font)
    : Element(name, QRectF(position, QSizeF(0, 0))), text_(text), font_(font), autoSize_(true),
      wrap_(Wrap::None)
{
}

Label::Label(const QString &name, const QRectF &frame, const QString &text, const FontSpec &font)
    : Element(name, frame), text_(text), font_(font), autoSize_(false), wrap_(Wrap::Words)
{
}

Label &Label::setText(const QString &text)
{
    text_ = text;
    return *this;
}

Label &Label::setLines(const QStringList &lines)
{
    return setText(lines.join(QLatin1Char('\n')));
}

Label &Label::setFont(const FontSpec &font)
{
    font_ = font;
    return *this;
}

Label &Label::setFontSize(double points)
{
    return setFont(font_.size(points));
}
Label &Label::setBold(bool bold)
{
    return setFont(font_.bold(bold));
}
Label &Label::setUnderline(bool underline)
{
    return setFont(font_.underline(underline));
}

Label &Label::setAlignment(Align align)
{
    align_ = align;
    return *this;
}

Label &Label::setWrap(Wrap wrap)
{
    wrap_ = wrap;
    return *this;
}

Label &Label::setAutoStretch(bool stretch)
{
    autoStretch_ = stretch;
    return *this;
}

Label &Label::setShrinkToFit(bool shrink)
{
    shrinkToFit_ = shrink;
    return *this;
}

Label &Label::setBackground(const QColor &color)
{
    background_ = color;
    return *this;
}

Label &Label::setTransparent(bool transparent)
{
    return setBackground(transparent ? QColor() : Qt::white);
}

TextItem Label::layout(double *growth) const
{
    const QRectF frame = geometry();
    // Only fixed frames shrink; an auto-sized label has a zero-size frame and simply grows to fit
    // its text.
    const FontSpec font = shrinkToFit_ && !autoSize_ ? fittingFont(font_, text_, frame.width()) : font_;
    const TextMeasure measure(font);
    TextItem item;
    item.name = name();
    item.font = font;
    item.align = align_;
    item.background = background_;
    item.lineHeight = measure.lineHeight();
    *growth = 0;
    if (autoSize_) {
        item.lines = measure.layout(text_, 0, Wrap::None);
        double width = 0;
        for (const QString &line : std::as_const(item.lines))
            width = std::max(width, measure.width(line));
        // The position is the anchor: right-aligned text ends there and centred text is centred on
        // it.
        double left = frame.left();
        if (align_ == Align::Right)
            left -= width;
        else if (align_ == Align::Center)
            left -= width / 2;
        // Even empty text takes up one line height.
        const int lineCount = std::max<int>(1, item.lines.size());
        item.rect = QRectF(left, frame.top(), width, lineCount * item.lineHeight);
        return item;
    }
    item.clip = true;
    item.rect = frame;
    // A shrink-to-fit label never wraps, so a line that is too wide becomes smaller instead of
    // being split.
    item.lines = measure.layout(text_, frame.width(), shrinkToFit_ ? Wrap::None : wrap_);
    const double needed = item.lines.size() * item.lineHeight;
    // A stretching label only grows, never shrinks below its frame; the extra height is reported
    // so the band grows with it.
    if (autoStretch_ && needed > frame.height()) {
        item.rect.setHeight(needed);
        *growth = needed - frame.height();
    } else {
        // The tolerance lets three lines of 3.3333 mm count as fitting a 10 mm frame. With 4.2 mm
        // lines, a 10 mm frame keeps 2 lines and drops the rest. At least one line is always kept.
        const int fitting = std::max(1, int(std::floor((frame.height() + kFitTolerance) / item.lineHeight)));
        if (item.lines.size() > fitting)
            item.lines = item.lines.mid(0, fitting);
    }
    return item;
}

Shape::Shape(const QString &name, Kind kind, const QRectF &geometry, double penWidth)
    : Element(name, geometry), kind_(kind), penWidth_(penWidth)
{
}

Shape &Shape::setPenWidth(double pixels)
{
    penWidth_ = pixels;
    return *this;
}

Shape &Shape::setFill(const QColor &color)
{
    fill_ = color;
    return *this;
}

Item Shape::layout() const
{
    const QRectF g = geometry();
    // Design pixels become millimetres, so a 1 px pen is about 0.26 mm.
    const double pen = penWidthMm(penWidth_);
    switch (kind_) {
    case Kind::HorizontalLine:
        // A horizontal rule uses the geometry's top and width and ignores its height.
        return LineItem{name(), QLineF(g.left(), g.top(), g.left() + g.width(), g.top()), pen};
    case Kind::VerticalLine:
        return LineItem{name(), QLineF(g.left(), g.top(), g.left(), g.top() + g.height()), pen};
    case Kind::Rectangle:
        break;
    }
    // Only rectangles get here; an invalid fill colour means the rectangle is not filled.
    return RectItem{name(), g, pen, fill_};
}

Picture::Picture(const QString &name, const QRectF &frame, const QImage &image)
    : Element(name, frame), image_(image)
{
}

} // namespace reportengine
