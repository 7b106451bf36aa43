// A show day as the officials live it, driven through the real windows: import the show, look at it,
// judge part of ring 1 with the pickers, print a sheet, restart the program, carry the ring file to a
// second terminal that judged ring 2, and send the show results to the central system and back.

#include "app/MainWindow.h"
#include "app/WindowHooks.h"
#include "controls/MLBitBtn.h"
#include "controls/MLDBGrid.h"
#include "controls/MLEdit.h"
#include "controls/MLMemo.h"
#include "controls/MLRadioButton.h"
#include "controls/TableModel.h"
#include "reports/engine/ReportLaunch.h"
#include "show/FormBewert.h"
#include "show/FormData.h"
#include "show/FormRing.h"
#include "show/FormVInfo.h"
#include "show/PickerBase.h"
#include "show/RadioGroup.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QMdiArea>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// gtest calls this overload to print QString values in failure messages, quoting their UTF-8 text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// A list prints one quoted entry per line, so a failed comparison of long row lists stays
// readable.
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << "{\n";
    for (const QString &s : list)
        *os << "  \"" << s.toStdString() << "\"\n";
    *os << '}';
}

namespace
{

// EXAMPLES_DIR comes from the build. kLoaded is the only message the show import is expected to
// show.
const QString kShowFile = QStringLiteral(EXAMPLES_DIR "/Ausstellung_Ringe.xml");
const QString kLoaded = QStringLiteral("Ausstellung mit 10 Klassen und 40 Teilnehmern wurde geladen");

using Script = std::function<int(QDialog *)>;

void click(QAbstractButton *button)
{
    // With no position given, the click lands on the centre of the button.
    QTest::mouseClick(button, Qt::LeftButton);
}

// A radio button takes a click on its circle or its text, not on the empty rest of its row.
void click(QRadioButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

Script chooseRing(int ring)
{
    // Answers the next modal dialog. It checks that the dialog is the ring chooser and shows it so
    // the clicks reach a visible widget. It then clicks the radio button of the 1-based ring in
    // the 0-based RB array, clicks OK, and returns the dialog's result code. A dialog of another
    // type fails the check and is answered with 0, a rejected dialog.
    return [ring](QDialog *d) {
        auto *form = qobject_cast<TFormRing *>(d);
        EXPECT_NE(form, nullptr);
        if (!form)
            return 0;
        form->show();
        click(form->RB[ring - 1]);
        click(form->ButtonOK);
        return form->result();
    };
}

Script rate(int rating, int grade)
{
    // rating and grade are button ids in the two radio groups; for example, rating 3 with grade 2
    // becomes "Vorzüglich 1" on the form.
    return [=](QDialog *d) {
        auto *picker = qobject_cast<TFormBewert *>(d);
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return 0;
        picker->show();
        click(picker->RGBew->button(rating));
        click(picker->RGNote->button(grade));
        click(picker->ButtonOK);
        return picker->result();
    };
}

// Title or medal picker: `add` presses "Hinzufügen", otherwise "Übernehmen".
Script pick(int item, bool add)
{
    // item is a button id in the picker's list; the dialog's result code goes back to the form
    // that opened it.
    return [=](QDialog *d) {
        auto *picker = qobject_cast<show::ListPicker *>(d);
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return 0;
        picker->show();
        click(picker->list()->button(item));
        click(add ? picker->addButton() : picker->okButton());
        return picker->result();
    };
}

// One terminal: a program started on its own data directory.
struct Terminal {
    // Each terminal has its own temporary directory, so the two terminals never share table files.
    QTemporaryDir dir;
    // Because the window is held by unique_ptr, quit can destroy it and start can build a new one
    // on the same directory, like a program restart.
    std::unique_ptr<MainWindow> main;

    QString dataDir() const { return dir.path() + QLatin1Char('/'); }

    void start()
    {
        // The picker dialogs are created through the installed window hooks. The window is then
        // activated and waited for, so simulated mouse and key input reaches it.
        main = std::make_unique<MainWindow>(dataDir());
        MainWindow::hooks().createPickers(*main);
        main->show();
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    // Ends the program the way "&Beenden" does, then frees the frame.
    void quit()
    {
        main->MenuItemBeenden->trigger();
        main.reset();
        // Deferred deletes are flushed so that windows released with deleteLater are gone before
        // the terminal starts again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void importFile(ScriptedDialogs &dialogs, const QString &path)
    {
        // The file dialog is answered with path. MenuItemImportClick prepares the import menu, and
        // its show entry must be enabled before it is triggered.
        dialogs.openAnswers << path;
        main->MenuItemImportClick();
        ASSERT_TRUE(main->MenuItemImpVer->isEnabled());
        main->MenuItemImpVer->trigger();
    }

    TFormData *openRing(ScriptedDialogs &dialogs, int ring)
    {
        // Queues the answer for the ring chooser, then opens the event menu and triggers data
        // entry. The result is null if the main window does not hold a TFormData.
        dialogs.dialogScripts << chooseRing(ring);
        main->MenuItemVeranstaltungClick();
        EXPECT_TRUE(main->MenuItemDateneingabe->isEnabled());
        main->MenuItemDateneingabe->trigger();
        return qobject_cast<TFormData *>(main->FormData.data());
    }

    // "id|rating|titles|medal|description" of every row of Res.cds, read as the next start reads it.
    QStringList resultsOnDisk() const
    {
        // A separate Tables loads Res.cds from disk, so the result shows what was saved, not what
        // the window holds in memory.
        Tables reread;
        reread.CDSRes.loadFromFile(dataDir() + "Res.cds");
        return rows(reread.CDSRes);
    }

    static QStringList rows(store::Table &t)
    {
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList v;
            for (const char *f :
                 {"ASHU_ID", "ASHU_BEWERTUNG", "ASHU_TITEL1", "ASHU_TITEL2", "ASHU_BEMERKUNG"})
                v << t.text(QLatin1String(f));
            out << v.join(QLatin1Char('|'));
        }
        // The rows are sorted, so comparisons do not depend on the order of rows in the table.
        out.sort();
        return out;
    }
};

// Typed key by key, umlauts included (QTest::keyClicks takes ASCII only).
void type(QWidget *widget, const QString &text)
{
    // Each character is sent as a key click whose key code is the upper-case code point and whose
    // text is the character itself. A newline becomes Return, so a memo gets a real line break.
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\n'))
            QTest::keyClick(widget, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::KeyAction::Click, widget, Qt::Key(ch.toUpper().unicode()), QString(ch),
                                Qt::NoModifier);
    }
}

void search(TFormData *form, const QString &number)
{
    // Clearing the field means every search starts from empty text, and the focus makes the typed
    // keys land in this edit.
    form->EditSearchNr->clear();
    form->EditSearchNr->setFocus();
    type(form->EditSearchNr, number);
    click(form->ButtonSearchNr);
}

QStringList gridColumn(TMLDBGrid *grid, int column)
{
    QStringList out;
    // Reads the cell texts through the grid's model, for every row the model reports.
    TableModel *model = grid->tableModel();
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->cellText(row, column);
    return out;
}

// What the judging window shows of the current dog's result.
QString shownResult(TFormData *form)
{
    return QStringList{form->EditKatNr->text(), form->EditBewertung->text(), form->MemoTitel->toPlainText(),
                       form->EditMedaillie->text(), form->MemoBeschreib->toPlainText()}
        .join(QLatin1Char('|'));
}

// These are titles 7 and 9, joined with one blank, the way an "add" pick joins them.
const QString kTitles = QStringLiteral("Anw. Ch. (DV) Anw. Klubsieger (DV)");
// The line break makes type send a Return, and the sheet later shows two lines.
const QString kDescription = QStringLiteral("Kräftige Hündin, gute Winkelung.\nSicheres Wesen.");

class ShowDay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installs the window hooks. It then saves the report launch hooks and replaces them: Ctrl
        // is read from the fixture's ctrl flag, the work area is fixed at 1024×768, and preview
        // and print record the page models instead of showing or printing them.
        installWindowHooks();
        savedHooks = reportengine::launchHooks();
        reportengine::LaunchHooks &hooks = reportengine::launchHooks();
        hooks.ctrlHeld = [this] { return ctrl; };
        hooks.workArea = [] { return QRect(0, 0, 1024, 768); };
        hooks.preview = [this](const reportengine::PageModel &pages, const reportengine::PreviewSettings &,
                               const QRect &geometry) {
            previewed.push_back(pages);
            previewGeometry = geometry;
        };
        hooks.print = [this](const reportengine::PageModel &pages, const QString &) {
            printed.push_back(pages);
            return QString();
        };
    }

