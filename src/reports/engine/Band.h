#pragma once
// A band of a report: a strip as wide as the printable area holding named elements.

#include "reports/engine/Elements.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace reportengine
{

class Report;

enum class BandKind {
    Title,      // once, at the top of the first page (below the page header)
    PageHeader, // at the top of every page
    PageFooter, // at the bottom of every page; its height is kept free on every page
    Detail,     // once per row while the report's needData answers true
    Loop,       // printCount times
    Summary,    // once, after everything else
};

// Rules along the band's edges; they follow the band when it grows.
struct BandFrame {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    double penWidth = 1; // design pixels, as for shapes
};

class Band
{
public:
    Band(Report &report, BandKind kind, const QString &name, double height);
    Band(const Band &) = delete;
    Band &operator=(const Band &) = delete;

    BandKind kind() const { return kind_; }
    const QString &name() const { return name_; }
    double height() const { return height_; }
    void setHeight(double height) { height_ = height; }
    // A disabled band is skipped as if its before-print event had suppressed it.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    int printCount() const { return printCount_; }
    void setPrintCount(int count) { printCount_ = count; }
    const BandFrame &frame() const { return frame_; }
    void setFrame(const BandFrame &frame) { frame_ = frame; }

    // Called right before the band is laid out; clear `print` to leave the band out this time.
    // Report::newPage() called here puts the band on a new page.
    std::function<void(bool &print)> beforePrint;
    // Called after each turn of the band, telling whether it was printed.
    std::function<void(bool printed)> afterPrint;

    // Elements; a font left out is the report's default font at the time of the call.
    Label *addLabel(const QString &name, QPointF position, const QString &text = {},
                    std::optional<FontSpec> font = std::nullopt);
    Label *addLabel(const QString &name, const QRectF &frame, const QString &text = {},
                    std::optional<FontSpec> font = std::nullopt);
    Label *addMemo(const QString &name, const QRectF &frame, std::optional<FontSpec> font = std::nullopt);
    Shape *addHLine(const QString &name, double left, double top, double length, double penWidth = 1);
    Shape *addVLine(const QString &name, double left, double top, double length, double penWidth = 1);
    Shape *addRect(const QString &name, const QRectF &rect, double penWidth = 1);
    Picture *addPicture(const QString &name, const QRectF &frame, const QImage &image);

    Element *element(const QString &name) const;
    Label *label(const QString &name) const { return dynamic_cast<Label *>(element(name)); }
    Shape *shape(const QString &name) const { return dynamic_cast<Shape *>(element(name)); }
    const std::vector<std::unique_ptr<Element>> &elements() const { return elements_; }

    // The band's items relative to its top-left corner, for a band as wide as width, and the
    // height it takes: its design height plus the largest growth of a stretching label.
    std::vector<Item> layout(double width, double *height) const;

private:
    template <class T> T *add(std::unique_ptr<T> element);

    Report &report_;
    BandKind kind_;
    QString name_;
    double height_;
    bool enabled_ = true;
    int printCount_ = 1;
    BandFrame frame_;
    std::vector<std::unique_ptr<Element>> elements_;
};

} // namespace reportengine
