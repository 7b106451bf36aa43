#pragma once

// Judging window "Daten erfassen - Ring <n>": steps through the entries of one ring in catalogue order,
// shows each dog and takes its rating, titles, club medal and description. The dog's result row is
// stored (and Res.cds rewritten) whenever the user leaves the dog, whichever way; a failed store keeps
// the window on the dog with everything typed.

#include "app/MainWindow.h"
#include "show/Judging.h"

#include <QWidget>
#include <functional>

class TMLBitBtn;
class TMLEdit;
class TMLLabel;
class TMLMemo;
class TMLPanel;

class TFormData : public QWidget, public ClosingQuery
{
    Q_OBJECT
public:
    // Reads the main window's sRing; filters the classes and entries to that ring.
    explicit TFormData(MainWindow &owner);
    ~TFormData() override;

    // The judging sheet of the current dog, started after a successful save: `ctrlHeld` was read at
    // the click (held: preview, else print). Empty until the sheet is built; the button then only saves.
    static std::function<void(TFormData &form, bool ctrlHeld)> printSheet;

    MainWindow &owner() const { return m_owner; }

    // Stores the current dog's result; on failure shows "Fehler beim Speichern: ..." and returns false.
    bool SaveData();
    void ShowData();
    show::JudgingValues values() const;
    bool identityHidden() const { return m_identityHidden; }

    // ClosingQuery: the window (and the program) may only close once the dog is stored.
    bool FormCloseQuery() override;

    TMLLabel *LabelKatNr, *LabelSearchNr, *LabelKlasse, *LabelRichter, *LabelHund, *LabelZbNr;
    TMLLabel *LabelBewertung, *LabelTitel, *LabelMedaillie, *LabelVater, *LabelMutter, *LabelBesitzer;
    TMLLabel *LabelBeschreib;
    TMLEdit *EditKatNr, *EditSearchNr, *EditKlasse, *EditRichter, *EditHund, *EditZbNr;
    TMLEdit *EditBewertung, *EditMedaillie, *EditVater, *EditMutter;
    TMLEdit *EditBesitzer1, *EditBesitzer2, *EditBesitzer3;
    TMLMemo *MemoTitel, *MemoBeschreib;
    TMLBitBtn *ButtonSearchNr;
    TMLBitBtn *ButtonClearBewertung, *ButtonBewertung;
    TMLBitBtn *ButtonClearTitel, *ButtonTitel;
    TMLBitBtn *ButtonClearMedaillie, *ButtonMedaillie;
    TMLPanel *PanelButtons;
    TMLBitBtn *ButtonFirst, *ButtonPrior, *ButtonNext, *ButtonLast;
    TMLBitBtn *ButtonPrint, *ButtonHideIdentity, *ButtonShowIdentity, *ButtonClose;

public slots:
    void ButtonNavigateClick(int tag);
    void ButtonSearchNrClick();
    void ButtonPrintClick();
    void ButtonHideIdentityClick();
    void ButtonShowIdentityClick();
    void ButtonCloseClick();
    void ButtonClearBewertungClick();
    void ButtonClearTitelClick();
    void ButtonClearMedaillieClick();
    void ButtonBewertungClick();
    void ButtonTitelClick();
    void ButtonMedaillieClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void setIdentityVisible(bool visible);
    void pickInto(int result, const QString &item, int maxLength, const QString &current,
                  const std::function<void(const QString &)> &store);

    MainWindow &m_owner;
    bool m_identityHidden = false;
};
