#pragma once

#include <QLineEdit>

// Single-line edit of the control family. While it has the focus it edits like any line edit, text
// from the left; without the focus it draws its text left, right or centred by `Alignment`, so a
// right-aligned number sits at the right edge whenever the user is not typing in it.
class TMLEdit : public QLineEdit
{
    Q_OBJECT
public:
    enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

    explicit TMLEdit(QWidget *parent = nullptr);

    TAlignment Alignment() const { return alignment_; }
    void setAlignment(TAlignment alignment);
    using QLineEdit::setAlignment;

    // Only matters for a framed edit: false draws a one-pixel flat border instead of the style's frame.
    bool Ctl3D() const { return ctl3D_; }
    void setCtl3D(bool on);

    void setHint(const QString &text) { setToolTip(text); }
    QString hint() const { return toolTip(); }

    // Where the unfocused text starts, relative to the widget: x by the alignment, y at the top margin.
    QPoint alignedTextOrigin() const;

    int HintID = 0;
    int RightID = 0;
    bool SaveContent = false;

signals:
    // Focus arrives or leaves, whatever the reason and whether or not the text changed.
    void entered();
    void exited();

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QRect clientArea() const;
    int topMargin() const;

    TAlignment alignment_ = TAlignment::taLeftJustify;
    bool ctl3D_ = true;
};
