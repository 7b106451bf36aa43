#pragma once

// The ZTP evaluation sheet: measurements, list codes, verdicts, the 74 assessment rows and the
// description of one member dog, checked and stored as one row of CDSZtpErg. The window only moves
// its controls to and from event::ZtpSheetValues; what is checked and stored lives in ZtpSheetRules.

#include "event/ZtpSheetRules.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <array>

class MainWindow;
class QButtonGroup;
class TMLBitBtn;
class TMLCheckBox;
class TMLComboBox;
class TMLEdit;
class TMLLabel;
class TMLMemo;
class TMLPanel;
class TMLRadioButton;
class TMLScrollBox;

class TFormZTP : public QDialog
{
    Q_OBJECT
public:
    explicit TFormZTP(MainWindow &main, QWidget *parent = nullptr);
    ~TFormZTP() override;

    // Opens the sheet modally for one member dog with the dog's name as its caption, as the event window
    // does; the sheet commits its own row.
    static void showFor(QWidget *owner, int id, const QString &intExt, bool male, const QString &name);

    // Prepares the sheet for one dog: layout by the event's kind, then the stored row if any.
    void SetId(int anId, const QString &sIntExt, bool bRuede);

    // Catalogue lookups, also for callers that never show the sheet.
    TMLPanel *GetPanel(int i) const; // row container of item i, nullptr outside 1..74
    static QString GetLabelCaption(int aRow);
    static QString GetRadioCaption(int aRow, int aCol);

    // Option button of item `item`, option 1..5; nullptr outside the catalogue.
    TMLRadioButton *optionButton(int item, int option) const;

    // The entries as the controls hold them, and the reverse.
    event::ZtpSheetValues values() const;
    void setValues(const event::ZtpSheetValues &values);

    event::ZtpMode mode() const { return m_mode; }

    int hId = 0;
    QString intExt;
    bool isRuede = false;
    // The option under the mouse was already chosen when the button went down.
    bool radioIsChecked = false;

    TMLPanel *PanelTop = nullptr;
    TMLLabel *LabelCaption = nullptr;
    TMLScrollBox *ScrollBox = nullptr;
    TMLPanel *PanelErg = nullptr;
    TMLLabel *LabelHoehe = nullptr;
    TMLEdit *EditHoehe = nullptr;
    TMLLabel *LabelLaenge = nullptr;
    TMLEdit *EditLaenge = nullptr;
    TMLLabel *LabelTiefe = nullptr;
    TMLEdit *EditTiefe = nullptr;
    TMLLabel *LabelUmfang = nullptr;
    TMLEdit *EditUmfang = nullptr;
    TMLLabel *LabelFarbe = nullptr;
    TMLComboBox *ComboFarbe = nullptr;
    TMLLabel *LabelAuge = nullptr;
    TMLComboBox *ComboAuge = nullptr;
    TMLLabel *LabelZahn = nullptr;
    TMLComboBox *ComboZahn = nullptr;
    TMLLabel *LabelGewicht = nullptr;
    TMLEdit *EditGewicht = nullptr;
    TMLPanel *PanelZuchtWesen = nullptr;
    TMLLabel *LabelForm = nullptr;
    TMLRadioButton *RBFormT = nullptr;
    TMLRadioButton *RBFormN = nullptr;
    TMLCheckBox *CBFormV = nullptr;
    TMLLabel *LabelWesen = nullptr;
    TMLRadioButton *RBWesenT = nullptr;
    TMLRadioButton *RBWesenN = nullptr;
    TMLCheckBox *CBWesenV = nullptr;
    TMLPanel *PanelKoerErg = nullptr;
    TMLLabel *LabelKoerB = nullptr;
    TMLRadioButton *RBKoerBJa = nullptr;
    TMLRadioButton *RBKoerBNein = nullptr;
    TMLLabel *LabelKoerWegen = nullptr;
    TMLCheckBox *CheckBoxKoerForm = nullptr;
    TMLCheckBox *CheckBoxKoerWesen = nullptr;
    TMLPanel *PanelBeschreib = nullptr;
    TMLLabel *LabelBeschreibung = nullptr;
    TMLMemo *MemoBeschreibung = nullptr;
    TMLPanel *PanelButtons = nullptr;
    TMLBitBtn *ButtonOK = nullptr;
    TMLBitBtn *ButtonCancel = nullptr;

public slots:
    void ButtonOKClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void RadioOnMouseDown(TMLRadioButton *button);
    void RadioOnMouseUp(TMLRadioButton *button);

    void createResultPanel(QWidget *parent, int width);
    void createVerdictStrips(int width);
    int createSections(QWidget *parent, int top, int width);
    void createDescription(QWidget *parent, int top, int width);
    void limitDescription();
    // The control a failed check points at, from the check's message.
    QWidget *controlForMessage(const QString &message) const;
    static void clearOption(TMLRadioButton *button);

    MainWindow &m_main;
    event::ZtpMode m_mode = event::ZtpMode::Ztp;
    std::array<TMLPanel *, event::kZtpItemCount> m_panels{};
    std::array<std::array<TMLRadioButton *, event::kZtpOptionCount>, event::kZtpItemCount> m_options{};
    QList<TMLRadioButton *> m_rowButtons; // option buttons of the 74 rows, for the mouse handlers
    QHash<QString, QWidget *> m_missingEntryControls;
    TMLRadioButton *m_clickedButton = nullptr; // set by a click while a mouse release is handled
    QButtonGroup *m_formGroup = nullptr;
    QButtonGroup *m_wesenGroup = nullptr;
    QButtonGroup *m_koerGroup = nullptr;
};
