/*
 * Drives the examination entry window against a real main window whose tables live in a temporary
 * data directory. The fixture seeds members, their owner and handler addresses, and external
 * participants, then opens the window the way the event window does: first it makes the
 * participant's row current, then it calls SetId with the member's ID and "I", or with the
 * external's negated ID and "E". Tests type with real key events and Tab so that leaving a box
 * recalculates the result, press OK or Close, and read the outcome from the in-memory CDSPruefErg
 * table. They also read it from Erg.cds through a separately opened Tables object. ScriptedDialogs
 * captures the message boxes and runs scripted dialogs so that nothing blocks.
 */
#include "event/FormFerPruefung.h"

#include "app/MainWindow.h"
#include "app/Tables.h"
#include "app/WindowHooks.h"
#include "controls/MLBitBtn.h"
#include "controls/MLComboBox.h"
#include "controls/MLEdit.h"
#include "controls/MLGroupBox.h"
#include "controls/MLLabel.h"
#include "controls/MLPageControl.h"
#include "controls/MLPanel.h"
#include "controls/MLRadioButton.h"
#include "event/FormVInfo2.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace event;

namespace
{

class FormFerPruefungTest : public ::testing::Test
{
protected:
    // The trailing slash is part of the data path, since the file names are appended to it
    // directly.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        main = std::make_unique<MainWindow>(dir.path() + QLatin1Char('/'));
        main->show();
        // The KBEZ and STF pairs are chosen so that every layout of the window occurs: three
        // sections, tracking, two sections, and kinds without points.
        addMember(5, "Arko vom Walde", "IPO", "3");
        addMember(6, "Bella", "FH", "1");
        addMember(7, "Cito", "BH", "0");
        addMember(8, "Dago", "IGFH", "");
        addMember(9, "Enzo", "AD", "");
        // Only member 5 has addresses; role "B" fills the owner box and role "F" fills the handler
        // box and the member number.
        addAddress(5, "B", "Eva Eigner", "");
        addAddress(5, "F", "Fritz Führer", "4711");
        addExternal(17, "Quinta", "FH", "1", "Otto Außen", "Hanna Hund");
        addExternal(18, "Rex", "IGPFH", "", "Olga Ost", "Hugo Hand");
    }

