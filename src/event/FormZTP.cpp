/*
 * A modal sheet for entering one participant's ZTP result: body measures, three list choices,
 * verdict strips, catalog rows of options and a free description, all inside a scroll box. A
 * caller builds it and calls SetId, which picks the mode from the event kind, hides the strip and
 * boxes that mode does not use, shifts the lower contents up and loads any stored sheet; only then
 * is the sheet run, and showFor does all of this. An option in a catalog row can be cleared by
 * clicking it again, through the button event filter. OK collects everything into ZtpSheetValues
 * and checks it, focusing the control mapped to any missing-value message, and otherwise stores
 * and saves the sheet before closing.
 */
#include "event/FormZTP.h"

#include "app/Dialogs.h"
#include "app/MainWindow.h"
#include "app/UtiString.h"
#include "controls/MLBitBtn.h"
#include "controls/MLCheckBox.h"
#include "controls/MLComboBox.h"
#include "controls/MLEdit.h"
#include "controls/MLLabel.h"
#include "controls/MLMemo.h"
#include "controls/MLPanel.h"
#include "controls/MLRadioButton.h"
#include "controls/MLScrollBox.h"
#include "store/Table.h"

#include <QButtonGroup>
#include <QMouseEvent>
#include <QStyle>
#include <QTextCursor>

using namespace event;

namespace
{

// The dialog has a fixed size; the scroll box gets the height between the top and button panels:
// 672 - 49 - 41 = 582.
constexpr int kClientWidth = 1104;
constexpr int kClientHeight = 672;
constexpr int kTopHeight = 49;
constexpr int kBottomHeight = 41;
// 89 for the measures plus two strips of 60: 89 + 60 + 60 = 209.
constexpr int kResultHeight = 209; // with both verdict strips
constexpr int kStripTop = 89;
constexpr int kStripHeight = 60;
constexpr int kSectionHeaderHeight = 21;
constexpr int kRowHeight = 41;
constexpr int kDescriptionHeight = 202;
// One x per option of a catalog row, from left to right.
constexpr int kOptionX[kZtpOptionCount] = {160, 340, 530, 720, 910};
constexpr int kOptionWidth = 170;
// Four label and box columns; a box's label ends 4 pixels before the box, for example 120 - 20 - 4
// = 96 wide in the first column.
constexpr int kLabelX[4] = {20, 280, 540, 800};
constexpr int kBoxX[4] = {120, 380, 640, 910};
constexpr int kBoxWidth = 145;
constexpr int kVerdictX[3] = {120, 310, 516};

// These prefixes build the keys of m_missingEntryControls. A key must equal the text checkZtpSheet
// returns word for word; otherwise OK can show the message but finds no control to focus.
const QString kMissingEntry = QStringLiteral("Fehlender Eintrag im Feld ");
const QString kMissingValue = QStringLiteral("Fehlender Wert in Zeile: ");
const QString kSaveError = QStringLiteral("Fehler beim Speichern: ");

// Returns the control it was given, so creating and naming fit into one expression.
template <class T> T *named(T *control, const QString &name)
{
    control->setObjectName(name);
    return control;
}

TMLLabel *label(QWidget *parent, const QString &name, const QString &caption, int x, int y, int width = 95)
{
    auto *l = named(new TMLLabel(caption, parent), name);
    l->setGeometry(x, y, width, 21);
    return l;
}

TMLRadioButton *verdictButton(QWidget *parent, const QString &name, const QString &caption, int x, int y)
{
    auto *b = named(new TMLRadioButton(caption, parent), name);
    b->setGeometry(x, y, 180, 21);
    return b;
}

TMLCheckBox *tickBox(QWidget *parent, const QString &name, const QString &caption, int x, int y)
{
    auto *b = named(new TMLCheckBox(caption, parent), name);
    b->setGeometry(x, y, 180, 21);
    return b;
}

// The group belongs to owner, and a new QButtonGroup is exclusive, so a verdict pair allows at
// most one choice.
QButtonGroup *pair(QObject *owner, QAbstractButton *a, QAbstractButton *b)
{
    auto *group = new QButtonGroup(owner);
    group->addButton(a);
    group->addButton(b);
    return group;
}

// An exclusive group refuses to clear its chosen button; loading may have to.
void setPair(QButtonGroup *group, QAbstractButton *a, bool aOn, QAbstractButton *b, bool bOn)
{
    group->setExclusive(false);
    a->setChecked(aOn);
    b->setChecked(bOn);
    group->setExclusive(true);
}

// An empty text leaves no entry chosen; a text not in the list does the same, since findText then
// gives -1.
void selectEntry(TMLComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(text.isEmpty() ? -1 : combo->findText(text));
}

// A pixel size of 0 keeps the widget's current size.
void setBold(QWidget *widget, int pixelSize = 0)
{
    QFont font = widget->font();
    font.setBold(true);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    widget->setFont(font);
}

} // namespace