    void TearDown() override
    {
        // Both windows are destroyed and their deferred deletes flushed before the saved report
        // hooks are restored.
        a.main.reset();
        b.main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        reportengine::launchHooks() = savedHooks;
    }

    ScriptedDialogs dialogs; // outlives the terminals
    Terminal a, b;
    reportengine::LaunchHooks savedHooks;
    bool ctrl = false;
    std::vector<reportengine::PageModel> previewed, printed;
    QRect previewGeometry;
};

TEST_F(ShowDay, JudgeRingsCarryTheRingFileAndSendTheResults)
{
    ASSERT_TRUE(a.dir.isValid() && b.dir.isValid());

    // --- Terminal A, ring 1: import and a look at the show -------------------------------------------
    a.start();
    a.importFile(dialogs, kShowFile);
    // The import shows exactly one message, the load confirmation.
    ASSERT_EQ(dialogs.texts(), QStringList{kLoaded});
    EXPECT_EQ(a.main->windowTitle(),
              "terminal Landesgruppen-Zuchtschau Südbayern 2025 Fürstenfeldbruck 14.06.2025");

    a.main->MenuItemVeranstaltungClick();
    a.main->MenuItemInfo->trigger();
    auto *info = qobject_cast<TFormVInfo *>(a.main->FormVInfo.data());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->EditName->text(),
              "Landesgruppen-Zuchtschau Südbayern 2025 / Fürstenfeldbruck / 14.06.2025");
    EXPECT_EQ(info->EditEinlass->text(), "07:30 / 08:30");
    EXPECT_EQ(info->EditTel->text(),
              "08141 / 55 27 90 / 08141 / 55 27 91 / meldestelle.suedbayern@example.org");
    // Column 1 of the class grid holds ring numbers: four classes in ring 1, three in ring 2 and
    // three in ring 3.
    EXPECT_EQ(gridColumn(info->BGridClasses, 1),
              QStringList({"1", "1", "1", "1", "2", "2", "2", "3", "3", "3"}));
    EXPECT_EQ(gridColumn(info->DBGridDogs, 0).size(), 40);
    // A click on the second class of ring 2 ("Offene Klasse", Rüden) shows its five dogs.
    const QModelIndex cell = info->BGridClasses->tableModel()->index(5, 0);
    QTest::mouseClick(info->BGridClasses->viewport(), Qt::LeftButton, {},
                      info->BGridClasses->visualRect(cell).center());
    EXPECT_EQ(gridColumn(info->DBGridDogs, 0), QStringList({"22", "23", "24", "25", "26"}));
    info->DBGridDogs->setFocus();
    // Escape on the dog grid closes the info window; after the deferred delete, FormVInfo in the
    // main window is null.
    QTest::keyClick(info->DBGridDogs, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.main->FormVInfo.isNull());

    // --- judging ring 1 -----------------------------------------------------------------------------------
    TFormData *form = a.openRing(dialogs, 1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Daten erfassen - Ring 1");
    EXPECT_EQ(form->EditKatNr->text(), "1");
    EXPECT_EQ(form->EditKlasse->text(), "Jugendklasse Rüden schwarzmarken");
    EXPECT_EQ(form->EditRichter->text(), "Dr. Jürgen Köhler");

    // The next three dialogs take these scripts in order. Rating 3 with grade 2 gives "Vorzüglich
    // 1". Title 5 replaces the text with "Anw. Dt. Ch. (VDH)". Medal 0 replaces the text with
    // "Goldene Klubmedaille".
    dialogs.dialogScripts << rate(3, 2) << pick(5, false) << pick(0, false);
    click(form->ButtonBewertung);
    click(form->ButtonTitel);
    click(form->ButtonMedaillie);
    form->MemoBeschreib->setFocus();
    type(form->MemoBeschreib, "Typvoller Rüde");
    // Next stores the current dog before stepping on, as the rows on disk show further down.
    click(form->ButtonNext);
    EXPECT_EQ(form->EditKatNr->text(), "2");
    EXPECT_EQ(form->values(), show::JudgingValues{}) << "the next dog starts empty";

    // Grade 0 adds no digit, so rating 4 becomes plain "Sehr gut".
    dialogs.dialogScripts << rate(4, 0);
    click(form->ButtonBewertung);
    click(form->ButtonNext); // 3 is left without a word

    // A dog further down the catalogue, found by its number: several titles, two medals, two paragraphs.
    click(form->ButtonNext);
    search(form, "15");
    EXPECT_EQ(form->EditKatNr->text(), "15");
    EXPECT_EQ(form->EditKlasse->text(), "Gebrauchshundklasse Hündinnen schwarzmarken");
    // Rating 5 with grade 3 gives "Gut 2". Title 7 replaced, then title 9 added, gives kTitles.
    // Medal 0 replaced, then medal 1 added, gives the 30-character medal text.
    dialogs.dialogScripts << rate(5, 3) << pick(7, false) << pick(9, true) << pick(0, false) << pick(1, true);
    click(form->ButtonBewertung);
    click(form->ButtonTitel);
    click(form->ButtonTitel);
    click(form->ButtonMedaillie);
    click(form->ButtonMedaillie);
    form->MemoBeschreib->setFocus();
    type(form->MemoBeschreib, kDescription);
    // An empty script queue means each click opened exactly one dialog.
    EXPECT_TRUE(dialogs.dialogScripts.isEmpty());
    EXPECT_EQ(shownResult(form), "15|Gut 2|" + kTitles + "|Goldene Klubmedaille Veteranen|" + kDescription);

    // The sheet: previewed with Ctrl, printed without; both show the dog as just stored.
    ctrl = true;
    click(form->ButtonPrint);
    ctrl = false;
    click(form->ButtonPrint);
    ASSERT_EQ(previewed.size(), 1u);
    ASSERT_EQ(printed.size(), 1u);
    // With the fixed 1024×768 work area, the preview window is given 920×614 at the origin.
    EXPECT_EQ(previewGeometry, QRect(0, 0, 920, 614));
    // The preview and the print have equal page models, so both show the same values.
    EXPECT_EQ(previewed[0], printed[0]);
    ASSERT_EQ(printed[0].pageCount(), 1);
    const reportengine::Page &page = printed[0].pages[0];
    const std::pair<const char *, QString> sheet[] = {
        {"LabelTitle", "Landesgruppen-Zuchtschau Südbayern 2025 Fürstenfeldbruck 14.06.2025"},
        {"LabelHundE", "Frieda vom Mühlenbach"},
        {"LabelZbnrE", "ZB 21/1560, 08.06.2021, IGP 1, ZTP"},
        {"LabelKatalogE", "15"},
        {"LabelKlasseE", "Gebrauchshundklasse Hündinnen schwarzmarken"},
        {"LabelRichterE", "Dr. Jürgen Köhler"},
        {"LabelBewertE", "Gut 2"},
        {"MemoTitel", kTitles},
        {"MemoMedaille", "Goldene Klubmedaille Veteranen"},
        {"MemoBeschreib", kDescription},
    };
    for (const auto &[name, text] : sheet) {
        const reportengine::TextItem *item = page.text(QLatin1String(name));
        ASSERT_NE(item, nullptr) << name;
        // Labels wrap at spaces within their column; text boxes keep the stored line breaks.
        const bool label = QLatin1String(name).startsWith(QLatin1String("Label"));
        EXPECT_EQ(label ? item->lines.join(QLatin1Char(' ')) : item->text(), text) << name;
    }
    // The description text box keeps its two lines exactly as typed.
    EXPECT_EQ(page.text("MemoBeschreib")->lines,
              QStringList({"Kräftige Hündin, gute Winkelung.", "Sicheres Wesen."}));

    // A number of ring 2 is not found here; the last dog of the ring is 18; Esc stores it and closes.
    search(form, "19");
    // The failed search keeps dog 15 current.
    EXPECT_EQ(form->EditKatNr->text(), "15");
    click(form->ButtonLast);
    EXPECT_EQ(form->EditKatNr->text(), "18");
    form->MemoTitel->setFocus();
    type(form->MemoTitel, "Jahressieger");
    QTest::keyClick(form->MemoTitel, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing the form also empties the MDI area.
    EXPECT_TRUE(a.main->FormData.isNull());
    EXPECT_TRUE(a.main->mdiArea()->subWindowList().isEmpty());

    // In this example show each ASHU_ID is 5000 plus the catalogue number. Dogs 5 to 14, 16 and 17
    // were skipped by the search and by Last, so they have no row.
    const QStringList ring1 = {
        "5001|Vorzüglich 1|Anw. Dt. Ch. (VDH)|Goldene Klubmedaille|Typvoller Rüde",
        "5002|Sehr gut|||",
        "5003||||",
        "5004||||",
        "5015|Gut 2|" + kTitles + "|Goldene Klubmedaille Veteranen|" + kDescription,
        "5018||Jahressieger||",
    };
    EXPECT_EQ(a.resultsOnDisk(), ring1);
    EXPECT_EQ(dialogs.texts(), QStringList{kLoaded}) << "no message while judging";

    // --- the program is ended and started again: every result is still there -----------------------
    a.quit();
    a.start();
    // After the restart, the CDSRes loaded at start holds the same rows that were on disk.
    EXPECT_EQ(Terminal::rows(a.main->CDSRes), ring1);
    form = a.openRing(dialogs, 1);
    ASSERT_NE(form, nullptr);
    // Opening ring 1 again starts on dog 1 and shows its stored result.
    EXPECT_EQ(shownResult(form), "1|Vorzüglich 1|Anw. Dt. Ch. (VDH)|Goldene Klubmedaille|Typvoller Rüde");
    search(form, "15");
    EXPECT_EQ(shownResult(form), "15|Gut 2|" + kTitles + "|Goldene Klubmedaille Veteranen|" + kDescription);
    click(form->ButtonClose);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.main->FormData.isNull());

    // Ring export: preset to the ring chosen last.
    const QString ringFile = a.dataDir() + "Ring1.xml";
    dialogs.messages.clear();
    dialogs.saveAnswers << ringFile;
    a.main->MenuItemExportClick();
    ASSERT_TRUE(a.main->MenuItemExpRing->isEnabled());
    a.main->MenuItemExpRing->trigger();
    // savePresets records the file name the save dialog offered.
    EXPECT_EQ(dialogs.savePresets.value(0), "Ring1.xml");
    EXPECT_EQ(dialogs.texts(), QStringList{"Die Ringdaten wurden gespeichert"});
    a.quit();

    // --- Terminal B holds the same show and judged ring 2, and dog 3 of ring 1 by mistake ----------
    dialogs.messages.clear();
    b.start();
    b.importFile(dialogs, kShowFile);
    form = b.openRing(dialogs, 2);
    ASSERT_NE(form, nullptr);
    // The first dog of ring 2 is number 19. Rating 0 with grade 0 stores "Vielversprechend".
    EXPECT_EQ(form->EditKatNr->text(), "19");
    dialogs.dialogScripts << rate(0, 0);
    click(form->ButtonBewertung);
    click(form->ButtonClose);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form = b.openRing(dialogs, 1);
    ASSERT_NE(form, nullptr);
    // Opening ring 1 starts on dog 1, and the search leaves it, which gives 5001 an empty row.
    // Rating 6 with grade 0 then stores "Genügend" for dog 3.
    search(form, "3");
    dialogs.dialogScripts << rate(6, 0);
    click(form->ButtonBewertung);
    click(form->ButtonClose);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(b.resultsOnDisk(), QStringList({"5001||||", "5003|Genügend|||", "5019|Vielversprechend|||"}));

    dialogs.messages.clear();
    dialogs.openAnswers << ringFile;
    // The question about existing ring data is answered yes, so the six rows from the file replace
    // B's ring-1 rows. A's empty 5003 overwrites B's "Genügend", and 5019 of ring 2 stays.
    dialogs.questionAnswers << true;
    b.main->MenuItemImportClick();
    ASSERT_TRUE(b.main->MenuItemImpRing->isEnabled());
    b.main->MenuItemImpRing->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList({"Es sind bereits Daten zu diesem Ring vorhanden, überschreiben?",
                                            "Es wurden 6 Datensätze importiert"}));
    QStringList merged = ring1;
    merged << "5019|Vielversprechend|||";
    merged.sort();
    EXPECT_EQ(Terminal::rows(b.main->CDSRes), merged);
    EXPECT_EQ(b.resultsOnDisk(), merged);

    // --- show results to the central system, and read back as a show ---------------------------------
    const QString resultsFile = b.dataDir() + "Ausstellung.xml";
    dialogs.messages.clear();
    dialogs.saveAnswers << resultsFile;
    b.main->MenuItemExportClick();
    ASSERT_TRUE(b.main->MenuItemExpErg->isEnabled());
    b.main->MenuItemExpErg->trigger();
    // The seven participants in the message are the seven result rows merged above.
    EXPECT_EQ(dialogs.texts(), QStringList{"Die Ausstellungsergebnisse für 7 Teilnehmer wurden gespeichert"});

    QFile file(resultsFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument doc;
    ASSERT_TRUE(bool(doc.setContent(&file)));
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.tagName(), "ROWDATA");
    // The export holds all 10 classes and all 40 entries, judged or not. Dog 15 is the fifteenth
    // ROW (index 14) and carries its description in ASHU_BEMERKUNG.
    EXPECT_EQ(root.firstChildElement("ASKL").elementsByTagName("ROW").size(), 10);
    const QDomNodeList dogs = root.firstChildElement("ASHU").elementsByTagName("ROW");
    ASSERT_EQ(dogs.size(), 40);
    const QDomElement dog15 = dogs.at(14).toElement();
    EXPECT_EQ(dog15.firstChildElement("ASHU_START_NR").text(), "15");
    EXPECT_EQ(dog15.firstChildElement("ASHU_BEMERKUNG").text(), kDescription);

    dialogs.messages.clear();
    // The overwrite is confirmed, and importing the exported results as a show clears the result
    // table; the results are now held in the entry rows themselves.
    dialogs.questionAnswers << true;
    b.importFile(dialogs, resultsFile);
    EXPECT_EQ(dialogs.texts(), QStringList({"Bestehende Ausstellung überschreiben", kLoaded}));
    EXPECT_TRUE(b.main->CDSRes.isEmpty());
    store::Table &entries = b.main->CDSAshu;
    ASSERT_EQ(entries.totalCount(), 40);
    QStringList copies;
    // With the filter off, all 40 entries are walked. Only entries with a rating or a first title
    // are collected, which leaves out 5003 and 5004, whose rows were empty.
    entries.setFiltered(false);
    for (entries.first(); !entries.eof(); entries.next())
        if (!entries.text("ASHU_BEWERTUNG").isEmpty() || !entries.text("ASHU_TITEL1").isEmpty())
            copies << entries.text("ASHU_ID") + "|" + entries.text("ASHU_BEWERTUNG") + "|" +
                          entries.text("ASHU_TITEL1") + "|" + entries.text("ASHU_TITEL2") + "|" +
                          entries.text("ASHU_BEMERKUNG");
    EXPECT_EQ(copies,
              QStringList({"5001|Vorzüglich 1|Anw. Dt. Ch. (VDH)|Goldene Klubmedaille|Typvoller Rüde",
                           "5002|Sehr gut|||",
                           "5015|Gut 2|" + kTitles + "|Goldene Klubmedaille Veteranen|" + kDescription,
                           "5018||Jahressieger||", "5019|Vielversprechend|||"}));
}

} // namespace
