#pragma once

#include <QPushButton>

// Push button with a glyph of the control family. `Kind` gives the standard caption (when none is
// set), glyph and modal result of the usual dialog buttons; a button with a modal result closes the
// dialog it sits in with that result when clicked.
class TMLBitBtn : public QPushButton
{
    Q_OBJECT
public:
    enum class TBitBtnKind { bkCustom, bkOK, bkCancel, bkYes, bkNo, bkClose, bkAll };

    // Dialog results as the windows compare them.
    static constexpr int mrNone = 0;
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;
    static constexpr int mrYes = 6;
    static constexpr int mrNo = 7;
    static constexpr int mrAll = 8;

    explicit TMLBitBtn(QWidget *parent = nullptr);
    explicit TMLBitBtn(const QString &caption, QWidget *parent = nullptr);

    TBitBtnKind Kind() const { return kind_; }
    void setKind(TBitBtnKind kind);

    int ModalResult = mrNone;

    // The hint is the tool-tip; for a glyph-only button it is also the name screen readers announce.
    void setHint(const QString &text);
    QString hint() const { return toolTip(); }

    int CaptionID = 0;
    int HintID = 0;
    int RightID = 0;

private:
    void closeWindow();

    TBitBtnKind kind_ = TBitBtnKind::bkCustom;
};
