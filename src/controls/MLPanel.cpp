/*
 * Sets up a raised one-pixel panel that keeps its caption and switches between parent colour and
 * own colour through autoFillBackground alone. paintEvent draws the frame first and the caption
 * over it.
 */
#include "controls/MLPanel.h"

#include <QPainter>

TMLPanel::TMLPanel(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(false);
}

void TMLPanel::setCaption(const QString &caption)
{
    caption_ = caption;
    setAccessibleName(caption);
    update();
}

void TMLPanel::setParentColor(bool on)
{
    // ParentColor() reads this back as !autoFillBackground(), so this flag is its only storage.
    setAutoFillBackground(!on);
    update();
}

void TMLPanel::setColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    setAutoFillBackground(true);
}

void TMLPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (caption_.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextShowMnemonic, caption_);
}