    void TearDown() override
    {
        // The form has main as its Qt parent but is also owned here, so it must be destroyed
        // first; deleting main first would delete the form as a child and then again through the
        // unique_ptr.
        form.reset();
        main.reset();
        // Flushes objects scheduled with deleteLater so that none outlive the test and reach the
        // next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void addMember(int id, const QString &name, const QString &kbez, const QString &stf)
    {
        store::Table &t = main->CDSTeilInt;
        t.append();
        t.setValue("ID", id);
        t.setValue("NAME", name);
        t.setValue("KBEZ", kbez);
        t.setValue("STF", stf);
        t.post();
    }

    void addExternal(int id, const QString &name, const QString &kbez, const QString &stf,
                     const QString &owner, const QString &handler)
    {
        store::Table &t = main->CDSTeilExt;
        t.append();
        t.setValue("ID", id);
        t.setValue("NAME", name);
        t.setValue("KBEZ", kbez);
        t.setValue("STF", stf);
        t.setValue("BESITZER", owner);
        t.setValue("HUNDEFUEHRER", handler);
        t.post();
    }

    void addAddress(int id, const QString &role, const QString &name, const QString &nr)
    {
        store::Table &t = main->CDSAdr;
        t.append();
        t.setValue("ID", id);
        t.setValue("ROLE", role);
        t.setValue("NAME", name);
        t.setValue("NR", nr);
        t.post();
    }

    // Opens the window as the event information window does: the participant's row is current,
    // the key carries the external ID negated.
    TFormFerPruefung *openMember(int id)
    {
        // SetId reads the participant's name and kind from the current row of the table, so the
        // locate must come before opening.
        EXPECT_TRUE(main->CDSTeilInt.locate("ID", id));
        return openFor(id, "I");
    }
    TFormFerPruefung *openExternal(int id)
    {
        EXPECT_TRUE(main->CDSTeilExt.locate("ID", id));
        return openFor(-id, "E");
    }
    TFormFerPruefung *openFor(int keyId, const QString &intExt)
    {
        // The previous window is destroyed before the new one is built, so at most one entry
        // window exists and form always points at the latest.
        form.reset();
        form = std::make_unique<TFormFerPruefung>(*main, main.get());
        form->SetId(keyId, intExt);
        return form.get();
    }

    // Shows the window and makes it the active one, so focus moves as it does for the user.
    void showActive()
    {
        form->show();
        QApplication::setActiveWindow(form.get());
        // Key events and Tab only move the focus inside an active window, so typeAndLeave would
        // fail without this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Types into a box and leaves it by Tab, as the user does.
    void typeAndLeave(TMLEdit *box, const QString &text)
    {
        // The box is cleared with select-all and Backspace instead of setText, so the text goes
        // through the same input filter as typing.
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        // A box that keeps the focus after Tab would mean the leave handling never ran, and the
        // result checked next would be stale.
        ASSERT_FALSE(box->hasFocus());
    }

    QString resultText() const { return form->ComboErg->currentText(); }

    struct StoredRow {
        QString erg, bew, kbez, pktea, pkteb, pktec, ktr;
    };
    // Same lookup by ID and INTEXT as the event day test; nullopt means no row exists for that
    // pair.
    static std::optional<StoredRow> rowOf(store::Table &t, int id, const QString &intExt)
    {
        if (!t.locate({QStringLiteral("ID"), QStringLiteral("INTEXT")}, {id, intExt}))
            return std::nullopt;
        return StoredRow{t.text("ERG"),   t.text("BEW"),   t.text("KBEZ"), t.text("PKTEA"),
                         t.text("PKTEB"), t.text("PKTEC"), t.text("KTR")};
    }
    // What a fresh start of the program would read from Erg.cds.
    std::optional<StoredRow> rowOnDisk(int id, const QString &intExt, int *rows = nullptr)
    {
        // A new Tables object reads the files as a later start of the program would, independent
        // of main's tables still held in memory.
        fresh = std::make_unique<Tables>();
        EXPECT_EQ(fresh->openAll(dir.path() + QLatin1Char('/')), QString());
        // The count is optional; tests pass a pointer when they need to prove there is exactly one
        // row or none.
        if (rows)
            *rows = fresh->CDSPruefErg.totalCount();
        return rowOf(fresh->CDSPruefErg, id, intExt);
    }

    bool tabShown(QWidget *page) const
    {
        // Asks the page control whether the tab of that page is shown, which is separate from the
        // page's own visibility.
        return form->PageControlRes->isTabVisible(form->PageControlRes->indexOf(page));
    }

    QTemporaryDir dir;
    // Declared before main, so it is destroyed after the windows that may still show messages
    // while they are torn down.
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<TFormFerPruefung> form;
    std::unique_ptr<Tables> fresh;
};

struct KindCase {
    bool member;
    int id;
    const char *button;  // expected checked button
    // Which result pages the registered kind should show; "none" means the page control is hidden.
    const char *details; // "none", "tracking", "two", "three"
    // Empty when the kind needs points; kinds without points open with the passing result already
    // selected.
    const char *result;  // result list text after opening
};

} // namespace

TEST_F(FormFerPruefungTest, RegistrationChoosesTheKindShapesTheDetailsAndLocksThePanel)
{
    const QList<KindCase> cases = {
        {true, 5, "RBIpo3", "three", ""},            // "IPO" + "3"
        {true, 6, "RBFh1", "tracking", ""},          // "FH" + "1"
        {true, 7, "RBBh", "none", "bestanden"},      // level "0" adds nothing
        {true, 8, "RBIgpFH", "two", ""},             // no level
        {true, 9, "RBAd", "none", "bestanden"},      // no level
        {false, 17, "RBFh1", "tracking", ""},        // external
        {false, 18, "RBOther", "none", "bestanden"}, // "IGPFH" matches no caption ("IGFH")
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.button);
        SCOPED_TRACE(c.id);
        TFormFerPruefung *f = c.member ? openMember(c.id) : openExternal(c.id);
        showActive();
        int checked = 0;
        // Exactly one of the kind buttons, including RBOther, must be checked for each
        // registration.
        for (TMLRadioButton *rb : f->kindButtons())
            checked += rb->isChecked();
        checked += f->RBOther->isChecked();
        EXPECT_EQ(checked, 1);
        auto *expected = f->findChild<TMLRadioButton *>(QLatin1String(c.button));
        ASSERT_NE(expected, nullptr);
        EXPECT_TRUE(expected->isChecked());
        // The user cannot change the kind, but may still type a designation.
        EXPECT_FALSE(f->PanelPruefart->isEnabled());
        EXPECT_FALSE(expected->isEnabled());
        EXPECT_FALSE(f->RBOther->isEnabled());
        EXPECT_TRUE(f->EditKbez->isEnabled());

        const QString details = QLatin1String(c.details);
        // The page control is visible only for kinds that take points.
        EXPECT_EQ(f->PageControlRes->isVisible(), details != "none");
        if (details == "tracking") {
            EXPECT_TRUE(tabShown(f->TabSheetFh));
            EXPECT_FALSE(tabShown(f->TabSheetPunkte));
            EXPECT_EQ(f->PageControlRes->currentWidget(), f->TabSheetFh);
            EXPECT_TRUE(f->EditFhA->isVisible());
        } else if (details == "two" || details == "three") {
            EXPECT_FALSE(tabShown(f->TabSheetFh));
            EXPECT_TRUE(tabShown(f->TabSheetPunkte));
            EXPECT_EQ(f->PageControlRes->currentWidget(), f->TabSheetPunkte);
            EXPECT_TRUE(f->EditA->isVisible());
            EXPECT_TRUE(f->EditB->isVisible());
            const bool c3 = details == "three";
            // C, its label and the TSB list are shown only for the three-section kinds.
            EXPECT_EQ(f->EditC->isVisible(), c3);
            EXPECT_EQ(f->LabelC->isVisible(), c3);
            EXPECT_EQ(f->ComboKampf->isVisible(), c3);
            EXPECT_EQ(f->LabelKampf->isVisible(), c3);
        }
        EXPECT_EQ(resultText(), QString::fromUtf8(c.result));
        // The window is hidden before the next case builds a new one, so isVisible checks in the
        // next case see only that window.
        f->hide();
    }
}

