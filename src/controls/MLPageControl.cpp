/*
 * The constructor only forwards to QTabWidget; no tab or page is added here.
 */
#include "controls/MLPageControl.h"

TMLPageControl::TMLPageControl(QWidget *parent) : QTabWidget(parent)
{
}
