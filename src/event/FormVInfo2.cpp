/*
 * Shows one event's header and its two participant lists from the main window's tables. It starts
 * result entry or printing for whichever participant is current. The constructor builds the
 * panels, header and grids, wires the buttons, binds the grids to the main window's data sets, and
 * ends with FormCreate, which fills the header and sets the button states from the event kind.
 * Focus on a grid, seen through eventFilter, sets bIntern, and the button handlers read it to pick
 * the member or external row. Entry and printing go through static hooks, and leaving the leader
 * box writes and saves the leader at once.
 */
#include "event/FormVInfo2.h"

#include "app/Dialogs.h"
#include "app/MainWindow.h"
#include "controls/MLBitBtn.h"
#include "controls/MLDBGrid.h"
#include "controls/MLEdit.h"
#include "controls/MLLabel.h"
#include "controls/MLPanel.h"
#include "event/EventInfoRules.h"
#include "reports/engine/ReportLaunch.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

// Every hook starts empty; the buttons test each one before calling it, so an unset hook makes its
// button do nothing.
std::function<void(QWidget *, int, const QString &, bool, const QString &)> TFormVInfo2::openZtpSheet;
std::function<void(QWidget *, int, const QString &)> TFormVInfo2::openExamEntry;
std::function<void(QWidget *, bool)> TFormVInfo2::printZtpCover;
std::function<void(QWidget *, bool)> TFormVInfo2::printLeistReport;
std::function<void(QWidget *, bool)> TFormVInfo2::printAdReport;
std::function<void(QWidget *, bool)> TFormVInfo2::printKoerschein;

namespace
{

// Same 100 by 40 size as the close button, so the four buttons line up in one row.
QPushButton *actionButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(100, 40);
    return button;
}

} // namespace

