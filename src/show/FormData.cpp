/*
 * Shows one ring's entries a dog at a time and records each dog's rating, titles, club medal and
 * description. The constructor filters the owner's tables to the ring, builds all controls at
 * fixed pixel positions, hides the identity fields and shows the current entry. Navigation, number
 * search, printing and closing each call SaveData first and stop when it fails, so typed values
 * stay on screen. Titles and medals come from pickers through pickInto, which enforces the field
 * lengths. The owner's FormData pointer is cleared at close and again in the destructor.
 */
#include "show/FormData.h"

#include "app/Dialogs.h"
#include "app/UtiString.h"
#include "controls/MLBitBtn.h"
#include "controls/MLEdit.h"
#include "controls/MLLabel.h"
#include "controls/MLMemo.h"
#include "controls/MLPanel.h"
#include "reports/engine/ReportLaunch.h"
#include "show/FormBewert.h"
#include "show/FormMedaillen.h"
#include "show/FormTitel.h"
#include "show/MemoLengthLimit.h"
#include "show/Vocabularies.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QStyle>

// Shared by every instance and assigned from outside this class; ButtonPrintClick calls it only
// when it holds a target.
std::function<void(TFormData &, bool)> TFormData::printSheet;

namespace
{

// Sizes text in pixels rather than points, matching the controls' fixed pixel geometry.
QFont tahoma(int pixels)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

TFormData::TFormData(MainWindow &owner) : QWidget(nullptr), m_owner(owner)
{
    setObjectName(QStringLiteral("FormData"));
    // Qt deletes the widget once a close is accepted; the destructor then releases the owner's
    // pointer if it still refers here.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(tahoma(13));
    setFixedSize(1004, 588);
    createControls();

    const QString caption = QStringLiteral("Daten erfassen - Ring ") + owner.sRing;
    setWindowTitle(caption);
    setAccessibleName(caption);
    // A failed ring filter is reported, then an empty entry filter is set instead; if that also
    // fails, the second error is swallowed without another message.
    try {
        show::applyRingFilter(owner.tables, owner.sRing);
    } catch (const store::TableError &e) {
        Dialogs::instance().error(this, e.text());
        // Never judge the whole catalogue under one ring's caption: show no dog instead.
        try {
            owner.CDSAshu.setFilter(show::entryFilterText({}));
            owner.CDSAshu.setFiltered(true);
        } catch (const store::TableError &) {
        }
    }
    // The window opens with the dog's identity hidden.
    ButtonHideIdentityClick();
    // Runs after the filter, so the fields show an entry of the filtered set.
    ShowData();
}

TFormData::~TFormData()
{
    // Cleared only while the owner is still the program's main window and still points at this
    // form; an accepted close has already cleared it.
    if (MainWindow::instance() == &m_owner && m_owner.FormData == this)
        m_owner.FormData = nullptr;
}

void TFormData::createControls()
{
    // Labels are 18 pixels high and always vertically centred; the caller only picks the
    // horizontal alignment.
    auto label = [this](const char *name, const QString &caption, int x, int y, int w,
                        Qt::Alignment align = Qt::AlignLeft) {
        auto *l = new TMLLabel(caption, this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(x, y, w, 18);
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };
    // Single-line boxes are read-only and skipped by Tab; their label names them for screen readers.
    auto edit = [this](const char *name, TMLLabel *buddy, const QString &accessible, int x, int y, int w,
                       int h = 24) {
        auto *e = new TMLEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(x, y, w, h);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
        // The second and third owner boxes have no label and rely on their own accessible names.
        if (buddy)
            buddy->setBuddy(e);
        e->setAccessibleName(accessible);
        return e;
    };
    // Memos stay editable: Tab moves focus instead of inserting a tab, the label's text becomes
    // the accessible name, and MemoLengthLimit is installed with the field's maximum length.
    auto memo = [this](const char *name, TMLLabel *buddy, int x, int y, int w, int h, int maxLength) {
        auto *m = new TMLMemo(this);
        m->setObjectName(QLatin1String(name));
        m->setGeometry(x, y, w, h);
        m->setTabChangesFocus(true);
        buddy->setBuddy(m);
        m->setAccessibleName(buddy->text());
        MemoLengthLimit::install(m, maxLength);
        return m;
    };
    auto imageButton = [](QWidget *parent, const char *name, const ImageList &images, int image,
                          const QString &hint, int x, int y, int size) {
        auto *b = new TMLBitBtn(parent);
        b->setObjectName(QLatin1String(name));
        b->setIcon(images.icon(image));
        // The icon keeps the image list's own size, while the button square is set separately: 24
        // pixels for the small list and 40 for the large.
        b->setIconSize(QSize(images.size(), images.size()));
        b->setHint(hint);
        b->setGeometry(x, y, size, size);
        return b;
    };
    const ImageList &small = m_owner.ImageList16;
    const ImageList &large = m_owner.ImageList32;

    LabelKatNr = label("LabelKatNr", QStringLiteral("Katalog-Nr."), 14, 5, 83);
    EditKatNr = edit("EditKatNr", LabelKatNr, LabelKatNr->text(), 14, 24, 83, 41);
    EditKatNr->setFont(tahoma(27));
    EditKatNr->setAlignment(TMLEdit::TAlignment::taRightJustify);

    LabelSearchNr = label("LabelSearchNr", QStringLiteral("Nummer suchen"), 14, 70, 109);
    EditSearchNr = edit("EditSearchNr", LabelSearchNr, LabelSearchNr->text(), 14, 89, 83);
    // The search box is the only single-line box made writable again after edit() set it
    // read-only; it still takes focus only by click.
    EditSearchNr->setReadOnly(false);
    DigitsOnlyKeyFilter::install(EditSearchNr);
    ButtonSearchNr =
        imageButton(this, "ButtonSearchNr", small, 13, QStringLiteral("Katalognummer suchen"), 99, 89, 24);
    connect(ButtonSearchNr, &QPushButton::clicked, this, &TFormData::ButtonSearchNrClick);

    const auto right = Qt::AlignRight;
    LabelKlasse = label("LabelKlasse", QStringLiteral("Klasse"), 130, 8, 266, right);
    EditKlasse = edit("EditKlasse", LabelKlasse, LabelKlasse->text(), 402, 5, 391);
    LabelRichter = label("LabelRichter", QStringLiteral("Richter"), 130, 36, 266, right);
    EditRichter = edit("EditRichter", LabelRichter, LabelRichter->text(), 402, 33, 391);
    LabelHund = label("LabelHund", QStringLiteral("Name des Hundes"), 130, 64, 266, right);
    EditHund = edit("EditHund", LabelHund, LabelHund->text(), 402, 61, 391);
    LabelZbNr = label("LabelZbNr", QStringLiteral("ZB-Nr. /Wurftag / Prüfungen"), 130, 92, 266, right);
    EditZbNr = edit("EditZbNr", LabelZbNr, LabelZbNr->text(), 402, 89, 391);

    LabelBewertung = label("LabelBewertung", QStringLiteral("Bewertung"), 14, 130, 88);
    EditBewertung = edit("EditBewertung", LabelBewertung, LabelBewertung->text(), 130, 127, 391);
    // The rating box is read-only: only ShowData, the rating picker and the clear button change
    // it.
    EditBewertung->setMaxLength(show::kRatingMaxLength);
    ButtonClearBewertung = imageButton(this, "ButtonClearBewertung", small, 7,
                                       QStringLiteral("Bewertungsauswahl löschen"), 104, 127, 24);
    ButtonBewertung =
        imageButton(this, "ButtonBewertung", small, 13, QStringLiteral("Bewertungsauswahl"), 523, 127, 24);

    LabelTitel = label("LabelTitel", QStringLiteral("Titel"), 14, 158, 88);
    MemoTitel = memo("MemoTitel", LabelTitel, 130, 155, 391, 54, show::kTitleMaxLength);
    ButtonClearTitel = imageButton(this, "ButtonClearTitel", small, 7,
                                   QStringLiteral("Anwartschaftenauswahl löschen"), 104, 155, 24);
    ButtonTitel =
        imageButton(this, "ButtonTitel", small, 13, QStringLiteral("Anwartschaftenauswahl"), 523, 155, 24);

    LabelMedaillie = label("LabelMedaillie", QStringLiteral("Klubmedaille"), 14, 216, 88);
    EditMedaillie = edit("EditMedaillie", LabelMedaillie, LabelMedaillie->text(), 130, 213, 391);
    EditMedaillie->setMaxLength(show::kMedalMaxLength);
    ButtonClearMedaillie = imageButton(this, "ButtonClearMedaillie", small, 7,
                                       QStringLiteral("Medaillienauswahl löschen"), 104, 213, 24);
    ButtonMedaillie =
        imageButton(this, "ButtonMedaillie", small, 13, QStringLiteral("Medaillienauswahl"), 523, 213, 24);

    connect(ButtonClearBewertung, &QPushButton::clicked, this, &TFormData::ButtonClearBewertungClick);
    connect(ButtonBewertung, &QPushButton::clicked, this, &TFormData::ButtonBewertungClick);
    connect(ButtonClearTitel, &QPushButton::clicked, this, &TFormData::ButtonClearTitelClick);
    connect(ButtonTitel, &QPushButton::clicked, this, &TFormData::ButtonTitelClick);
    connect(ButtonClearMedaillie, &QPushButton::clicked, this, &TFormData::ButtonClearMedaillieClick);
    connect(ButtonMedaillie, &QPushButton::clicked, this, &TFormData::ButtonMedaillieClick);

    LabelVater = label("LabelVater", QStringLiteral("Vater"), 14, 256, 110);
    EditVater = edit("EditVater", LabelVater, LabelVater->text(), 130, 253, 391);
    LabelMutter = label("LabelMutter", QStringLiteral("Mutter"), 14, 284, 110);
    EditMutter = edit("EditMutter", LabelMutter, LabelMutter->text(), 130, 281, 391);
    LabelBesitzer = label("LabelBesitzer", QStringLiteral("Besitzer"), 14, 312, 110);
    EditBesitzer1 = edit("EditBesitzer1", LabelBesitzer, QStringLiteral("Besitzer 1"), 130, 309, 391);
    EditBesitzer2 = edit("EditBesitzer2", nullptr, QStringLiteral("Besitzer 2"), 130, 337, 391);
    EditBesitzer3 = edit("EditBesitzer3", nullptr, QStringLiteral("Besitzer 3"), 130, 365, 391);

    LabelBeschreib = label("LabelBeschreib", QStringLiteral("Beschreibung"), 14, 397, 200);
    MemoBeschreib = memo("MemoBeschreib", LabelBeschreib, 14, 416, 982, 125, show::kDescriptionMaxLength);
    MemoBeschreib->setFont(tahoma(19));

    PanelButtons = new TMLPanel(this);
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    PanelButtons->setGeometry(0, 544, 1004, 44);
    struct Nav {
        const char *name;
        int tag, image;
        const char *hint;
        TMLBitBtn **member;
    };
    // ButtonNavigateClick passes the tag to show::moveEntry: -2 first, -1 previous, 1 next, 2
    // last, matching the hints. Each button also keeps it in a "tag" property.
    const Nav navigation[] = {{"ButtonFirst", -2, 0, "Erster Datensatz", &ButtonFirst},
                              {"ButtonPrior", -1, 1, "Vorheriger Datensatz", &ButtonPrior},
                              {"ButtonNext", 1, 2, "Nächster Datensatz", &ButtonNext},
                              {"ButtonLast", 2, 3, "Letzter Datensatz", &ButtonLast}};
    // Buttons are 40 wide with 2 pixels between them, so they start at x = 4, 46, 88 and 130.
    int x = 4;
    for (const Nav &n : navigation) {
        TMLBitBtn *b = imageButton(PanelButtons, n.name, large, n.image, QString::fromUtf8(n.hint), x, 2, 40);
        b->setProperty("tag", n.tag);
        const int tag = n.tag;
        // The tag is copied into the lambda, so each button keeps its own value after the loop.
        connect(b, &QPushButton::clicked, this, [this, tag] { ButtonNavigateClick(tag); });
        *n.member = b;
        x += 42;
    }
    ButtonPrint = imageButton(PanelButtons, "ButtonPrint", large, 4,
                              QStringLiteral("Druckausgabe für diesen Teilnehmer"), 200, 2, 40);
    ButtonHideIdentity = imageButton(PanelButtons, "ButtonHideIdentity", large, 6,
                                     QStringLiteral("Identität verbergen"), 260, 2, 40);
    ButtonShowIdentity = imageButton(PanelButtons, "ButtonShowIdentity", large, 5,
                                     QStringLiteral("Identität einschalten"), 302, 2, 40);
    connect(ButtonPrint, &QPushButton::clicked, this, &TFormData::ButtonPrintClick);
    connect(ButtonHideIdentity, &QPushButton::clicked, this, &TFormData::ButtonHideIdentityClick);
    connect(ButtonShowIdentity, &QPushButton::clicked, this, &TFormData::ButtonShowIdentityClick);

    ButtonClose = new TMLBitBtn(QStringLiteral("Schließen"), PanelButtons);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setHint(QStringLiteral("Dialog schließen"));
    ButtonClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton, nullptr, ButtonClose));
    // Right-aligned in the 1004-pixel panel: 1004 − 100 − 4 = 900, leaving 4 pixels at the right
    // edge.
    ButtonClose->setGeometry(1004 - 100 - 4, 2, 100, 40);
    connect(ButtonClose, &QPushButton::clicked, this, &TFormData::ButtonCloseClick);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Fires only while focus is inside this form or one of its children, and then clicks Close
    // just like the button.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, ButtonClose, &QPushButton::click);
}

