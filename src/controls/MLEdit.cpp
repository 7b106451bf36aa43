#include "controls/MLEdit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

TMLEdit::TMLEdit(QWidget *parent) : QLineEdit(parent)
{
    // The edit's text line sits at the top margin, focused or not, so focusing moves it only sideways.
    QLineEdit::setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TMLEdit::setAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    update();
}

void TMLEdit::setCtl3D(bool on)
{
    ctl3D_ = on;
    update();
}

int TMLEdit::topMargin() const
{
    if (!hasFrame())
        return 0;
    return ctl3D_ ? 1 : 2;
}

// The area inside the border: the style's frame plays the part of the 3-D border, a flat border is
// one pixel wide and drawn by the edit itself.
QRect TMLEdit::clientArea() const
{
    if (!hasFrame())
        return rect();
    if (!ctl3D_)
        return rect().adjusted(1, 1, -1, -1);
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
}

QPoint TMLEdit::alignedTextOrigin() const
{
    const QRect client = clientArea();
    const int margin = topMargin();
    // A line edit keeps one pixel more room on the left than on the top; that pixel belongs to the
    // edit's own left text margin, so left-aligned text does not move when the edit takes the focus.
    const int ownLeftMargin = textMargins().left() + 1;
    const int leftMargin = margin + ownLeftMargin;
    const int textWidth = fontMetrics().horizontalAdvance(displayText());
    int x = leftMargin;
    switch (alignment_) {
    case TAlignment::taLeftJustify:
        break;
    case TAlignment::taRightJustify:
        x = client.width() - textWidth - leftMargin - 1;
        break;
    case TAlignment::taCenter:
        x = (client.width() - textWidth) / 2; // integer division rounds towards zero
        break;
    }
    return client.topLeft() + QPoint(x, margin);
}

void TMLEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus() || (displayText().isEmpty() && !placeholderText().isEmpty())) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (hasFrame() && ctl3D_) {
        QStyleOptionFrame option;
        initStyleOption(&option);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    }
    const QRect client = clientArea();
    if (hasFrame() && !ctl3D_) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // The edit's own colour stays when it is disabled; only the text turns grey.
    painter.fillRect(client, palette().color(QPalette::Active, QPalette::Base));
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.setClipRect(client);
    const QFontMetrics metrics = fontMetrics();
    const QPoint origin = alignedTextOrigin();
    painter.drawText(origin.x(), origin.y() + metrics.ascent(), displayText());
}

void TMLEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    update();
    emit entered();
}

void TMLEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Back to the aligned drawing at once, not at the next idle repaint.
    repaint();
    emit exited();
}
