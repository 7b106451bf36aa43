/*
 * Supplies the club's heading texts and an emblem that is painted once into a white 400 × 400
 * pixel image and then shared. clubEmblem keeps the image in a function-local static, so every
 * caller gets the same image and the painting runs only on the first call.
 */
#include "reports/ClubIdentity.h"

#include <QPainter>
#include <QPainterPath>

namespace reports
{

QString clubName()
{
    return QStringLiteral("Dravon-Zuchtverein e.V.");
}

QString clubOfficeLine()
{
    return QStringLiteral("1. An Geschäftsstelle, 12345 Musterstadt");
}

namespace
{

// A shield with a stylised dog's head; drawn rather than stored so the program carries no picture files.
QImage drawEmblem()
{
    // All coordinates below are pixels on this 400 × 400 square. The shield spans 40 to 360 across
    // and 30 to 380 down, leaving a white border on every side.
    constexpr int kSize = 400;
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QPainterPath shield;
    shield.moveTo(40, 30);
    shield.lineTo(360, 30);
    shield.lineTo(360, 200);
    shield.cubicTo(360, 300, 260, 350, 200, 380);
    shield.cubicTo(140, 350, 40, 300, 40, 200);
    shield.closeSubpath();
    p.setPen(QPen(Qt::black, 14));
    p.setBrush(QColor(0, 70, 140));
    p.drawPath(shield);

    QPainterPath head;
    head.moveTo(130, 290);
    head.lineTo(120, 150);
    head.lineTo(150, 80); // left ear
    head.lineTo(185, 140);
    head.lineTo(230, 140);
    head.lineTo(265, 80); // right ear
    head.lineTo(285, 160);
    head.lineTo(300, 230); // muzzle
    head.lineTo(240, 250);
    head.lineTo(200, 300);
    head.closeSubpath();
    p.setPen(QPen(Qt::black, 6));
    p.setBrush(QColor(230, 190, 60));
    p.drawPath(head);
    p.setBrush(Qt::black);
    // Two black dots: one inside the head and one close to the muzzle corner at (300, 230).
    p.drawEllipse(QPointF(235, 185), 10, 10);
    p.drawEllipse(QPointF(292, 228), 12, 9);
    return image;
}

} // namespace

const QImage &clubEmblem()
{
    // C++ initialises a function-local static once, on first use and without races, so the emblem
    // is drawn only on the first call.
    static const QImage emblem = drawEmblem();
    return emblem;
}

} // namespace reports
