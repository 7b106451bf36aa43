/*
 * Catches any exception that leaves event delivery, shows its text in an error box, and uses a
 * fixed German text for exceptions that are not std::exception.
 */
#include "app/Application.h"

#include "app/Dialogs.h"

#include <exception>

TerminalApplication::TerminalApplication(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool TerminalApplication::notify(QObject *receiver, QEvent *event)
{
    QString text;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        // Every error of the program carries its German text as UTF-8.
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Unbekannter Fehler");
    }
    Dialogs::instance().error(activeWindow(), text);
    // Reports the event as not handled.
    return false;
}
