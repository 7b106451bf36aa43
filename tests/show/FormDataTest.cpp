/*
 * Drives the judging data-entry window through a real MainWindow that works on a temporary data
 * directory, with every modal dialog answered by a queued script instead of a user. Most tests
 * open the window through the fixture's open helper, which queues a ring choice and then triggers
 * the menu. They then press the window's buttons and check both the widgets and the result rows
 * read back from Res.cds by a separate Tables object. ScriptedDialogs uses up one script for each
 * dialog that appears and records each message box, so scripts must be queued in the order the
 * dialogs will open. The print hook and the Ctrl hook are saved in SetUp and restored in TearDown,
 * so a test may replace them freely.
 */
#include "show/FormData.h"
#include "JudgingFixture.h"
#include "app/MainWindow.h"
#include "app/WindowHooks.h"
#include "controls/MLBitBtn.h"
#include "controls/MLEdit.h"
#include "controls/MLLabel.h"
#include "controls/MLMemo.h"
#include "controls/MLRadioButton.h"
#include "reports/engine/ReportLaunch.h"
#include "show/FormBewert.h"
#include "show/FormMedaillen.h"
#include "show/FormRing.h"
#include "show/FormTitel.h"
#include "show/RadioGroup.h"
#include "show/Vocabularies.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace judging_fixture;

namespace
{

using Script = std::function<int(QDialog *)>;

// Answers the ring dialog by clicking the button for the 1-based ring, so ring 1 is RB[0], and
// then OK. It returns the dialog's result code so the caller sees an accepted choice; if the
// dialog is not a TFormRing, the failure is recorded and 0 is returned.
Script chooseRing(int ring)
{
    // The ring number is captured by value because the script only runs later, when the dialog
    // opens inside the triggered menu action.
    return [ring](QDialog *d) {
        auto *form = qobject_cast<TFormRing *>(d);
        EXPECT_NE(form, nullptr);
        if (!form)
            return 0;
        form->RB[ring - 1]->click();
        form->ButtonOK->click();
        return form->result();
    };
}

// Checks what the rating picker opened with, then picks `rating`/`grade` and presses `button`.
Script rate(int expectRating, int expectGrade, int rating, int grade, const char *button = "ButtonOK")
{
    // Captures everything by value, including the button pointer, which points at a string
    // literal; the script runs long after rate has returned.
    return [=](QDialog *d) {
        auto *picker = qobject_cast<TFormBewert *>(d);
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return 0;
        // Checking the opening selection before changing it proves that the picker reads the
        // current rating box. For example, after "Sehr gut 0" it must open at rating 4, grade 1.
        EXPECT_EQ(picker->RGBew->itemIndex(), expectRating);
        EXPECT_EQ(picker->RGNote->itemIndex(), expectGrade);
        picker->RGBew->setItemIndex(rating);
        picker->RGNote->setItemIndex(grade);
        // The button is looked up by object name, so any named QPushButton child of the picker can
        // be pressed, for example "ButtonCancel".
        picker->findChild<QPushButton *>(QLatin1String(button))->click();
        return picker->result();
    };
}

// For the title and medal pickers: they always open on their first item.
Script pickItem(int item, const char *button)
{
    // "Esc" is not a real button: it sends the Escape key to the picker instead. Every other name
    // is clicked as a QPushButton child of the picker.
    return [=](QDialog *d) {
        auto *picker = qobject_cast<show::ListPicker *>(d);
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return 0;
        EXPECT_EQ(picker->list()->itemIndex(), 0);
        picker->list()->setItemIndex(item);
        if (QLatin1String(button) == QLatin1String("Esc"))
            QTest::keyClick(picker, Qt::Key_Escape);
        else
            picker->findChild<QPushButton *>(QLatin1String(button))->click();
        return picker->result();
    };
}

// Fixture that gives each test a freshly filled main window over its own temporary data directory.
// It also gives helpers to open the judging window for a ring, to read results back from disk, and
// to make saving fail.
class JudgingWindow : public ::testing::Test
{
protected:
    // The directory is checked first because all data lives there. The print and Ctrl hooks are
    // saved before anything can change them. The pickers are created against main, which later
    // checks of their parent rely on. The tables are filled before the window is shown.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Ends with a slash because file names such as "Res.cds" are appended to it directly.
        dataDir = dir.path() + QLatin1Char('/');
        installWindowHooks();
        savedPrint = TFormData::printSheet;
        savedCtrl = reportengine::launchHooks().ctrlHeld;
        main = std::make_unique<MainWindow>(dataDir);
        MainWindow::hooks().createPickers(*main);
        fill(main->tables);
        main->show();
    }