TEST_F(FormFerPruefungTest, ShowsTheDogAndItsPeopleForMembersAndExternals)
{
    TFormFerPruefung *f = openMember(5);
    EXPECT_EQ(f->EditDravon->text(), "Arko vom Walde");
    EXPECT_EQ(f->EditBesitzer->text(), "Eva Eigner");
    EXPECT_EQ(f->EditFuehrer->text(), "Fritz Führer");
    EXPECT_EQ(f->EditNummer->text(), "4711");
    EXPECT_TRUE(f->EditDravon->isReadOnly());
    EXPECT_TRUE(f->EditBesitzer->isReadOnly());
    // The dog's name is read-only and is skipped by Tab, while the handler box stays editable.
    EXPECT_FALSE(f->EditDravon->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(f->EditFuehrer->isReadOnly());

    // No address rows: the boxes stay empty rather than showing another participant's people.
    f = openMember(6);
    EXPECT_EQ(f->EditDravon->text(), "Bella");
    EXPECT_EQ(f->EditBesitzer->text(), "");
    EXPECT_EQ(f->EditFuehrer->text(), "");
    EXPECT_EQ(f->EditNummer->text(), "");

    // External 17 takes owner and handler from its own row and has no member number.
    f = openExternal(17);
    EXPECT_EQ(f->EditDravon->text(), "Quinta");
    EXPECT_EQ(f->EditBesitzer->text(), "Otto Außen");
    EXPECT_EQ(f->EditFuehrer->text(), "Hanna Hund");
    EXPECT_EQ(f->EditNummer->text(), "");
    EXPECT_EQ(f->windowTitle(), "Prüfungsergebnis erfassen");
    // The fixed size is part of the checked layout.
    EXPECT_EQ(f->size(), QSize(441, 542));
}

TEST_F(FormFerPruefungTest, EveryBoxAndListIsNamedByTheLabelBeforeIt)
{
    TFormFerPruefung *f = openMember(5);
    const QList<QPair<QWidget *, const char *>> named = {
        {f->EditDravon, "Hund"},         {f->EditBesitzer, "Eigentümer"},
        {f->EditFuehrer, "Führer"},      {f->EditNummer, "Mitgliedsnummer"},
        {f->ComboErg, "Ergebnis"},       {f->EditFhA, "Punkte für Abt. A"},
        {f->EditA, "Punkte für Abt. A"}, {f->EditB, "Punkte für Abt. B"},
        {f->EditC, "Punkte für Abt. C"}, {f->ComboKampf, "TSB"},
        {f->EditKbez, "andere"},
    };
    for (const auto &[box, name] : named)
        EXPECT_EQ(box->accessibleName(), QString::fromUtf8(name)) << box->objectName().toStdString();
    // Every label except the kind panel's heading has a buddy, so its shortcut focuses the box it
    // names.
    for (TMLLabel *label : f->findChildren<TMLLabel *>()) {
        if (label != f->LabelPruefart) {
            EXPECT_NE(label->buddy(), nullptr) << label->objectName().toStdString();
        }
    }
    QStringList entries;
    for (int i = 0; i < f->ComboErg->count(); ++i)
        entries << f->ComboErg->itemText(i);
    // The list is in alphabetical order, so index 0 is "abgebrochen", index 2 "bestanden" and
    // index 3 "disqualifiziert", as other tests rely on.
    EXPECT_EQ(entries, (QStringList{"abgebrochen", "abgebrochen wegen Verletzung", "bestanden",
                                    "disqualifiziert", "nicht bestanden"}));
}

TEST_F(FormFerPruefungTest, PointsBoxesTakeOnlyThreeDigitsAndTheDesignationTwentyCharacters)
{
    TFormFerPruefung *f = openMember(5);
    showActive();
    for (TMLEdit *box : {f->EditA, f->EditB, f->EditC}) {
        box->setFocus();
        // Letters, signs and the decimal point are dropped and the length stops at three digits:
        // "9x-,1.25" becomes "912".
        QTest::keyClicks(box, "9x-,1.25");
        EXPECT_EQ(box->text(), "912") << box->objectName().toStdString();
    }
    f = openMember(6);
    showActive();
    f->EditFhA->setFocus();
    QTest::keyClicks(f->EditFhA, "a7 0");
    EXPECT_EQ(f->EditFhA->text(), "70");
    f->EditKbez->setFocus();
    QTest::keyClicks(f->EditKbez, "Schutzdienstpruefung Stufe 3");
    // The 28-character text is cut to the 20 characters the designation box allows.
    EXPECT_EQ(f->EditKbez->text().size(), 20);
}

TEST_F(FormFerPruefungTest, LeavingAPointsBoxSetsPassOrFail)
{
    // Three sections: every one of A, B, C needs 70.
    TFormFerPruefung *f = openMember(5);
    showActive();
    typeAndLeave(f->EditA, "80");
    // A missing section counts as failing, so one passing box alone does not pass.
    EXPECT_EQ(resultText(), "nicht bestanden"); // B and C still missing
    typeAndLeave(f->EditC, "90");
    typeAndLeave(f->EditB, "65");
    // 65 in B fails even with A at 80 and C at 90, because each section needs at least 70.
    EXPECT_EQ(resultText(), "nicht bestanden");
    typeAndLeave(f->EditB, "70");
    EXPECT_EQ(resultText(), "bestanden");

    // Two sections: C does not count.
    f = openMember(8);
    showActive();
    typeAndLeave(f->EditA, "70");
    typeAndLeave(f->EditB, "99");
    // Kind "IGFH" has two sections, so an empty C does not block the pass.
    EXPECT_EQ(resultText(), "bestanden");

    // Tracking: an empty box leaves the user's choice alone.
    f = openMember(6);
    showActive();
    // 69 fails and 70 passes; the limit is the same 70 points as for the sections.
    typeAndLeave(f->EditFhA, "69");
    EXPECT_EQ(resultText(), "nicht bestanden");
    typeAndLeave(f->EditFhA, "70");
    EXPECT_EQ(resultText(), "bestanden");
    f->ComboErg->setCurrentIndex(0);
    // Leaving an empty box does not recalculate, so the index 0 set by hand stays.
    typeAndLeave(f->EditFhA, "");
    EXPECT_EQ(resultText(), "abgebrochen");
}

TEST_F(FormFerPruefungTest, AMessageOrPopupTakingTheFocusIsNoLeavingOfTheBox)
{
    // Enter in a points box runs OK without leaving the box; the message that may follow, or a
    // context menu, takes the focus for a while, which must not reset the result the user chose.
    TFormFerPruefung *f = openMember(5);
    showActive();
    // Index 2 is "bestanden", set by hand before the focus events.
    f->ComboErg->setCurrentIndex(2);
    f->EditA->setFocus();
    QTest::keyClicks(f->EditA, "80");
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        // Focus lost to another window or to a popup must not trigger the recalculation that would
        // turn 80 with B and C empty into a fail.
        QCoreApplication::sendEvent(f->EditA, &out);
        EXPECT_EQ(resultText(), "bestanden") << reason;
    }
    f->ComboErg->setCurrentIndex(2);
    // setText fires no leave handling; the synthetic focus loss that follows must not decide
    // either.
    f->EditFhA->setText("50");
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(f->EditFhA, &away);
    EXPECT_EQ(resultText(), "bestanden");
    // Leaving for another control of the window still decides.
    QTest::keyClick(f->EditA, Qt::Key_Tab);
    EXPECT_EQ(resultText(), "nicht bestanden");
}

