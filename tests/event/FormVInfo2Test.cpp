/*
 * Tests the event info window by driving it through the main window. SetUp builds a main window
 * over a temporary data directory and seeds two internal members and one external participant. It
 * also replaces the static entry-window and report hooks on TFormVInfo2 with lambdas that append
 * one text line each to `calls`. Each test opens the window through `open`, presses buttons or
 * moves focus, then checks `calls`, the scripted dialog messages and table contents. TearDown
 * destroys the window, flushes deferred deletes and clears the hooks it set, so no lambda holding
 * `this` outlives the fixture.
 */
#include "event/FormVInfo2.h"

#include "app/MainWindow.h"
#include "app/Tables.h"
#include "app/WindowHooks.h"
#include "controls/MLBitBtn.h"
#include "controls/MLDBGrid.h"
#include "controls/MLEdit.h"
#include "controls/MLLabel.h"
#include "controls/MLPanel.h"
#include "reports/engine/ReportLaunch.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace
{

class FormVInfo2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // installWindowHooks puts real openers into the TFormVInfo2 hooks, so the test lambdas
        // below must be assigned after it; in the other order a click would open a real sheet
        // instead of writing to `calls`.
        installWindowHooks();
        // The trailing slash is part of the data path; the leader test later opens the same
        // directory with a fresh Tables to read what was written to disk.
        main = std::make_unique<MainWindow>(dir.path() + QLatin1Char('/'));
        main->show();
        // Every entry window and report the buttons start is recorded instead of shown.
        TFormVInfo2::openZtpSheet = [this](QWidget *, int id, const QString &intExt, bool male,
                                           const QString &name) {
            // The bool prints as 1 or 0, so member 5 Arko, male, internal gives "ztp 5 I 1 Arko".
            calls << QStringLiteral("ztp %1 %2 %3 %4").arg(id).arg(intExt).arg(male).arg(name);
        };
        TFormVInfo2::openExamEntry = [this](QWidget *, int id, const QString &intExt) {
            calls << QStringLiteral("exam %1 %2").arg(id).arg(intExt);
        };
        // Builds one recording hook per report name; a true ctrl argument logs "preview" and false
        // logs "print", e.g. "koerschein preview".
        auto report = [this](const char *name) {
            return [this, name](QWidget *, bool ctrl) {
                calls << QStringLiteral("%1 %2").arg(QLatin1String(name), ctrl ? "preview" : "print");
            };
        };
        TFormVInfo2::printZtpCover = report("ztpcover");
        TFormVInfo2::printLeistReport = report("leist");
        TFormVInfo2::printAdReport = report("ad");
        TFormVInfo2::printKoerschein = report("koerschein");
        // Tests set the fixture's `ctrl` before a click to choose preview or print without a real
        // key being held.
        reportengine::launchHooks().ctrlHeld = [this] { return ctrl; };

        // Bella is inserted before Arko, so the test expecting Arko first shows that the member
        // table orders rows by name, not by insertion.
        addMember(6, "Bella", "H");
        addMember(5, "Arko", "R");
        // The external key 17 appears negated as -17 wherever an external participant is keyed
        // alongside members.
        add(main->CDSTeilExt, {{"ID", 17}, {"NAME", "Cito"}, {"GESCHL", "R"}, {"RASSE", "Boxer"}});
    }

    void TearDown() override
    {
        // The window goes first and posted deletions are flushed before the hooks are cleared, so
        // nothing still running can call a hook whose lambda captured this fixture.
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindow::hooks() = {};
        TFormVInfo2::openZtpSheet = {};
        TFormVInfo2::openExamEntry = {};
        TFormVInfo2::printZtpCover = {};
        TFormVInfo2::printLeistReport = {};
        TFormVInfo2::printAdReport = {};
        TFormVInfo2::printKoerschein = {};
        reportengine::resetLaunchHooks();
    }

    // Appends a row, sets each named field and posts it, so the row is committed before the window
    // reads it.
    static void add(store::Table &t, const QList<QPair<const char *, QVariant>> &values)
    {
        t.append();
        for (const auto &[field, value] : values)
            t.setValue(QLatin1String(field), value);
        t.post();
    }

    void addMember(int id, const QString &name, const QString &sex)
    {
        add(main->CDSTeilInt,
            {{"ID", id}, {"NAME", name}, {"GESCHL", sex}, {"ZBNR", "SZ " + QString::number(id)}});
    }

    void addEvent(const QString &artInt)
    {
        // Every event row gets ID 1; `artInt` is the kind marker that decides which buttons show
        // and what Erfassen and Drucken do.
        add(main->CDSVer, {{"ID", 1},
                           {"NAME", "Frühjahrsprüfung"},
                           {"LGR", "LG Bayern"},
                           {"GRU", "OG Tölz"},
                           {"ART", "ZTP"},
                           {"ART_INT", artInt},
                           {"DATUM", "01.04.2024"},
                           {"LEITUNG", "Hans Huber"},
                           {"RICHTER", "Dr. Weiß"}});
    }

    // Opens the window the way the user does: the menu works out its items, then the entry is chosen.
    TFormVInfo2 *open(const QString &artInt)
    {
        addEvent(artInt);
        main->MenuItemVeranstaltungClick();
        EXPECT_TRUE(main->MenuItemErgErfassen->isEnabled());
        main->MenuItemErgErfassen->trigger();
        // ASSERT cannot be used in a helper that returns a value, so a missing or wrongly typed
        // window is only reported here and each caller asserts on the null result itself.
        auto *form = qobject_cast<TFormVInfo2 *>(main->FormVInfo2.data());
        EXPECT_NE(form, nullptr);
        return form;
    }

    // Sends a synthetic FocusIn without moving real keyboard focus; this is enough to reach the
    // form's focus handling that switches between the member and external grids.
    static void focus(QWidget *widget, Qt::FocusReason reason = Qt::MouseFocusReason)
    {
        QFocusEvent in(QEvent::FocusIn, reason);
        QCoreApplication::sendEvent(widget, &in);
    }

    // Synthetic FocusOut with Tab reason; the leader box writes its text back on leaving, so this
    // is how tests commit it without a real focus change.
    static void leave(QWidget *widget)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(widget, &out);
    }

    QTemporaryDir dir;
    // Records message boxes and runs scripted dialogs instead of showing them, so tests can assert
    // on message kind and text.
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> main;
    // Log of hook calls in order, one formatted line per call.
    QStringList calls;
    bool ctrl = false;
};