    // The window is destroyed before the static hooks are restored, so anything it does while
    // going away still runs under the test's hooks.
    void TearDown() override
    {
        main.reset();
        TFormData::printSheet = savedPrint;
        reportengine::launchHooks().ctrlHeld = savedCtrl;
    }

    // The ring script must be queued before the trigger, because the ring dialog opens and runs
    // inside trigger(). Returns null if no judging window opened, because qobject_cast of a null
    // pointer gives null.
    TFormData *open(int ring)
    {
        dialogs.dialogScripts << chooseRing(ring);
        main->MenuItemVeranstaltungClick();
        EXPECT_TRUE(main->MenuItemDateneingabe->isEnabled());
        main->MenuItemDateneingabe->trigger();
        return qobject_cast<TFormData *>(main->FormData.data());
    }

public:
    // Public because the close test calls it through a JudgingWindow reference inside a lambda,
    // which protected access would not allow from the derived test class. Returns the first MDI
    // subwindow, or null when none is open.
    QMdiSubWindow *subWindow() const
    {
        const auto list = main->mdiArea()->subWindowList();
        return list.isEmpty() ? nullptr : list.first();
    }

protected:
    // "id:rating:titles:medal:description" of every row of Res.cds as another program would read it.
    QStringList resultsOnDisk() const
    {
        // A separate Tables object loads the file, so the checks see what was actually written and
        // not the window's in-memory CDSRes.
        Tables reread;
        reread.CDSRes.loadFromFile(dataDir + "Res.cds");
        QStringList rows;
        for (reread.CDSRes.first(); !reread.CDSRes.eof(); reread.CDSRes.next()) {
            QStringList v;
            for (const char *f :
                 {"ASHU_ID", "ASHU_BEWERTUNG", "ASHU_TITEL1", "ASHU_TITEL2", "ASHU_BEMERKUNG"})
                v << reread.CDSRes.text(QLatin1String(f));
            // Empty fields give empty segments: "101::::" is entry 101 with the rating, both title
            // fields and the description all empty.
            rows << v.join(':');
        }
        // Sorting makes comparisons independent of the order in which rows were stored.
        rows.sort();
        return rows;
    }

    // Replaces Res.cds with a directory of the same name, so any later attempt to write the file
    // fails. The file must already exist, or the removal assertion fails.
    void breakResultFile()
    {
        ASSERT_TRUE(QFile::remove(dataDir + "Res.cds"));
        ASSERT_TRUE(QDir().mkdir(dataDir + "Res.cds"));
    }
    // Removing the directory leaves no Res.cds at all, so the next save has to create the file
    // again.
    void repairResultFile() { ASSERT_TRUE(QDir().rmdir(dataDir + "Res.cds")); }

    // Closed subwindows stay in subWindowList until deferred deletes are delivered; the tests
    // flush them before checking that the list is empty.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    ScriptedDialogs dialogs; // outlives the main window
    // Deleted with the fixture; main is declared later, so it is destroyed earlier, besides being
    // reset in TearDown.
    QTemporaryDir dir;
    QString dataDir;
    std::unique_ptr<MainWindow> main;
    // Copies of the static print hook and the launch Ctrl hook taken in SetUp, put back in
    // TearDown.
    std::function<void(TFormData &, bool)> savedPrint;
    std::function<bool()> savedCtrl;
};

TEST_F(JudgingWindow, RingChoiceNeedsARingBeforeOk)
{
    // The dialog is shown here so that isVisible after each OK tells whether the choice was
    // accepted. Only the last OK, with ring 3 still selected, may close it.
    dialogs.dialogScripts << [](QDialog *d) {
        auto *form = qobject_cast<TFormRing *>(d);
        EXPECT_EQ(form->windowTitle(), "Ringauswahl");
        form->show();
        EXPECT_TRUE(form->RBNone->isChecked());
        form->ButtonOK->click();
        EXPECT_TRUE(form->isVisible()) << "OK with \"Keine Auswahl\"";
        form->RB[2]->click();
        form->RBNone->click();
        form->ButtonOK->click();
        EXPECT_TRUE(form->isVisible()) << "a ring, then \"Keine Auswahl\"";
        form->RB[2]->click();
        form->ButtonOK->click();
        EXPECT_FALSE(form->isVisible());
        return form->result();
    };
    // The menu is triggered without MenuItemVeranstaltungClick; the accepted choice sets sRing to
    // "3".
    main->MenuItemDateneingabe->trigger();
    EXPECT_EQ(main->sRing, "3");
    auto *form = qobject_cast<TFormData *>(main->FormData.data());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Daten erfassen - Ring 3");
    // Ring 3 has a class but no entries: everything empty.
    EXPECT_EQ(form->EditKatNr->text(), "");
    EXPECT_EQ(form->EditKlasse->text(), "");
}

