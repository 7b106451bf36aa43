/*
 * Builds one exclusive radio button per item, in a single column inside a group box. Each button
 * is registered with a QButtonGroup under its list index, so the index is both the button's id and
 * its position in m_buttons.
 */
#include "show/RadioGroup.h"

#include "controls/MLRadioButton.h"

#include <QButtonGroup>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QStringList &items, QWidget *parent)
    : TMLGroupBox(parent), m_items(items), m_group(new QButtonGroup(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new TMLRadioButton(items[i], this);
        button->setObjectName(QStringLiteral("Item%1").arg(i));
        // The id equals the index, so checkedId in itemIndex returns the item's position directly,
        // or -1 when nothing is checked.
        m_group->addButton(button, i);
        layout->addWidget(button);
        m_buttons.append(button);
    }
    layout->addStretch();
}

int RadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // Indices outside the list are ignored, and the current choice stays as it is.
    if (index >= 0 && index < m_buttons.size())
        m_buttons[index]->setChecked(true);
}