TEST_F(FormFerPruefungTest, EnterInTheLastPointsBoxDecidesLikeLeavingIt)
{
    // The default button takes Enter without moving the focus; the points typed last must still set
    // the result, as a click on OK does.
    struct Case {
        int id;
        QList<QPair<const char *, const char *>> leftBoxes; // typed and left by Tab
        const char *lastBox;
        const char *lastPoints; // typed, then Enter
        const char *erg;
        const char *bew;
    };
    const QList<Case> cases = {
        {5, {{"EditA", "95"}, {"EditB", "90"}}, "EditC", "100", "ERG_BST", "BEW_SG"},
        {5, {{"EditA", "95"}, {"EditB", "90"}}, "EditC", "60", "ERG_NB", "BEW_MGH"},
        {8, {{"EditA", "80"}}, "EditB", "90", "ERG_BST", "BEW_GUT"},
        {6, {}, "EditFhA", "96", "ERG_BST", "BEW_V"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lastPoints);
        SCOPED_TRACE(c.id);
        // Emptied per case, since two cases use member 5 and each must find only its own row.
        main->CDSPruefErg.emptyTable();
        TFormFerPruefung *f = openMember(c.id);
        showActive();
        for (const auto &[box, points] : c.leftBoxes)
            typeAndLeave(f->findChild<TMLEdit *>(box), points);
        auto *last = f->findChild<TMLEdit *>(c.lastBox);
        last->setFocus();
        QTest::keyClicks(last, c.lastPoints);
        QTest::keyClick(last, Qt::Key_Return);
        // On failure the captured message texts show which check kept the window from closing.
        EXPECT_EQ(f->result(), TMLBitBtn::mrOk) << dialogs.texts().join('|').toStdString();
        const std::optional<StoredRow> row = rowOf(main->CDSPruefErg, c.id, "I");
        ASSERT_TRUE(row);
        EXPECT_EQ(row->erg, c.erg);
        EXPECT_EQ(row->bew, c.bew);
    }
}

