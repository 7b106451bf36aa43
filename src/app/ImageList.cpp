/*
 * Draws every icon in code on a 16-unit grid and scales it to the pixel size asked for. small16
 * and large32 call draw for a fixed sequence of pictures and append the results, so an icon's
 * index is its place in that sequence, not its place in the enum. Callers reach an icon by that
 * index through ImageList::icon.
 */
#include "app/ImageList.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace
{

// The order here does not set any index; the sequences in small16 and large32 do.
enum class Picture {
    First,
    Prior,
    Next,
    Last,
    FileIn,
    FileOut,
    Printer,
    Eye,
    EyeClosed,
    Clear,
    Help,
    Document,
    Pencil,
    Pick,
    Info,
    Blank
};

// Every picture is drawn on a 16-unit grid and scaled, so both lists share one drawing.
QIcon draw(Picture picture, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 0–16 grid onto the pixmap; at 32 pixels one unit is two pixels.
    p.scale(size / 16.0, size / 16.0);
    const QColor ink(0x20, 0x40, 0x80);
    const QColor fill(0x4a, 0x90, 0xd9);
    p.setPen(QPen(ink, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);

    // Triangles are 5 units wide and run from 3 to 13 in height. A left triangle has its point at
    // x, a right one at x + 5.
    auto triangle = [&](bool left, double x) {
        QPainterPath path;
        if (left) {
            path.moveTo(x + 5, 3);
            path.lineTo(x, 8);
            path.lineTo(x + 5, 13);
        } else {
            path.moveTo(x, 3);
            path.lineTo(x + 5, 8);
            path.lineTo(x, 13);
        }
        path.closeSubpath();
        p.drawPath(path);
    };
    // A white page with two text lines. The brush is set back to the fill colour so that later
    // shapes are blue again.
    auto sheet = [&]() {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        p.drawLine(QPointF(5.5, 5), QPointF(10.5, 5));
        p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
        p.setBrush(fill);
    };
    // The arrowhead's strokes run 3 units back from the tip. For FileOut, 7 to 15.5 gives a tip at
    // 15.5 and strokes to 12.5, 3 units above and below. The thin ink pen is set back afterwards.
    auto arrow = [&](double x1, double x2, double y) {
        p.setPen(QPen(QColor(0x1d, 0x7a, 0x2e), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(x1, y), QPointF(x2, y));
        const double d = x2 > x1 ? -3 : 3;
        p.drawLine(QPointF(x2, y), QPointF(x2 + d, y - 3));
        p.drawLine(QPointF(x2, y), QPointF(x2 + d, y + 3));
        p.setPen(QPen(ink, 1.0));
    };

    switch (picture) {
    case Picture::First:
        // A bar at the left, then the triangle, gives the picture for the first record.
        p.drawRect(QRectF(2.5, 3, 1.5, 10));
        triangle(true, 5);
        break;
    case Picture::Prior:
        triangle(true, 5);
        break;
    case Picture::Next:
        triangle(false, 6);
        break;
    case Picture::Last:
        triangle(false, 6);
        p.drawRect(QRectF(12, 3, 1.5, 10));
        break;
    case Picture::FileIn:
        sheet();
        arrow(0.5, 9, 11);
        break;
    case Picture::FileOut:
        sheet();
        arrow(7, 15.5, 11);
        break;
    case Picture::Printer:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    case Picture::Eye:
    case Picture::EyeClosed: {
        QPainterPath eye;
        eye.moveTo(1, 8);
        eye.quadTo(8, 1, 15, 8);
        eye.quadTo(8, 15, 1, 8);
        p.setBrush(Qt::white);
        p.drawPath(eye);
        p.setBrush(fill);
        p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
        // The closed eye is the open eye crossed by a red slash.
        if (picture == Picture::EyeClosed) {
            p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 2.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(2, 14), QPointF(14, 2));
        }
        break;
    }
    case Picture::Clear:
        p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case Picture::Help:
    case Picture::Info: {
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        QFont font;
        // The pixel size is in grid units and scales with the painter, so the letter is 22 pixels
        // high in a 32-pixel icon.
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(1.5, 1.5, 13, 13), Qt::AlignCenter,
                   picture == Picture::Help ? QStringLiteral("?") : QStringLiteral("i"));
        break;
    }
    case Picture::Document:
        sheet();
        p.drawLine(QPointF(5.5, 11), QPointF(10.5, 11));
        break;
    case Picture::Pencil: {
        sheet();
        QPainterPath pencil;
        pencil.moveTo(15, 4);
        pencil.lineTo(8, 11);
        pencil.lineTo(7, 14);
        pencil.lineTo(10, 13);
        pencil.lineTo(17, 6);
        pencil.closeSubpath();
        p.setBrush(QColor(0xf0, 0xc0, 0x30));
        p.drawPath(pencil);
        break;
    }
    case Picture::Pick:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        p.setBrush(ink);
        for (double x : {5.0, 8.0, 11.0})
            p.drawEllipse(QPointF(x, 8), 1, 1);
        break;
    case Picture::Blank:
        break;
    }
    return QIcon(pixmap);
}

} // namespace

ImageList ImageList::small16()
{
    // Indexes 0-3 navigation, 4 ring import, 5 ring export, 6 print, 7 clear, 8/9 identity,
    // 10 help, 11 event file, 12 entry, 13 pick, 14 information.
    ImageList list(16);
    // Callers reach these pictures by index, so changing this sequence changes which picture each
    // caller shows.
    for (Picture picture :
         {Picture::First, Picture::Prior, Picture::Next, Picture::Last, Picture::FileIn, Picture::FileOut,
          Picture::Printer, Picture::Clear, Picture::Eye, Picture::EyeClosed, Picture::Help,
          Picture::Document, Picture::Pencil, Picture::Pick, Picture::Info})
        list.add(draw(picture, 16));
    return list;
}

ImageList ImageList::large32()
{
    // 0-3 navigation, 4 print, 5 show identity, 6 hide identity.
    ImageList list(32);
    // A shorter set for the 32-pixel list, with the printer at 4 and the eyes at 5 and 6.
    for (Picture picture : {Picture::First, Picture::Prior, Picture::Next, Picture::Last, Picture::Printer,
                            Picture::Eye, Picture::EyeClosed})
        list.add(draw(picture, 32));
    return list;
}
