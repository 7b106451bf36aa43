/*
 * Answers tests and the painter by filtering a page's variant item list by type, keeping painting
 * order. The returned pointers point into items, so they stay valid only while that vector is left
 * unchanged.
 */
#include "reports/engine/PageModel.h"

namespace reportengine
{

namespace
{
template <class T> std::vector<const T *> itemsOf(const std::vector<Item> &items)
{
    std::vector<const T *> result;
    for (const Item &item : items)
        if (const T *typed = std::get_if<T>(&item))
            result.push_back(typed);
    return result;
}
} // namespace

std::vector<const TextItem *> Page::texts() const
{
    return itemsOf<TextItem>(items);
}

std::vector<const TextItem *> Page::texts(const QString &name) const
{
    std::vector<const TextItem *> result;
    // Matches by name only, so each print of a repeated band adds a hit, in page order.
    for (const TextItem *text : texts())
        if (text->name == name)
            result.push_back(text);
    return result;
}

const TextItem *Page::text(const QString &name) const
{
    const auto named = texts(name);
    // The first hit in painting order, which is the topmost print of a repeated band on that page.
    return named.empty() ? nullptr : named.front();
}

std::vector<const LineItem *> Page::lines() const
{
    return itemsOf<LineItem>(items);
}
std::vector<const RectItem *> Page::rects() const
{
    return itemsOf<RectItem>(items);
}
std::vector<const PictureItem *> Page::pictures() const
{
    return itemsOf<PictureItem>(items);
}

} // namespace reportengine