TEST_F(FormFerPruefungTest, MissingEntryShowsTheFirstMessageFocusesItsBoxAndStoresNothing)
{
    // Size of the results file before the attempts (0 if it does not exist yet); it must be
    // unchanged at the end.
    const QString erg = dir.filePath("Erg.cds");
    const qint64 sizeBefore = QFileInfo(erg).size();

    TFormFerPruefung *f = openMember(5);
    showActive();
    // setText does not count as leaving the box, so the result stays as chosen below and only OK's
    // own checks run.
    f->EditA->setText("95");
    f->EditC->setText("90");
    f->ComboErg->setCurrentIndex(2); // "bestanden"
    f->ButtonOK->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Geben Sie eine Punktzahl an"});
    EXPECT_EQ(dialogs.messages.value(0).kind, "information");
    // B is the only empty section of A, B and C, so OK reports it and moves the focus there.
    EXPECT_EQ(f->focusWidget(), f->EditB);
    EXPECT_TRUE(f->isVisible()); // stays open
    EXPECT_EQ(main->CDSPruefErg.totalCount(), 0);

    // "andere" without a designation is reported before anything else.
    dialogs.messages.clear();
    f = openExternal(18);
    showActive();
    // A designation of blanks counts as missing; with no result chosen either, the designation
    // message still comes first and is the only one.
    f->EditKbez->setText("   ");
    f->ComboErg->setCurrentIndex(-1);
    f->ButtonOK->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Geben Sie eine Prüfungsbezeichnung ein"});
    EXPECT_EQ(f->focusWidget(), f->EditKbez);
    EXPECT_EQ(main->CDSPruefErg.totalCount(), 0);

    // A pasted text that is not a number is refused as well.
    dialogs.messages.clear();
    f = openMember(6);
    showActive();
    // setText bypasses the digit-only filter, as pasting would, and OK still rejects the text as
    // points.
    f->EditFhA->setText("7a");
    f->ComboErg->setCurrentIndex(2);
    f->ButtonOK->click();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(f->focusWidget(), f->EditFhA);
    EXPECT_EQ(main->CDSPruefErg.totalCount(), 0);

    int rows = -1;
    // Nothing was written by any of the three refused attempts: the reopened file has no rows.
    EXPECT_FALSE(rowOnDisk(5, "I", &rows));
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(QFileInfo(erg).size(), sizeBefore);
}

