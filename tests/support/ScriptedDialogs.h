#pragma once

// Replaces every modal interaction with scripted answers and records what the program said.
// Installed for its lifetime: { ScriptedDialogs dlg; dlg.questionAnswers << false; ... }

#include "app/Dialogs.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>

class ScriptedDialogs : public Dialogs
{
public:
    struct Message {
        QString kind; // "information", "warning", "error", "question"
        QString text;
    };

    ScriptedDialogs() { Dialogs::setInstance(this); }
    ~ScriptedDialogs() override { Dialogs::setInstance(nullptr); }

    QList<Message> messages;
    QList<bool> questionAnswers; // consumed in order; "No" when empty
    QStringList openAnswers;     // consumed in order; "" (cancel) when empty
    QStringList saveAnswers;     // consumed in order; "" (cancel) when empty
    QStringList savePresets;     // the preset name of every save dialog shown
    // Each runs against the dialog shown and returns its result; Rejected when empty.
    QList<std::function<int(QDialog *)>> dialogScripts;

    void information(QWidget *, const QString &text) override { messages.append({"information", text}); }
    void warning(QWidget *, const QString &text) override { messages.append({"warning", text}); }
    void error(QWidget *, const QString &text) override { messages.append({"error", text}); }
    bool question(QWidget *, const QString &text) override
    {
        messages.append({"question", text});
        return questionAnswers.isEmpty() ? false : questionAnswers.takeFirst();
    }
    QString openFileName(QWidget *, const QString &) override
    {
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString saveFileName(QWidget *, const QString &, const QString &preset) override
    {
        savePresets.append(preset);
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    int exec(QDialog *dialog) override
    {
        if (dialogScripts.isEmpty())
            return QDialog::Rejected;
        return dialogScripts.takeFirst()(dialog);
    }

    QStringList texts() const
    {
        QStringList out;
        for (const Message &m : messages)
            out << m.text;
        return out;
    }
};
