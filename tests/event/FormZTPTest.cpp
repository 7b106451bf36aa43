/*
 * Tests the ZTP and breed-survey result sheet TFormZTP against a main window over a temporary data
 * directory. Each test adds one event row whose ART_INT marker sets the sheet's mode, opens a
 * sheet for dog kDog as an internal member, and drives the controls by object name with real mouse
 * and key events. It then checks the widgets, the in-memory CDSZtpErg table and what a fresh
 * Tables reads from disk. `fill` enters an Entry through the controls and `snapshot` records every
 * control's state, so a reopened sheet can be compared with what was entered. Messages are
 * captured by ScriptedDialogs, so validation and save failures are checked as text.
 */
#include "event/FormZTP.h"

#include "app/MainWindow.h"
#include "app/Tables.h"
#include "app/WindowHooks.h"
#include "controls/MLBitBtn.h"
#include "controls/MLCheckBox.h"
#include "controls/MLComboBox.h"
#include "controls/MLEdit.h"
#include "controls/MLLabel.h"
#include "controls/MLMemo.h"
#include "controls/MLPanel.h"
#include "controls/MLRadioButton.h"
#include "event/FormVInfo2.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace event;

namespace
{

// The dog key and the INTEXT marker that every sheet in this file is opened for.
constexpr int kDog = 5;
const QString kMember = QStringLiteral("I");

// What a user enters on the sheet, applied through the controls themselves.
struct Entry {
    // The defaults make a complete sheet for a ZTP; the decimal separator is a comma, matching the
    // locale asserted by the key-filter test.
    QString hoehe = QStringLiteral("62,5"), laenge = QStringLiteral("70"), tiefe = QStringLiteral("28,5");
    QString umfang = QStringLiteral("81"), gewicht = QStringLiteral("38,2");
    QString farbe = QStringLiteral("weiß"), auge = QStringLiteral("2a"), gebiss = QStringLiteral("2eM");
    // Object names of the verdict buttons and tick boxes to click.
    QStringList verdicts{QStringLiteral("RBFormN"), QStringLiteral("CBFormV"), QStringLiteral("RBWesenT")};
    // Items listed here get no click, so the stored row field stays empty.
    QList<int> skipItems; // rows left without a choice
    QString beschreibung = QStringLiteral("Ruhig, sicher, unbefangen. ");
};

// Option chosen for an item; varied so that a shifted or swapped row shows up.
int optionFor(int item)
{
    // Gives 1 to 5; item 1 gets 4, item 2 gets 2, item 69 gets 3. Because the step is 3 modulo 5,
    // neighbouring items never share an option.
    return 1 + (item * 3) % 5;
}

// Every control's state by object name, to compare two sheets control by control.
QMap<QString, QString> snapshot(const TFormZTP &sheet)
{
    // Edits map to their text, combos to their index (-1 for none), and checkable buttons to "x"
    // or an empty string; OK and Cancel are not checkable and are left out.
    QMap<QString, QString> out;
    for (auto *w : sheet.findChildren<TMLEdit *>())
        out[w->objectName()] = w->text();
    for (auto *w : sheet.findChildren<TMLComboBox *>())
        out[w->objectName()] = QString::number(w->currentIndex());
    for (auto *w : sheet.findChildren<QAbstractButton *>())
        if (w->isCheckable())
            out[w->objectName()] = w->isChecked() ? QStringLiteral("x") : QString();
    // The description memo is stored under its own key next to the controls.
    out[QStringLiteral("MemoBeschreibung")] = sheet.MemoBeschreibung->toPlainText();
    return out;
}

class FormZTPTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        dataDir = dir.path() + QLatin1Char('/');
        // Clears any hooks left by another test before the main window is built.
        MainWindow::hooks() = {};
        main = std::make_unique<MainWindow>(dataDir);
    }
    void TearDown() override
    {
        // The sheet is destroyed before the main window because it was built from a reference to
        // it.
        sheet.reset();
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void setEvent(const QString &artInt)
    {
        main->CDSVer.append();
        main->CDSVer.setValue("ID", 1);
        main->CDSVer.setValue("NAME", "Frühjahrsprüfung");
        main->CDSVer.setValue("ART_INT", artInt);
        main->CDSVer.post();
    }

    // Replaces any earlier sheet, so reopening builds a new sheet that must read the stored row
    // itself. SetId comes before show so the sheet is set up for the dog before it appears.
    TFormZTP &open(bool ruede, int id = kDog)
    {
        sheet = std::make_unique<TFormZTP>(*main);
        sheet->SetId(id, kMember, ruede);
        sheet->show();
        return *sheet;
    }

    TMLRadioButton *option(int item, int opt) const
    {
        return sheet->findChild<TMLRadioButton *>(QStringLiteral("T3_N%1_W%2").arg(item).arg(opt));
    }

    void click(const QString &name)
    {
        auto *button = sheet->findChild<QAbstractButton *>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        // On the indicator: a radio button or tick box takes clicks on its indicator and caption only.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

    void type(TMLEdit *edit, const QString &text)
    {
        // Typing key by key passes every character through the box's key filter, so rejected
        // characters never reach the text.
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    void select(TMLComboBox *combo, const QString &text)
    {
        // Selects by visible text and fails the test if the list has no such entry.
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
    }

    void fill(const Entry &e)
    {
        TFormZTP &s = *sheet;
        type(s.EditHoehe, e.hoehe);
        type(s.EditLaenge, e.laenge);
        type(s.EditTiefe, e.tiefe);
        // Girth and weight boxes are hidden outside survey mode, so they are only filled there.
        if (s.mode() == ZtpMode::BreedSurvey) {
            type(s.EditUmfang, e.umfang);
            type(s.EditGewicht, e.gewicht);
        }
        select(s.ComboFarbe, e.farbe);
        select(s.ComboAuge, e.auge);
        select(s.ComboZahn, e.gebiss);
        for (const QString &name : e.verdicts)
            click(name);
        // Rows are clicked in item order; `skipItems` leaves a row without any choice.
        for (int item = 1; item <= kZtpItemCount; ++item) {
            if (!e.skipItems.contains(item))
                click(QStringLiteral("T3_N%1_W%2").arg(item).arg(optionFor(item)));
        }
        s.MemoBeschreibung->setPlainText(e.beschreibung);
    }

    // The results file as the next start of the program would read it.
    int rowsOnDisk(std::unique_ptr<Tables> *keep = nullptr)
    {
        // A fresh Tables reads the files as the next program start would; `keep` hands it to the
        // caller so the stored row can be inspected.
        auto fresh = std::make_unique<Tables>();
        EXPECT_EQ(fresh->openAll(dataDir), QString());
        const int rows = fresh->CDSZtpErg.recordCount();
        if (keep)
            *keep = std::move(fresh);
        return rows;
    }

    QTemporaryDir dir;
    QString dataDir;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<TFormZTP> sheet;
};

// --- layout -----------------------------------------------------------------------------------------

struct ModeCase {
    const char *name;
    const char *artInt;
    bool survey;
};

// Makes gtest print the case by its name in failure output.
void PrintTo(const ModeCase &c, std::ostream *os)
{
    *os << c.name;
}

class FormZTPLayout : public FormZTPTest, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(FormZTPLayout, StripAndSurveyBoxesFollowTheEventKind)
{
    const ModeCase &c = GetParam();
    setEvent(QString::fromLatin1(c.artInt));
    TFormZTP &s = open(false);
    EXPECT_EQ(s.mode(), c.survey ? ZtpMode::BreedSurvey : ZtpMode::Ztp);
    // A ZTP shows the breeding and temperament strip, a survey shows the survey result strip, and
    // never both.
    EXPECT_EQ(s.PanelZuchtWesen->isVisible(), !c.survey);
    EXPECT_EQ(s.PanelKoerErg->isVisible(), c.survey);
    for (QWidget *w : {static_cast<QWidget *>(s.EditUmfang), static_cast<QWidget *>(s.LabelUmfang),
                       static_cast<QWidget *>(s.EditGewicht), static_cast<QWidget *>(s.LabelGewicht)})
        EXPECT_EQ(w->isVisible(), c.survey) << w->objectName().toStdString();
    EXPECT_EQ(s.PanelErg->height(), 149);
    QWidget *strip = c.survey ? static_cast<QWidget *>(s.PanelKoerErg) : s.PanelZuchtWesen;
    // The visible strip must fit inside the result panel's 149 pixels.
    EXPECT_LE(strip->geometry().bottom(), s.PanelErg->height() - 1);
    // The first section follows the shortened panel without a gap.
    EXPECT_EQ(s.findChild<TMLPanel *>("PanelSection1")->y(), 149);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FormZTPLayout,
                         ::testing::Values(ModeCase{"Ztp", "VA_Z", false}, ModeCase{"Survey", "VA_K", true},
                                           // Both markers: a ZTP, so the sheet can be stored at all.
                                           ModeCase{"Both", "VA_K_Z", false}));

TEST_F(FormZTPTest, RowsInDisplayOrderNamedByItemAndOptionCode)
{
    setEvent("VA_Z");
    TFormZTP &s = open(false);
    // Window size and title are fixed for both modes.
    EXPECT_EQ(s.size(), QSize(1104, 672));
    EXPECT_EQ(s.windowTitle(), QString::fromUtf8("Prüfungsergebnis erfassen"));
    const QList<int> order = ZtpCatalog::displayOrder();
    ASSERT_EQ(order.size(), kZtpItemCount);
    int lastY = -1;
    for (int item : order) {
        TMLPanel *row = s.GetPanel(item);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->objectName(), QStringLiteral("Panel%1").arg(item));
        // Row y positions rise along the display order, which is the order of
        // ZtpCatalog::displayOrder, not item numbers.
        EXPECT_GT(row->y(), lastY) << item;
        lastY = row->y();
        EXPECT_EQ(row->findChild<TMLLabel *>(QStringLiteral("Label%1").arg(item))->text(),
                  ZtpCatalog::GetLabelCaption(item));
        for (int opt = 1; opt <= kZtpOptionCount; ++opt) {
            TMLRadioButton *b = option(item, opt);
            ASSERT_NE(b, nullptr) << item << "/" << opt;
            EXPECT_EQ(b->parentWidget(), row);
            EXPECT_EQ(b->text(), ZtpCatalog::GetRadioCaption(item, opt));
        }
    }
    // A caption's number need not match its item number: item 69 is labelled 70 and item 74 is
    // labelled 69.
    EXPECT_EQ(s.findChild<TMLLabel *>("Label69")->text(), QString::fromUtf8("70 Triebstärke"));
    EXPECT_EQ(s.findChild<TMLLabel *>("Label74")->text(), QString::fromUtf8("69 Gehorsam im Schutzd."));
    EXPECT_EQ(option(12, 3)->text(), QString::fromUtf8("3 ausgeprägt"));
    // Item numbers outside the catalogue give no panel.
    EXPECT_EQ(s.GetPanel(0), nullptr);
    EXPECT_EQ(s.GetPanel(75), nullptr);
    EXPECT_EQ(s.ComboFarbe->count(), farbeEntries().size());
    // The colour list ends with an empty entry.
    EXPECT_EQ(s.ComboFarbe->itemText(s.ComboFarbe->count() - 1), QString());
    // The description panel comes last in the scrolling area.
    EXPECT_GT(s.PanelBeschreib->y(), s.GetPanel(73)->y());
}

TEST_F(FormZTPTest, BoxesAndGroupsCarryAccessibleNames)
{
    setEvent("VA_K");
    TFormZTP &s = open(true);
    EXPECT_EQ(s.LabelHoehe->buddy(), s.EditHoehe);
    EXPECT_EQ(s.LabelGewicht->buddy(), s.EditGewicht);
    EXPECT_EQ(s.LabelZahn->buddy(), s.ComboZahn);
    EXPECT_EQ(s.LabelBeschreibung->buddy(), s.MemoBeschreibung);
    EXPECT_EQ(s.GetPanel(69)->accessibleName(), QString::fromUtf8("70 Triebstärke"));
    // An option's accessible name is the row caption, ": " and the option caption.
    EXPECT_EQ(option(69, 2)->accessibleName(), QString::fromUtf8("70 Triebstärke: 2 gut"));
    EXPECT_EQ(s.RBKoerBNein->accessibleName(), QString::fromUtf8("Körung B: nicht bestanden"));
    EXPECT_EQ(s.ButtonCancel->toolTip(), QString::fromUtf8("Dialog schließen"));
}

// --- opening and cancelling -------------------------------------------------------------------------

TEST_F(FormZTPTest, NewDogOpensEmptyAndCancelLeavesNoRow)
{
    setEvent("VA_Z");
    TFormZTP &s = open(true);
    // A new dog opens with every box empty, every combo at -1 and nothing ticked.
    for (const auto &[name, state] : snapshot(s).asKeyValueRange()) {
        if (name.startsWith(QLatin1String("Combo")))
            EXPECT_EQ(state, QStringLiteral("-1")) << name.toStdString();
        else
            EXPECT_EQ(state, QString()) << name.toStdString();
    }
    type(s.EditHoehe, "60");
    click("T3_N1_W1");
    QTest::mouseClick(s.ButtonCancel, Qt::LeftButton);
    EXPECT_EQ(s.result(), TMLBitBtn::mrCancel);
    EXPECT_FALSE(s.isVisible());
    // Cancel after typing leaves no row in memory and writes nothing to disk.
    EXPECT_EQ(main->CDSZtpErg.totalCount(), 0);
    EXPECT_EQ(rowsOnDisk(), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// --- a full sheet through the window ----------------------------------------------------------------

struct CommitCase {
    const char *name;
    const char *artInt;
    bool ruede;
    Entry entry;
    // Expected stored text of extra fields, keyed by field name.
    QMap<QString, QString> stored; // fields beyond the measurements, lists, rows and description
};

void PrintTo(const CommitCase &c, std::ostream *os)
{
    *os << c.name;
}

Entry femaleZtp()
{
    Entry e;
    // Item 74 is the protection-work obedience row; a female at a ZTP may leave it and item 45
    // empty.
    e.skipItems = {45, 74};
    return e;
}

Entry survey()
{
    Entry e;
    // A survey sets the survey verdict buttons instead of the ZTP form and temperament ones.
    e.verdicts = {QStringLiteral("RBKoerBNein"), QStringLiteral("CheckBoxKoerForm"),
                  QStringLiteral("CheckBoxKoerWesen")};
    return e;
}

class FormZTPCommit : public FormZTPTest, public ::testing::WithParamInterface<CommitCase>
{
};

TEST_P(FormZTPCommit, CommitsTheRowAndWritesTheResultsFile)
{
    const CommitCase &c = GetParam();
    setEvent(QString::fromLatin1(c.artInt));
    TFormZTP &s = open(c.ruede);
    fill(c.entry);
    QTest::mouseClick(s.ButtonOK, Qt::LeftButton);
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(s.result(), TMLBitBtn::mrOk);
    EXPECT_FALSE(s.isVisible());

    // Not only in memory: the file holds the sheet before the program ends.
    std::unique_ptr<Tables> disk;
    // Exactly one row on disk, found by dog key and INTEXT.
    ASSERT_EQ(rowsOnDisk(&disk), 1);
    store::Table &t = disk->CDSZtpErg;
    ASSERT_TRUE(t.locate(QStringList{"ID", "INTEXT"}, QVariantList{kDog, kMember}));
    const Entry &e = c.entry;
    const bool isSurvey = QString::fromLatin1(c.artInt).contains("_K");
    EXPECT_EQ(t.text("HOEHE"), e.hoehe);
    EXPECT_EQ(t.text("LAENGE"), e.laenge);
    EXPECT_EQ(t.text("TIEFE"), e.tiefe);
    // Girth and weight are stored only for a survey; a ZTP leaves them empty.
    EXPECT_EQ(t.text("UMFANG"), isSurvey ? e.umfang : QString());
    EXPECT_EQ(t.text("GEWICHT"), isSurvey ? e.gewicht : QString());
    EXPECT_EQ(t.text("FARBE"), e.farbe);
    EXPECT_EQ(t.text("AUGE"), e.auge);
    EXPECT_EQ(t.text("GEBISS"), e.gebiss);
    EXPECT_EQ(t.text("BESCHREIBUNG"), e.beschreibung);
    for (const auto &[field, value] : c.stored.asKeyValueRange())
        EXPECT_EQ(t.text(field), value) << field.toStdString();
    for (int item = 1; item <= kZtpItemCount; ++item) {
        const QString expected = e.skipItems.contains(item)
                                     ? QString()
                                     : QStringLiteral("T3_N%1_W%2").arg(item).arg(optionFor(item));
        // Each row field stores the chosen option's object name, e.g. "T3_N1_W4" for item 1.
        EXPECT_EQ(t.text(ZtpCatalog::fieldName(item)), expected) << item;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, FormZTPCommit,
    ::testing::Values(
        // A female at a ZTP may leave the testicles and the protection-work obedience open.
        CommitCase{"FemaleZtpBanBesideNotSuitable",
                   "VA_Z",
                   false,
                   femaleZtp(),
                   {{"FORM", "V"}, {"WESEN", "T"}, {"KOER_STAT", ""}, {"KOER_ERG", ""}}},
        CommitCase{"MaleSurveyNotPassedForBoth",
                   "VA_K",
                   true,
                   survey(),
                   {{"KOER_STAT", "0"}, {"KOER_ERG", "3"}, {"FORM", ""}, {"WESEN", ""}}}));

TEST_F(FormZTPTest, SaveFailureKeepsTheSheetOpenAndOkCanBeRepeated)
{
    setEvent("VA_Z");
    TFormZTP &s = open(true);
    fill(Entry{});
    const QString realDir = main->sDataDir;
    // Pointing the data directory at a folder that does not exist makes the save fail.
    main->sDataDir = dataDir + QStringLiteral("gone/");
    QTest::mouseClick(s.ButtonOK, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Fehler beim Speichern: ")))
        << dialogs.messages[0].text.toStdString();
    // After the error the sheet stays open with what was entered, and nothing reaches the disk.
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(s.EditHoehe->text(), QStringLiteral("62,5"));
    EXPECT_EQ(rowsOnDisk(), 0);

    main->sDataDir = realDir;
    // The second OK after the path is restored adds no message and stores exactly one row, so the
    // failed attempt left no extra row in memory.
    QTest::mouseClick(s.ButtonOK, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(s.result(), TMLBitBtn::mrOk);
    EXPECT_EQ(main->CDSZtpErg.totalCount(), 1);
    EXPECT_EQ(rowsOnDisk(), 1);
}

// --- toggle-off ----------------------------------------------------------------------------------------

TEST_F(FormZTPTest, ClickOnTheChosenOptionClearsTheRowKeyboardDoesNot)
{
    setEvent("VA_Z");
    TFormZTP &s = open(true);
    auto checkedIn = [&](int item) {
        QList<int> out;
        for (int opt = 1; opt <= kZtpOptionCount; ++opt)
            if (option(item, opt)->isChecked())
                out << opt;
        return out;
    };

    // Mouse clicks choose an option; a second click on the chosen option clears the row.
    click("T3_N12_W3");
    EXPECT_EQ(checkedIn(12), QList<int>{3});
    click("T3_N12_W5");
    EXPECT_EQ(checkedIn(12), QList<int>{5});
    click("T3_N12_W5");
    EXPECT_EQ(checkedIn(12), QList<int>{});
    // Zero from values() means no option is chosen for the row.
    EXPECT_EQ(s.values().option(12), 0);
    // Other rows are groups of their own.
    click("T3_N13_W1");
    // Each row is its own group, so choosing in row 12 leaves row 13's choice alone.
    click("T3_N12_W2");
    EXPECT_EQ(checkedIn(13), QList<int>{1});

    // Space on the chosen option and arrow keys choose, never clear.
    option(12, 2)->setFocus();
    // Space on the option already chosen keeps it, and an arrow key moves the choice without
    // leaving the row empty.
    QTest::keyClick(option(12, 2), Qt::Key_Space);
    EXPECT_EQ(checkedIn(12), QList<int>{2});
    QTest::keyClick(option(12, 2), Qt::Key_Right);
    EXPECT_EQ(checkedIn(12).size(), 1);

    // The verdict buttons keep their choice on a second click.
    click("RBFormT");
    // The verdict buttons are not cleared by a second click.
    click("RBFormT");
    EXPECT_TRUE(s.RBFormT->isChecked());
}

TEST_F(FormZTPTest, ClearedRowIsReportedAndNothingIsStored)
{
    setEvent("VA_Z");
    TFormZTP &s = open(true);
    fill(Entry{});
    // Clicking the chosen option again clears row 69 after `fill` set it.
    click(QStringLiteral("T3_N69_W%1").arg(optionFor(69)));
    QTest::mouseClick(s.ButtonOK, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, QStringLiteral("information"));
    // The message names the row by its caption, and focus goes to the first option of that row.
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8("Fehlender Wert in Zeile: 70 Triebstärke"));
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(s.focusWidget(), option(69, 1));
    EXPECT_EQ(main->CDSZtpErg.totalCount(), 0);
    EXPECT_EQ(rowsOnDisk(), 0);
}

// --- key filter and lengths -------------------------------------------------------------------------------

TEST_F(FormZTPTest, MeasurementsTakeDigitsAndTheLocaleSeparatorOnly)
{
    setEvent("VA_K");
    TFormZTP &s = open(true);
    // The separator the filter accepts comes from the box's locale, here a comma.
    ASSERT_EQ(s.EditHoehe->locale().decimalPoint(), QStringLiteral(","));
    struct Typed {
        TMLEdit *edit;
        const char *keys;
        const char *kept;
    };
    const Typed cases[] = {
        {s.EditHoehe, "6a2,5", "62,5"},  {s.EditLaenge, "-7.0 ", "70"},      {s.EditTiefe, "123456", "12345"},
        {s.EditUmfang, "8x1,0", "81,0"}, {s.EditGewicht, "3e8,2kg", "38,2"},
    };
    for (const Typed &c : cases) {
        type(c.edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.kept)) << c.edit->objectName().toStdString();
    }
    // Longer text is cut to the description limit.
    s.MemoBeschreibung->setPlainText(QString(2100, QLatin1Char('a')));
    EXPECT_EQ(s.MemoBeschreibung->toPlainText().size(), kZtpDescriptionMaxLength);
}

// --- reopening a stored row -------------------------------------------------------------------------------

TEST_F(FormZTPTest, ReopeningRestoresEveryControl)
{
    for (const char *artInt : {"VA_Z", "VA_K"}) {
        SCOPED_TRACE(artInt);
        // Both tables start empty each pass, so the second sheet reads the row the first one
        // stored.
        main->CDSVer.emptyTable();
        main->CDSZtpErg.emptyTable();
        setEvent(QString::fromLatin1(artInt));
        TFormZTP &first = open(true);
        // A ZTP uses the default entry and a survey uses the survey verdicts.
        fill(first.mode() == ZtpMode::Ztp ? Entry{} : survey());
        const QMap<QString, QString> entered = snapshot(first);
        QTest::mouseClick(first.ButtonOK, Qt::LeftButton);
        ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join(" | ").toStdString();

        TFormZTP &second = open(true);
        EXPECT_EQ(snapshot(second), entered);
    }
}

TEST_F(FormZTPTest, BanBesideSuitableIsDroppedOnReopening)
{
    setEvent("VA_Z");
    TFormZTP &first = open(false);
    Entry e = femaleZtp();
    e.verdicts = {QStringLiteral("RBFormT"), QStringLiteral("CBFormV"), QStringLiteral("RBWesenN"),
                  QStringLiteral("CBWesenV")};
    fill(e);
    QTest::mouseClick(first.ButtonOK, Qt::LeftButton);
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join(" | ").toStdString();

    TFormZTP &second = open(false);
    EXPECT_TRUE(second.RBFormT->isChecked());
    // Not-suitable's ban tick is not restored when form was suitable; temperament's ban beside not
    // suitable is.
    EXPECT_FALSE(second.CBFormV->isChecked());
    EXPECT_TRUE(second.RBWesenN->isChecked());
    EXPECT_TRUE(second.CBWesenV->isChecked());
}

TEST_F(FormZTPTest, StoredColourOutsideTheListIsAskedForAgain)
{
    setEvent("VA_Z");
    store::Table &t = main->CDSZtpErg;
    // A row written straight into the table with an unknown colour and teeth value and a row field
    // that names no option.
    t.append();
    t.setValue("ID", kDog);
    t.setValue("INTEXT", kMember);
    t.setValue("HOEHE", "61");
    t.setValue("LAENGE", "69");
    t.setValue("TIEFE", "27");
    t.setValue("FARBE", "blau");
    t.setValue("AUGE", "3b");
    t.setValue("GEBISS", "nope");
    t.setValue("N12", "T3_N12_W4");
    t.setValue("N13", "anything");
    t.post();

    TFormZTP &s = open(true);
    // Values not in a list leave that combo unselected; a listed eye value is found by its text.
    EXPECT_EQ(s.ComboFarbe->currentIndex(), -1);
    EXPECT_EQ(s.ComboAuge->currentText(), QStringLiteral("3b"));
    EXPECT_EQ(s.ComboZahn->currentIndex(), -1);
    EXPECT_TRUE(option(12, 4)->isChecked());
    // A row value that matches no option's name leaves every option in that row unticked.
    for (int opt = 1; opt <= kZtpOptionCount; ++opt)
        EXPECT_FALSE(option(13, opt)->isChecked()) << opt;
    EXPECT_EQ(s.EditHoehe->text(), QStringLiteral("61"));

    QTest::mouseClick(s.ButtonOK, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1);
    // OK stops at the missing colour and focuses its combo; the stored row keeps "blau".
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Fehlender Eintrag im Feld Farbe"));
    EXPECT_EQ(s.focusWidget(), s.ComboFarbe);
    ASSERT_TRUE(t.locate(QStringList{"ID", "INTEXT"}, QVariantList{kDog, kMember}));
    EXPECT_EQ(t.text("FARBE"), QStringLiteral("blau"));
    // Posting in memory alone did not write the results file, and the refused OK wrote nothing
    // either.
    EXPECT_EQ(rowsOnDisk(), 0);
}

// --- opened from the event window ----------------------------------------------------------------------

TEST_F(FormZTPTest, EventWindowHookOpensTheSheetForTheDogModally)
{
    setEvent("VA_Z");
    installWindowHooks();
    ASSERT_TRUE(TFormVInfo2::openZtpSheet);
    QWidget owner;
    bool shown = false;
    // The script receives the modal sheet instead of showing it, checks what the hook set up, then
    // rejects it.
    dialogs.dialogScripts << [&](QDialog *dialog) {
        auto *opened = qobject_cast<TFormZTP *>(dialog);
        EXPECT_NE(opened, nullptr);
        if (!opened)
            return int(QDialog::Rejected);
        shown = true;
        EXPECT_EQ(opened->parentWidget(), &owner);
        EXPECT_EQ(opened->LabelCaption->text(), QStringLiteral("Arko vom Walde"));
        EXPECT_EQ(opened->hId, 7);
        EXPECT_EQ(opened->intExt, kMember);
        EXPECT_TRUE(opened->isRuede);
        return int(QDialog::Rejected);
    };
    // Calls the real opener that installWindowHooks installed, with owner, dog key, marker, male
    // flag and caption.
    TFormVInfo2::openZtpSheet(&owner, 7, kMember, true, QStringLiteral("Arko vom Walde"));
    EXPECT_TRUE(shown);
    // Clears the hooks installWindowHooks set up.
    MainWindow::hooks() = {};
}

} // namespace
