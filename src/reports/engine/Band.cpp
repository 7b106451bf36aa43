/*
 * Keeps a band's elements and turns them into page items. Each add method builds an element, hands
 * ownership to the band's list and returns a raw pointer for the report form to keep. layout()
 * walks that list in insertion order, so elements added later paint over earlier ones. It then
 * appends the frame rules, placed against the grown height.
 */
#include "reports/engine/Band.h"

#include "reports/engine/Report.h"

#include <algorithm>

namespace reportengine
{

Band::Band(Report &report, BandKind kind, const QString &name, double height)
    : report_(report), kind_(kind), name_(name), height_(height)
{
}

template <class T> T *Band::add(std::unique_ptr<T> element)
{
    // The pointer is taken before the move; the vector owns the element through a unique_ptr, so
    // the object never moves and the pointer stays valid for the band's lifetime, even when the
    // vector reallocates.
    T *raw = element.get();
    elements_.push_back(std::move(element));
    return raw;
}

Label *Band::addLabel(const QString &name, QPointF position, const QString &text,
                      std::optional<FontSpec> font)
{
    // The default is resolved here, so changing the report's defaultFont later does not affect
    // labels that already exist.
    return add(std::make_unique<Label>(name, position, text, font.value_or(report_.defaultFont)));
}

Label *Band::addLabel(const QString &name, const QRectF &frame, const QString &text,
                      std::optional<FontSpec> font)
{
    return add(std::make_unique<Label>(name, frame, text, font.value_or(report_.defaultFont)));
}

Label *Band::addMemo(const QString &name, const QRectF &frame, std::optional<FontSpec> font)
{
    // A memo is a fixed-frame label with empty text, so it wraps at words until an event fills it.
    return addLabel(name, frame, QString(), font);
}

Shape *Band::addHLine(const QString &name, double left, double top, double length, double penWidth)
{
    return add(
        std::make_unique<Shape>(name, Shape::Kind::HorizontalLine, QRectF(left, top, length, 0), penWidth));
}

Shape *Band::addVLine(const QString &name, double left, double top, double length, double penWidth)
{
    return add(
        std::make_unique<Shape>(name, Shape::Kind::VerticalLine, QRectF(left, top, 0, length), penWidth));
}

Shape *Band::addRect(const QString &name, const QRectF &rect, double penWidth)
{
    return add(std::make_unique<Shape>(name, Shape::Kind::Rectangle, rect, penWidth));
}

Picture *Band::addPicture(const QString &name, const QRectF &frame, const QImage &image)
{
    return add(std::make_unique<Picture>(name, frame, image));
}

Element *Band::element(const QString &name) const
{
    // Returns the first element with that name, or nullptr; a later element with a duplicate name
    // cannot be found this way.
    const auto it = std::find_if(elements_.begin(), elements_.end(),
                                 [&](const std::unique_ptr<Element> &e) { return e->name() == name; });
    return it == elements_.end() ? nullptr : it->get();
}

std::vector<Item> Band::layout(double width, double *height) const
{
    std::vector<Item> items;
    // Growth is the maximum, not the sum, because labels stretch side by side: two labels that
    // grow by 3 and 5 mm make the band 5 mm taller.
    double growth = 0;
    for (const std::unique_ptr<Element> &element : elements_) {
        // Hidden elements add neither items nor growth.
        if (!element->isVisible())
            continue;
        if (const auto *label = dynamic_cast<const Label *>(element.get())) {
            double labelGrowth = 0;
            items.push_back(label->layout(&labelGrowth));
            growth = std::max(growth, labelGrowth);
        } else if (const auto *shape = dynamic_cast<const Shape *>(element.get())) {
            items.push_back(shape->layout());
        } else if (const auto *picture = dynamic_cast<const Picture *>(element.get())) {
            items.push_back(picture->layout());
        }
    }
    *height = height_ + growth;
    // Drawn last so that opaque label backgrounds do not hide them.
    const double pen = Shape::penWidthMm(frame_.penWidth);
    // All four frame rules share this single name.
    const QString frameName = name_ + QStringLiteral(".Frame");
    if (frame_.top)
        items.push_back(LineItem{frameName, QLineF(0, 0, width, 0), pen});
    // The bottom and side rules use the grown height: a 10 mm band with 4 mm of growth gets its
    // bottom rule at 14 mm.
    if (frame_.bottom)
        items.push_back(LineItem{frameName, QLineF(0, *height, width, *height), pen});
    if (frame_.left)
        items.push_back(LineItem{frameName, QLineF(0, 0, 0, *height), pen});
    if (frame_.right)
        items.push_back(LineItem{frameName, QLineF(width, 0, width, *height), pen});
    return items;
}

} // namespace reportengine
