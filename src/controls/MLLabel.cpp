/*
 * Both constructors only forward to QLabel; the caption passed in is shown as given.
 */
#include "controls/MLLabel.h"

TMLLabel::TMLLabel(QWidget *parent) : QLabel(parent)
{
}

TMLLabel::TMLLabel(const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
}
