#include "controls/MLRadioButton.h"

TMLRadioButton::TMLRadioButton(QWidget *parent) : QRadioButton(parent)
{
}

TMLRadioButton::TMLRadioButton(const QString &caption, QWidget *parent) : QRadioButton(caption, parent)
{
}
