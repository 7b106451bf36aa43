/*
 * Builds the examination entry dialog, fills it from one participant's registration and any stored
 * result, and writes the confirmed entry back to CDSPruefErg. The constructor creates every
 * control and then resets them through FormCreate; SetId must follow, reading the person and kind,
 * shaping the details area and restoring a stored row, in that order. The result list follows the
 * points as a points box loses the focus, through eventFilter and the Exit slots. On OK,
 * StoreResult gathers the control values, lets evaluateExamEntry check them and derive the stored
 * codes, and hands the outcome to storeExamResult. m_kindButtons runs parallel to examKinds(), so
 * a button's index is its kind's index.
 */
#include "event/FormFerPruefung.h"

#include "app/Dialogs.h"
#include "app/MainWindow.h"
#include "app/UtiString.h"
#include "controls/MLBitBtn.h"
#include "controls/MLComboBox.h"
#include "controls/MLEdit.h"
#include "controls/MLGroupBox.h"
#include "controls/MLLabel.h"
#include "controls/MLPageControl.h"
#include "controls/MLPanel.h"
#include "controls/MLRadioButton.h"
#include "store/Table.h"

#include <QFocusEvent>
#include <QFont>
#include <QScreen>

using namespace event;

namespace
{

// Shared by both failure messages in StoreResult: the failed table write and the failed file save.
const char *const kSavePrefix = "Fehler beim Speichern der Prüfungsergebnisse: ";

// Label at x 8 (110 wide) with its box at x 120; the label names the box for screen readers.
template <typename Box>
Box *labelledBox(QWidget *parent, TMLLabel *&label, const char *labelName, const QString &caption,
                 const char *boxName, int y, int boxWidth)
{
    // The label sits 3 pixels below the box's top so its 16-pixel text lines up inside the
    // 21-pixel box.
    label = new TMLLabel(caption, parent);
    label->setObjectName(QLatin1String(labelName));
    label->setGeometry(8, y + 3, 110, 16);
    auto *box = new Box(parent);
    box->setObjectName(QLatin1String(boxName));
    box->setGeometry(120, y, boxWidth, 21);
    // As buddy, the label's mnemonic moves the focus to the box.
    label->setBuddy(box);
    box->setAccessibleName(caption);
    return box;
}

// Points boxes sit on the details pages; the label is widened to 128 so it ends at x 136, and the
// box moves to x 140 to stay clear of it.
TMLEdit *pointsBox(QWidget *parent, TMLLabel *&label, const char *labelName, const QString &caption,
                   const char *boxName, int y)
{
    TMLEdit *box = labelledBox<TMLEdit>(parent, label, labelName, caption, boxName, y, 50);
    // The page's captions are longer than the person labels above.
    label->setGeometry(8, y + 3, 128, 16);
    box->move(140, y);
    // Three characters fit the widest score, for example "100".
    box->setMaxLength(kPointsMaxLength);
    DigitsOnlyKeyFilter::install(box);
    return box;
}

} // namespace

