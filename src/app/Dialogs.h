#pragma once

// The one seam for every modal interaction. Windows call Dialogs::instance(); tests install a scripted
// replacement (tests/support/ScriptedDialogs.h) so that nothing ever waits on a real modal dialog.

#include <QString>

class QDialog;
class QWidget;

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    static Dialogs &instance();
    // Installs a replacement (not owned); nullptr restores the real dialogs.
    static void setInstance(Dialogs *dialogs);

    virtual void information(QWidget *parent, const QString &text) = 0; // "Informationen", OK
    virtual void warning(QWidget *parent, const QString &text) = 0;     // "Warnung", OK
    virtual void error(QWidget *parent, const QString &text) = 0;       // "Fehler", OK
    virtual bool question(QWidget *parent, const QString &text) = 0;    // "Bestätigen", Ja / Nein
    // "" when cancelled. The filter is one type, e.g. "XML-Dateien (*.xml)".
    virtual QString openFileName(QWidget *parent, const QString &filter) = 0;
    // Asks before overwriting; refuses read-only files. `preset` is the proposed file name.
    virtual QString saveFileName(QWidget *parent, const QString &filter, const QString &preset) = 0;
    // Shows one of the program's own modal dialogs and returns its result code.
    virtual int exec(QDialog *dialog) = 0;

    // Why the save dialog does not accept `path` (its folder is missing, or the file is read-only); "" when
    // it does.
    static QString saveRefusal(const QString &path);
};

// Message texts and titles as the real dialogs show them; tests read these too.
namespace DialogTitles
{
inline const char *const information = "Informationen";
inline const char *const warning = "Warnung";
inline const char *const error = "Fehler";
inline const char *const question = "Bestätigen";
} // namespace DialogTitles