// Checks each grid column's field, header title and pixel width in order; a size mismatch stops
// the check before the loop could index past either list.
void expectColumns(TMLDBGrid *grid, const QList<std::tuple<const char *, const char *, int>> &expected)
{
    const QVector<TableModel::Column> &columns = grid->tableModel()->columns();
    ASSERT_EQ(columns.size(), expected.size());
    for (int i = 0; i < columns.size(); ++i) {
        const auto &[field, title, width] = expected[i];
        EXPECT_EQ(columns[i].field, QLatin1String(field)) << i;
        EXPECT_EQ(grid->tableModel()->headerData(i, Qt::Horizontal).toString(), QString::fromUtf8(title))
            << i;
        EXPECT_EQ(grid->columnWidth(i), width) << i;
    }
}

} // namespace

TEST_F(FormVInfo2Test, HeaderGridsAndAccessibleNames)
{
    TFormVInfo2 *form = open("VER_Z");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Veranstaltungsinfo");
    EXPECT_EQ(form->EditName->text(), "Frühjahrsprüfung");
    // LGR and GRU from the event row are joined with " / ", as are ART and DATUM below.
    EXPECT_EQ(form->EditGru->text(), "LG Bayern / OG Tölz");
    EXPECT_EQ(form->EditArt->text(), "ZTP / 01.04.2024");
    EXPECT_EQ(form->EditLeit->text(), "Hans Huber");
    EXPECT_EQ(form->EditRicht->text(), "Dr. Weiß");
    const QList<QPair<TMLEdit *, const char *>> boxes = {{form->EditName, "Name "},
                                                         {form->EditGru, "Landesgruppe / Gruppe"},
                                                         {form->EditArt, "Art / Datum"},
                                                         {form->EditLeit, "Leitung"},
                                                         {form->EditRicht, "Richter"}};
    for (const auto &[box, label] : boxes) {
        EXPECT_EQ(box->accessibleName(), QString::fromUtf8(label));
        EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus) << label;
        // Only the leader box is writable, which is what lets the later tests write LEITUNG back
        // to the event row.
        EXPECT_EQ(box->isReadOnly(), box != form->EditLeit) << label;
    }
    EXPECT_EQ(form->PanelHeader->height(), 143);
    EXPECT_EQ(form->PanelBottom->height(), 236);
    EXPECT_EQ(form->EditName->x(), 218);

    EXPECT_EQ(form->BGridTeilInt->accessibleName(), "Teilnehmer intern");
    EXPECT_EQ(form->DBGridTeilExt->accessibleName(), "Teilnehmer extern");
    EXPECT_EQ(form->BGridTeilInt->table(), &main->CDSTeilInt);
    EXPECT_EQ(form->DBGridTeilExt->table(), &main->CDSTeilExt);
    EXPECT_EQ(form->DBGridTeilExt->height(), 160);
    expectColumns(form->BGridTeilInt, {{"NAME", "Name", 120},
                                       {"GESCHL", "Geschl.", 47},
                                       {"ZBNR", "ZBNR", 73},
                                       {"Pruef", "Pruef.", 45},
                                       {"WTAG", "Wurftag", 69},
                                       {"BESITZER", "Eigentümer", 110},
                                       {"HUNDEFUEHRER", "Hundeführer", 100},
                                       {"CHIP", "Chip", 120},
                                       {"TATOO", "Tattoo", 120}});
    expectColumns(form->DBGridTeilExt, {{"NAME", "Name", 120},
                                        {"GESCHL", "Geschl.", 47},
                                        {"RASSE", "Rasse", 90},
                                        {"Pruef", "Pruef.", 45},
                                        {"WTAG", "Wurftag", 80},
                                        {"BESITZER", "Eigentümer", 110},
                                        {"HUNDEFUEHRER", "Hundeführer", 100},
                                        {"CHIP", "Chip", 120},
                                        {"TATOO", "Tattoo", 120}});
    // Neither grid can be edited in place; results are entered only through the buttons.
    for (TMLDBGrid *grid : {form->BGridTeilInt, form->DBGridTeilExt})
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

    EXPECT_EQ(form->ButtonPrintKSchein->text(), "&Arbeitsbogen");
    EXPECT_EQ(form->ButtonErg->text(), "&Erfassen");
    EXPECT_EQ(form->ButtonPrint->text(), "&Drucken");
    EXPECT_EQ(form->ButtonClose->text(), "Schließen");
    EXPECT_EQ(form->ButtonClose->hint(), "Dialog schließen");
}