// The order of creation matters: FormCreate clears boxes of every section and checks RBAd, so all
// controls must exist first, and centreOnOwner reads size(), so it runs after setFixedSize.
TFormFerPruefung::TFormFerPruefung(MainWindow &main, QWidget *owner) : QDialog(owner), m_main(main)
{
    setObjectName(QStringLiteral("FormFerPruefung"));
    setWindowTitle(QStringLiteral("Prüfungsergebnis erfassen"));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(441, 542);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    setFont(font);

    createPersonBoxes();
    createKindPanel();

    // Items are added in resultCodes() order, so a list index is the position that resultIndexOf
    // and resultCodeAt work with.
    ComboErg = labelledBox<TMLComboBox>(this, LabelErg, "LabelErg", QStringLiteral("Ergebnis"), "ComboErg",
                                        308, 280);
    for (const ExamCode &code : resultCodes())
        ComboErg->addItem(QString::fromUtf8(code.text));

    createDetails();

    ButtonOK = new TMLBitBtn(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setKind(TMLBitBtn::TBitBtnKind::bkOK);
    // The window closes only when the entry could be stored.
    ButtonOK->ModalResult = TMLBitBtn::mrNone;
    ButtonOK->setHint(QStringLiteral("Änderungen übernehmen und Dialog schließen"));
    ButtonOK->setGeometry(225, 504, 100, 30);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormFerPruefung::ButtonOKClick);

    ButtonClose = new TMLBitBtn(this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setKind(TMLBitBtn::TBitBtnKind::bkCancel);
    ButtonClose->setHint(QStringLiteral("Angaben verwerfen und Dialog schließen"));
    ButtonClose->setGeometry(333, 504, 100, 30);

    FormCreate();
    centreOnOwner(owner);
}

// The dialog is centred on the owner and then kept on the owner's screen. Example: available width
// 1920 from x 0, dialog 441 wide, owner centred at x 1800: left becomes 1580, the limit is 1919 -
// 441 + 1 = 1479, so left is 1479 and the right edge ends at 1919. When the dialog is wider than
// the screen, qMax keeps the limit at the screen's left edge.
void TFormFerPruefung::centreOnOwner(QWidget *owner)
{
    // A dialog centres itself on its owner's top-level window; the owner here is the event window
    // inside the main frame, and the entry belongs over that window.
    if (!owner)
        return;
    QRect place(QPoint(), size());
    place.moveCenter(owner->mapToGlobal(owner->rect().center()));
    if (const QScreen *screen = owner->screen()) {
        const QRect desk = screen->availableGeometry();
        place.moveLeft(
            qBound(desk.left(), place.left(), qMax(desk.left(), desk.right() - place.width() + 1)));
        place.moveTop(qBound(desk.top(), place.top(), qMax(desk.top(), desk.bottom() - place.height() + 1)));
    }
    move(place.topLeft());
}

void TFormFerPruefung::createPersonBoxes()
{
    // The person rows are 26 pixels apart: y 10, 36, 62 and 88.
    EditDravon =
        labelledBox<TMLEdit>(this, LabelDravon, "LabelDravon", QStringLiteral("Hund"), "EditDravon", 10, 247);
    EditBesitzer = labelledBox<TMLEdit>(this, LabelBesitzer, "LabelBesitzer", QStringLiteral("Eigentümer"),
                                        "EditBesitzer", 36, 247);
    // Shown for who the dog is; Tab passes them by.
    for (TMLEdit *box : {EditDravon, EditBesitzer}) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::ClickFocus);
    }
    // Editable so the officials can note a change, but never stored.
    EditFuehrer = labelledBox<TMLEdit>(this, LabelFuehrer, "LabelFuehrer", QStringLiteral("Führer"),
                                       "EditFuehrer", 62, 247);
    EditNummer = labelledBox<TMLEdit>(this, LabelNummer, "LabelNummer", QStringLiteral("Mitgliedsnummer"),
                                      "EditNummer", 88, 247);
}

