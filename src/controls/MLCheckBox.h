/*
 * Declares the family's check box. The hint is stored as the tool-tip, and the ID fields are
 * public integers that default to zero.
 */
#pragma once

#include <QCheckBox>

// Check box of the control family.
class TMLCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit TMLCheckBox(QWidget *parent = nullptr);
    explicit TMLCheckBox(const QString &caption, QWidget *parent = nullptr);

    void setHint(const QString &text) { setToolTip(text); }
    QString hint() const { return toolTip(); }

    int CaptionID = 0;
    int HintID = 0;
    int RightID = 0;
};
