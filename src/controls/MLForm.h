#pragma once

#include <QDialog>

class QKeyEvent;

// Base of dialogs built at run time. With `KeyPreview` on, every key press and release that reaches
// the window is offered to FormKeyDown / FormKeyUp before the focused control sees it.
class TMLForm : public QDialog
{
    Q_OBJECT
public:
    explicit TMLForm(QWidget *parent = nullptr);

    bool KeyPreview = true;

protected:
    // Return true to swallow the key so the focused control never gets it.
    virtual bool FormKeyDown(QKeyEvent *event);
    virtual bool FormKeyUp(QKeyEvent *event);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
