#pragma once

#include <QRadioButton>

// Radio button of the control family; buttons with the same parent exclude each other.
class TMLRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit TMLRadioButton(QWidget *parent = nullptr);
    explicit TMLRadioButton(const QString &caption, QWidget *parent = nullptr);

    void setHint(const QString &text) { setToolTip(text); }
    QString hint() const { return toolTip(); }

    int CaptionID = 0;
    int HintID = 0;
    int RightID = 0;
};