// The order matters: EditLeit exists only after createHeader, so its signal is connected later,
// and FormCreate runs last because it writes into the edits and buttons made before it.
TFormVInfo2::TFormVInfo2(MainWindow &main, QWidget *parent) : QWidget(parent), m_main(main)
{
    setObjectName(QStringLiteral("FormVInfo2"));
    setWindowTitle(QStringLiteral("Veranstaltungsinfo"));
    setAccessibleName(windowTitle());
    // Together with close(), the window deletes itself, and its destructor then clears the main
    // window's pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    setFont(font);
    // Client area of the smallest outer size the window may take.
    setMinimumSize(624, 582);
    resize(624, 582);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PanelHeader = new TMLPanel(this);
    PanelHeader->setObjectName(QStringLiteral("PanelHeader"));
    // Header and bottom panels have fixed heights and PanelInt takes the rest; at the minimum
    // height of 582 it gets 582 - 143 - 236 = 203 pixels.
    PanelHeader->setFixedHeight(143);
    PanelInt = new TMLPanel(this);
    PanelInt->setObjectName(QStringLiteral("PanelInt"));
    PanelBottom = new TMLPanel(this);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    PanelBottom->setFixedHeight(236);
    layout->addWidget(PanelHeader);
    layout->addWidget(PanelInt, 1);
    layout->addWidget(PanelBottom);

    createHeader();

    auto *intLayout = new QVBoxLayout(PanelInt);
    intLayout->setContentsMargins(8, 6, 8, 6);
    intLayout->setSpacing(4);
    LabelTeilInt = new TMLLabel(QStringLiteral("Teilnehmer intern"), PanelInt);
    // No title of its own for the stud-book column: the grid shows the field name.
    BGridTeilInt = createGrid(PanelInt, "BGridTeilInt", LabelTeilInt->text(), QStringLiteral("ZBNR"),
                              QStringLiteral("ZBNR"), 73, 69);
    LabelTeilInt->setBuddy(BGridTeilInt);
    intLayout->addWidget(LabelTeilInt);
    intLayout->addWidget(BGridTeilInt, 1);

    auto *bottomLayout = new QVBoxLayout(PanelBottom);
    bottomLayout->setContentsMargins(8, 6, 8, 6);
    bottomLayout->setSpacing(4);
    LabelTeilExt = new TMLLabel(QStringLiteral("Teilnehmer extern"), PanelBottom);
    DBGridTeilExt = createGrid(PanelBottom, "DBGridTeilExt", LabelTeilExt->text(), QStringLiteral("RASSE"),
                               QStringLiteral("Rasse"), 90, 80);
    // Fixed height, so only the member grid grows when the window is made taller.
    DBGridTeilExt->setFixedHeight(160);
    LabelTeilExt->setBuddy(DBGridTeilExt);
    bottomLayout->addWidget(LabelTeilExt);
    bottomLayout->addWidget(DBGridTeilExt);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    ButtonPrintKSchein = actionButton(PanelBottom, "ButtonPrintKSchein", QStringLiteral("&Arbeitsbogen"));
    ButtonErg = actionButton(PanelBottom, "ButtonErg", QStringLiteral("&Erfassen"));
    ButtonPrint = actionButton(PanelBottom, "ButtonPrint", QStringLiteral("&Drucken"));
    // A custom button: the family's close kind would close the frame the window sits in.
    ButtonClose = new TMLBitBtn(QStringLiteral("Schließen"), PanelBottom);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setFixedSize(100, 40);
    ButtonClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton, nullptr, this));
    ButtonClose->setHint(QStringLiteral("Dialog schließen"));
    for (QPushButton *button :
         {ButtonPrintKSchein, ButtonErg, ButtonPrint, static_cast<QPushButton *>(ButtonClose)})
        buttons->addWidget(button);
    bottomLayout->addLayout(buttons);

    connect(ButtonPrintKSchein, &QPushButton::clicked, this, &TFormVInfo2::ButtonPrintKScheinClick);
    connect(ButtonErg, &QPushButton::clicked, this, &TFormVInfo2::ButtonErgClick);
    connect(ButtonPrint, &QPushButton::clicked, this, &TFormVInfo2::ButtonPrintClick);
    connect(ButtonClose, &QPushButton::clicked, this, &TFormVInfo2::ButtonCloseClick);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape closes the window only while the focus is inside it, not when Escape is pressed in
    // another window.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &TFormVInfo2::ButtonCloseClick);
    connect(EditLeit, &TMLEdit::exited, this, &TFormVInfo2::EditLeitExit);

    // The grids are bound before FormCreate moves both participant tables to their first row.
    BGridTeilInt->setTable(m_main.DSTeilInt.dataSet());
    DBGridTeilExt->setTable(m_main.DSTeilExt.dataSet());
    FormCreate();
}

TFormVInfo2::~TFormVInfo2()
{
    // Clears the main window's pointer only when it still points here, so a pointer to another
    // instance is left alone.
    if (MainWindow *main = MainWindow::instance(); main && main->FormVInfo2 == this)
        main->FormVInfo2 = nullptr;
}

// Builds five read-only label and box rows; afterwards only the leader box is made editable,
// because its exit handler writes the leader back.
void TFormVInfo2::createHeader()
{
    auto *grid = new QGridLayout(PanelHeader);
    // Boxes start at x 218 and keep 9 pixels to the right edge as the window widens.
    const int frame = PanelHeader->frameWidth();
    // Subtracting the frame width makes the insets count from the panel's outer edge: 8 plus
    // column 0 at 202 plus the spacing of 8 gives the 218.
    grid->setContentsMargins(8 - frame, 8, 9 - frame, 8);
    grid->setHorizontalSpacing(8);
    grid->setColumnMinimumWidth(0, 202);
    grid->setColumnStretch(1, 1);
    auto line = [&](int row, const char *labelName, const char *editName, const QString &caption,
                    TMLLabel *&label, TMLEdit *&edit) {
        label = new TMLLabel(caption, PanelHeader);
        label->setObjectName(QLatin1String(labelName));
        edit = new TMLEdit(PanelHeader);
        edit->setObjectName(QLatin1String(editName));
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
        label->setBuddy(edit);
        edit->setAccessibleName(caption);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
    };
    line(0, "LabelName", "EditName", QStringLiteral("Name "), LabelName, EditName);
    line(1, "LabelGru", "EditGru", QStringLiteral("Landesgruppe / Gruppe"), LabelGru, EditGru);
    line(2, "LabelArt", "EditArt", QStringLiteral("Art / Datum"), LabelArt, EditArt);
    line(3, "LabelLeit", "EditLeit", QStringLiteral("Leitung"), LabelLeit, EditLeit);
    line(4, "LabelRicht", "EditRicht", QStringLiteral("Richter"), LabelRicht, EditRicht);
    EditLeit->setReadOnly(false);
}

