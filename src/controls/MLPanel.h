#pragma once

#include <QFrame>

// Panel of the control family: a raised frame with an optional centred caption. It takes its
// parent's colour (it paints no background) until a colour of its own is set.
class TMLPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TMLPanel(QWidget *parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString &caption);

    bool ParentColor() const { return !autoFillBackground(); }
    void setParentColor(bool on);
    void setColor(const QColor &color);

    void setHint(const QString &text) { setToolTip(text); }
    QString hint() const { return toolTip(); }

    int CaptionID = 0;
    int HintID = 0;
    int RightID = 0;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString caption_;
};
