/*
 * Pixel and font helpers for the control tests: a font registered once per program, the bounding
 * box of pixels that stand out from a background, and the darkest pixel of an area. Both scans
 * clip the area to the image first.
 */
#include "ControlsTestSupport.h"

#include <QFontDatabase>

QFont msSansSerif11()
{
    // A function-local static runs the registration only on the first call; a failed registration
    // is ignored.
    static const bool registered =
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf")) >= 0;
    Q_UNUSED(registered);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

static int distance(QRgb a, QRgb b)
{
    // Sum of the absolute channel differences, from 0 to 765. Black against white gives 765, far
    // above the threshold of 90 used below.
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

QRect inkBounds(const QImage &image, const QRect &area, const QColor &background)
{
    QRect bounds;
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (distance(image.pixel(x, y), background.rgb()) > 90)
                bounds |= QRect(x, y, 1, 1);
    // Stays a null QRect when no pixel passes, which the tests check with isValid.
    return bounds;
}

QColor darkestPixel(const QImage &image, const QRect &area)
{
    // Starting from white means an empty area returns white.
    QColor darkest = Qt::white;
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.lightness() < darkest.lightness())
                darkest = c;
        }
    return darkest;
}