void TFormFerPruefung::createKindPanel()
{
    PanelPruefart = new TMLPanel(this);
    PanelPruefart->setObjectName(QStringLiteral("PanelPruefart"));
    PanelPruefart->setGeometry(0, 116, 441, 132);
    PanelPruefart->setAccessibleName(QStringLiteral("Prüfungsart"));
    LabelPruefart = new TMLLabel(QStringLiteral("Prüfungsart"), PanelPruefart);
    LabelPruefart->setObjectName(QStringLiteral("LabelPruefart"));
    LabelPruefart->setGeometry(8, 9, 110, 16);

    // Links button names to the named members; a kind whose name is not listed still gets a button
    // in m_kindButtons, but no member points at it.
    const QList<QPair<const char *, TMLRadioButton **>> members = {
        {"RBAd", &RBAd},       {"RBBh", &RBBh},       {"RBRh", &RBRh},     {"RBFh1", &RBFh1},
        {"RBFh2", &RBFh2},     {"RBIpoFH", &RBIpoFH}, {"RBIFh1", &RBIFh1}, {"RBIFh2", &RBIFh2},
        {"RBIgpFH", &RBIgpFH}, {"RBIpoV", &RBIpoV},   {"RBIpo1", &RBIpo1}, {"RBIpo2", &RBIpo2},
        {"RBIpo3", &RBIpo3},   {"RBIgpV", &RBIgpV},   {"RBIgp1", &RBIgp1}, {"RBIgp2", &RBIgp2},
        {"RBIgp3", &RBIgp3}};
    // Buttons are appended in examKinds() order; chosenKind relies on that index match.
    for (const ExamKind &kind : examKinds()) {
        auto *button = new TMLRadioButton(QString::fromUtf8(kind.caption), PanelPruefart);
        button->setObjectName(QLatin1String(kind.button));
        const int x = kKindColumnX[kind.column];
        // Each button fills its column up to 4 pixels before the next. Example: column 0 at x 132
        // gets 214 - 132 - 4 = 78, and column 3 at x 364 gets 441 - 364 - 4 = 73.
        const int width = kind.column < 3 ? kKindColumnX[kind.column + 1] - x - 4 : 441 - x - 4;
        button->setGeometry(x, 6 + kind.line * 24, width, 22);
        for (const auto &[name, member] : members)
            if (qstrcmp(name, kind.button) == 0)
                *member = button;
        m_kindButtons.append(button);
    }

    GroupOther = new TMLGroupBox(this);
    GroupOther->setObjectName(QStringLiteral("GroupOther"));
    GroupOther->setGeometry(0, 250, 441, 44);
    // Kind buttons of other parents would not exclude "andere" by themselves.
    RBOther = new TMLRadioButton(QString::fromLatin1(kOtherKindCaption), GroupOther);
    RBOther->setObjectName(QLatin1String(kOtherKindButton));
    // Because RBOther is not exclusive with the panel's buttons, chooseKind must uncheck it
    // explicitly.
    RBOther->setAutoExclusive(false);
    RBOther->setGeometry(kKindColumnX[0], 12, 76, 22);
    EditKbez = new TMLEdit(GroupOther);
    EditKbez->setObjectName(QStringLiteral("EditKbez"));
    EditKbez->setGeometry(kKindColumnX[1], 12, 153, 21);
    EditKbez->setMaxLength(kKbezMaxLength);
    // The button to its left is the box's caption.
    EditKbez->setAccessibleName(RBOther->text());
}

void TFormFerPruefung::createDetails()
{
    // Both pages carry the caption "Details"; RadioButtonClick leaves only one tab visible at a
    // time.
    PageControlRes = new TMLPageControl(this);
    PageControlRes->setObjectName(QStringLiteral("PageControlRes"));
    PageControlRes->setGeometry(19, 336, 403, 161);
    PageControlRes->setAccessibleName(QStringLiteral("Details"));

    TabSheetFh = new QWidget;
    TabSheetFh->setObjectName(QStringLiteral("TabSheetFh"));
    EditFhA = pointsBox(TabSheetFh, LabelFhA, "LabelFhA", QStringLiteral("Punkte für Abt. A"), "EditFhA", 12);
    PageControlRes->addTab(TabSheetFh, QStringLiteral("Details"));

    TabSheetPunkte = new QWidget;
    TabSheetPunkte->setObjectName(QStringLiteral("TabSheetPunkte"));
    EditA = pointsBox(TabSheetPunkte, LabelA, "LabelA", QStringLiteral("Punkte für Abt. A"), "EditA", 12);
    EditB = pointsBox(TabSheetPunkte, LabelB, "LabelB", QStringLiteral("Punkte für Abt. B"), "EditB", 38);
    EditC = pointsBox(TabSheetPunkte, LabelC, "LabelC", QStringLiteral("Punkte für Abt. C"), "EditC", 64);
    ComboKampf = labelledBox<TMLComboBox>(TabSheetPunkte, LabelKampf, "LabelKampf", QStringLiteral("TSB"),
                                          "ComboKampf", 90, 160);
    ComboKampf->move(140, 90);
    for (const ExamCode &code : tsbCodes())
        ComboKampf->addItem(QString::fromUtf8(code.text));
    PageControlRes->addTab(TabSheetPunkte, QStringLiteral("Details"));

    // Routes the focus-out events of all four points boxes to eventFilter, which picks the
    // matching Exit slot.
    for (TMLEdit *box : {EditFhA, EditA, EditB, EditC})
        box->installEventFilter(this);
}