TFormZTP::TFormZTP(MainWindow &main, QWidget *parent) : QDialog(parent), m_main(main)
{
    setObjectName(QStringLiteral("FormZTP"));
    setWindowTitle(QStringLiteral("Prüfungsergebnis erfassen"));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    setFont(font);
    setFixedSize(kClientWidth, kClientHeight);
    move(89, 5);

    PanelTop = named(new TMLPanel(this), QStringLiteral("PanelTop"));
    PanelTop->setGeometry(0, 0, kClientWidth, kTopHeight);
    LabelCaption =
        named(new TMLLabel(QStringLiteral("Name des Hundes"), PanelTop), QStringLiteral("LabelCaption"));
    LabelCaption->setGeometry(0, 0, kClientWidth, kTopHeight);
    LabelCaption->setAlignment(Qt::AlignCenter);
    setBold(LabelCaption, 16);

    ScrollBox = named(new TMLScrollBox(this), QStringLiteral("ScrollBox"));
    ScrollBox->setGeometry(0, kTopHeight, kClientWidth, kClientHeight - kTopHeight - kBottomHeight);
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The vertical bar is always on, so its width and the frame are taken off once and the
    // contents never need a horizontal bar.
    const int width = kClientWidth - 2 * ScrollBox->frameWidth() -
                      style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QWidget *contents = ScrollBox->contents();
    createResultPanel(contents, width);
    // Sections start right under the full result panel; SetId later moves them up by the height of
    // the strip it hides.
    const int sectionsEnd = createSections(contents, kResultHeight, width);
    createDescription(contents, sectionsEnd, width);

    PanelButtons = named(new TMLPanel(this), QStringLiteral("PanelButtons"));
    PanelButtons->setGeometry(0, kClientHeight - kBottomHeight, kClientWidth, kBottomHeight);
    // A plain button: the family's OK kind would close the sheet before its checks have run.
    ButtonOK = named(new TMLBitBtn(QStringLiteral("OK"), PanelButtons), QStringLiteral("ButtonOK"));
    ButtonOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton, nullptr, this));
    ButtonOK->setGeometry(kClientWidth / 2 - 110, 6, 100, 29);
    // Enter presses OK, which runs the checks.
    ButtonOK->setDefault(true);
    ButtonCancel = named(new TMLBitBtn(PanelButtons), QStringLiteral("ButtonCancel"));
    // Cancel uses the family's cancel kind and is not connected here.
    ButtonCancel->setKind(TMLBitBtn::TBitBtnKind::bkCancel);
    ButtonCancel->setHint(QStringLiteral("Dialog schließen"));
    ButtonCancel->setGeometry(kClientWidth / 2 + 10, 6, 100, 29);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormZTP::ButtonOKClick);

    // Runs after the sections exist, because it hooks every option button they created.
    FormCreate();
}

TFormZTP::~TFormZTP() = default;

