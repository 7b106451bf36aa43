#pragma once

// Ring choice "Ringauswahl": the ring this terminal judges. OK closes only once a ring is checked.

#include <QDialog>

class TMLBitBtn;
class TMLLabel;
class TMLRadioButton;

class TFormRing : public QDialog
{
    Q_OBJECT
public:
    explicit TFormRing(QWidget *owner = nullptr);

    // Shows a fresh ring choice modally through the dialog seam: the chosen ring "1".."8", or "" when
    // the dialog was cancelled.
    static QString ChooseRing(QWidget *owner);

    // The ring of the last ring button clicked; "" until one is.
    QString sRing;

    TMLLabel *MLLabel1;
    TMLRadioButton *RBNone;
    TMLRadioButton *RB[8]; // RB1..RB8, tags 1..8
    TMLBitBtn *ButtonOK;
    TMLBitBtn *ButtonCancel;

public slots:
    void RBClick(int tag);
    void ButtonOKClick();
    void reject() override;
};