TEST_F(JudgingWindow, CancelledOrEscapedRingChoiceOpensNothing)
{
    // The first script cancels and the second presses Escape. Both select ring 1 first, so a
    // cancel that kept the selection would show up as sRing "1".
    dialogs.dialogScripts << [](QDialog *d) {
        auto *form = qobject_cast<TFormRing *>(d);
        form->RB[0]->click();
        form->ButtonCancel->click();
        return form->result();
    };
    dialogs.dialogScripts << [](QDialog *d) {
        auto *form = qobject_cast<TFormRing *>(d);
        form->RB[0]->click();
        form->show();
        QTest::keyClick(form, Qt::Key_Escape);
        return form->result();
    };
    // Each pass consumes one script. The empty queue at the end proves that both dialogs really
    // appeared.
    for (int i = 0; i < 2; ++i) {
        main->MenuItemDateneingabe->trigger();
        EXPECT_EQ(main->sRing, "");
        EXPECT_TRUE(main->FormData.isNull());
    }
    EXPECT_TRUE(dialogs.dialogScripts.isEmpty());
}

TEST_F(JudgingWindow, JudgesTwoDogsAndStoresEachOnLeaving)
{
    TFormData *form = open(1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->EditKatNr->text(), "1");
    EXPECT_EQ(form->EditKlasse->text(), "Jugendklasse Rüden gelb");
    EXPECT_EQ(form->EditRichter->text(), "Richter A");

    // Rating index 3 with grade index 2 gives the text "Vorzüglich 1".
    dialogs.dialogScripts << rate(0, 0, 3, 2); // "Vorzüglich", grade "1"
    form->ButtonBewertung->click();
    EXPECT_EQ(form->EditBewertung->text(), "Vorzüglich 1");
    QTest::keyClicks(form->MemoBeschreib, "Kraftvoll");
    // Nothing is written while the dog is still shown; storing happens on leaving it.
    EXPECT_TRUE(resultsOnDisk().isEmpty());

    // Next stores dog 1, with its empty title and medal fields, and loads dog 2 with cleared
    // values.
    form->ButtonNext->click();
    EXPECT_EQ(resultsOnDisk(), QStringList({"101:Vorzüglich 1:::Kraftvoll"}));
    EXPECT_EQ(form->EditKatNr->text(), "2");
    EXPECT_EQ(form->EditKlasse->text(), "Offene Klasse Rüden gelb");
    EXPECT_EQ(form->values(), show::JudgingValues{});

    // Expected strings are exact, including the leading space that Add gives on an empty title
    // memo.
    dialogs.dialogScripts << pickItem(8, "ButtonAdd");
    form->ButtonTitel->click();
    EXPECT_EQ(form->MemoTitel->toPlainText(), " Anw. Ch. (DV) Res");
    dialogs.dialogScripts << pickItem(0, "MLBitBtn1");
    form->ButtonMedaillie->click();
    EXPECT_EQ(form->EditMedaillie->text(), "Goldene Klubmedaille");

    // Prior stores dog 2 and loads dog 1's stored values back into the widgets.
    form->ButtonPrior->click();
    EXPECT_EQ(resultsOnDisk(),
              QStringList({"101:Vorzüglich 1:::Kraftvoll", "102:: Anw. Ch. (DV) Res:Goldene Klubmedaille:"}));
    EXPECT_EQ(form->EditKatNr->text(), "1");
    EXPECT_EQ(form->values(), (show::JudgingValues{"Vorzüglich 1", "", "", "Kraftvoll"}));

    // Clearing is not stored until the dog is left.
    form->ButtonClearBewertung->click();
    EXPECT_EQ(form->EditBewertung->text(), "");
    EXPECT_EQ(main->CDSRes.recordCount(), 2);
    // Last stores dog 1 with its now empty rating and jumps to the ring's last dog, catalogue
    // number 4.
    form->ButtonLast->click();
    EXPECT_EQ(form->EditKatNr->text(), "4");
    EXPECT_EQ(resultsOnDisk(),
              QStringList({"101::::Kraftvoll", "102:: Anw. Ch. (DV) Res:Goldene Klubmedaille:"}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(JudgingWindow, SteppingThroughTheRingStoresEveryDogTheLastOnClose)
{
    TFormData *form = open(1);
    ASSERT_NE(form, nullptr);
    QStringList seen{form->EditKatNr->text()};
    // Each Next stores the dog being left, so after i+1 clicks there are i+1 rows: 1, 2, then 3.
    for (int i = 0; i < 3; ++i) {
        form->ButtonNext->click();
        seen << form->EditKatNr->text();
        EXPECT_EQ(resultsOnDisk().size(), i + 1);
    }
    EXPECT_EQ(seen, QStringList({"1", "2", "3", "4"}));
    // At the last dog Next cannot move, but it still stores dog 4, which brings the count to four
    // rows.
    form->ButtonNext->click(); // past the end: stays, stores again
    EXPECT_EQ(form->EditKatNr->text(), "4");
    EXPECT_EQ(resultsOnDisk(), QStringList({"101::::", "102::::", "103::::", "104::::"}));

    form->ButtonClose->click();
    EXPECT_TRUE(main->FormData.isNull());
    flushDeletes();
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    // The ring's filters stay behind for whoever comes next.
    EXPECT_EQ(main->CDSAshu.filter(), " ASHU_ASKL_ID = 11 OR ASHU_ASKL_ID = 12 ");
    main->MenuItemVeranstaltungClick();
    EXPECT_TRUE(main->MenuItemDateneingabe->isEnabled());
}

TEST_F(JudgingWindow, CloseButtonCloseBoxEscAndProgramEndAllStoreTheDog)
{
    // Three ways of leaving: the close button, the MDI close box, and Escape pressed in the
    // description memo.
    const std::function<void(JudgingWindow &, TFormData &)> ways[] = {
        [](JudgingWindow &, TFormData &f) { f.ButtonClose->click(); },
        [](JudgingWindow &t, TFormData &) { t.subWindow()->close(); },
        [](JudgingWindow &, TFormData &f) {
            f.MemoBeschreib->setFocus();
            QTest::keyClick(f.MemoBeschreib, Qt::Key_Escape);
        },
    };
    int way = 0;
    // Each round opens ring 2 again and types the round number. Ring 2 shows dog 105 first, so the
    // same row is overwritten each time and exactly one row remains.
    for (const auto &leave : ways) {
        TFormData *form = open(2);
        ASSERT_NE(form, nullptr) << way;
        form->MemoBeschreib->setPlainText(QString::number(way));
        leave(*this, *form);
        EXPECT_TRUE(main->FormData.isNull()) << way;
        flushDeletes();
        EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty()) << way;
        EXPECT_EQ(resultsOnDisk(), QStringList({"105::::" + QString::number(way)})) << way;
        ++way;
    }

    TFormData *form = open(2);
    ASSERT_NE(form, nullptr);
    form->MemoBeschreib->setPlainText("Ende");
    // Closing the program must also store the open dog, here with the description "Ende".
    EXPECT_TRUE(main->close());
    EXPECT_EQ(resultsOnDisk(), QStringList({"105::::Ende"}));
}

TEST_F(JudgingWindow, FailedSaveKeepsTheDogAndEveryTypedValue)
{
    TFormData *form = open(1);
    ASSERT_NE(form, nullptr);
    form->ButtonNext->click(); // on 2
    dialogs.dialogScripts << rate(0, 0, 4, 0);
    form->ButtonBewertung->click();
    QTest::keyClicks(form->MemoTitel, "Titel");
    QTest::keyClicks(form->MemoBeschreib, "Bericht");
    const show::JudgingValues typed{"Sehr gut", "Titel", "", "Bericht"};
    ASSERT_EQ(form->values(), typed);
    // A search target is set so that the search button would visibly move to dog 4 if saving
    // succeeded.
    form->EditSearchNr->setText("4");
    bool printed = false;
    TFormData::printSheet = [&](TFormData &, bool) { printed = true; };

    // Breaking the file only now leaves the typed values unsaved; each leave below must try, and
    // fail, to store them.
    breakResultFile();
    const std::function<void()> leaves[] = {
        [&] { form->ButtonNext->click(); },     [&] { form->ButtonFirst->click(); },
        [&] { form->ButtonSearchNr->click(); }, [&] { form->ButtonPrint->click(); },
        [&] { form->ButtonClose->click(); },    [&] { subWindow()->close(); },
        [&] { EXPECT_FALSE(main->close()); },
    };
    // Every way out must give exactly one error message and leave the same window on dog 2 with
    // all typed values kept.
    for (const auto &leave : leaves) {
        dialogs.messages.clear();
        leave();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].kind, "error");
        EXPECT_TRUE(dialogs.messages[0].text.startsWith("Fehler beim Speichern: "))
            << qPrintable(dialogs.messages[0].text);
        ASSERT_EQ(main->FormData.data(), form);
        EXPECT_EQ(form->EditKatNr->text(), "2");
        EXPECT_EQ(form->values(), typed);
    }
    // Printing stores first, so a failed save also stops the sheet.
    EXPECT_FALSE(printed);
    flushDeletes();
    ASSERT_NE(subWindow(), nullptr);

    repairResultFile();
    dialogs.messages.clear();
    // After the repair the next save recreates the file from the whole in-memory table, so row 101
    // from the earlier Next comes back together with row 102.
    form->ButtonNext->click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(form->EditKatNr->text(), "3");
    EXPECT_EQ(resultsOnDisk(), QStringList({"101::::", "102:Sehr gut:Titel::Bericht"}));
}