// --- showing and storing -----------------------------------------------------------------------------

void TFormData::ShowData()
{
    // Overwrites every box with the stored values of the current entry, discarding anything typed
    // but not saved.
    const show::EntryDisplay d = show::currentEntry(m_owner.tables);
    EditKatNr->setText(d.katNr);
    EditKlasse->setText(d.klasse);
    EditRichter->setText(d.richter);
    EditHund->setText(d.hund);
    EditZbNr->setText(d.zbNr);
    EditVater->setText(d.vater);
    EditMutter->setText(d.mutter);
    EditBesitzer1->setText(d.besitzer1);
    EditBesitzer2->setText(d.besitzer2);
    EditBesitzer3->setText(d.besitzer3);
    EditBewertung->setText(d.result.bewertung);
    MemoTitel->setPlainText(d.result.titel);
    EditMedaillie->setText(d.result.medaille);
    MemoBeschreib->setPlainText(d.result.beschreibung);
}

show::JudgingValues TFormData::values() const
{
    // The order must match show::JudgingValues: rating, titles, medal, description.
    return {EditBewertung->text(), MemoTitel->toPlainText(), EditMedaillie->text(),
            MemoBeschreib->toPlainText()};
}

bool TFormData::SaveData()
{
    try {
        // Store errors and other standard exceptions both end in one message with the save prefix
        // and a false result, which callers use to stay on the dog.
        show::saveCurrentEntry(m_owner.tables, m_owner.sDataDir, values());
        return true;
    } catch (const store::TableError &e) {
        Dialogs::instance().error(this, show::kSaveErrorPrefix + e.text());
    } catch (const std::exception &e) {
        Dialogs::instance().error(this, show::kSaveErrorPrefix + QString::fromLocal8Bit(e.what()));
    }
    return false;
}

