#pragma once

// Where printed things really end up on a page: the extent of a text's lines (not of its frame),
// items that run past the printable width, texts that overlap or cross a vertical rule. The
// checks answer the offenders as one readable text, empty when there are none.

#include "reports/engine/PageModel.h"
#include "reports/engine/TextMeasure.h"

#include <QStringList>
#include <algorithm>
#include <string>

namespace extent
{

// The area the text's lines take, as aligned in their frame and cut by it.
inline QRectF inkBox(const reportengine::TextItem &t)
{
    const reportengine::TextMeasure measure(t.font);
    double width = 0;
    for (const QString &line : t.lines)
        width = std::max(width, measure.width(line));
    double left = t.rect.left();
    if (t.align == reportengine::Align::Center)
        left = t.rect.center().x() - width / 2;
    else if (t.align == reportengine::Align::Right)
        left = t.rect.right() - width;
    double right = left + width;
    double height = t.lines.size() * t.lineHeight;
    if (t.clip) {
        left = std::max(left, t.rect.left());
        right = std::min(right, t.rect.right());
        height = std::min(height, t.rect.height());
    }
    return QRectF(left, t.rect.top(), right - left, height);
}

inline bool printsSomething(const reportengine::TextItem &t)
{
    return !t.text().trimmed().isEmpty();
}

// Items (by name) that end right of `limit` mm from the paper's left edge.
inline std::string beyondRight(const reportengine::Page &page, double limit)
{
    QStringList names;
    for (const reportengine::Item &item : page.items) {
        double right = 0;
        QString name;
        if (const auto *t = std::get_if<reportengine::TextItem>(&item)) {
            if (!printsSomething(*t))
                continue;
            right = inkBox(*t).right();
            name = t->name;
        } else if (const auto *l = std::get_if<reportengine::LineItem>(&item)) {
            right = std::max(l->line.x1(), l->line.x2());
            name = l->name;
        } else if (const auto *r = std::get_if<reportengine::RectItem>(&item)) {
            right = r->rect.right();
            name = r->name;
        } else if (const auto *p = std::get_if<reportengine::PictureItem>(&item)) {
            right = p->rect.right();
            name = p->name;
        }
        if (right > limit + 0.01)
            names << QStringLiteral("%1 ends at %2").arg(name).arg(right, 0, 'f', 2);
    }
    return names.join(QStringLiteral("; ")).toStdString();
}

// Pairs of texts whose lines overlap by more than a hair.
inline std::string overlappingTexts(const reportengine::Page &page)
{
    QStringList pairs;
    const auto texts = page.texts();
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            if (!printsSomething(*texts[i]) || !printsSomething(*texts[j]))
                continue;
            const QRectF both = inkBox(*texts[i]).intersected(inkBox(*texts[j]));
            if (both.width() > 0.2 && both.height() > 0.5)
                pairs << texts[i]->text() + QStringLiteral(" / ") + texts[j]->text();
        }
    return pairs.join(QStringLiteral("; ")).toStdString();
}

// Texts whose lines a vertical rule runs through.
inline std::string textsCrossingRules(const reportengine::Page &page)
{
    QStringList crossings;
    for (const reportengine::TextItem *t : page.texts()) {
        if (!printsSomething(*t))
            continue;
        const QRectF box = inkBox(*t).adjusted(0.1, 0, -0.1, 0);
        for (const reportengine::LineItem *l : page.lines()) {
            if (l->line.x1() != l->line.x2())
                continue;
            const double top = std::min(l->line.y1(), l->line.y2());
            const double bottom = std::max(l->line.y1(), l->line.y2());
            if (l->line.x1() > box.left() && l->line.x1() < box.right() && top < box.bottom() - 0.5 &&
                bottom > box.top() + 0.5)
                crossings << QStringLiteral("%1 '%2' by %3").arg(t->name, t->text(), l->name);
        }
    }
    return crossings.join(QStringLiteral("; ")).toStdString();
}

} // namespace extent
