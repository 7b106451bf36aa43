/*
 * Adds whichever of three fixed font files exist in the wine font folder to the application's
 * fonts and skips the rest.
 */
#include "app/Fonts.h"

#include <QFile>
#include <QFontDatabase>

void registerApplicationFonts()
{
    static const char *const files[] = {"tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf"};
    for (const char *file : files) {
        const QString path = QStringLiteral("/usr/share/wine/fonts/") + QLatin1String(file);
        if (QFile::exists(path))
            QFontDatabase::addApplicationFont(path);
    }
}