TEST_F(JudgingWindow, SearchRunsOnlyFromTheButtonAndStaysInTheRing)
{
    TFormData *form = open(1);
    ASSERT_NE(form, nullptr);
    form->EditSearchNr->setFocus();
    // The search box accepts only digits, so of "3x." only "3" remains.
    QTest::keyClicks(form->EditSearchNr, "3x.");
    EXPECT_EQ(form->EditSearchNr->text(), "3");
    // Return in the search box does not search: the dog and the disk stay unchanged.
    QTest::keyClick(form->EditSearchNr, Qt::Key_Return);
    EXPECT_EQ(form->EditKatNr->text(), "1");
    EXPECT_TRUE(resultsOnDisk().isEmpty());

    // The button stores dog 1 first and then jumps to catalogue number 3.
    form->ButtonSearchNr->click();
    EXPECT_EQ(form->EditKatNr->text(), "3");
    EXPECT_EQ(form->EditHund->text(), "Cora");
    EXPECT_EQ(resultsOnDisk(), QStringList({"101::::"}));

    struct Case {
        QString text;
        int rowsAfter;
    };
    // Another ring's dog, another show's dog, an unknown number and pasted text are ignored; the dog
    // is stored all the same. A blank box does not even store.
    const Case cases[] = {{"5", 2}, {"6", 2}, {"77", 2}, {"x1", 2}, {"   ", 2}};
    // Clearing the table and the file means only rows stored from here on appear. Each search that
    // is not blank stores dog 3 again, so a single row 103 remains.
    main->CDSRes.emptyTable();
    QFile::remove(dataDir + "Res.cds");
    for (const Case &c : cases) {
        form->EditSearchNr->setText(c.text);
        form->ButtonSearchNr->click();
        EXPECT_EQ(form->EditKatNr->text(), "3") << c.text.toStdString();
    }
    EXPECT_EQ(resultsOnDisk(), QStringList({"103::::"}));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // The form first moves on to dog 4, which stores dog 3, so the record count afterwards
    // isolates what the blank search does.
    form->EditSearchNr->setText("   ");
    form->ButtonNext->click();
    const int before = main->CDSRes.recordCount();
    form->ButtonSearchNr->click();
    EXPECT_EQ(main->CDSRes.recordCount(), before) << "a blank search stores nothing";
}

