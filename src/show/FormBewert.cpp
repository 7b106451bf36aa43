/*
 * Builds the single rating picker: one radio group for the rating, one for the grade, and OK and
 * Cancel buttons that end the modal dialog with their result codes. Execute loads a rating text
 * into both groups through show::parseRating before running the dialog via Dialogs, and ResultText
 * turns the chosen pair back into text with show::composeRating.
 */
#include "show/FormBewert.h"

#include "app/Dialogs.h"
#include "app/MainWindow.h"
#include "controls/MLBitBtn.h"
#include "show/PickerBase.h"
#include "show/RadioGroup.h"

#include <QPointer>

namespace
{
// A QPointer turns null when the dialog is destroyed, so instance() then builds a new one.
QPointer<TFormBewert> g_picker;
}

TFormBewert::TFormBewert(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormBewert"));
    show::setUpPickerDialog(*this, QStringLiteral("Bewertungen"), 411, 277);

    RGBew = new RadioGroup(show::ratingTexts(), this);
    RGBew->setObjectName(QStringLiteral("RGBew"));
    RGBew->setAccessibleName(QStringLiteral("Bewertung"));
    RGBew->setGeometry(8, 8, 250, 222);

    RGNote = new RadioGroup(show::gradeTexts(), this);
    RGNote->setObjectName(QStringLiteral("RGNote"));
    RGNote->setAccessibleName(QStringLiteral("Note"));
    RGNote->setGeometry(266, 8, 137, 222);

    ButtonOK = show::makePickerButton(this, QStringLiteral("ButtonOK"), QStringLiteral("OK"),
                                      QStringLiteral("Ausgewählte Bewertung übernehmen"), TMLBitBtn::mrOk,
                                      195, 239, 100);
    ButtonCancel = show::makePickerButton(this, QStringLiteral("ButtonCancel"), QStringLiteral("Abbrechen"),
                                          QStringLiteral("Dialog schließen ohne Auswahl der Bewertung"),
                                          TMLBitBtn::mrCancel, 303, 239, 100);
    FormShow(QString());
}

TFormBewert::~TFormBewert() = default;

TFormBewert &TFormBewert::instance()
{
    if (!g_picker)
        CreatePicker(MainWindow::instance());
    return *g_picker;
}

void TFormBewert::CreatePicker(QWidget *owner)
{
    if (!g_picker)
        g_picker = new TFormBewert(owner);
}

void TFormBewert::FormShow(const QString &rating)
{
    const show::RatingSelection s = show::parseRating(rating);
    RGBew->setItemIndex(s.rating);
    RGNote->setItemIndex(s.grade);
}

int TFormBewert::Execute(const QString &rating)
{
    FormShow(rating);
    return Dialogs::instance().exec(this);
}

show::RatingSelection TFormBewert::selection() const
{
    // An index below zero, as when no button is checked, is read as the first item.
    return {qMax(RGBew->itemIndex(), 0), qMax(RGNote->itemIndex(), 0)};
}

QString TFormBewert::ResultText() const
{
    return show::composeRating(selection());
}

void TFormBewert::reject()
{
    // Esc and the title bar's close box end the dialog with the same code as the Cancel button.
    done(TMLBitBtn::mrCancel);
}
