#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

// The dialogs' font comes with the Wine fonts, outside fontconfig; registered once per test program.
QFont msSansSerif11();

// Bounding box of the pixels inside `area` that differ clearly from `background`.
QRect inkBounds(const QImage &image, const QRect &area, const QColor &background);

// Darkest pixel (lowest lightness) inside `area`.
QColor darkestPixel(const QImage &image, const QRect &area);