TEST_F(JudgingWindow, IdentityIsHiddenOnOpeningAndTheChoiceLastsAcrossDogs)
{
    TFormData *form = open(1);
    ASSERT_NE(form, nullptr);
    const QList<QWidget *> identity{form->EditHund,     form->EditZbNr,      form->EditVater,
                                    form->EditMutter,   form->EditBesitzer1, form->EditBesitzer2,
                                    form->EditBesitzer3};
    const QList<QWidget *> alwaysShown{form->EditKatNr, form->EditKlasse, form->EditRichter, form->LabelHund,
                                       form->LabelBesitzer};
    auto expectHidden = [&](bool hidden, const char *when) {
        for (QWidget *w : identity)
            EXPECT_EQ(w->isHidden(), hidden) << qPrintable(w->objectName()) << " " << when;
        for (QWidget *w : alwaysShown)
            EXPECT_FALSE(w->isHidden()) << qPrintable(w->objectName()) << " " << when;
    };
    // The identity fields start hidden, and hiding survives moving to the next dog.
    expectHidden(true, "opened");
    form->ButtonNext->click();
    expectHidden(true, "next dog");
    // The identity fields are filled while hidden, so showing them needs no reload.
    EXPECT_EQ(form->EditHund->text(), "Bero"); // filled, only not shown
    form->ButtonShowIdentity->click();
    expectHidden(false, "shown");
    form->ButtonNext->click();
    expectHidden(false, "next dog after showing");
    form->ButtonHideIdentity->click();
    expectHidden(true, "hidden again");
}

