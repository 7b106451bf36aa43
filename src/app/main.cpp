/*
 * Starts the program: the translation, fonts and window hooks go in before the main window is
 * built; the window then gets its pickers, is shown, and the event loop runs.
 */
#include "app/Application.h"
#include "app/Fonts.h"
#include "app/MainWindow.h"
#include "app/Translations.h"
#include "app/WindowHooks.h"

int main(int argc, char **argv)
{
    TerminalApplication app(argc, argv);
    installGermanToolkitTranslation(app);
    registerApplicationFonts();
    installWindowHooks();

    MainWindow window;
    if (MainWindow::hooks().createPickers)
        MainWindow::hooks().createPickers(window);
    window.show();
    return app.exec();
}