bool TFormFerPruefung::eventFilter(QObject *watched, QEvent *event)
{
    // Only a move to another control of this window leaves a points box; a message box or a context
    // menu taking the focus for a while must not override the result the user chose.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == EditFhA)
                EditFhAExit();
            else if (watched == EditA || watched == EditB || watched == EditC)
                EditAExit();
        }
    }
    // The event is passed on in every case, so the box still receives its own focus-out.
    return QDialog::eventFilter(watched, event);
}

void TFormFerPruefung::FormCreate()
{
    ClearEntries();
}

// Does nothing when there is no main window. The dialog lives only for this call, and SetId runs
// before it is shown.
void TFormFerPruefung::Execute(QWidget *owner, int id, const QString &intExt)
{
    MainWindow *main = MainWindow::instance();
    if (!main)
        return;
    TFormFerPruefung dialog(*main, owner);
    dialog.SetId(id, intExt);
    Dialogs::instance().exec(&dialog);
}

// EditKbez and EditNummer are not cleared here, and the result ends as passed.
void TFormFerPruefung::ClearEntries()
{
    for (TMLEdit *box : {EditBesitzer, EditFuehrer, EditDravon, EditFhA, EditA, EditB, EditC})
        box->clear();
    ComboKampf->setCurrentIndex(-1);
    RBAd->setChecked(true);
    SetPassed(true);
}

// When a code is not in resultCodes(), resultIndexOf gives -1 and the list shows no selection.
void TFormFerPruefung::SetPassed(bool passed)
{
    ComboErg->setCurrentIndex(
        resultIndexOf(QString::fromLatin1(passed ? ExamResult::Passed : ExamResult::Failed)));
}

// "I" reads the member tables; any other text, the empty one included, reads the external
// participant. Shaping runs before the restore because RadioButtonClick may set the result to
// passed or clear it; in the reverse order, a stored ERG would be overwritten.
void TFormFerPruefung::SetId(int anId, const QString &sIntExt)
{
    hId = anId;
    intExt = sIntExt;
    if (intExt == QLatin1String("I"))
        readMember();
    else
        readExternal();

    chooseKind(examKindText(sKBez, sStufe));
    RadioButtonClick();
    restoreStoredRow();
}

// Reads the current row of CDSTeilInt. The owner and the handler are looked up in CDSAdr by ID and
// role, "B" for the owner and "F" for the handler; when no row matches, that box keeps whatever
// text it had.
void TFormFerPruefung::readMember()
{
    store::Table &member = m_main.CDSTeilInt;
    store::Table &addresses = m_main.CDSAdr;
    EditDravon->setText(member.text(QStringLiteral("NAME")));
    const QStringList key{QStringLiteral("ID"), QStringLiteral("ROLE")};
    if (addresses.locate(key, {hId, QStringLiteral("B")}))
        EditBesitzer->setText(addresses.text(QStringLiteral("NAME")));
    if (addresses.locate(key, {hId, QStringLiteral("F")})) {
        EditFuehrer->setText(addresses.text(QStringLiteral("NAME")));
        EditNummer->setText(addresses.text(QStringLiteral("NR")));
    }
    sKBez = member.text(QStringLiteral("KBEZ"));
    sStufe = member.text(QStringLiteral("STF"));
}