TEST_F(JudgingWindow, RatingPickerReadsTheBoxAndCancelChangesNothing)
{
    TFormData *form = open(1);
    ASSERT_NE(form, nullptr);
    struct Step {
        int expectRating, expectGrade, rating, grade;
        const char *button;
        QString after;
    };
    // Each step opens the picker at the previous result. Grade index 0 gives no grade text, and
    // higher indexes give one less: index 1 is "0", index 2 is "1" and index 5 is "4". The Cancel
    // step leaves "Vorzüglich 1", so the following OK step still opens at rating 3, grade 2.
    const Step steps[] = {
        {0, 0, 4, 0, "ButtonOK", "Sehr gut"},     {4, 0, 4, 1, "ButtonOK", "Sehr gut 0"},
        {4, 1, 3, 2, "ButtonOK", "Vorzüglich 1"}, {3, 2, 5, 0, "ButtonCancel", "Vorzüglich 1"},
        {3, 2, 5, 0, "ButtonOK", "Gut"},          {5, 0, 9, 5, "ButtonOK", "Vorgeführt 4"},
    };
    for (const Step &s : steps) {
        dialogs.dialogScripts << rate(s.expectRating, s.expectGrade, s.rating, s.grade, s.button);
        form->ButtonBewertung->click();
        EXPECT_EQ(form->EditBewertung->text(), s.after);
    }
    // Esc on the picker is Cancel as well.
    dialogs.dialogScripts << [](QDialog *d) {
        QTest::keyClick(d, Qt::Key_Escape);
        return d->result();
    };
    form->ButtonBewertung->click();
    // The picker is one shared instance, so its result stays readable after the call.
    EXPECT_EQ(TFormBewert::instance().result(), 2);
    EXPECT_EQ(form->EditBewertung->text(), "Vorgeführt 4");
    EXPECT_TRUE(dialogs.dialogScripts.isEmpty());
}

TEST_F(JudgingWindow, TitleAndMedalPickersReplaceAddAndRefuseOverflow)
{
    TFormData *form = open(1);
    ASSERT_NE(form, nullptr);
    // Four title clicks consume these four scripts in order. Cancel and Esc leave the memo as OK
    // and Add made it.
    dialogs.dialogScripts << pickItem(5, "ButtonOK") << pickItem(15, "ButtonAdd")
                          << pickItem(3, "ButtonCancel") << pickItem(3, "Esc");
    for (int i = 0; i < 4; ++i)
        form->ButtonTitel->click();
    EXPECT_EQ(form->MemoTitel->toPlainText(), "Anw. Dt. Ch. (VDH) Jahresjugendsieger gelb ");

    // The third medal click adds item 2, which would make the field 49 characters long. It is
    // refused whole, with an information message. The fourth click closes without choosing and
    // changes nothing.
    dialogs.dialogScripts << pickItem(0, "MLBitBtn1") << pickItem(1, "ButtonAdd") << pickItem(2, "ButtonAdd")
                          << pickItem(1, "MLBitBtn2");
    form->ButtonMedaillie->click();
    form->ButtonMedaillie->click();
    EXPECT_EQ(form->EditMedaillie->text(), "Goldene Klubmedaille Veteranen");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    form->ButtonMedaillie->click(); // would be 49 characters
    EXPECT_EQ(form->EditMedaillie->text(), "Goldene Klubmedaille Veteranen");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, "information");
    EXPECT_EQ(dialogs.messages[0].text, show::kFieldFullMessage);
    form->ButtonMedaillie->click();
    EXPECT_EQ(form->EditMedaillie->text(), "Goldene Klubmedaille Veteranen");
    EXPECT_TRUE(dialogs.dialogScripts.isEmpty());

    // Both memos are stored as shown, including the trailing space in the title text.
    form->ButtonNext->click();
    EXPECT_EQ(resultsOnDisk(), QStringList({"101::Anw. Dt. Ch. (VDH) Jahresjugendsieger gelb :Goldene "
                                            "Klubmedaille Veteranen:"}));
}

TEST_F(JudgingWindow, TypedMemosStopAtTheFieldWidth)
{
    TFormData *form = open(1);
    ASSERT_NE(form, nullptr);
    // Starting one character below the limit, only "a" of "abc" fits.
    form->MemoTitel->setPlainText(QString(show::kTitleMaxLength - 1, QLatin1Char('t')));
    form->MemoTitel->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->MemoTitel, "abc");
    EXPECT_EQ(form->MemoTitel->toPlainText(), QString(show::kTitleMaxLength - 1, QLatin1Char('t')) + "a");
    // A paste that would overflow is refused whole, not cut.
    form->MemoBeschreib->setPlainText("Anfang");
    // Inserting exactly kDescriptionMaxLength characters into a memo that already holds text would
    // pass the limit.
    form->MemoBeschreib->insertPlainText(QString(show::kDescriptionMaxLength, QLatin1Char('x')));
    EXPECT_EQ(form->MemoBeschreib->toPlainText(), "Anfang");
    // Text kept at the limits stores without any message.
    form->ButtonNext->click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(resultsOnDisk().size(), 1);
}

