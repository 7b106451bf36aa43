/*
 * Both constructors only forward to QGroupBox; the identifier fields keep their zero defaults.
 */
#include "controls/MLGroupBox.h"

TMLGroupBox::TMLGroupBox(QWidget *parent) : QGroupBox(parent)
{
}

TMLGroupBox::TMLGroupBox(const QString &caption, QWidget *parent) : QGroupBox(caption, parent)
{
}