// Both grids share one column set; only the third column (field, title, width) and the width of
// the birth date column differ, for example ZBNR at 73 with 69 for members and RASSE at 90 with 80
// for externals.
TMLDBGrid *TFormVInfo2::createGrid(QWidget *parent, const char *name, const QString &caption,
                                   const QString &field3, const QString &title3, int width3, int wtagWidth)
{
    auto *grid = new TMLDBGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setAccessibleName(caption);
    grid->setShowGrid(true);
    // The form watches each grid's focus to know which list the user last worked in.
    grid->installEventFilter(this);
    grid->addColumn(QStringLiteral("NAME"), QStringLiteral("Name"), 120);
    grid->addColumn(QStringLiteral("GESCHL"), QStringLiteral("Geschl."), 47);
    grid->addColumn(field3, title3, width3);
    grid->addColumn(QStringLiteral("Pruef"), QStringLiteral("Pruef."), 45);
    grid->addColumn(QStringLiteral("WTAG"), QStringLiteral("Wurftag"), wtagWidth);
    grid->addColumn(QStringLiteral("BESITZER"), QStringLiteral("Eigentümer"), 110);
    grid->addColumn(QStringLiteral("HUNDEFUEHRER"), QStringLiteral("Hundeführer"), 100);
    grid->addColumn(QStringLiteral("CHIP"), QStringLiteral("Chip"), 120);
    grid->addColumn(QStringLiteral("TATOO"), QStringLiteral("Tattoo"), 120);
    return grid;
}

// Read on each call from the current event row, so the buttons and reports follow the event shown
// now.
QString TFormVInfo2::artInt() const
{
    return m_main.CDSVer.text(QStringLiteral("ART_INT"));
}

// Text, row positions and button states are all taken from the main window's tables here; bIntern
// is reset to the member grid to match.
void TFormVInfo2::FormCreate()
{
    const event::EventHeaderTexts header = event::eventHeaderTexts(m_main.CDSVer);
    EditName->setText(header.name);
    EditGru->setText(header.gruppe);
    EditArt->setText(header.artDatum);
    EditLeit->setText(header.leitung);
    EditRicht->setText(header.richter);
    // Shows the start of long texts rather than their end.
    for (TMLEdit *edit : {EditName, EditGru, EditArt, EditLeit, EditRicht})
        edit->setCursorPosition(0);
    m_main.CDSTeilInt.first();
    m_main.CDSTeilExt.first();
    bIntern = true;
    // Whether the work sheet button is shown and whether result entry is allowed both depend only
    // on the event kind.
    const event::EventInfoButtons buttons = event::eventInfoButtons(artInt());
    ButtonPrintKSchein->setVisible(buttons.workSheetVisible);
    ButtonErg->setEnabled(buttons.entryEnabled);
}

bool TFormVInfo2::eventFilter(QObject *watched, QEvent *event)
{
    // Only focus-in on the two grids matters; the event is then passed on unchanged, so the grid
    // still gets its focus.
    if (event->type() == QEvent::FocusIn) {
        if (watched == BGridTeilInt)
            BGridTeilIntEnter();
        else if (watched == DBGridTeilExt)
            DBGridTeilExtEnter();
    }
    return QWidget::eventFilter(watched, event);
}

