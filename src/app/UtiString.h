#pragma once

#include <QObject>

class QKeyEvent;
class QLocale;
class QWidget;

// Key filter for number boxes: lets through backspace and the digits 0-9 and, when asked, the
// locale's decimal separator; every other typed character is dropped. Keys that type nothing
// (cursor keys, Delete, Tab, Return, shortcuts such as paste) pass, and pasted text is not checked.
class DigitsOnlyKeyFilter : public QObject
{
    Q_OBJECT
public:
    explicit DigitsOnlyKeyFilter(bool allowDecimalSeparator, QObject *parent = nullptr);

    // Puts a filter owned by the box onto the box.
    static DigitsOnlyKeyFilter *install(QWidget *box, bool allowDecimalSeparator = false);

    // The rule itself: true when the key press may reach the box.
    static bool accepts(const QKeyEvent &event, bool allowDecimalSeparator, const QLocale &locale);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool allowDecimalSeparator_;
};