// External participants carry the owner and handler names in their own row; EditNummer is not set
// for them.
void TFormFerPruefung::readExternal()
{
    store::Table &external = m_main.CDSTeilExt;
    EditDravon->setText(external.text(QStringLiteral("NAME")));
    EditBesitzer->setText(external.text(QStringLiteral("BESITZER")));
    EditFuehrer->setText(external.text(QStringLiteral("HUNDEFUEHRER")));
    sKBez = external.text(QStringLiteral("KBEZ"));
    sStufe = external.text(QStringLiteral("STF"));
}

// The kind text must equal a caption exactly, for example "IPO 3"; any other text, the empty one
// included, checks "andere".
void TFormFerPruefung::chooseKind(const QString &kindText)
{
    PanelPruefart->setEnabled(true);
    RBOther->setEnabled(true);
    // Cleared one by one: a checked button of an exclusive group cannot simply be unchecked.
    for (TMLRadioButton *button : m_kindButtons) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    RBOther->setChecked(false);
    const ExamKind *kind = matchExamKind(kindText);
    if (kind)
        findChild<TMLRadioButton *>(QLatin1String(kind->button))->setChecked(true);
    else
        RBOther->setChecked(true);
    // The registration decides the kind; the user cannot change it here.
    PanelPruefart->setEnabled(false);
    RBOther->setEnabled(false);
}

// Returns null when no panel button is checked, as when "andere" is chosen, which chosenFamily
// maps to ExamFamily::Other.
const ExamKind *TFormFerPruefung::chosenKind() const
{
    for (int i = 0; i < m_kindButtons.size(); ++i)
        if (m_kindButtons[i]->isChecked())
            return &examKinds()[i];
    return nullptr;
}

ExamFamily TFormFerPruefung::chosenFamily() const
{
    const ExamKind *kind = chosenKind();
    return kind ? kind->family : ExamFamily::Other;
}

// Shows only the front page's tab and makes it current. Section C and the TSB list are shown or
// hidden together according to the family.
void TFormFerPruefung::RadioButtonClick()
{
    // For "andere" the area is hidden as well: nothing of it would be stored.
    const DetailsShape shape = detailsShape(chosenFamily());
    PageControlRes->setVisible(shape.areaVisible);
    if (shape.areaVisible) {
        QWidget *front = shape.page == DetailsPage::Tracking ? TabSheetFh : TabSheetPunkte;
        for (QWidget *page : {TabSheetFh, TabSheetPunkte})
            PageControlRes->setTabVisible(PageControlRes->indexOf(page), page == front);
        PageControlRes->setCurrentWidget(front);
        for (QWidget *w : std::initializer_list<QWidget *>{LabelC, EditC, LabelKampf, ComboKampf})
            w->setVisible(shape.sectionCVisible);
    }
    // Unchanged keeps whatever the list held before the kind was shaped.
    switch (shape.result) {
    case ResultAfterShaping::Passed:
        SetPassed(true);
        break;
    case ResultAfterShaping::NoSelection:
        ComboErg->setCurrentIndex(-1);
        break;
    case ResultAfterShaping::Unchanged:
        break;
    }
}

