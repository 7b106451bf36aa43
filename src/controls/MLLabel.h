#pragma once

#include <QLabel>

// Label of the control family. The identifiers are kept so that window designs can carry them;
// without a text catalogue they never replace the designed caption.
class TMLLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TMLLabel(QWidget *parent = nullptr);
    explicit TMLLabel(const QString &caption, QWidget *parent = nullptr);

    void setHint(const QString &text) { setToolTip(text); }
    QString hint() const { return toolTip(); }

    int CaptionID = 0;
    int HintID = 0;
    int RightID = 0;
    bool ChangeCaption = true;
};
