/*
 * Constructors of the family's check box; they only forward to QCheckBox.
 */
#include "controls/MLCheckBox.h"

TMLCheckBox::TMLCheckBox(QWidget *parent) : QCheckBox(parent)
{
}

TMLCheckBox::TMLCheckBox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent)
{
}
