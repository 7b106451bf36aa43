#pragma once
// The printable elements of a band. Positions and sizes are millimetres from the band's top-left
// corner. Band events change text, font and visibility before the band is laid out.

#include "reports/engine/PageModel.h"
#include "reports/engine/TextMeasure.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace reportengine
{

class Element
{
public:
    virtual ~Element() = default;
    Element(const Element &) = delete;
    Element &operator=(const Element &) = delete;

    const QString &name() const { return name_; }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    QRectF geometry() const { return geometry_; }
    void setGeometry(const QRectF &geometry) { geometry_ = geometry; }

protected:
    Element(const QString &name, const QRectF &geometry) : name_(name), geometry_(geometry) {}

private:
    QString name_;
    QRectF geometry_;
    bool visible_ = true;
};

// A label or a multi-line text box.
//  - Auto-sized (created at a point): as wide as its longest line, one line per line break of its
//    text. Its alignment tells which point the position is: the left end, the centre or the right end.
//  - Fixed frame: lines are aligned inside the frame and wrap at blanks; what does not fit is cut
//    off, unless the label stretches, in which case it keeps its width and grows downward (and
//    its band with it). A label that shrinks to fit does not wrap: a line too wide for its frame
//    prints in a smaller font, so that a short code in a narrow cell stays whole and inside it.
// By default the background is opaque white and the text is left-aligned.
class Label : public Element
{
public:
    Label(const QString &name, const QPointF &position, const QString &text, const FontSpec &font);
    Label(const QString &name, const QRectF &frame, const QString &text, const FontSpec &font);

    const QString &text() const { return text_; }
    Label &setText(const QString &text);
    // One line each, as a text box is filled line by line.
    Label &setLines(const QStringList &lines);
    Label &clear() { return setText(QString()); }

    const FontSpec &font() const { return font_; }
    Label &setFont(const FontSpec &font);
    Label &setFontSize(double points);
    Label &setBold(bool bold = true);
    Label &setUnderline(bool underline = true);

    Align alignment() const { return align_; }
    Label &setAlignment(Align align);
    bool isAutoSize() const { return autoSize_; }
    Wrap wrap() const { return wrap_; }
    Label &setWrap(Wrap wrap);
    bool isAutoStretch() const { return autoStretch_; }
    Label &setAutoStretch(bool stretch = true);
    bool isShrinkToFit() const { return shrinkToFit_; }
    Label &setShrinkToFit(bool shrink = true);
    QColor background() const { return background_; }
    Label &setBackground(const QColor &color);
    Label &setTransparent(bool transparent = true);

    // The text item this label prints as, relative to the band, and by how much it grows the band.
    TextItem layout(double *growth) const;

private:
    QString text_;
    FontSpec font_;
    Align align_ = Align::Left;
    bool autoSize_;
    Wrap wrap_;
    bool autoStretch_ = false;
    bool shrinkToFit_ = false;
    QColor background_ = Qt::white;
};

// A horizontal or vertical rule or a rectangle. Pen widths are design pixels (1/96 inch), so
// that 1 is a thin rule.
class Shape : public Element
{
public:
    enum class Kind { HorizontalLine, VerticalLine, Rectangle };
    Shape(const QString &name, Kind kind, const QRectF &geometry, double penWidth);

    Kind kind() const { return kind_; }
    double penWidth() const { return penWidth_; }
    Shape &setPenWidth(double pixels);
    QColor fill() const { return fill_; }
    Shape &setFill(const QColor &color); // invalid: not filled

    Item layout() const;
    static double penWidthMm(double pixels) { return pixels * 25.4 / 96.0; }

private:
    Kind kind_;
    double penWidth_;
    QColor fill_;
};

// A picture stretched to its frame.
class Picture : public Element
{
public:
    Picture(const QString &name, const QRectF &frame, const QImage &image);

    const QImage &image() const { return image_; }
    void setImage(const QImage &image) { image_ = image; }
    PictureItem layout() const { return PictureItem{name(), geometry(), image_}; }

private:
    QImage image_;
};

} // namespace reportengine