// --- leaving the dog ---------------------------------------------------------------------------------

void TFormData::ButtonNavigateClick(int tag)
{
    // Saving first means a failed store leaves the record position and all typed fields as they
    // are.
    if (!SaveData())
        return;
    show::moveEntry(m_owner.tables, tag);
    ShowData();
}

void TFormData::ButtonSearchNrClick()
{
    const QString text = EditSearchNr->text().trimmed();
    // Empty search text does nothing at all; otherwise the dog is saved before the search, even
    // when the number is then not found.
    if (text.isEmpty() || !SaveData())
        return;
    // A number that is not of this ring, or no number at all, leaves everything as it is.
    if (show::findCatalogueNumber(m_owner.tables, text))
        ShowData();
}

void TFormData::ButtonPrintClick()
{
    // Ctrl is read before saving, so the key state at the click decides, not its state after the
    // save.
    const bool ctrlHeld = reportengine::isCtrlHeld();
    if (!SaveData())
        return;
    if (printSheet)
        printSheet(*this, ctrlHeld);
}

void TFormData::ButtonCloseClick()
{
    // Inside the document area the subwindow is closed as a whole; a form without that frame
    // closes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

bool TFormData::FormCloseQuery()
{
    return SaveData();
}

void TFormData::closeEvent(QCloseEvent *event)
{
    // A failed save ignores the close, keeping the window open on the unsaved dog.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // The menus may offer the other windows again at once, not only once this one is freed.
    if (m_owner.FormData == this)
        m_owner.FormData = nullptr;
    event->accept();
}

// Esc that no control used closes like the close button, also while the frame is not the active window.
void TFormData::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Esc closes; Esc with any modifier goes on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ButtonClose->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TFormData::event(QEvent *event)
{
    // In the document area: a fixed single border with only a close box.
    if (event->type() == QEvent::ParentChange) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
            // With a fixed size constraint the subwindow follows the form's fixed 1004 × 588 and
            // cannot be resized.
            if (sub->layout())
                sub->layout()->setSizeConstraint(QLayout::SetFixedSize);
        }
    }
    return QWidget::event(event);
}

