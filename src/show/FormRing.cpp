/*
 * Modal ring choice with a preselected "Keine Auswahl" button, eight ring buttons in two rows of
 * four, and OK and Cancel. ChooseRing builds a fresh dialog on each call, runs it through
 * Dialogs::instance().exec and returns sRing only when the result is mrOk. Clicking a ring stores
 * its number in sRing, and ButtonOKClick reads the checked button again before closing.
 */
#include "show/FormRing.h"

#include "app/Dialogs.h"
#include "controls/MLBitBtn.h"
#include "controls/MLLabel.h"
#include "controls/MLRadioButton.h"

TFormRing::TFormRing(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormRing"));
    setWindowTitle(QStringLiteral("Ringauswahl"));
    setAccessibleName(QStringLiteral("Ringauswahl"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(486, 190);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    setFont(font);

    MLLabel1 = new TMLLabel(QStringLiteral("Bitte wählen Sie zunächst Ihren Ring aus"), this);
    MLLabel1->setObjectName(QStringLiteral("MLLabel1"));
    MLLabel1->setGeometry(16, 12, 454, 20);

    RBNone = new TMLRadioButton(QStringLiteral("Keine Auswahl"), this);
    RBNone->setObjectName(QStringLiteral("RBNone"));
    RBNone->setGeometry(16, 42, 200, 22);
    RBNone->setChecked(true);

    for (int tag = 1; tag <= 8; ++tag) {
        auto *rb = new TMLRadioButton(QStringLiteral("Ring %1").arg(tag), this);
        rb->setObjectName(QStringLiteral("RB%1").arg(tag));
        rb->setProperty("tag", tag);
        // Worked layout: tag 6 gives column 1 and row 1, so the button sits at x = 16 + 116 = 132
        // and y = 74 + 30 = 104.
        const int column = (tag - 1) % 4, row = (tag - 1) / 4;
        rb->setGeometry(16 + column * 116, 74 + row * 30, 110, 22);
        // The tag is captured by value, so each button reports its own ring number.
        connect(rb, &QRadioButton::clicked, this, [this, tag] { RBClick(tag); });
        RB[tag - 1] = rb;
    }

    ButtonOK = new TMLBitBtn(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setKind(TMLBitBtn::TBitBtnKind::bkOK);
    // Closing is up to ButtonOKClick: without a ring the dialog must stay open.
    ButtonOK->ModalResult = TMLBitBtn::mrNone;
    ButtonOK->setHint(QStringLiteral("Ausgewählten Ring übernehmen"));
    ButtonOK->setGeometry(262, 148, 100, 30);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormRing::ButtonOKClick);

    ButtonCancel = new TMLBitBtn(QStringLiteral("Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setKind(TMLBitBtn::TBitBtnKind::bkCancel);
    ButtonCancel->setHint(QStringLiteral("Dialog schließen"));
    ButtonCancel->setGeometry(374, 148, 100, 30);
}

QString TFormRing::ChooseRing(QWidget *owner)
{
    TFormRing dialog(owner);
    if (Dialogs::instance().exec(&dialog) == TMLBitBtn::mrOk)
        return dialog.sRing;
    return {};
}

void TFormRing::RBClick(int tag)
{
    sRing = QString::number(tag);
}

void TFormRing::ButtonOKClick()
{
    // While "Keine Auswahl" is checked, OK does nothing: the dialog stays open and sRing keeps its
    // value.
    if (RBNone->isChecked())
        return;
    // The checked button is the ring the user sees, however it got checked.
    for (int tag = 1; tag <= 8; ++tag)
        if (RB[tag - 1]->isChecked())
            RBClick(tag);
    done(TMLBitBtn::mrOk);
}

void TFormRing::reject()
{
    // Escape and every other route into reject() end with mrCancel, so ChooseRing returns an empty
    // string.
    done(TMLBitBtn::mrCancel);
}
