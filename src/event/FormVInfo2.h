#pragma once

// The event information window: the event header with its editable leader, the member and external
// participant lists, and the buttons that open the result entry and print the event's reports for
// the current participant.

#include <QWidget>
#include <functional>

class MainWindow;
class QPushButton;
class TMLBitBtn;
class TMLDBGrid;
class TMLEdit;
class TMLLabel;
class TMLPanel;

class TFormVInfo2 : public QWidget
{
    Q_OBJECT
public:
    explicit TFormVInfo2(MainWindow &main, QWidget *parent = nullptr);
    ~TFormVInfo2() override;

    // The entry windows and reports this window starts, filled in where they are built. Each is
    // called with this window as owner; an empty hook makes its button do nothing.
    //   openZtpSheet: the ZTP sheet, modal, for the key (id, intExt), the male flag and the dog's name
    //   openExamEntry: the examination entry, modal, for the key; the participant's row is current
    //   print...: one report by the report launch; `ctrlHeld` (noted at the click) asks for a preview
    static std::function<void(QWidget *owner, int id, const QString &intExt, bool male, const QString &name)>
        openZtpSheet;
    static std::function<void(QWidget *owner, int id, const QString &intExt)> openExamEntry;
    // ZTP cover sheet, or "Körschein" at a survey; CDSZtpErg is positioned on the participant's row.
    static std::function<void(QWidget *owner, bool ctrlHeld)> printZtpCover;
    static std::function<void(QWidget *owner, bool ctrlHeld)> printLeistReport; // all participants
    static std::function<void(QWidget *owner, bool ctrlHeld)> printAdReport;    // all participants
    // Survey work sheet of the current member row.
    static std::function<void(QWidget *owner, bool ctrlHeld)> printKoerschein;

    // True when the member grid was the last grid to receive the focus.
    bool bIntern = true;

    TMLPanel *PanelHeader = nullptr;
    TMLPanel *PanelInt = nullptr;
    TMLPanel *PanelBottom = nullptr;
    TMLLabel *LabelName = nullptr;
    TMLEdit *EditName = nullptr;
    TMLLabel *LabelGru = nullptr;
    TMLEdit *EditGru = nullptr;
    TMLLabel *LabelArt = nullptr;
    TMLEdit *EditArt = nullptr;
    TMLLabel *LabelLeit = nullptr;
    TMLEdit *EditLeit = nullptr;
    TMLLabel *LabelRicht = nullptr;
    TMLEdit *EditRicht = nullptr;
    TMLLabel *LabelTeilInt = nullptr;
    TMLDBGrid *BGridTeilInt = nullptr;
    TMLLabel *LabelTeilExt = nullptr;
    TMLDBGrid *DBGridTeilExt = nullptr;
    QPushButton *ButtonPrintKSchein = nullptr;
    QPushButton *ButtonErg = nullptr;
    QPushButton *ButtonPrint = nullptr;
    TMLBitBtn *ButtonClose = nullptr;

public slots:
    void EditLeitExit();
    void BGridTeilIntEnter();
    void DBGridTeilExtEnter();
    void ButtonErgClick();
    void ButtonPrintClick();
    void ButtonPrintKScheinClick();
    void ButtonCloseClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void createHeader();
    TMLDBGrid *createGrid(QWidget *parent, const char *name, const QString &caption, const QString &field3,
                          const QString &title3, int width3, int wtagWidth);
    QString artInt() const;

    MainWindow &m_main;
};
