/*
 * Gives each standard kind of dialog button its caption, glyph and modal result, and reacts to
 * clicks on its window. setKind fills in caption and icon only when they are still empty, so a
 * caption set earlier is kept. The click handler connected in the constructor ends a dialog with
 * ModalResult, or closes the window for the Close kind.
 */
#include "controls/MLBitBtn.h"

#include <QDialog>
#include <QStyle>

TMLBitBtn::TMLBitBtn(QWidget *parent) : TMLBitBtn(QString(), parent)
{
}

TMLBitBtn::TMLBitBtn(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    // Connected before any handler of the window, so the result is set when the handlers run.
    connect(this, &QPushButton::clicked, this, &TMLBitBtn::closeWindow);
}

void TMLBitBtn::setKind(TBitBtnKind kind)
{
    kind_ = kind;
    QString caption;
    QStyle::StandardPixmap glyph = QStyle::SP_CustomBase;
    switch (kind) {
    case TBitBtnKind::bkCustom:
        // bkCustom records the kind but leaves the caption, icon and ModalResult untouched.
        return;
    case TBitBtnKind::bkOK:
        caption = QStringLiteral("OK");
        glyph = QStyle::SP_DialogOkButton;
        ModalResult = mrOk;
        setDefault(true);
        break;
    case TBitBtnKind::bkCancel:
        caption = QStringLiteral("Abbrechen");
        glyph = QStyle::SP_DialogCancelButton;
        ModalResult = mrCancel;
        break;
    case TBitBtnKind::bkYes:
        caption = QStringLiteral("&Ja");
        glyph = QStyle::SP_DialogYesButton;
        ModalResult = mrYes;
        setDefault(true);
        break;
    case TBitBtnKind::bkNo:
        caption = QStringLiteral("&Nein");
        glyph = QStyle::SP_DialogNoButton;
        ModalResult = mrNo;
        break;
    case TBitBtnKind::bkClose:
        caption = QStringLiteral("&Schließen");
        glyph = QStyle::SP_DialogCloseButton;
        // Close ends its window through close() in closeWindow, not through a modal result.
        ModalResult = mrNone;
        break;
    case TBitBtnKind::bkAll:
        caption = QStringLiteral("&Alle");
        glyph = QStyle::SP_DialogYesToAllButton;
        ModalResult = mrAll;
        break;
    }
    if (text().isEmpty())
        setText(caption);
    if (icon().isNull())
        setIcon(style()->standardIcon(glyph, nullptr, this));
    // Not every style draws every dialog glyph.
    if (icon().isNull())
        setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton, nullptr, this));
}

void TMLBitBtn::setHint(const QString &text)
{
    setToolTip(text);
    // Only a button without a caption gets the hint as its accessible name; a button with a
    // caption keeps the caption as its name.
    if (this->text().isEmpty())
        setAccessibleName(text);
}

void TMLBitBtn::closeWindow()
{
    QWidget *form = window();
    if (kind_ == TBitBtnKind::bkClose) {
        form->close();
        return;
    }
    // A button with mrNone, or one in a window that is not a QDialog, leaves the window open; an
    // OK button ends its dialog with result 1.
    if (ModalResult == mrNone)
        return;
    if (auto *dialog = qobject_cast<QDialog *>(form))
        dialog->done(ModalResult);
}