// --- identity ------------------------------------------------------------------------------------------

void TFormData::setIdentityVisible(bool visible)
{
    // Hides the dog's name, the ZB-Nr. box, sire, dam and the three owner boxes; their labels, the
    // catalogue number, class, judge and result fields stay visible.
    for (TMLEdit *e :
         {EditHund, EditZbNr, EditVater, EditMutter, EditBesitzer1, EditBesitzer2, EditBesitzer3})
        e->setVisible(visible);
    // Kept for identityHidden(); set on every change, including the hidden start.
    m_identityHidden = !visible;
}

void TFormData::ButtonHideIdentityClick()
{
    setIdentityVisible(false);
}

void TFormData::ButtonShowIdentityClick()
{
    setIdentityVisible(true);
}

// --- results -------------------------------------------------------------------------------------------

void TFormData::ButtonClearBewertungClick()
{
    // Clearing only changes the box; the stored result changes at the next save.
    EditBewertung->clear();
}

void TFormData::ButtonClearTitelClick()
{
    MemoTitel->clear();
}

void TFormData::ButtonClearMedaillieClick()
{
    EditMedaillie->clear();
}

void TFormData::ButtonBewertungClick()
{
    // Without a current entry no picker opens, so nothing can be chosen for a missing dog.
    if (!show::hasCurrentEntry(m_owner.tables))
        return;
    TFormBewert &picker = TFormBewert::instance();
    // Only PickerReplace writes back, and it replaces the whole box with the picker's composed
    // text.
    if (picker.Execute(EditBewertung->text()) == show::PickerReplace)
        EditBewertung->setText(picker.ResultText());
}