// One event kind: whether its Arbeitsbogen button is visible and whether Erfassen is enabled.
struct ButtonCase {
    const char *artInt;
    bool workSheetShown;
    bool entryEnabled;
};

class FormVInfo2Buttons : public FormVInfo2Test, public ::testing::WithParamInterface<ButtonCase>
{
};

TEST_P(FormVInfo2Buttons, ShownAndEnabledByEventKind)
{
    const ButtonCase &c = GetParam();
    TFormVInfo2 *form = open(QString::fromUtf8(c.artInt));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ButtonPrintKSchein->isVisible(), c.workSheetShown) << c.artInt;
    EXPECT_EQ(form->ButtonErg->isEnabled(), c.entryEnabled) << c.artInt;
    EXPECT_TRUE(form->ButtonPrint->isVisible() && form->ButtonPrint->isEnabled());
    EXPECT_TRUE(form->ButtonClose->isVisible() && form->ButtonClose->isEnabled());
}

// Only "_K" shows the work-sheet button; an empty marker disables Erfassen; Drucken and Schließen
// stay usable in every case.
INSTANTIATE_TEST_SUITE_P(Kinds, FormVInfo2Buttons,
                         ::testing::Values(ButtonCase{"_Z", false, true}, ButtonCase{"_K", true, true},
                                           ButtonCase{"_A", false, true}, ButtonCase{"_L", false, true},
                                           ButtonCase{"_A_Z", false, true}, ButtonCase{"", false, false}));

TEST_F(FormVInfo2Test, ErfassenWorksOnTheFirstMemberUntilTheExternalGridIsEntered)
{
    TFormVInfo2 *form = open("_Z");
    ASSERT_NE(form, nullptr);
    // The window starts with the member grid as the source for Erfassen.
    EXPECT_TRUE(form->bIntern);
    // Erfassen acts on the current row of the member table, so moving that table's cursor changes
    // the dog.
    form->ButtonErg->click(); // members in name order: Arko first, male
    EXPECT_EQ(calls, QStringList{"ztp 5 I 1 Arko"});

    main->CDSTeilInt.next(); // Bella
    form->ButtonErg->click();
    EXPECT_EQ(calls.last(), "ztp 6 I 0 Bella");

    // Entering the external grid makes it the source; the header box does not change that back.
    focus(form->DBGridTeilExt);
    EXPECT_FALSE(form->bIntern);
    focus(form->EditLeit);
    EXPECT_FALSE(form->bIntern);
    calls.clear();
    // For "_Z" with the external grid as source, neither button starts anything.
    form->ButtonErg->click(); // no ZTP sheet for an external participant
    form->ButtonPrintKSchein->click();
    EXPECT_TRUE(calls.isEmpty());
    focus(form->BGridTeilInt);
    EXPECT_TRUE(form->bIntern);
}

