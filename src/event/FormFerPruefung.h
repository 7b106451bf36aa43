#pragma once

// The examination entry: one participant's result in the endurance test, companion-dog test,
// tracking tests or protection-dog examinations. The kind is fixed by the participant's
// registration; the rules (codes, checks, rating) live in event/ExamCodes.h.

#include "event/ExamCodes.h"

#include <QDialog>
#include <QList>

class MainWindow;
class QWidget;
class TMLBitBtn;
class TMLComboBox;
class TMLEdit;
class TMLGroupBox;
class TMLLabel;
class TMLPageControl;
class TMLPanel;
class TMLRadioButton;

class TFormFerPruefung : public QDialog
{
    Q_OBJECT
public:
    explicit TFormFerPruefung(MainWindow &main, QWidget *owner = nullptr);

    // Opens the window modally for the participant key (id, intExt); the participant's own row must be
    // current. What the event information window calls.
    static void Execute(QWidget *owner, int id, const QString &intExt);

    // Prepares the window for one participant; call once before showing it.
    void SetId(int anId, const QString &sIntExt);
    void ClearEntries();
    void SetPassed(bool passed);
    // Checks, derives the rating and writes the row; true on success.
    bool StoreResult();

    // The chosen kind's family; "andere" when no kind button is checked.
    event::ExamFamily chosenFamily() const;
    // The kind buttons in the order they are visited, RBOther not included.
    const QList<TMLRadioButton *> &kindButtons() const { return m_kindButtons; }

    int hId = 0;
    QString intExt;
    QString sKBez;
    QString sStufe;

    TMLLabel *LabelDravon = nullptr;
    TMLEdit *EditDravon = nullptr;
    TMLLabel *LabelBesitzer = nullptr;
    TMLEdit *EditBesitzer = nullptr;
    TMLLabel *LabelFuehrer = nullptr;
    TMLEdit *EditFuehrer = nullptr;
    TMLLabel *LabelNummer = nullptr;
    TMLEdit *EditNummer = nullptr;

    TMLPanel *PanelPruefart = nullptr;
    TMLLabel *LabelPruefart = nullptr;
    TMLRadioButton *RBAd = nullptr;
    TMLRadioButton *RBBh = nullptr;
    TMLRadioButton *RBRh = nullptr;
    TMLRadioButton *RBFh1 = nullptr;
    TMLRadioButton *RBFh2 = nullptr;
    TMLRadioButton *RBIpoFH = nullptr;
    TMLRadioButton *RBIFh1 = nullptr;
    TMLRadioButton *RBIFh2 = nullptr;
    TMLRadioButton *RBIgpFH = nullptr;
    TMLRadioButton *RBIpoV = nullptr;
    TMLRadioButton *RBIpo1 = nullptr;
    TMLRadioButton *RBIpo2 = nullptr;
    TMLRadioButton *RBIpo3 = nullptr;
    TMLRadioButton *RBIgpV = nullptr;
    TMLRadioButton *RBIgp1 = nullptr;
    TMLRadioButton *RBIgp2 = nullptr;
    TMLRadioButton *RBIgp3 = nullptr;

    TMLGroupBox *GroupOther = nullptr;
    TMLRadioButton *RBOther = nullptr;
    TMLEdit *EditKbez = nullptr;

    TMLLabel *LabelErg = nullptr;
    TMLComboBox *ComboErg = nullptr;

    TMLPageControl *PageControlRes = nullptr;
    QWidget *TabSheetFh = nullptr;
    TMLLabel *LabelFhA = nullptr;
    TMLEdit *EditFhA = nullptr;
    QWidget *TabSheetPunkte = nullptr;
    TMLLabel *LabelA = nullptr;
    TMLEdit *EditA = nullptr;
    TMLLabel *LabelB = nullptr;
    TMLEdit *EditB = nullptr;
    TMLLabel *LabelC = nullptr;
    TMLEdit *EditC = nullptr;
    TMLLabel *LabelKampf = nullptr;
    TMLComboBox *ComboKampf = nullptr;

    TMLBitBtn *ButtonOK = nullptr;
    TMLBitBtn *ButtonClose = nullptr;

public slots:
    void RadioButtonClick();
    void EditAExit();
    void EditFhAExit();
    void ButtonOKClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void centreOnOwner(QWidget *owner);
    void createPersonBoxes();
    void createKindPanel();
    void createDetails();
    void readMember();
    void readExternal();
    void chooseKind(const QString &kindText);
    void restoreStoredRow();
    const event::ExamKind *chosenKind() const;
    TMLEdit *boxFor(event::ExamBox box) const;

    MainWindow &m_main;
    QList<TMLRadioButton *> m_kindButtons;
};
