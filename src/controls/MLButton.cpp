/*
 * Constructors of the family's push button; they only forward to QPushButton.
 */
#include "controls/MLButton.h"

TMLButton::TMLButton(QWidget *parent) : QPushButton(parent)
{
}

TMLButton::TMLButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
}
