/*
 * Non-modal window for the current show: four read-only header lines from show::showHeaderLines, a
 * grid of the show's classes and a grid of the entries of the highlighted class. Both grids are
 * bound to the main window's data sets, so filters and current rows are shared with other windows.
 * The constructor builds the widgets, binds the grids and calls FormCreate to fill the header and
 * filter the classes. Only after that does it connect the class table's signals to ClassChanged,
 * which refilters the entries. The window deletes itself when closed, and its destructor clears
 * the main window's FormVInfo pointer if that pointer still refers to it.
 */
#include "show/FormVInfo.h"

#include "app/MainWindow.h"
#include "controls/MLBitBtn.h"
#include "controls/MLDBGrid.h"
#include "controls/MLEdit.h"
#include "controls/MLLabel.h"
#include "show/ShowInfo.h"

#include <QMdiSubWindow>
#include <QShortcut>
#include <QStyle>

namespace
{

constexpr int kClientWidth = 626;
constexpr int kClientHeight = 582;
constexpr int kLeft = 16;
// Left edge of the header edit boxes; each label gets the gap before it, 219 - 16 - 8 = 195 pixels
// wide.
constexpr int kBoxLeft = 219;
constexpr int kLineTop = 12;
constexpr int kLineStep = 28;

TMLDBGrid *makeGrid(QWidget *parent, const char *name, const QString &caption, int top)
{
    auto *grid = new TMLDBGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setAccessibleName(caption);
    // Both grids share this size and left edge; only their top differs (146 for classes, 350 for
    // entries).
    grid->setGeometry(kLeft, top, 595, 180);
    grid->setTabKeyNavigation(true);
    grid->setShowGrid(true);
    return grid;
}

} // namespace

TFormVInfo::TFormVInfo(MainWindow &main, QWidget *parent) : QWidget(parent), m_main(main)
{
    setObjectName(QStringLiteral("FormVInfo"));
    setWindowTitle(QStringLiteral("Veranstaltungsinfo"));
    setAccessibleName(windowTitle());
    // Closing destroys the widget, which runs the destructor that unregisters it from the main
    // window.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    setFont(font);
    setFixedSize(kClientWidth, kClientHeight);

    EditName = headerLine(0, QStringLiteral("Name / Ort / Datum"), LabelName);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditMS = headerLine(1, QStringLiteral("MS Name / Straße / PLZ Ort"), LabelMS);
    EditMS->setObjectName(QStringLiteral("EditMS"));
    EditEinlass = headerLine(2, QStringLiteral("Einlass / Beginn"), LabelEinlass);
    EditEinlass->setObjectName(QStringLiteral("EditEinlass"));
    EditTel = headerLine(3, QStringLiteral("Tel / Fax / E-Mail"), LabelTel);
    EditTel->setObjectName(QStringLiteral("EditTel"));

    LabelClasses = new TMLLabel(QStringLiteral("Klassen"), this);
    LabelClasses->setGeometry(kLeft, 128, 200, 16);
    BGridClasses = makeGrid(this, "BGridClasses", LabelClasses->text(), 146);
    LabelClasses->setBuddy(BGridClasses);
    BGridClasses->addColumn(QStringLiteral("ASKL_NAME"), QStringLiteral("Klasse"), 130);
    BGridClasses->addColumn(QStringLiteral("ASKL_RING"), QStringLiteral("Ring"));
    BGridClasses->addColumn(QStringLiteral("ASKL_RICHTER"), QStringLiteral("Richter"), 153);
    BGridClasses->addColumn(QStringLiteral("ASKL_GESCHLECHT"), QStringLiteral("Geschlecht"), 87);
    BGridClasses->addColumn(QStringLiteral("ASKL_FARBE"), QStringLiteral("Farbe"), 107);

    LabelDogs = new TMLLabel(QStringLiteral("Teilnehmer"), this);
    LabelDogs->setGeometry(kLeft, 332, 200, 16);
    DBGridDogs = makeGrid(this, "DBGridDogs", LabelDogs->text(), 350);
    LabelDogs->setBuddy(DBGridDogs);
    DBGridDogs->addColumn(QStringLiteral("ASHU_START_NR"), QStringLiteral("Startnr."), 56);
    DBGridDogs->addColumn(QStringLiteral("ASHU_NAME"), QStringLiteral("Name"), 121);
    DBGridDogs->addColumn(QStringLiteral("ASHU_ZBNR"), QStringLiteral("Zuchtbuchnr."), 97);
    DBGridDogs->addColumn(QStringLiteral("ASHU_WURFTAG"), QStringLiteral("Wurftag"));
    DBGridDogs->addColumn(QStringLiteral("ASHU_BESITZER_NAME"), QStringLiteral("Eigentümer"), 120);
    DBGridDogs->addColumn(QStringLiteral("ASHU_BESITZER_STRASSE"), QStringLiteral("Straße"), 120);
    DBGridDogs->addColumn(QStringLiteral("ASHU_BESITZER_PLZORT"), QStringLiteral("Plz Ort"), 120);
    DBGridDogs->addColumn(QStringLiteral("ASHU_ZUECHTER_NAME"), QStringLiteral("Züchter"), 120);
    DBGridDogs->addColumn(QStringLiteral("ASHU_ZUECHTER_STRASSE"), QStringLiteral("Straße"), 120);
    DBGridDogs->addColumn(QStringLiteral("ASHU_ZUECHTER_PLZORT"), QStringLiteral("PLZ Ort"), 120);

    // A custom button: the family's close kind would close the frame the window sits in.
    ButtonClose = new TMLBitBtn(QStringLiteral("Schließen"), this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton, nullptr, this));
    ButtonClose->setHint(QStringLiteral("Dialog schließen"));
    // Placed 16 pixels from the right edge: x = 626 - 16 - 100 = 510 and y = 582 - 44 = 538.
    ButtonClose->setGeometry(kClientWidth - kLeft - 100, kClientHeight - 44, 100, 40);
    connect(ButtonClose, &QPushButton::clicked, this, &TFormVInfo::ButtonCloseClick);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape works while focus is anywhere inside this window and takes the same path as the close
    // button.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &TFormVInfo::ButtonCloseClick);

    // The grids show the main window's tables directly, so their filter and current row are those
    // that every other window sees.
    BGridClasses->setTable(m_main.DSAskl.dataSet());
    DBGridDogs->setTable(m_main.DSAshu.dataSet());
    FormCreate();

    // Connected only now: the first positioning above must leave the entries as they were.
    store::Table *classes = m_main.DSAskl.dataSet();
    connect(classes, &store::Table::afterScroll, this, &TFormVInfo::ClassChanged);
    // A sort of the classes re-reads the table; the highlighted class then counts as chosen.
    connect(classes, &store::Table::dataChanged, this, &TFormVInfo::ClassChanged);
}