void TFormData::pickInto(int result, const QString &item, int maxLength, const QString &current,
                         const std::function<void(const QString &)> &store)
{
    // Any other result leaves the field untouched.
    if (result != show::PickerReplace && result != show::PickerAdd)
        return;
    const show::PickOutcome outcome = show::applyListPick(result, current, item, maxLength);
    // A refused pick shows the field-full notice and keeps the field's text.
    if (outcome.refused) {
        Dialogs::instance().information(this, show::kFieldFullMessage);
        return;
    }
    // The store callback lets one routine fill either a memo or a single-line box.
    store(outcome.text);
}

void TFormData::ButtonTitelClick()
{
    if (!show::hasCurrentEntry(m_owner.tables))
        return;
    TFormTitel &picker = TFormTitel::instance();
    const int result = picker.Execute();
    // The current text is read after the picker closes, so an add joins onto what the box holds at
    // that moment.
    pickInto(result, picker.SelectedText(), show::kTitleMaxLength, MemoTitel->toPlainText(),
             [this](const QString &text) { MemoTitel->setPlainText(text); });
}

void TFormData::ButtonMedaillieClick()
{
    if (!show::hasCurrentEntry(m_owner.tables))
        return;
    TFormMedaillen &picker = TFormMedaillen::instance();
    const int result = picker.Execute();
    pickInto(result, picker.SelectedText(), show::kMedalMaxLength, EditMedaillie->text(),
             [this](const QString &text) { EditMedaillie->setText(text); });
}