TEST_F(FormVInfo2Test, ExaminationMarkersOpenTheExaminationEntryWithTheNegatedExternalKey)
{
    TFormVInfo2 *form = open("_A_Z");
    ASSERT_NE(form, nullptr);
    form->ButtonErg->click();
    focus(form->DBGridTeilExt);
    form->ButtonErg->click();
    // With markers "_A_Z" Erfassen opens the examination entry rather than the ZTP sheet; the
    // external participant 17 is passed as -17 with "E".
    EXPECT_EQ(calls, (QStringList{"exam 5 I", "exam -17 E"}));
}

TEST_F(FormVInfo2Test, NoMembersWithTheMemberListSelectedMeansNoParticipant)
{
    // With the member list empty and still the source, all three buttons return without a call or
    // a message.
    main->CDSTeilInt.emptyTable();
    TFormVInfo2 *form = open("_K");
    ASSERT_NE(form, nullptr);
    form->ButtonErg->click();
    form->ButtonPrint->click();
    form->ButtonPrintKSchein->click();
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The external participant exists; only entering its grid selects it.
    focus(form->DBGridTeilExt);
    form->ButtonPrint->click();
    // The external row exists, but "_K" has no stored result for it, so Drucken only reports that.
    EXPECT_EQ(dialogs.texts(), QStringList{"Keine gespeicherten Ergebnisse für diesen Dravon"});
}

TEST_F(FormVInfo2Test, DruckenPrintsTheCoverSheetOfAStoredResultOrSaysThereIsNone)
{
    // Result rows are keyed by ID and INTEXT; the external row uses the negated key -17 with "E".
    add(main->CDSZtpErg, {{"ID", 6}, {"INTEXT", "I"}, {"FORM", "2"}});
    add(main->CDSZtpErg, {{"ID", 5}, {"INTEXT", "I"}, {"FORM", "1"}});
    add(main->CDSZtpErg, {{"ID", -17}, {"INTEXT", "E"}, {"FORM", "3"}});
    // Puts the cursor at the first row, so the check below shows that Drucken itself moves it to
    // the current member's row.
    main->CDSZtpErg.first();
    TFormVInfo2 *form = open("_Z");
    ASSERT_NE(form, nullptr);
    ctrl = true;
    form->ButtonPrint->click();
    EXPECT_EQ(calls, QStringList{"ztpcover preview"});
    // Member 5 is current because members sort by name, so the cursor lands on the row with FORM
    // "1".
    EXPECT_EQ(main->CDSZtpErg.integer("ID"), 5); // positioned for the cover sheet
    EXPECT_EQ(main->CDSZtpErg.text("FORM"), "1");
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // An external participant never gets a cover sheet, even with a row under its key.
    focus(form->DBGridTeilExt);
    form->ButtonPrint->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, "information");
    EXPECT_EQ(dialogs.messages[0].text, "Keine gespeicherten Ergebnisse für diesen Dravon");
    // Still only the one earlier call: no cover sheet was printed for the external participant.
    EXPECT_EQ(calls.size(), 1);
}

TEST_F(FormVInfo2Test, DruckenWithoutAStoredResultPrintsNothing)
{
    TFormVInfo2 *form = open("_K");
    ASSERT_NE(form, nullptr);
    form->ButtonPrint->click();
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(dialogs.texts(), QStringList{"Keine gespeicherten Ergebnisse für diesen Dravon"});
}

