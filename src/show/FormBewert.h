#pragma once

// Rating picker "Bewertungen": a rating and an optional grade. Opened from the judging window's
// rating box, which it reads before showing and which receives its choice on "OK".

#include "show/Vocabularies.h"

#include <QDialog>

class RadioGroup;
class TMLBitBtn;

class TFormBewert : public QDialog
{
    Q_OBJECT
public:
    explicit TFormBewert(QWidget *owner = nullptr);
    ~TFormBewert() override;

    // The one picker of the run: created by CreatePicker at start, or on first use with the main window
    // as owner.
    static TFormBewert &instance();
    static void CreatePicker(QWidget *owner);

    // Selects what `rating` holds ("Keine Auswahl" and the first rating when it names none), shows the
    // picker modally through the dialog seam and returns its result (1 OK, 2 Cancel).
    int Execute(const QString &rating);

    void FormShow(const QString &rating);
    show::RatingSelection selection() const;
    // The rating box's text for the current selection.
    QString ResultText() const;

    RadioGroup *RGBew;
    RadioGroup *RGNote;
    TMLBitBtn *ButtonOK;
    TMLBitBtn *ButtonCancel;

public slots:
    void reject() override;
};
