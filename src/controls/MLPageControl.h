#pragma once

#include <QTabWidget>

// Tabbed page control of the control family; the tabs are always drawn by the style.
class TMLPageControl : public QTabWidget
{
    Q_OBJECT
public:
    explicit TMLPageControl(QWidget *parent = nullptr);

    void setHint(const QString &text) { setToolTip(text); }
    QString hint() const { return toolTip(); }

    int HintID = 0;
    int RightID = 0;
    bool OwnerDrawSpecial = false;
};
