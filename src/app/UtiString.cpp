#include "app/UtiString.h"

#include <QKeyEvent>
#include <QLocale>
#include <QWidget>

DigitsOnlyKeyFilter::DigitsOnlyKeyFilter(bool allowDecimalSeparator, QObject *parent)
    : QObject(parent), allowDecimalSeparator_(allowDecimalSeparator)
{
}

DigitsOnlyKeyFilter *DigitsOnlyKeyFilter::install(QWidget *box, bool allowDecimalSeparator)
{
    auto *filter = new DigitsOnlyKeyFilter(allowDecimalSeparator, box);
    box->installEventFilter(filter);
    return filter;
}

bool DigitsOnlyKeyFilter::accepts(const QKeyEvent &event, bool allowDecimalSeparator, const QLocale &locale)
{
    if (event.key() == Qt::Key_Backspace)
        return true;
    // Ctrl or Meta without Alt is a shortcut (copy, paste, undo...), not a typed character; some
    // platforms report its letter as text. Ctrl+Alt stays a typed character: it is AltGr on Windows.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if ((modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !(modifiers & Qt::AltModifier))
        return true;
    const QString typed = event.text();
    // Only printable text is a typed character; control characters come from shortcuts.
    bool printable = false;
    for (const QChar c : typed)
        printable = printable || c.isPrint();
    if (!printable)
        return true;
    if (allowDecimalSeparator && typed == locale.decimalPoint())
        return true;
    for (const QChar c : typed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool DigitsOnlyKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *box = qobject_cast<QWidget *>(watched);
        if (!accepts(*static_cast<QKeyEvent *>(event), allowDecimalSeparator_,
                     box ? box->locale() : QLocale()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
