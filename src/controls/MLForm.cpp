#include "controls/MLForm.h"

#include <QKeyEvent>
#include <QWindow>

TMLForm::TMLForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("MLForm"));
    resize(348, 174);
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setPixelSize(11);
    setFont(formFont);
}

bool TMLForm::FormKeyDown(QKeyEvent *)
{
    return false;
}

bool TMLForm::FormKeyUp(QKeyEvent *)
{
    return false;
}

void TMLForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Key events enter through the window before they are routed to the focus widget; watching the
    // window handle sees each one exactly once, which a filter on the widgets (who pass unhandled
    // keys up to their parents) would not. Installing again only moves the filter to the front.
    if (QWindow *handle = windowHandle())
        handle->installEventFilter(this);
}

bool TMLForm::eventFilter(QObject *watched, QEvent *event)
{
    if (KeyPreview && watched == windowHandle()) {
        if (event->type() == QEvent::KeyPress)
            return FormKeyDown(static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::KeyRelease)
            return FormKeyUp(static_cast<QKeyEvent *>(event));
    }
    return QDialog::eventFilter(watched, event);
}