void TFormZTP::createResultPanel(QWidget *parent, int width)
{
    PanelErg = named(new TMLPanel(parent), QStringLiteral("PanelErg"));
    PanelErg->setGeometry(0, 0, width, kResultHeight);

    // Holds references to the member pointers, so the loop fills the form's own fields.
    struct Box {
        TMLLabel *&label;
        TMLEdit *&edit;
        const char *name;
        int line, column;
    };
    // Same order as ztpMeasureFields(): height, length, chest depth, girth, weight.
    const Box boxes[] = {{LabelHoehe, EditHoehe, "Hoehe", 0, 0},
                         {LabelLaenge, EditLaenge, "Laenge", 0, 1},
                         {LabelTiefe, EditTiefe, "Tiefe", 0, 2},
                         {LabelUmfang, EditUmfang, "Umfang", 0, 3},
                         {LabelGewicht, EditGewicht, "Gewicht", 1, 3}};
    const QList<ZtpMeasureField> &fields = ztpMeasureFields();
    for (int i = 0; i < int(std::size(boxes)); ++i) {
        const Box &b = boxes[i];
        const int y = 12 + 40 * b.line;
        const QString caption = QString::fromUtf8(fields[i].caption);
        b.label = label(PanelErg, QStringLiteral("Label") + QLatin1String(b.name), caption, kLabelX[b.column],
                        y, kBoxX[b.column] - kLabelX[b.column] - 4);
        b.edit = named(new TMLEdit(PanelErg), QStringLiteral("Edit") + QLatin1String(b.name));
        b.edit->setGeometry(kBoxX[b.column], y, kBoxWidth, 21);
        // The length limit comes from the same field entry as the caption.
        b.edit->setMaxLength(fields[i].maxLength);
        b.label->setBuddy(b.edit);
        // Measurements are decimals as the user's settings write them, never negative.
        DigitsOnlyKeyFilter::install(b.edit, true);
        // "Höhe (cm)" is asked for as "Höhe".
        m_missingEntryControls.insert(kMissingEntry + caption.section(QStringLiteral(" ("), 0, 0), b.edit);
    }

    struct List {
        TMLLabel *&label;
        TMLComboBox *&combo;
        const char *name;
        const char *caption;
        const QStringList &entries;
    };
    const List lists[] = {{LabelFarbe, ComboFarbe, "Farbe", "Farbe", farbeEntries()},
                          {LabelAuge, ComboAuge, "Auge", "Augenfarbe", augeEntries()},
                          {LabelZahn, ComboZahn, "Zahn", "Gebissformel", gebissEntries()}};
    for (int i = 0; i < int(std::size(lists)); ++i) {
        const List &l = lists[i];
        const QString caption = QString::fromUtf8(l.caption);
        l.label = label(PanelErg, QStringLiteral("Label") + QLatin1String(l.name), caption, kLabelX[i], 52);
        l.combo = named(new TMLComboBox(PanelErg), QStringLiteral("Combo") + QLatin1String(l.name));
        l.combo->setGeometry(kBoxX[i], 52, kBoxWidth, 21);
        l.combo->setEditable(false);
        l.combo->addItems(l.entries);
        // Starts with nothing chosen, so currentText stays empty until the user picks an entry.
        l.combo->setCurrentIndex(-1);
        l.label->setBuddy(l.combo);
        // The list caption itself completes the message key.
        m_missingEntryControls.insert(kMissingEntry + caption, l.combo);
    }

    createVerdictStrips(width);
}

