#pragma once

#include <QScrollArea>

// Scroll box of the control family. Controls go onto contents(); fitContents() sizes it to cover
// them. Each wheel notch moves the view by 20 pixels, whatever the desktop's wheel settings.
class TMLScrollBox : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr int WheelStep = 20;

    explicit TMLScrollBox(QWidget *parent = nullptr);

    QWidget *contents() const { return widget(); }
    // Grows or shrinks the contents to the extent of their child controls.
    void fitContents();

    void setHint(const QString &text) { setToolTip(text); }
    QString hint() const { return toolTip(); }

    int CaptionID = 0;
    int HintID = 0;
    int RightID = 0;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int pendingDelta_ = 0; // high-resolution wheels send fractions of a notch
};
