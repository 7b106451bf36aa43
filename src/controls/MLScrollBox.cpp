#include "controls/MLScrollBox.h"

#include <QScrollBar>
#include <QWheelEvent>

TMLScrollBox::TMLScrollBox(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(false);
    setWidget(new QWidget);
    // The contents take the box's colour like the controls placed on a scroll box.
    widget()->setAutoFillBackground(false);
    viewport()->setBackgroundRole(QPalette::Window);
}

void TMLScrollBox::fitContents()
{
    QWidget *inner = widget();
    if (!inner)
        return;
    const QRect extent = inner->childrenRect().united(QRect(0, 0, 1, 1));
    inner->resize(extent.right() + 1, extent.bottom() + 1);
}

void TMLScrollBox::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    fitContents();
}

void TMLScrollBox::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        // A sideways tilt is a different message; leave it to the standard handling.
        QScrollArea::wheelEvent(event);
        return;
    }
    if ((pendingDelta_ > 0 && delta < 0) || (pendingDelta_ < 0 && delta > 0))
        pendingDelta_ = 0;
    pendingDelta_ += delta;
    const int notches = pendingDelta_ / QWheelEvent::DefaultDeltasPerStep;
    pendingDelta_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    // A turn away from the user (positive delta) moves the view up; setValue keeps it in range.
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->value() - notches * WheelStep);
    event->accept();
}
