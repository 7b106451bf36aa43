#pragma once

#include <QComboBox>

// Combo box of the control family. A resize puts the edit part's caret at the first character, so a
// long entry shows its beginning rather than wherever the last resize left it.
class TMLComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TMLComboBox(QWidget *parent = nullptr);

    void setHint(const QString &text) { setToolTip(text); }
    QString hint() const { return toolTip(); }

    int HintID = 0;
    int RightID = 0;
    bool SaveContent = false;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
