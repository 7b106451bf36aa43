/*
 * Shows the real modal dialogs behind the Dialogs interface: message boxes with German buttons,
 * and open and save file dialogs. instance() hands out a function-local RealDialogs unless a
 * replacement has been installed with setInstance, which then takes precedence. The save dialog
 * keeps asking until it gets a path that saveRefusal accepts or the user cancels, and reports each
 * refusal through its own error box.
 */
#include "app/Dialogs.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace
{

class RealDialogs : public Dialogs
{
public:
    void information(QWidget *parent, const QString &text) override
    {
        message(parent, QMessageBox::Information, QString::fromUtf8(DialogTitles::information), text);
    }
    void warning(QWidget *parent, const QString &text) override
    {
        message(parent, QMessageBox::Warning, QString::fromUtf8(DialogTitles::warning), text);
    }
    void error(QWidget *parent, const QString &text) override
    {
        message(parent, QMessageBox::Critical, QString::fromUtf8(DialogTitles::error), text);
    }

    bool question(QWidget *parent, const QString &text) override
    {
        // NoButton leaves the box without standard buttons, so only the German Ja and Nein added
        // next appear.
        QMessageBox box(QMessageBox::Question, QString::fromUtf8(DialogTitles::question), text,
                        QMessageBox::NoButton, parent);
        QPushButton *yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        // With Escape mapped to Nein, closing the box by Esc makes clickedButton differ from
        // `yes`, and the answer is false.
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }

    QString openFileName(QWidget *parent, const QString &filter) override
    {
        QFileDialog dlg(parent, QString(), QString(), filter);
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        // Cancelling, or accepting with nothing selected, returns an empty string.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return {};
        return dlg.selectedFiles().constFirst();
    }

    QString saveFileName(QWidget *parent, const QString &filter, const QString &preset) override
    {
        // After a refusal, a fresh dialog opens with the same preset name. Only cancelling or an
        // accepted path leaves the loop.
        for (;;) {
            QFileDialog dlg(parent, QString(), QString(), filter);
            dlg.setAcceptMode(QFileDialog::AcceptSave);
            dlg.setFileMode(QFileDialog::AnyFile);
            dlg.selectFile(preset);
            if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
                return {};
            const QString path = dlg.selectedFiles().constFirst();
            const QString refusal = saveRefusal(path);
            if (!refusal.isEmpty()) {
                // The refusal goes through this object's own error(), not through instance().
                error(parent, refusal);
                continue;
            }
            return path;
        }
    }

    int exec(QDialog *dialog) override { return dialog->exec(); }

private:
    static void message(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
    {
        QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
        QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        // OK is also the escape button, so Esc closes the box.
        box.setEscapeButton(ok);
        box.exec();
    }
};

Dialogs *g_override = nullptr;

} // namespace

QString Dialogs::saveRefusal(const QString &path)
{
    // The folder is checked first, then an existing read-only file. A new file in an existing
    // folder is accepted.
    const QFileInfo info(path);
    // The toolkit's file dialog takes a name in a folder that does not exist; the export would then fail.
    if (!info.absoluteDir().exists())
        return QStringLiteral(
                   "%1\nDas Verzeichnis konnte nicht gefunden werden.\nStellen Sie sicher, dass der "
                   "Verzeichnisname richtig ist.")
            .arg(QDir::toNativeSeparators(info.absolutePath()));
    if (info.exists() && !info.isWritable())
        return QStringLiteral("Die Datei \"%1\" ist schreibgeschützt.").arg(info.fileName());
    return {};
}

Dialogs &Dialogs::instance()
{
    static RealDialogs real;
    // `real` is built on the first call. A replacement is not owned and is used while it is set.
    return g_override ? *g_override : real;
}

void Dialogs::setInstance(Dialogs *dialogs)
{
    g_override = dialogs;
}
