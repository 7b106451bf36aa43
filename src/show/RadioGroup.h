#pragma once

// A group of exclusive radio buttons in one column, read and set by index, as the pickers hold
// their vocabularies. Built from the control family's group box and radio buttons.

#include "controls/MLGroupBox.h"

#include <QStringList>
#include <QVector>

class QButtonGroup;
class TMLRadioButton;

class RadioGroup : public TMLGroupBox
{
    Q_OBJECT
public:
    RadioGroup(const QStringList &items, QWidget *parent = nullptr);

    // -1 when nothing is selected.
    int itemIndex() const;
    void setItemIndex(int index);
    const QStringList &items() const { return m_items; }
    TMLRadioButton *button(int index) const { return m_buttons.value(index); }

private:
    QStringList m_items;
    QVector<TMLRadioButton *> m_buttons;
    QButtonGroup *m_group;
};
