#pragma once

// The program's application object.

#include <QApplication>

class TerminalApplication : public QApplication
{
    Q_OBJECT
public:
    TerminalApplication(int &argc, char **argv);

    // An error that no command caught is shown in an error box and the program goes on, where an
    // exception leaving an event handler would otherwise end it.
    bool notify(QObject *receiver, QEvent *event) override;
};