TEST_F(FormFerPruefungTest, FullEntryForAMemberReachesTheTableAndErgCds)
{
    TFormFerPruefung *f = openMember(5);
    showActive();
    typeAndLeave(f->EditA, "95");
    typeAndLeave(f->EditB, "90");
    typeAndLeave(f->EditC, "100");
    // Index 0 of the TSB list is "ausgeprägt", stored as KTR_A.
    f->ComboKampf->setCurrentIndex(0);         // "ausgeprägt"
    f->EditFuehrer->setText("Jemand anderes"); // never stored
    EXPECT_EQ(resultText(), "bestanden");
    f->ButtonOK->click();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(f->result(), TMLBitBtn::mrOk);

    // 95 + 90 + 100 = 285 gives BEW_SG; KBEZ stays empty for a registered kind, and the handler
    // box is not among the stored columns.
    const StoredRow expected{"ERG_BST", "BEW_SG", "", "95", "90", "100", "KTR_A"};
    // The same expectations hold for the in-memory row and the row read back from disk.
    for (const std::optional<StoredRow> &row : {rowOf(main->CDSPruefErg, 5, "I"), rowOnDisk(5, "I")}) {
        ASSERT_TRUE(row);
        EXPECT_EQ(row->erg, expected.erg);
        EXPECT_EQ(row->bew, expected.bew);
        EXPECT_EQ(row->kbez, expected.kbez);
        EXPECT_EQ(row->pktea, expected.pktea);
        EXPECT_EQ(row->pkteb, expected.pkteb);
        EXPECT_EQ(row->pktec, expected.pktec);
        EXPECT_EQ(row->ktr, expected.ktr);
    }
}