// Without a stored row, the window keeps the defaults set by shaping. PKTEA fills both the
// tracking box and box A because both pages store their first section there, and only the visible
// page counts when OK is pressed. An unknown ERG or KTR code leaves that list as it was.
void TFormFerPruefung::restoreStoredRow()
{
    store::Table &results = m_main.CDSPruefErg;
    if (!results.locate({QStringLiteral("ID"), QStringLiteral("INTEXT")}, {hId, intExt}))
        return;
    const int erg = resultIndexOf(results.text(QStringLiteral("ERG")));
    if (erg >= 0)
        ComboErg->setCurrentIndex(erg);
    EditFhA->setText(results.text(QStringLiteral("PKTEA")));
    EditA->setText(results.text(QStringLiteral("PKTEA")));
    EditB->setText(results.text(QStringLiteral("PKTEB")));
    EditC->setText(results.text(QStringLiteral("PKTEC")));
    const int ktr = tsbIndexOf(results.text(QStringLiteral("KTR")));
    if (ktr >= 0)
        ComboKampf->setCurrentIndex(ktr);
    // The designation typed for "andere" is part of the stored entry as well; without it the
    // reopened entry could not be confirmed unchanged.
    if (RBOther->isChecked())
        EditKbez->setText(results.text(QStringLiteral("KBEZ")));
}

// All three boxes are read whichever one lost the focus. Example: A 80 and B 69 in a two-section
// family gives failed, because B is below 70.
void TFormFerPruefung::EditAExit()
{
    SetPassed(sectionsAutoPass(chosenFamily(), EditA->text(), EditB->text(), EditC->text()));
}

// An empty box or text that is not a whole number leaves the result list untouched.
void TFormFerPruefung::EditFhAExit()
{
    if (const auto passed = trackingAutoPass(EditFhA->text()))
        SetPassed(*passed);
}

// ExamBox::None gives null, so StoreResult then moves the focus nowhere.
TMLEdit *TFormFerPruefung::boxFor(ExamBox box) const
{
    switch (box) {
    case ExamBox::Kbez:
        return EditKbez;
    case ExamBox::FhA:
        return EditFhA;
    case ExamBox::A:
        return EditA;
    case ExamBox::B:
        return EditB;
    case ExamBox::C:
        return EditC;
    case ExamBox::None:
        break;
    }
    return nullptr;
}

// Values of hidden boxes are gathered too; evaluateExamEntry decides by the family which of them
// count.
bool TFormFerPruefung::StoreResult()
{
    ExamEntryValues values;
    values.family = chosenFamily();
    values.kbez = EditKbez->text();
    values.resultIndex = ComboErg->currentIndex();
    values.fhA = EditFhA->text();
    values.a = EditA->text();
    values.b = EditB->text();
    values.c = EditC->text();
    values.tsbIndex = ComboKampf->currentIndex();

    const ExamStoreOutcome outcome = evaluateExamEntry(values);
    if (!outcome.ok()) {
        Dialogs::instance().information(this, outcome.message);
        if (TMLEdit *box = boxFor(outcome.focus))
            box->setFocus();
        return false;
    }
    // If the table write fails, the method returns false and the window stays open.
    try {
        storeExamResult(m_main.CDSPruefErg, hId, intExt, outcome);
    } catch (const store::TableError &e) {
        // Nothing was stored; the entries stay in the window for another try.
        Dialogs::instance().error(this, QString::fromUtf8(kSavePrefix) + e.text());
        return false;
    }
    // Written at once so that a crash or power cut at the ring side does not take the entry with it.
    // When the file cannot be written the row stays in the table and goes to disk with the next save.
    try {
        // If only the file save fails, the error is shown but true is still returned, so the
        // window closes.
        m_main.tables.save(m_main.CDSPruefErg, m_main.sDataDir);
    } catch (const store::TableError &e) {
        Dialogs::instance().error(this, QString::fromUtf8(kSavePrefix) + e.text());
    }
    return true;
}

void TFormFerPruefung::ButtonOKClick()
{
    // Enter runs OK without leaving the points box typed last; its points must decide the result as
    // they do when OK is clicked, else "nicht bestanden" could be stored beside a passing rating.
    QWidget *focus = focusWidget();
    if (focus == EditFhA)
        EditFhAExit();
    else if (focus == EditA || focus == EditB || focus == EditC)
        EditAExit();
    // The window closes only when StoreResult succeeds; otherwise the message has already been
    // shown and the entries remain.
    if (StoreResult())
        done(TMLBitBtn::mrOk);
}
