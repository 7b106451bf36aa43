#pragma once
// The generated pages of a report: positioned primitives in millimetres from the paper's top-left
// corner. Generation fills it, tests read it, the painter draws it; preview, PDF and paper are
// therefore always the same pages.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

namespace reportengine
{

enum class Align { Left, Center, Right };

// A font by family, size in points and style; fonts in the report are always given this way.
struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool isBold = false;
    bool isUnderline = false;
    bool isItalic = false;

    static FontSpec arial(double points) { return FontSpec{QStringLiteral("Arial"), points}; }
    FontSpec bold(bool on = true) const
    {
        FontSpec f = *this;
        f.isBold = on;
        return f;
    }
    FontSpec underline(bool on = true) const
    {
        FontSpec f = *this;
        f.isUnderline = on;
        return f;
    }
    FontSpec italic(bool on = true) const
    {
        FontSpec f = *this;
        f.isItalic = on;
        return f;
    }
    FontSpec size(double points) const
    {
        FontSpec f = *this;
        f.pointSize = points;
        return f;
    }
    // The QFont it describes. Hinting is off so that advances scale linearly with the resolution.
    QFont toQFont() const;
    bool operator==(const FontSpec &) const = default;
};

// Text of one label or text box: its (grown) frame, the lines as laid out, top to bottom.
struct TextItem {
    QString name;
    QRectF rect;
    QStringList lines;
    double lineHeight = 0; // mm from one line's top to the next
    FontSpec font;
    Align align = Align::Left;
    QColor background; // invalid: transparent
    bool clip = false; // fixed frames cut off what overflows them sideways
    QString text() const { return lines.join(QLatin1Char('\n')); }
    bool operator==(const TextItem &) const = default;
};

struct LineItem {
    QString name;
    QLineF line;
    double penWidth = 0; // mm
    bool operator==(const LineItem &) const = default;
};

struct RectItem {
    QString name;
    QRectF rect;
    double penWidth = 0; // mm
    QColor fill;         // invalid: not filled
    bool operator==(const RectItem &) const = default;
};

struct PictureItem {
    QString name;
    QRectF rect; // the image is stretched to it
    QImage image;
    bool operator==(const PictureItem &) const = default;
};

using Item = std::variant<TextItem, LineItem, RectItem, PictureItem>;

struct Page {
    std::vector<Item> items; // in painting order

    // Every text item, or those of one element (a band printed several times gives several).
    std::vector<const TextItem *> texts() const;
    std::vector<const TextItem *> texts(const QString &name) const;
    // The first text item of that element, or nullptr.
    const TextItem *text(const QString &name) const;
    std::vector<const LineItem *> lines() const;
    std::vector<const RectItem *> rects() const;
    std::vector<const PictureItem *> pictures() const;
    bool operator==(const Page &) const = default;
};

struct PageModel {
    QSizeF paperSize{210.0, 297.0}; // mm
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    bool operator==(const PageModel &) const = default;
};

} // namespace reportengine
