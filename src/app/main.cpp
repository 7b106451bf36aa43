#include "app/Fonts.h"
#include "app/MainWindow.h"
#include "app/WindowHooks.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    // The toolkit's own dialogs speak German whatever the machine's locale.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);

    registerApplicationFonts();
    installWindowHooks();

    MainWindow window;
    if (MainWindow::hooks().createPickers)
        MainWindow::hooks().createPickers(window);
    window.show();
    return app.exec();
}