TEST_F(FormFerPruefungTest, ExternalParticipantIsStoredUnderTheNegatedIdAndE)
{
    TFormFerPruefung *f = openExternal(17);
    showActive();
    typeAndLeave(f->EditFhA, "96");
    f->ButtonOK->click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(f->result(), TMLBitBtn::mrOk);

    int rows = -1;
    // Exactly one row in the file, keyed by the negated ID -17 and "E".
    const auto row = rowOnDisk(-17, "E", &rows);
    ASSERT_TRUE(row);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(row->erg, "ERG_BST");
    EXPECT_EQ(row->bew, "BEW_V");
    EXPECT_EQ(row->pktea, "96");
    EXPECT_EQ(row->pkteb, "");
    // Neither the positive ID nor the member marker.
    EXPECT_FALSE(rowOf(main->CDSPruefErg, 17, "E"));
    EXPECT_FALSE(rowOf(main->CDSPruefErg, -17, "I"));
}

TEST_F(FormFerPruefungTest, OtherKindHidesTheDetailsAndStoresTheDesignationWithoutPoints)
{
    TFormFerPruefung *f = openExternal(18);
    showActive();
    // External 18 is registered as "IGPFH", which matches no kind button, so it falls to "andere".
    EXPECT_TRUE(f->RBOther->isChecked());
    EXPECT_FALSE(f->PageControlRes->isVisible());
    // Whatever sits in the hidden boxes is neither demanded nor stored.
    f->EditA->setText("99");
    f->EditB->setText("");
    f->ComboKampf->setCurrentIndex(1);
    f->EditKbez->setText(" IGP-FH ");
    // The preset result is kept; only the designation is required for "andere".
    f->ButtonOK->click();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join('|').toStdString();

    const auto row = rowOnDisk(-18, "E");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->erg, "ERG_BST");
    EXPECT_EQ(row->kbez, " IGP-FH "); // untrimmed
    EXPECT_EQ(row->bew, "");
    EXPECT_EQ(row->pktea, "");
    EXPECT_EQ(row->pkteb, "");
    EXPECT_EQ(row->pktec, "");
    EXPECT_EQ(row->ktr, "");
}

TEST_F(FormFerPruefungTest, ReopeningAStoredRowRestoresTheControlsAndEditsTheSameRow)
{
    TFormFerPruefung *f = openMember(5);
    showActive();
    typeAndLeave(f->EditA, "80");
    typeAndLeave(f->EditB, "65");
    typeAndLeave(f->EditC, "90");
    // Index 2 of the TSB list is "vorhanden".
    f->ComboKampf->setCurrentIndex(2); // "vorhanden"
    f->ButtonOK->click();
    ASSERT_EQ(f->result(), TMLBitBtn::mrOk);

    f = openMember(5);
    // The reopened window shows the stored result rather than a newly calculated one.
    EXPECT_EQ(resultText(), "nicht bestanden");
    EXPECT_EQ(f->EditA->text(), "80");
    // The stored section A points fill both the tracking box and the section A box.
    EXPECT_EQ(f->EditFhA->text(), "80");
    EXPECT_EQ(f->EditB->text(), "65");
    EXPECT_EQ(f->EditC->text(), "90");
    EXPECT_EQ(f->ComboKampf->currentText(), "vorhanden");

    // Changed and stored again: still one row for the participant, on disk too.
    showActive();
    // 80 + 70 + 90 = 240 now passes with BEW_GUT and overwrites the same row instead of adding
    // one.
    typeAndLeave(f->EditB, "70");
    f->ButtonOK->click();
    int rows = -1;
    const auto row = rowOnDisk(5, "I", &rows);
    ASSERT_TRUE(row);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(row->erg, "ERG_BST");
    EXPECT_EQ(row->bew, "BEW_GUT"); // 240
    EXPECT_EQ(row->pkteb, "70");

    // The designation typed for "andere" comes back as well.
    f = openExternal(18);
    f->EditKbez->setText("Sonderprüfung");
    f->ComboErg->setCurrentIndex(3); // "disqualifiziert"
    f->ButtonOK->click();
    f = openExternal(18);
    EXPECT_EQ(f->EditKbez->text(), "Sonderprüfung");
    EXPECT_EQ(resultText(), "disqualifiziert");
    // Nothing was stored for TSB, so the list opens with no selection.
    EXPECT_EQ(f->ComboKampf->currentIndex(), -1);
}

