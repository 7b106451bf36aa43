/*
 * Plain-text memo whose hint is kept as the widget's tooltip, with two identifier fields that
 * start at zero.
 */
#pragma once

#include <QPlainTextEdit>

// Multi-line edit of the control family.
class TMLMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TMLMemo(QWidget *parent = nullptr);

    void setHint(const QString &text) { setToolTip(text); }
    QString hint() const { return toolTip(); }

    int HintID = 0;
    int RightID = 0;
};
