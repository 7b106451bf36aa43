/*
 * After each resize, an editable box's caret goes back to the start; a box that is not editable
 * has no line edit.
 */
#include "controls/MLComboBox.h"

#include <QLineEdit>

TMLComboBox::TMLComboBox(QWidget *parent) : QComboBox(parent)
{
}

void TMLComboBox::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    if (QLineEdit *edit = lineEdit())
        edit->setCursorPosition(0);
}