// Builds both strips inside the result panel, at y 89 and 149; SetId hides one of them and moves
// the other to 89.
void TFormZTP::createVerdictStrips(int width)
{
    const QString suitable = QString::fromUtf8(ZtpVerdict::SuitableText);
    const QString notSuitable = QString::fromUtf8(ZtpVerdict::NotSuitableText);
    const QString ban = QString::fromUtf8(ZtpVerdict::BreedingBanText);

    PanelZuchtWesen = named(new TMLPanel(PanelErg), QStringLiteral("PanelZuchtWesen"));
    PanelZuchtWesen->setGeometry(0, kStripTop, width, kStripHeight);
    auto verdictLine = [&](int y, const QString &name, const QString &caption, TMLLabel *&lbl,
                           TMLRadioButton *&yes, TMLRadioButton *&no, TMLCheckBox *&banBox) {
        lbl = label(PanelZuchtWesen, QStringLiteral("Label") + name, caption, 20, y);
        yes = verdictButton(PanelZuchtWesen, QStringLiteral("RB") + name + QLatin1Char('T'), suitable,
                            kVerdictX[0], y);
        no = verdictButton(PanelZuchtWesen, QStringLiteral("RB") + name + QLatin1Char('N'), notSuitable,
                           kVerdictX[1], y);
        banBox =
            tickBox(PanelZuchtWesen, QStringLiteral("CB") + name + QLatin1Char('V'), ban, kVerdictX[2], y);
        lbl->setBuddy(yes);
        for (QWidget *w :
             {static_cast<QWidget *>(yes), static_cast<QWidget *>(no), static_cast<QWidget *>(banBox)})
            w->setAccessibleName(caption + QStringLiteral(": ") + static_cast<QAbstractButton *>(w)->text());
        // The missing-choice key names the line and both verdicts, and it leads to the suitable
        // button.
        m_missingEntryControls.insert(
            kMissingEntry + caption + QLatin1Char(' ') + suitable + QLatin1Char('/') + notSuitable, yes);
    };
    verdictLine(6, QStringLiteral("Form"), QStringLiteral("Formwert"), LabelForm, RBFormT, RBFormN, CBFormV);
    verdictLine(32, QStringLiteral("Wesen"), QStringLiteral("Wesen"), LabelWesen, RBWesenT, RBWesenN,
                CBWesenV);
    // Formwert and Wesen share the strip but are separate choices.
    m_formGroup = pair(this, RBFormT, RBFormN);
    m_wesenGroup = pair(this, RBWesenT, RBWesenN);

    PanelKoerErg = named(new TMLPanel(PanelErg), QStringLiteral("PanelKoerErg"));
    PanelKoerErg->setGeometry(0, kStripTop + kStripHeight, width, kStripHeight);
    const QString passed = QString::fromUtf8(KoerVerdict::PassedText);
    const QString notPassed = QString::fromUtf8(KoerVerdict::NotPassedText);
    LabelKoerB = label(PanelKoerErg, QStringLiteral("LabelKoerB"), QStringLiteral("Körung B:"), 20, 6);
    RBKoerBJa = verdictButton(PanelKoerErg, QStringLiteral("RBKoerBJa"), passed, kVerdictX[0], 6);
    RBKoerBNein = verdictButton(PanelKoerErg, QStringLiteral("RBKoerBNein"), notPassed, kVerdictX[1], 6);
    LabelKoerB->setBuddy(RBKoerBJa);
    RBKoerBJa->setAccessibleName(QStringLiteral("Körung B: ") + passed);
    RBKoerBNein->setAccessibleName(QStringLiteral("Körung B: ") + notPassed);
    m_koerGroup = pair(this, RBKoerBJa, RBKoerBNein);
    LabelKoerWegen = label(PanelKoerErg, QStringLiteral("LabelKoerWegen"), QStringLiteral("wegen:"), 20, 32);
    CheckBoxKoerForm = tickBox(PanelKoerErg, QStringLiteral("CheckBoxKoerForm"), QStringLiteral("Formwert"),
                               kVerdictX[0], 32);
    CheckBoxKoerWesen =
        tickBox(PanelKoerErg, QStringLiteral("CheckBoxKoerWesen"), QStringLiteral("Wesen"), kVerdictX[1], 32);
    LabelKoerWegen->setBuddy(CheckBoxKoerForm);
    CheckBoxKoerForm->setAccessibleName(QStringLiteral("wegen: Formwert"));
    CheckBoxKoerWesen->setAccessibleName(QStringLiteral("wegen: Wesen"));
    // The survey key leads to the passed button.
    m_missingEntryControls.insert(
        kMissingEntry + QStringLiteral("Körung B ") + passed + QLatin1Char('/') + notPassed, RBKoerBJa);
}