TEST_F(FormFerPruefungTest, CancelStoresNothing)
{
    TFormFerPruefung *f = openMember(6);
    showActive();
    typeAndLeave(f->EditFhA, "90");
    // Close discards the points typed into the box.
    f->ButtonClose->click();
    EXPECT_EQ(f->result(), TMLBitBtn::mrCancel);
    EXPECT_EQ(main->CDSPruefErg.totalCount(), 0);
}

TEST_F(FormFerPruefungTest, OpensCentredOnTheWindowThatOpenedIt)
{
    // The event window is a child inside the main frame, not a top-level window of its own. It sits
    // off the frame's centre, where the whole entry window still fits on the screen.
    QWidget owner(main.get());
    // The owner is placed 260 pixels from the left edge of the available screen area and
    // vertically centred, off the main window's centre.
    const QRect desk = main->screen()->availableGeometry();
    const QPoint target(desk.left() + 260, desk.center().y());
    owner.setGeometry(QRect(main->mapFromGlobal(target) - QPoint(100, 60), QSize(200, 120)));
    owner.show();
    const QPoint ownerCentre = owner.mapToGlobal(owner.rect().center());
    // Guards the test itself: if the owner sat at the main window's centre, centring on the main
    // window would also pass.
    ASSERT_GT(qAbs(ownerCentre.x() - main->mapToGlobal(main->rect().center()).x()), 20);
    ASSERT_TRUE(main->CDSTeilInt.locate("ID", 7));
    TFormFerPruefung f(*main, &owner);
    // Member 7 is locate-d above because SetId reads the current row.
    f.SetId(7, "I");
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Within 2 pixels of the owner's centre, allowing for rounding of odd sizes.
    EXPECT_NEAR(f.geometry().center().x(), ownerCentre.x(), 2);
    EXPECT_NEAR(f.geometry().center().y(), ownerCentre.y(), 2);
    f.close();
}

TEST_F(FormFerPruefungTest, UnwritableFileIsReportedAndTheEntryStaysInTheTable)
{
    const QString blocked = dir.filePath("blocked");
    // A folder named Erg.cds makes writing the file fail inside this data path.
    ASSERT_TRUE(QDir().mkpath(blocked + "/Erg.cds")); // a folder where the file should go
    main->sDataDir = blocked + QLatin1Char('/');
    TFormFerPruefung *f = openMember(7);
    // Member 7's kind needs no points and opens with "bestanden", so OK gets straight to saving.
    f->ButtonOK->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, "error");
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Fehler beim Speichern der Prüfungsergebnisse: "))
        << dialogs.messages[0].text.toStdString();
    // Kept for the next save (the next entry or closing the program).
    const auto row = rowOf(main->CDSPruefErg, 7, "I");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->erg, "ERG_BST");
    // The window still closes with OK after the error, because the entry is already in the table.
    EXPECT_EQ(f->result(), TMLBitBtn::mrOk);
}

TEST_F(FormFerPruefungTest, EventInformationWindowOpensItForTheCurrentParticipant)
{
    // The hooks set up the event window's openExamEntry, and the scripted dialog below answers the
    // window when it runs modally.
    installWindowHooks();
    ASSERT_TRUE(TFormVInfo2::openExamEntry);
    QString shownDog;
    // Dialogs that are not the entry window are rejected, so an unexpected dialog cannot store
    // anything.
    dialogs.dialogScripts << [&](QDialog *d) {
        auto *exam = qobject_cast<TFormFerPruefung *>(d);
        if (!exam)
            return int(QDialog::Rejected);
        shownDog = exam->EditDravon->text();
        exam->ButtonOK->click(); // "AD": only the result is needed
        return exam->result();
    };
    ASSERT_TRUE(main->CDSTeilInt.locate("ID", 9));
    TFormVInfo2::openExamEntry(main.get(), 9, "I");
    EXPECT_EQ(shownDog, "Enzo");
    const auto row = rowOnDisk(9, "I");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->erg, "ERG_BST");
    EXPECT_EQ(row->bew, "");
    // Resets the hooks so that later tests do not open windows through this setup.
    MainWindow::hooks() = {};
}
