/*
 * Declares the family's push button. The hint is stored as the tool-tip, and the ID fields are
 * public integers that default to zero.
 */
#pragma once

#include <QPushButton>

// Push button of the control family.
class TMLButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TMLButton(QWidget *parent = nullptr);
    explicit TMLButton(const QString &caption, QWidget *parent = nullptr);

    void setHint(const QString &text) { setToolTip(text); }
    QString hint() const { return toolTip(); }

    int CaptionID = 0;
    int HintID = 0;
    int RightID = 0;
};