// Lays out the catalog's sections from top downward, each as a bold 21-high header followed by one
// 41-high row per item, and returns the y below the last row. Example: starting at 209, a section
// of three items ends at 209 + 21 + 3 * 41 = 353.
int TFormZTP::createSections(QWidget *parent, int top, int width)
{
    int y = top;
    int sectionNumber = 0;
    for (const ZtpSection &section : ZtpCatalog::sections()) {
        ++sectionNumber;
        auto *header = named(new TMLPanel(parent), QStringLiteral("PanelSection%1").arg(sectionNumber));
        header->setGeometry(0, y, width, kSectionHeaderHeight);
        TMLLabel *headerLabel = label(header, QStringLiteral("LabelSection%1").arg(sectionNumber),
                                      section.header, 8, 0, width - 16);
        setBold(headerLabel);
        y += kSectionHeaderHeight;

        for (int item : section.items) {
            const QString caption = ZtpCatalog::GetLabelCaption(item);
            auto *row = named(new TMLPanel(parent), QStringLiteral("Panel%1").arg(item));
            row->setGeometry(0, y, width, kRowHeight);
            row->setAccessibleName(caption);
            // Items are numbered from 1, so item n is stored at n - 1 here and in m_options.
            m_panels[item - 1] = row;
            TMLLabel *rowLabel = label(row, QStringLiteral("Label%1").arg(item), caption, 8, 10, 150);
            // One row is one group: the buttons share the row panel and exclude each other.
            for (int option = 1; option <= kZtpOptionCount; ++option) {
                // Each button's object name is the catalog's code for its item and option.
                auto *button = named(new TMLRadioButton(ZtpCatalog::GetRadioCaption(item, option), row),
                                     ZtpCatalog::optionCode(item, option));
                button->setGeometry(kOptionX[option - 1], 10, kOptionWidth, 21);
                button->setAccessibleName(caption + QStringLiteral(": ") + button->text());
                m_options[item - 1][option - 1] = button;
                m_rowButtons.append(button);
            }
            rowLabel->setBuddy(m_options[item - 1][0]);
            // A missing row is reported by its caption and leads to the row's first option.
            m_missingEntryControls.insert(kMissingValue + caption, m_options[item - 1][0]);
            y += kRowHeight;
        }
    }
    return y;
}

void TFormZTP::createDescription(QWidget *parent, int top, int width)
{
    PanelBeschreib = named(new TMLPanel(parent), QStringLiteral("PanelBeschreib"));
    PanelBeschreib->setGeometry(0, top, width, kDescriptionHeight);
    LabelBeschreibung = label(PanelBeschreib, QStringLiteral("LabelBeschreibung"),
                              QStringLiteral("Beschreibung der Wesensüberprüfung"), 8, 12, width - 16);
    MemoBeschreibung = named(new TMLMemo(PanelBeschreib), QStringLiteral("MemoBeschreibung"));
    MemoBeschreibung->setGeometry(0, 40, width, 107);
    LabelBeschreibung->setBuddy(MemoBeschreibung);
    MemoBeschreibung->setAccessibleName(LabelBeschreibung->text());
    // Every change to the text is checked against the length limit.
    connect(MemoBeschreibung, &TMLMemo::textChanged, this, &TFormZTP::limitDescription);
    m_missingEntryControls.insert(kMissingEntry + QStringLiteral("Wesensüberprüfung"), MemoBeschreibung);
}

void TFormZTP::limitDescription()
{
    // A multi-line box has no length limit of its own; typed or pasted text beyond the field is cut.
    const QString text = MemoBeschreibung->toPlainText();
    if (text.size() <= kZtpDescriptionMaxLength)
        return;
    QTextCursor cursor(MemoBeschreibung->document());
    cursor.setPosition(kZtpDescriptionMaxLength);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    // Removing the tail changes the text again and calls this slot once more; that call then
    // returns at the size check.
    cursor.removeSelectedText();
}

void TFormZTP::FormCreate()
{
    // Each catalog option gets the filter that lets a second click clear it, and a click handler
    // that records which button was clicked.
    for (TMLRadioButton *button : m_rowButtons) {
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this, [this, button] { m_clickedButton = button; });
    }
}

// Press and double-click note whether the button was already checked and let the button handle the
// event. On release the filter hands the event to the button itself, so the button checks itself
// and emits clicked first; if that click hit a button that was checked before the press, the
// button is then cleared. Example: with option 2 chosen, a click on 2 is noted as checked, the
// click fires, and 2 is cleared, leaving the row without a choice. A click on 3 instead is noted
// unchecked, so 3 becomes chosen and nothing is cleared.
bool TFormZTP::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(watched, event);
    auto *button = qobject_cast<TMLRadioButton *>(watched);
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Only left clicks on catalog options are handled here; every other event takes the usual
    // path.
    if (!button || mouse->button() != Qt::LeftButton || !m_rowButtons.contains(button))
        return QDialog::eventFilter(watched, event);
    if (type != QEvent::MouseButtonRelease) {
        RadioOnMouseDown(button);
        return false;
    }
    // The click chooses the option while the button handles the release; the clearing must come after,
    // and only when the release was a click (not when the mouse left the button while held down).
    m_clickedButton = nullptr;
    // The cast reaches the public QObject::event, which still dispatches to the button's own
    // handler.
    static_cast<QObject *>(button)->event(event);
    if (m_clickedButton == button)
        RadioOnMouseUp(button);
    // Reset so that a later release without a noted press never clears anything.
    radioIsChecked = false;
    // Returning true keeps the release from reaching the button a second time.
    return true;
}