TFormVInfo::~TFormVInfo()
{
    // The main window may already be gone during shutdown. The pointer is only cleared while it
    // still refers to this window, so a newer window stays registered.
    if (MainWindow *main = MainWindow::instance(); main && main->FormVInfo == this)
        main->FormVInfo = nullptr;
}

TMLEdit *TFormVInfo::headerLine(int index, const QString &caption, TMLLabel *&label)
{
    const int top = kLineTop + index * kLineStep;
    label = new TMLLabel(caption, this);
    label->setGeometry(kLeft, top + 4, kBoxLeft - kLeft - 8, 16);
    auto *edit = new TMLEdit(this);
    edit->setGeometry(kBoxLeft, top, 391, 24);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    label->setBuddy(edit);
    edit->setAccessibleName(caption);
    return edit;
}

void TFormVInfo::FormCreate()
{
    const QStringList lines = show::showHeaderLines(m_main.CDSAst);
    // value(i) yields an empty string when fewer than four lines came back, which leaves that box
    // empty.
    EditName->setText(lines.value(0));
    EditMS->setText(lines.value(1));
    EditEinlass->setText(lines.value(2));
    EditTel->setText(lines.value(3));
    // setText leaves the cursor at the end; moving it to 0 makes a long line show its start.
    EditName->setCursorPosition(0);
    EditMS->setCursorPosition(0);
    EditEinlass->setCursorPosition(0);
    EditTel->setCursorPosition(0);
    // Only the classes are filtered here. The entries keep their filter until the class table
    // scrolls or changes after the constructor connects ClassChanged.
    show::filterClassesToShow(m_main.CDSAskl, m_main.CDSAst);
}

void TFormVInfo::ClassChanged()
{
    // The entries are refiltered to the class now current in CDSAskl, and that filter stays in
    // force after the window closes.
    show::filterEntriesToClass(m_main.CDSAshu, m_main.CDSAskl);
}

void TFormVInfo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // This runs on every show, after the base handling.
    MainWindow::useCloseOnlyFrame(this);
}

void TFormVInfo::ButtonCloseClick()
{
    // Inside an MDI area the widget sits in a QMdiSubWindow, and closing that frame closes both. A
    // free-standing widget closes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}