TEST_F(FormVInfo2Test, DruckenChoosesTheEventsReportByTheMarkerOrder)
{
    const QList<QPair<const char *, const char *>> cases = {
        {"_A_L", "ad print"}, {"_L_Z", "leist print"}, {"_X", nullptr}};
    for (const auto &[artInt, expected] : cases) {
        // Each pass starts with an empty event table, so `open` leaves exactly one event row.
        main->CDSVer.emptyTable();
        calls.clear();
        TFormVInfo2 *form = open(QString::fromUtf8(artInt));
        ASSERT_NE(form, nullptr);
        focus(form->DBGridTeilExt); // the list reports cover everyone, whoever is selected
        form->ButtonPrint->click();
        EXPECT_EQ(calls, expected ? QStringList{QString::fromUtf8(expected)} : QStringList()) << artInt;
        // Closing and flushing deferred deletes clears the window reference, so the next pass
        // opens a fresh window for the new kind.
        form->ButtonCloseClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(main->FormVInfo2.isNull());
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FormVInfo2Test, ArbeitsbogenPrintsForTheCurrentMemberOnly)
{
    TFormVInfo2 *form = open("_K");
    ASSERT_NE(form, nullptr);
    ctrl = true;
    // `ctrl` is read at each click, so the first click previews and the second prints.
    form->ButtonPrintKSchein->click();
    ctrl = false;
    form->ButtonPrintKSchein->click();
    EXPECT_EQ(calls, (QStringList{"koerschein preview", "koerschein print"}));
}

TEST_F(FormVInfo2Test, TheLeaderIsWrittenWhenTheBoxIsLeftChanged)
{
    TFormVInfo2 *form = open("_Z");
    ASSERT_NE(form, nullptr);
    // Counts writes to the event table; a write only happens when the leader box is left with
    // changed text.
    QSignalSpy writes(&main->CDSVer, &store::Table::dataChanged);
    focus(form->EditLeit);
    leave(form->EditLeit);
    EXPECT_EQ(writes.count(), 0); // unchanged: the row is not even put into edit mode

    form->EditLeit->setText(" Eva Maier  ");
    EXPECT_EQ(main->CDSVer.text("LEITUNG"), "Hans Huber"); // typing alone writes nothing
    leave(form->EditLeit);
    // Text is stored as typed, spaces included, and the row is posted again, leaving the table in
    // Browse state.
    EXPECT_EQ(main->CDSVer.text("LEITUNG"), " Eva Maier  ");
    EXPECT_EQ(main->CDSVer.state(), store::Table::State::Browse);
    EXPECT_EQ(writes.count(), 1);

    // The next start of the program reads the corrected leader, not the imported one.
    Tables fresh;
    // An empty error string means every table opened; reading from a fresh Tables shows the value
    // reached the file, not just memory.
    ASSERT_EQ(fresh.openAll(dir.path() + QLatin1Char('/')), QString());
    ASSERT_FALSE(fresh.CDSVer.isEmpty());
    EXPECT_EQ(fresh.CDSVer.text("LEITUNG"), " Eva Maier  ");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FormVInfo2Test, EscClosesAndClearsTheReference)
{
    TFormVInfo2 *form = open("_Z");
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(main->noChildWindow());
    main->activateWindow();
    // Key clicks reach the grid only while the main window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    form->BGridTeilInt->setFocus();
    QTest::keyClick(form->BGridTeilInt, Qt::Key_Escape);
    // The window deletes itself later, so the reference only becomes null after posted deletions
    // are processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->FormVInfo2.isNull());
    EXPECT_TRUE(main->noChildWindow());
    EXPECT_TRUE(main->isVisible());
}

TEST_F(FormVInfo2Test, ALeaderTypedJustBeforeClosingIsKept)
{
    // Esc, the close button and the frame's close box all close the window while the box may still
    // have the focus; the name typed there must reach the header row all the same.
    for (const char *way : {"esc", "button", "frame"}) {
        // Emptying the event table each pass keeps a single event row, so LEITUNG is read back
        // from the row just edited.
        main->CDSVer.emptyTable();
        TFormVInfo2 *form = open("_Z");
        ASSERT_NE(form, nullptr);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        form->EditLeit->setFocus();
        ASSERT_TRUE(form->EditLeit->hasFocus()) << way;
        // Selecting all first makes the typed name replace "Hans Huber" instead of being added to
        // it.
        form->EditLeit->selectAll();
        QTest::keyClicks(form->EditLeit, QStringLiteral("Eva Maier"));
        if (qstrcmp(way, "esc") == 0)
            QTest::keyClick(form->EditLeit, Qt::Key_Escape);
        else if (qstrcmp(way, "button") == 0)
            form->ButtonClose->click();
        else
            form->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(main->FormVInfo2.isNull()) << way;
        EXPECT_EQ(main->CDSVer.text("LEITUNG"), "Eva Maier") << way;
    }
}