void TFormZTP::RadioOnMouseDown(TMLRadioButton *button)
{
    radioIsChecked = button->isChecked();
}

void TFormZTP::RadioOnMouseUp(TMLRadioButton *button)
{
    if (radioIsChecked)
        clearOption(button);
}

void TFormZTP::clearOption(TMLRadioButton *button)
{
    // An auto-exclusive button refuses to be cleared while it is the row's chosen one.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

// Must run before the sheet is shown: it sets the key, lays the panel out for the mode and loads
// the stored sheet.
void TFormZTP::SetId(int anId, const QString &sIntExt, bool bRuede)
{
    hId = anId;
    intExt = sIntExt;
    isRuede = bRuede;

    m_mode = ztpModeFor(m_main.CDSVer.text(QStringLiteral("ART_INT")));
    const bool survey = m_mode == ZtpMode::BreedSurvey;
    PanelZuchtWesen->setVisible(!survey);
    PanelKoerErg->setVisible(survey);
    (survey ? PanelKoerErg : PanelZuchtWesen)->move(0, kStripTop);
    // Girth and weight are asked for only at a survey.
    for (QWidget *w : {static_cast<QWidget *>(LabelUmfang), static_cast<QWidget *>(EditUmfang),
                       static_cast<QWidget *>(LabelGewicht), static_cast<QWidget *>(EditGewicht)})
        w->setVisible(survey);
    // One strip is always hidden; everything below the result panel moves up by its height.
    const int shift = PanelErg->height() - (kResultHeight - kStripHeight);
    PanelErg->resize(PanelErg->width(), kResultHeight - kStripHeight);
    for (QObject *child : ScrollBox->contents()->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && w != PanelErg)
            w->move(w->x(), w->y() - shift);
    }
    // The contents size is recomputed after the moves, so the scroll range ends below the
    // description.
    ScrollBox->fitContents();

    ZtpSheetValues stored;
    // With no stored sheet, the controls keep the empty state they had after construction.
    if (loadZtpSheet(m_main.CDSZtpErg, hId, intExt, m_mode, &stored))
        setValues(stored);
}

// Reads every control, hidden ones included. A row with no checked option sets nothing, so its
// value stays as ZtpSheetValues starts it.
ZtpSheetValues TFormZTP::values() const
{
    ZtpSheetValues v;
    v.hoehe = EditHoehe->text();
    v.laenge = EditLaenge->text();
    v.tiefe = EditTiefe->text();
    v.umfang = EditUmfang->text();
    v.gewicht = EditGewicht->text();
    v.farbe = ComboFarbe->currentText();
    v.auge = ComboAuge->currentText();
    v.gebiss = ComboZahn->currentText();
    v.form = {RBFormT->isChecked(), RBFormN->isChecked(), CBFormV->isChecked()};
    v.wesen = {RBWesenT->isChecked(), RBWesenN->isChecked(), CBWesenV->isChecked()};
    v.koerBestanden = RBKoerBJa->isChecked();
    v.koerNichtBestanden = RBKoerBNein->isChecked();
    v.koerFormwert = CheckBoxKoerForm->isChecked();
    v.koerWesen = CheckBoxKoerWesen->isChecked();
    v.beschreibung = MemoBeschreibung->toPlainText();
    for (int item = 1; item <= kZtpItemCount; ++item) {
        for (int option = 1; option <= kZtpOptionCount; ++option) {
            if (m_options[item - 1][option - 1]->isChecked())
                v.setOption(item, option);
        }
    }
    return v;
}