TEST_F(JudgingWindow, RingWithoutClassesGivesAnEmptyWindowThatStillWorks)
{
    TFormData *form = open(4);
    ASSERT_NE(form, nullptr);
    // A ring without classes gets a filter that matches no entry.
    EXPECT_EQ(main->CDSAshu.filter(), "ASHU_ID = -1");
    for (TMLEdit *e : {form->EditKatNr, form->EditKlasse, form->EditRichter, form->EditHund})
        EXPECT_EQ(e->text(), "");
    dialogs.dialogScripts << rate(0, 0, 3, 0);
    form->ButtonBewertung->click();
    form->ButtonTitel->click();
    form->ButtonMedaillie->click();
    // Three clicks with only one script queued: a script still left in the queue proves that no
    // picker opened without a dog.
    EXPECT_EQ(dialogs.dialogScripts.size(), 1) << "no picker may open without a dog";
    EXPECT_EQ(form->values(), show::JudgingValues{});
    // With no dog, neither Next nor Close may store a row.
    form->ButtonNext->click();
    form->ButtonClose->click();
    EXPECT_TRUE(main->FormData.isNull());
    EXPECT_EQ(main->CDSRes.recordCount(), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The unused rating script must go, or it would answer the ring dialog that open(1) is about
    // to show.
    dialogs.dialogScripts.clear();

    // The ring choice is offered again afterwards.
    EXPECT_NE(open(1), nullptr);
}

TEST_F(JudgingWindow, PrintStoresFirstThenStartsTheSheetWithCtrlReadAtTheClick)
{
    TFormData *form = open(1);
    ASSERT_NE(form, nullptr);
    QStringList calls;
    // The hook records the catalogue number, the Ctrl state, the number of rows on disk and the
    // current description. "1 preview 1 Gut" therefore shows that the dog was stored before the
    // sheet started.
    TFormData::printSheet = [&](TFormData &f, bool ctrl) {
        // The sheet reads the current rows; the dog is already stored.
        calls << f.EditKatNr->text() + (ctrl ? " preview" : " print") + " " +
                     QString::number(resultsOnDisk().size()) + " " + main->CDSRes.text("ASHU_BEMERKUNG");
    };
    QTest::keyClicks(form->MemoBeschreib, "Gut");
    // Ctrl is read at each click, so switching the hook between clicks switches between preview
    // and print.
    reportengine::launchHooks().ctrlHeld = [] { return true; };
    form->ButtonPrint->click();
    reportengine::launchHooks().ctrlHeld = [] { return false; };
    form->ButtonPrint->click();
    EXPECT_EQ(calls, QStringList({"1 preview 1 Gut", "1 print 1 Gut"}));
}

TEST_F(JudgingWindow, ControlsCarryTheirDesignHintsAndNames)
{
    TFormData *form = open(1);
    ASSERT_NE(form, nullptr);
    QMdiSubWindow *sub = subWindow();
    ASSERT_NE(sub, nullptr);
    // The subwindow has neither maximise nor minimise buttons, and equal minimum and maximum sizes
    // keep the frame fixed.
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(form->size(), QSize(1004, 588));
    EXPECT_EQ(sub->minimumSize(), sub->maximumSize()) << "the frame cannot be resized";
    EXPECT_EQ(sub->windowTitle(), "Daten erfassen - Ring 1");

    EXPECT_EQ(form->EditKatNr->font().pixelSize(), 27);
    EXPECT_EQ(form->EditKatNr->Alignment(), TMLEdit::TAlignment::taRightJustify);
    EXPECT_EQ(form->EditKatNr->geometry(), QRect(14, 24, 83, 41));
    EXPECT_EQ(form->MemoBeschreib->font().pixelSize(), 19);
    EXPECT_EQ(form->MemoBeschreib->geometry(), QRect(14, 416, 982, 125));
    EXPECT_TRUE(form->EditBewertung->isReadOnly());
    EXPECT_FALSE(form->EditSearchNr->isReadOnly());
    EXPECT_FALSE(form->EditKlasse->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(form->MemoTitel->focusPolicy() & Qt::TabFocus);

    const std::pair<QWidget *, const char *> names[] = {
        {form->EditKatNr, "Katalog-Nr."},      {form->EditSearchNr, "Nummer suchen"},
        {form->EditKlasse, "Klasse"},          {form->EditRichter, "Richter"},
        {form->EditHund, "Name des Hundes"},   {form->EditZbNr, "ZB-Nr. /Wurftag / Prüfungen"},
        {form->EditBewertung, "Bewertung"},    {form->MemoTitel, "Titel"},
        {form->EditMedaillie, "Klubmedaille"}, {form->EditVater, "Vater"},
        {form->EditMutter, "Mutter"},          {form->EditBesitzer1, "Besitzer 1"},
        {form->EditBesitzer2, "Besitzer 2"},   {form->EditBesitzer3, "Besitzer 3"},
        {form->MemoBeschreib, "Beschreibung"},
    };
    for (const auto &[w, name] : names)
        EXPECT_EQ(w->accessibleName(), QString::fromUtf8(name)) << qPrintable(w->objectName());

    const std::pair<TMLBitBtn *, const char *> hints[] = {
        {form->ButtonSearchNr, "Katalognummer suchen"},
        {form->ButtonClearBewertung, "Bewertungsauswahl löschen"},
        {form->ButtonBewertung, "Bewertungsauswahl"},
        {form->ButtonClearTitel, "Anwartschaftenauswahl löschen"},
        {form->ButtonTitel, "Anwartschaftenauswahl"},
        {form->ButtonClearMedaillie, "Medaillienauswahl löschen"},
        {form->ButtonMedaillie, "Medaillienauswahl"},
        {form->ButtonFirst, "Erster Datensatz"},
        {form->ButtonPrior, "Vorheriger Datensatz"},
        {form->ButtonNext, "Nächster Datensatz"},
        {form->ButtonLast, "Letzter Datensatz"},
        {form->ButtonPrint, "Druckausgabe für diesen Teilnehmer"},
        {form->ButtonHideIdentity, "Identität verbergen"},
        {form->ButtonShowIdentity, "Identität einschalten"},
    };
    // Each navigation and picker button must carry its hint as its accessible name as well, and
    // must have an icon.
    for (const auto &[b, hint] : hints) {
        EXPECT_EQ(b->hint(), QString::fromUtf8(hint)) << qPrintable(b->objectName());
        EXPECT_EQ(b->accessibleName(), QString::fromUtf8(hint)) << qPrintable(b->objectName());
        EXPECT_FALSE(b->icon().isNull()) << qPrintable(b->objectName());
    }
    EXPECT_EQ(form->ButtonClose->text(), "Schließen");
    EXPECT_EQ(form->ButtonClose->hint(), "Dialog schließen");

    struct Picker {
        QDialog *dialog;
        const char *caption;
        QSize size;
    };
    // The pickers are shared instances parented to the main window, which createPickers in SetUp
    // provides.
    const Picker pickers[] = {{&TFormBewert::instance(), "Bewertungen", {411, 277}},
                              {&TFormTitel::instance(), "Titelanwartschaften", {351, 486}},
                              {&TFormMedaillen::instance(), "Medaillen Auswahl", {353, 146}}};
    for (const Picker &p : pickers) {
        EXPECT_EQ(p.dialog->windowTitle(), QString::fromUtf8(p.caption));
        EXPECT_EQ(p.dialog->size(), p.size) << p.caption;
        EXPECT_EQ(p.dialog->parentWidget(), main.get()) << p.caption;
    }
    EXPECT_EQ(TFormTitel::instance().ButtonAdd->hint(), "Ausgewählten Titel zu vorhandenen hinzufügen");
    EXPECT_EQ(TFormMedaillen::instance().MLBitBtn2->hint(), "Dialog schließen ohne Auswahl des Titels");
    // The picker lists must show exactly the texts from the shared vocabularies.
    EXPECT_EQ(TFormTitel::instance().RGTitel->items(), show::titleTexts());
    EXPECT_EQ(TFormMedaillen::instance().RGMedaillen->items(), show::medalTexts());
}

} // namespace

namespace
{

// Entries without a show header (a damaged Ast.cds) cannot be filtered to a ring; the window must then
// show no dog rather than the whole catalogue under one ring's caption.
TEST_F(JudgingWindow, WithoutAShowHeaderNoDogIsOffered)
{
    // An empty show table means the entries cannot be filtered to a ring. sRing is set directly,
    // so no ring dialog is involved.
    main->CDSAst.emptyTable();
    main->sRing = "1";
    // The window is built through the hook without the menu and is owned by the test, which
    // destroys it at the end of the test body.
    std::unique_ptr<QWidget> window(MainWindow::hooks().createFormData(*main));
    auto *form = qobject_cast<TFormData *>(window.get());
    ASSERT_NE(form, nullptr);
    // Exactly one error is reported, and the entry table is left with no records rather than
    // unfiltered.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, "error");
    EXPECT_EQ(form->EditKatNr->text(), "");
    EXPECT_EQ(main->CDSAshu.recordCount(), 0);
}

} // namespace