void TFormVInfo2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs on every show, not only the first, after the base handling.
    MainWindow::useCloseOnlyFrame(this);
}

void TFormVInfo2::EditLeitExit()
{
    // Stays false when the write throws, so a failed write is never followed by a save.
    bool written = false;
    try {
        written = event::writeLeader(m_main.CDSVer, EditLeit->text());
    } catch (const store::TableError &e) {
        Dialogs::instance().error(this, e.text());
    }
    if (!written)
        return;
    // Kept on disk at once: the leader goes to the central system with the results, and the export
    // is often made only after the program was started again.
    try {
        m_main.tables.save(m_main.CDSVer, m_main.sDataDir);
    } catch (const store::TableError &e) {
        Dialogs::instance().error(this, QStringLiteral("Fehler beim Speichern: ") + e.text());
    }
}

void TFormVInfo2::BGridTeilIntEnter()
{
    bIntern = true;
}

void TFormVInfo2::DBGridTeilExtEnter()
{
    bIntern = false;
}

void TFormVInfo2::ButtonErgClick()
{
    // With no current participant, for example in an empty list, nothing opens.
    const auto participant = event::currentParticipant(bIntern, m_main.CDSTeilInt, m_main.CDSTeilExt);
    if (!participant)
        return;
    const event::ParticipantKey &key = participant->key;
    // The event kind and the participant's key decide which entry window opens, if any.
    switch (event::resultEntryFor(artInt(), key)) {
    case event::ResultEntry::ExamEntry:
        if (openExamEntry)
            openExamEntry(this, key.id, key.intExt);
        break;
    case event::ResultEntry::ZtpSheet:
        if (openZtpSheet)
            openZtpSheet(this, key.id, key.intExt, participant->male, participant->name);
        break;
    case event::ResultEntry::None:
        break;
    }
}

void TFormVInfo2::ButtonPrintClick()
{
    // The Ctrl state is read first, at the click, before any lookup or message can take time.
    const bool ctrl = reportengine::isCtrlHeld();
    const auto participant = event::currentParticipant(bIntern, m_main.CDSTeilInt, m_main.CDSTeilExt);
    if (!participant)
        return;
    // The result lookup is handed over as a function, so eventReportFor runs it only when it needs
    // it; the lookup positions CDSZtpErg on the participant's row, which the ZTP cover report then
    // prints.
    const auto report = event::eventReportFor(
        artInt(), participant->key, [&] { return event::locateResult(m_main.CDSZtpErg, participant->key); });
    // An empty hook is skipped silently.
    auto launch = [&](const std::function<void(QWidget *, bool)> &print) {
        if (print)
            print(this, ctrl);
    };
    switch (report) {
    case event::EventReport::EnduranceReport:
        launch(printAdReport);
        break;
    case event::EventReport::PerformanceReport:
        launch(printLeistReport);
        break;
    case event::EventReport::ZtpCover:
        launch(printZtpCover);
        break;
    case event::EventReport::NoStoredResults:
        Dialogs::instance().information(this, QString::fromUtf8(event::kNoStoredResultsMessage));
        break;
    case event::EventReport::None:
        break;
    }
}

void TFormVInfo2::ButtonPrintKScheinClick()
{
    const bool ctrl = reportengine::isCtrlHeld();
    const auto participant = event::currentParticipant(bIntern, m_main.CDSTeilInt, m_main.CDSTeilExt);
    // Acts only for member participants and only when the hook is set; otherwise the click does
    // nothing.
    if (participant && participant->key.isMember() && printKoerschein)
        printKoerschein(this, ctrl);
}

void TFormVInfo2::ButtonCloseClick()
{
    // Inside an MDI area the window sits in a sub window, which is closed as a whole; shown on its
    // own, the window closes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}