// The reverse of values(): each control is set, including unchecking, so loading over earlier
// entries leaves none of them behind.
void TFormZTP::setValues(const ZtpSheetValues &v)
{
    EditHoehe->setText(v.hoehe);
    EditLaenge->setText(v.laenge);
    EditTiefe->setText(v.tiefe);
    EditUmfang->setText(v.umfang);
    EditGewicht->setText(v.gewicht);
    selectEntry(ComboFarbe, v.farbe);
    selectEntry(ComboAuge, v.auge);
    selectEntry(ComboZahn, v.gebiss);
    setPair(m_formGroup, RBFormT, v.form.suitable, RBFormN, v.form.notSuitable);
    CBFormV->setChecked(v.form.ban);
    setPair(m_wesenGroup, RBWesenT, v.wesen.suitable, RBWesenN, v.wesen.notSuitable);
    CBWesenV->setChecked(v.wesen.ban);
    setPair(m_koerGroup, RBKoerBJa, v.koerBestanden, RBKoerBNein, v.koerNichtBestanden);
    CheckBoxKoerForm->setChecked(v.koerFormwert);
    CheckBoxKoerWesen->setChecked(v.koerWesen);
    MemoBeschreibung->setPlainText(v.beschreibung);
    // In each row only the stored option stays checked; when the stored value matches no option,
    // the whole row ends up cleared.
    for (int item = 1; item <= kZtpItemCount; ++item) {
        const int chosen = v.option(item);
        for (int option = 1; option <= kZtpOptionCount; ++option) {
            TMLRadioButton *button = m_options[item - 1][option - 1];
            if (option == chosen)
                button->setChecked(true);
            else if (button->isChecked())
                clearOption(button);
        }
    }
}

// Looks up the exact text; a message with no mapped control gives nullptr.
QWidget *TFormZTP::controlForMessage(const QString &message) const
{
    return m_missingEntryControls.value(message, nullptr);
}

void TFormZTP::ButtonOKClick()
{
    const ZtpSheetValues entered = values();
    // An empty text means the sheet passed the check for this mode and sex.
    const QString missing = checkZtpSheet(entered, m_mode, isRuede);
    if (!missing.isEmpty()) {
        Dialogs::instance().information(this, missing);
        if (QWidget *control = controlForMessage(missing)) {
            // The control may lie outside the scrolled view, so it is scrolled into view before it
            // takes the focus.
            ScrollBox->ensureWidgetVisible(control);
            control->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    try {
        // A failure in storing or in saving leads to the same message and leaves the sheet open.
        storeZtpSheet(m_main.CDSZtpErg, hId, intExt, entered, m_mode);
        // Written at once, not only when the program ends: a day's sheets must survive a crash.
        m_main.tables.save(m_main.CDSZtpErg, m_main.sDataDir);
    } catch (const store::TableError &e) {
        // The sheet stays open with every entry, so OK can be pressed again once the cause is gone.
        Dialogs::instance().error(this, kSaveError + e.text());
        return;
    }
    // Closes with the family's OK result, and only after a successful save.
    done(TMLBitBtn::mrOk);
}

// Does nothing without a main window. The sheet lives on the stack, so it is destroyed when exec
// returns; the name is set after SetId and replaces the caption given in the constructor.
void TFormZTP::showFor(QWidget *owner, int id, const QString &intExt, bool male, const QString &name)
{
    MainWindow *main = MainWindow::instance();
    if (!main)
        return;
    TFormZTP sheet(*main, owner);
    sheet.SetId(id, intExt, male);
    sheet.LabelCaption->setText(name);
    Dialogs::instance().exec(&sheet);
}

// Accepts item numbers from 1 to kZtpItemCount; any other number gives nullptr.
TMLPanel *TFormZTP::GetPanel(int i) const
{
    return i >= 1 && i <= kZtpItemCount ? m_panels[i - 1] : nullptr;
}

// Static pass-throughs to the catalog that need no sheet.
QString TFormZTP::GetLabelCaption(int aRow)
{
    return ZtpCatalog::GetLabelCaption(aRow);
}

QString TFormZTP::GetRadioCaption(int aRow, int aCol)
{
    return ZtpCatalog::GetRadioCaption(aRow, aCol);
}

// Uses the same 1-based numbering as GetPanel and gives nullptr outside either range.
TMLRadioButton *TFormZTP::optionButton(int item, int option) const
{
    if (item < 1 || item > kZtpItemCount || option < 1 || option > kZtpOptionCount)
        return nullptr;
    return m_options[item - 1][option - 1];
}
