/*
 * Tests the main window end to end. They check that menu items follow the loaded tables and open
 * child windows, and that commands open child windows through hooks the tests replace. They also
 * cover what start-up does with the data files, what closing saves and deletes, and how the import
 * command replaces data. Each test gets its own temporary data directory and cleared
 * `MainWindow::hooks()`. `prepare` must write the tables before `open()` builds the window,
 * because the window reads the files while it is constructed. `ScriptedDialogs` records every
 * message and hands out the queued answers for question and file dialogs.
 */
#include "app/MainWindow.h"
#include "app/Fonts.h"
#include "app/Translations.h"
#include "interchange/TableReplacement.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// Exact text of the information message that both show commands give when the show has no entries.
const QString kNoShowData =
    QStringLiteral("Keine Dravondaten vorhanden, importieren Sie eine gültige Ausstellung");
// The twelve table files a first start must create. The test sorts both lists before comparing, so
// the order here does not matter.
const QStringList kTableFiles{"Ast.cds", "Askl.cds", "Ashu.cds", "Res.cds", "Ver.cds", "Int.cds",
                              "Ext.cds", "Adr.cds",  "Vae.cds",  "Mue.cds", "Ztp.cds", "Erg.cds"};

// Adds exactly one record to `t`: append, set each named field, then post. Field names are plain
// Latin-1 literals.
void set(store::Table &t, std::initializer_list<std::pair<const char *, QVariant>> values)
{
    t.append();
    for (const auto &[field, value] : values)
        t.setValue(QString::fromLatin1(field), value);
    t.post();
}

// One show with `ASST_ID` 7 and no entries. Entries added by `addEntry` point back to it through
// `ASHU_ASST_ID` 7.
void addShowHeader(Tables &t)
{
    set(t.CDSAst, {{"ASST_ID", 7},
                   {"ASST_ADR_ID", 1},
                   {"ASST_NAME", "Bundessiegerschau"},
                   {"ASST_ORT", "Nürnberg"},
                   {"ASST_DATUM", "01.09.2025"},
                   {"ASST_MS_NAME", "MS"},
                   {"ASST_MS_STRASSE", "Weg 1"},
                   {"ASST_MS_PLZORT", "90402 Nürnberg"}});
}

// One entry of show 7 in class `klasse`. Every other field holds a fixed placeholder, so tests
// vary only the id and the class.
void addEntry(Tables &t, int id, int klasse)
{
    set(t.CDSAshu, {{"ASHU_ID", id},
                    {"ASHU_ASKL_ID", klasse},
                    {"ASHU_NAME", "Anka"},
                    {"ASHU_WURFTAG", "01.01.2023"},
                    {"ASHU_VATER_NAME", "V"},
                    {"ASHU_MUTTER_NAME", "M"},
                    {"ASHU_BESITZER_NAME", "B"},
                    {"ASHU_BESITZER_STRASSE", "S"},
                    {"ASHU_BESITZER_PLZORT", "P"},
                    {"ASHU_ZUECHTER_NAME", "Z"},
                    {"ASHU_BESTAETIGT", "J"},
                    {"ASHU_BEZAHLT", "J"},
                    {"ASHU_ASST_ID", 7}});
}

// A show with a single entry, id 11 in class 1. Calling `addShowHeader` alone gives the
// show-without-entries state.
void addShow(Tables &t)
{
    addShowHeader(t);
    addEntry(t, 11, 1);
}

// One event, ID 5. Menu states depend on the markers in `ART_INT`, while `ART` and `NAME` make up
// the title, e.g. "terminal ZTP Herbstprüfung".
void addEvent(Tables &t, const QString &artInt)
{
    set(t.CDSVer, {{"ID", 5}, {"NAME", "Herbstprüfung"}, {"ART", "ZTP"}, {"ART_INT", artInt}});
}

// A single row in `CDSZtpErg`. For several event kinds this is what makes the result list
// available.
void addZtpResult(Tables &t)
{
    set(t.CDSZtpErg, {{"ID", 101}, {"INTEXT", "I"}, {"N1", "1"}});
}

// Returns an empty array when the file cannot be opened, so a content comparison fails instead of
// aborting.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MainWindowTest : public ::testing::Test
{
protected:
    // The trailing slash matters because tests build file paths as `dataDir + name`. The hooks are
    // shared state reached through a reference, so they are cleared to keep one test's hooks from
    // reaching the next.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        dataDir = dir.path() + QLatin1Char('/');
        MainWindow::hooks() = {};
    }
    void TearDown() override
    {
        // The window goes before the fixture's members are destroyed, and the hooks are cleared
        // again so no lambda capturing test state survives the test.
        window.reset();
        MainWindow::hooks() = {};
    }

    // Destroys any previous window and builds a new one on `dataDir`. Files must already be in
    // place, because the window loads them here.
    MainWindow &open()
    {
        window = std::make_unique<MainWindow>(dataDir);
        return *window;
    }
    // Writes tables to the data directory as a previous run would have left them.
    void prepare(const std::function<void(Tables &)> &fill)
    {
        Tables t;
        // `openAll` returns an empty string on success. An ASSERT inside a void helper returns
        // only from the helper, not from the test.
        ASSERT_EQ(t.openAll(dataDir), QString());
        fill(t);
        // Only the tables listed by `persistent()` are written, so changes `fill` makes to any
        // other table are lost.
        for (const auto &p : t.persistent())
            t.save(*p.table, dataDir);
    }
    // Item states are recomputed only when a menu's `aboutToShow` fires, so tests emit it for all
    // five menus before reading `isEnabled`.
    void openAllMenus()
    {
        for (QMenu *menu : {window->MenuItemDatei, window->MenuItemImport, window->MenuItemVeranstaltung,
                            window->MenuItemExport, window->MenuItemHilfe})
            emit menu->aboutToShow();
    }
    // Creates plain child windows through the hooks and counts them.
    void childHooks()
    {
        // Builds one factory per title. Each call bumps `created`, so tests can count the windows
        // opened, and returns a new widget with no parent for the window to take.
        auto make = [this](const char *title) {
            return [this, title](MainWindow &) -> QWidget * {
                ++created;
                auto *w = new QWidget;
                w->setWindowTitle(QString::fromLatin1(title));
                return w;
            };
        };
        // `Dateneingabe` creates `FormData`, `Info` creates `FormVInfo` and `ErgErfassen` creates
        // `FormVInfo2`, as the tests below check.
        MainWindow::hooks().createFormData = make("Bewertung");
        MainWindow::hooks().createFormVInfo = make("Info");
        MainWindow::hooks().createFormVInfo2 = make("Veranstaltung");
    }
    // Processes queued `DeferredDelete` events without an event loop, so widgets scheduled for
    // deletion after closing are actually destroyed.
    static void deleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Declared before `window`, so the directory is removed only after the window is gone.
    QTemporaryDir dir;
    QString dataDir;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    // Number of child windows the hooks from `childHooks` have created.
    int created = 0;
};

// --- menu enabling ----------------------------------------------------------------------------------

struct MenuCase {
    // One parameter set: the case name, the tables to write, whether a child window is opened
    // first, and the expected states of eight items.
    const char *name;
    std::function<void(Tables &)> fill;
    bool childOpen;
    // ImpVer, ImpRing, Dateneingabe, Info, ErgErfassen, ErgList, ExpRing, ExpErg
    std::array<bool, 8> enabled;
};

// Lets gtest print the case name instead of the raw bytes of the struct.
void PrintTo(const MenuCase &c, std::ostream *os)
{
    *os << c.name;
}

class MenuEnabling : public MainWindowTest, public ::testing::WithParamInterface<MenuCase>
{
};

TEST_P(MenuEnabling, FollowsLoadedDataAndChildWindows)
{
    const MenuCase &c = GetParam();
    prepare(c.fill);
    MainWindow &w = open();
    // Opens the child through `ErgErfassen` when an event is loaded and through `Info` otherwise,
    // matching the command each state enables.
    if (c.childOpen) {
        childHooks();
        if (!w.CDSVer.isEmpty())
            w.MenuItemErgErfassen->trigger();
        else
            w.MenuItemInfo->trigger();
        ASSERT_FALSE(w.noChildWindow());
    }
    // Menus are opened only after the child window exists, so states reflect it.
    openAllMenus();
    const QAction *items[] = {w.MenuItemImpVer,  w.MenuItemImpRing,     w.MenuItemDateneingabe,
                              w.MenuItemInfo,    w.MenuItemErgErfassen, w.MenuItemErgList,
                              w.MenuItemExpRing, w.MenuItemExpErg};
    // `items` follows the order given in the comment on `MenuCase::enabled`.
    for (size_t i = 0; i < c.enabled.size(); ++i)
        EXPECT_EQ(items[i]->isEnabled(), c.enabled[i]) << items[i]->objectName().toStdString();
    // These seven items stay enabled in every case, whatever was loaded.
    for (const QAction *always :
         {w.MenuItemArbeitsbogenZTP, w.MenuItemPruefberichtAD, w.MenuItemRichterbuchAlle,
          w.MenuItemRichterbuchBH, w.MenuItemRichterbuchFaehrte, w.MenuItemBeenden, w.MenuItemInhalt})
        EXPECT_TRUE(always->isEnabled()) << always->objectName().toStdString();
}

// Example: `ZtpEvent` gives {1,0,0,0,1,0,0,1}, which enables `ImpVer`, `ErgErfassen` and `ExpErg`.
// `ErgList` stays off until a result row exists.
INSTANTIATE_TEST_SUITE_P(
    States, MenuEnabling,
    ::testing::Values(
        MenuCase{"NothingLoaded", [](Tables &) {}, false, {1, 0, 0, 0, 0, 0, 0, 0}},
        MenuCase{"Show", addShow, false, {1, 1, 1, 1, 0, 0, 1, 1}},
        MenuCase{"ShowWithoutEntries", addShowHeader, false, {1, 1, 1, 1, 0, 0, 1, 1}},
        MenuCase{"ZtpEvent", [](Tables &t) { addEvent(t, "VA_Z"); }, false, {1, 0, 0, 0, 1, 0, 0, 1}},
        MenuCase{"ZtpEventWithResult",
                 [](Tables &t) {
                     addEvent(t, "VA_Z");
                     addZtpResult(t);
                 },
                 false,
                 {1, 0, 0, 0, 1, 1, 0, 1}},
        MenuCase{"SurveyEventWithResult",
                 [](Tables &t) {
                     // `X_K` with a ZTP result ends up in the same states as `VA_Z` with one.
                     addEvent(t, "X_K");
                     addZtpResult(t);
                 },
                 false,
                 {1, 0, 0, 0, 1, 1, 0, 1}},
        MenuCase{"EnduranceEvent",
                 [](Tables &t) {
                     // `VA_Z_A` with a result enables `ErgList` but, unlike `VA_Z`, not `ExpErg`.
                     addEvent(t, "VA_Z_A");
                     addZtpResult(t);
                 },
                 false,
                 {1, 0, 0, 0, 1, 1, 0, 0}},
        MenuCase{"PerformanceEvent", [](Tables &t) { addEvent(t, "X_L"); }, false, {1, 0, 0, 0, 1, 0, 0, 0}},
        // The performance list is offered once an examination result is stored.
        MenuCase{"PerformanceEventWithResult",
                 [](Tables &t) {
                     addEvent(t, "X_L");
                     t.CDSPruefErg.append();
                     t.CDSPruefErg.setValue("ID", 1);
                     t.CDSPruefErg.setValue("INTEXT", "I");
                     t.CDSPruefErg.post();
                 },
                 false,
                 {1, 0, 0, 0, 1, 1, 0, 0}},
        // The command prints the ZTP list here, so examination results alone do not offer it.
        MenuCase{"ZtpAndPerformanceEventWithExaminationResultOnly",
                 [](Tables &t) {
                     addEvent(t, "VA_Z_L");
                     t.CDSPruefErg.append();
                     t.CDSPruefErg.setValue("ID", 1);
                     t.CDSPruefErg.setValue("INTEXT", "I");
                     t.CDSPruefErg.post();
                 },
                 false,
                 {1, 0, 0, 0, 1, 0, 0, 0}},
        MenuCase{"MarkersAreCaseSensitive",
                 [](Tables &t) {
                     // Lower-case `va_z_a` with a result gives `ErgList` off and `ExpErg` on,
                     // which matches neither `VA_Z_A` nor `VA_Z`.
                     addEvent(t, "va_z_a");
                     addZtpResult(t);
                 },
                 false,
                 {1, 0, 0, 0, 1, 0, 0, 1}},
        MenuCase{"ShowWithChildWindow", addShow, true, {0, 0, 0, 0, 0, 0, 0, 0}},
        MenuCase{"EventWithChildWindow",
                 [](Tables &t) {
                     // While a child window is open, all eight items are off, whatever data is
                     // loaded.
                     addEvent(t, "VA_Z");
                     addZtpResult(t);
                 },
                 true,
                 {0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<MenuCase> &info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ItemStatesChangeOnlyWhenTheirMenuOpens)
{
    MainWindow &w = open();
    openAllMenus();
    EXPECT_FALSE(w.MenuItemImpRing->isEnabled());
    // Adding data after the menus were opened changes nothing yet.
    addShow(w.tables);
    EXPECT_FALSE(w.MenuItemImpRing->isEnabled());
    EXPECT_FALSE(w.MenuItemExpRing->isEnabled());
    // Only the Import menu recomputes, so `ExpRing` in the Export menu keeps its stale state.
    emit w.MenuItemImport->aboutToShow();
    EXPECT_TRUE(w.MenuItemImpRing->isEnabled());
    EXPECT_FALSE(w.MenuItemExpRing->isEnabled());
}

TEST_F(MainWindowTest, MenuBarCaptionsImagesAndHint)
{
    MainWindow &w = open();
    QStringList captions;
    // Collects top-level captions, then each item's caption indented by two spaces, skipping
    // separators.
    for (QAction *top : w.menuBar()->actions()) {
        captions << top->text();
        for (QAction *item : top->menu()->actions())
            if (!item->isSeparator())
                captions << "  " + item->text();
    }
    EXPECT_EQ(captions, QStringList({"&Datei",
                                     "  Arbeitsbogen ZTP...",
                                     "  Prüfungsbericht AD...",
                                     "  Richterbuch alle Prüfungen...",
                                     "  Richterbuch BH...",
                                     "  Richterbuch Fährte...",
                                     "  &Beenden",
                                     "&Import",
                                     "  &Veranstaltung einlesen...",
                                     "  &Ringdaten einlesen...",
                                     "&Veranstaltung",
                                     "  Dateinein&gabe...",
                                     "  Info...",
                                     "  Ergebnisse erfassen...",
                                     "  Ergebnisliste...",
                                     "E&xport",
                                     "  &Ringdaten ausgeben...",
                                     "  Veranstaltungsergebnisse ausgeben...",
                                     "&Hilfe",
                                     "  &Inhalt"}));
    // Pairs each action with an index into `ImageList16`. Equal cache keys show that the action
    // holds the list's own icon.
    const std::pair<QAction *, int> images[] = {{w.MenuItemImpVer, 11},       {w.MenuItemImpRing, 4},
                                                {w.MenuItemDateneingabe, 12}, {w.MenuItemInfo, 14},
                                                {w.MenuItemErgErfassen, 12},  {w.MenuItemExpRing, 5},
                                                {w.MenuItemExpErg, 11},       {w.MenuItemInhalt, 10}};
    for (const auto &[action, index] : images)
        EXPECT_EQ(action->icon().cacheKey(), w.ImageList16.icon(index).cacheKey())
            << action->text().toStdString();
    EXPECT_TRUE(w.MenuItemErgList->icon().isNull());
    // The hint property holds two parts separated by '|'.
    EXPECT_EQ(w.MenuItemBeenden->property("hint").toString(), QStringLiteral("Beenden|Anwendung beenden"));
    EXPECT_EQ(w.ImageList32.count(), 7);
}

// --- commands that open windows -----------------------------------------------------------------------

TEST_F(MainWindowTest, ShowCommandsNeedEntriesInTheWholeTable)
{
    // Only the show header is written, so the entry table is empty.
    prepare(addShowHeader);
    MainWindow &w = open();
    childHooks();
    int asked = 0;
    // Counts how often a ring is requested. An empty answer means no ring was chosen.
    MainWindow::hooks().chooseRing = [&](MainWindow &) {
        ++asked;
        return QString();
    };
    w.MenuItemDateneingabe->trigger();
    w.MenuItemInfo->trigger();
    // Both commands stop at the information message, without asking for a ring or creating a
    // window.
    EXPECT_EQ(dialogs.texts(), QStringList({kNoShowData, kNoShowData}));
    EXPECT_EQ(dialogs.messages.first().kind, QStringLiteral("information"));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(created, 0);

    // A filter that hides every entry does not count as "no entries".
    addEntry(w.tables, 11, 1);
    // The filter hides the only entry. Even so, `Dateneingabe` asks for a ring and `Info` opens
    // its window, and no new message appears.
    w.CDSAshu.setFilter(QStringLiteral("ASHU_ASKL_ID = 99"));
    w.CDSAshu.setFiltered(true);
    w.MenuItemDateneingabe->trigger();
    w.MenuItemInfo->trigger();
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(w.FormVInfo);
}

TEST_F(MainWindowTest, RingChoiceDecidesWhetherTheJudgingWindowOpens)
{
    prepare(addShow);
    MainWindow &w = open();
    childHooks();
    QString ringAtCreation;
    // Records `sRing` at creation time to show that the chosen ring is stored before the window is
    // built.
    MainWindow::hooks().createFormData = [&](MainWindow &m) -> QWidget * {
        ringAtCreation = m.sRing;
        ++created;
        return new QWidget;
    };
    // The first answer cancels the choice and the second picks ring "3".
    QStringList answers{QString(), QStringLiteral("3")};
    MainWindow::hooks().chooseRing = [&](MainWindow &m) {
        EXPECT_TRUE(m.sRing.isEmpty()); // cleared while choosing
        return answers.takeFirst();
    };
    // A stale ring "5" must be gone even when the choice is cancelled.
    w.sRing = QStringLiteral("5");
    w.MenuItemDateneingabe->trigger();
    EXPECT_EQ(created, 0);
    EXPECT_TRUE(w.sRing.isEmpty());
    EXPECT_FALSE(w.FormData);

    w.MenuItemDateneingabe->trigger();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(ringAtCreation, QStringLiteral("3"));
    ASSERT_TRUE(w.FormData);
    // The judging window sits in exactly one MDI subwindow.
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), 1);
}

TEST_F(MainWindowTest, ChildWindowIsShownOnceAndItsReferenceClearsWhenItCloses)
{
    prepare([](Tables &t) { addEvent(t, "VA_Z"); });
    MainWindow &w = open();
    childHooks();
    w.MenuItemErgErfassen->trigger();
    ASSERT_TRUE(w.FormVInfo2);
    QMdiSubWindow *sub = w.mdiArea()->subWindowList().value(0);
    ASSERT_NE(sub, nullptr);
    // Minimised first, so the second trigger visibly restores the window.
    sub->showMinimized();

    // Asked again (the menu would not offer it), the open window is brought back instead of a second one.
    w.MenuItemErgErfassen->trigger();
    EXPECT_EQ(created, 1);
    EXPECT_FALSE(sub->isMinimized());
    openAllMenus();
    // While the child is open, the import item is off.
    EXPECT_FALSE(w.MenuItemImpVer->isEnabled());

    sub->close();
    // Once the closed subwindow's deletion runs, `FormVInfo2` is empty and the main window reports
    // that no child is open.
    deleteClosed();
    EXPECT_FALSE(w.FormVInfo2);
    EXPECT_TRUE(w.noChildWindow());
    openAllMenus();
    EXPECT_TRUE(w.MenuItemImpVer->isEnabled());
    EXPECT_TRUE(w.MenuItemErgErfassen->isEnabled());
}

TEST_F(MainWindowTest, DocumentPathsAreKeptForTheEndOfTheRun)
{
    MainWindow &w = open();
    QStringList calls;
    // The hook receives a resource key and a file name and returns a path, or an empty string for
    // failure. Resource "AD" fails here.
    MainWindow::hooks().openDocument = [&](MainWindow &, const QString &resource, const QString &file) {
        calls << resource + ":" + file;
        return resource == "AD" ? QString() : "/tmp/" + file;
    };
    for (QAction *a : {w.MenuItemArbeitsbogenZTP, w.MenuItemPruefberichtAD, w.MenuItemRichterbuchAlle,
                       w.MenuItemRichterbuchBH, w.MenuItemRichterbuchFaehrte})
        a->trigger();
    // Each of the five commands asks once, with its own resource and file.
    EXPECT_EQ(calls, QStringList({"ZTP:ZTP_Arbeitsbogen_Koermeister.pdf", "AD:Pruefungsbericht_AD.pdf",
                                  "ALLE:Richterbuch_2019_alle_Pruefungsarten.xlsx", "BH:Richterbuch__BH.pdf",
                                  "FAEHRTE:RichterbuchFaehrtemitSkizze.pdf"}));
    EXPECT_EQ(w.sTempFileZTP, QStringLiteral("/tmp/ZTP_Arbeitsbogen_Koermeister.pdf"));
    // A failed open leaves the stored path empty, so closing has nothing to delete for it.
    EXPECT_TRUE(w.sTempFileAD.isEmpty());
    EXPECT_EQ(w.sTempFileFAEHRTE, QStringLiteral("/tmp/RichterbuchFaehrtemitSkizze.pdf"));
}

// --- start, title and files ---------------------------------------------------------------------------

TEST_F(MainWindowTest, FirstStartCreatesTwelveEmptyFiles)
{
    MainWindow &w = open();
    // With nothing loaded, the title is "terminal " with a trailing space, and no message is
    // shown.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("terminal "));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(w.sDataDir, dataDir);
    QStringList found = QDir(dir.path()).entryList(QDir::Files);
    found.sort();
    QStringList expected = kTableFiles;
    expected.sort();
    EXPECT_EQ(found, expected);
    // Every persistent table is open and empty after the files are created.
    for (const auto &p : w.tables.persistent()) {
        EXPECT_TRUE(p.table->active()) << p.file;
        EXPECT_EQ(p.table->totalCount(), 0) << p.file;
    }
}

TEST_F(MainWindowTest, DeletedFileIsRecreatedAloneAndEmpty)
{
    prepare([](Tables &t) {
        addShow(t);
        addZtpResult(t);
    });
    // Only `Ztp.cds` is missing. The test checks it is recreated empty while the other tables keep
    // their rows.
    ASSERT_TRUE(QFile::remove(dataDir + "Ztp.cds"));
    MainWindow &w = open();
    EXPECT_TRUE(QFile::exists(dataDir + "Ztp.cds"));
    EXPECT_EQ(w.CDSZtpErg.totalCount(), 0);
    EXPECT_EQ(w.CDSAshu.totalCount(), 1);
    EXPECT_EQ(w.CDSAst.totalCount(), 1);
}

TEST_F(MainWindowTest, TitleNamesTheLoadedShowOrEvent)
{
    // A show title joins name, place and date. An event title joins `ART` and `NAME`.
    prepare(addShow);
    EXPECT_EQ(open().windowTitle(), QStringLiteral("terminal Bundessiegerschau Nürnberg 01.09.2025"));
    window.reset();

    // A second directory keeps the event's files apart from the show's files.
    QTemporaryDir other;
    dataDir = other.path() + QLatin1Char('/');
    prepare([](Tables &t) { addEvent(t, "VA_Z"); });
    EXPECT_EQ(open().windowTitle(), QStringLiteral("terminal ZTP Herbstprüfung"));
    // The window must be destroyed before `other` removes its directory at the end of the test
    // body.
    window.reset();
}

TEST_F(MainWindowTest, FailedStartKeepsThePlainCaptionAndClosingSparesTheBrokenFile)
{
    prepare([](Tables &t) {
        addShow(t);
        addZtpResult(t);
    });
    // Replaces `Ztp.cds` with content that is not in table format.
    QFile broken(dataDir + "Ztp.cds");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("kein Tabellenformat");
    broken.close();

    MainWindow &w = open();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(
        dialogs.messages[0].text.startsWith(QStringLiteral("Fehler beim Erzeugen/Einlesen der Daten: ")));
    // After a failed start the title is "terminal" without a trailing space, unlike the empty-data
    // title.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("terminal"));
    // The table that failed stays inactive, while tables loaded before it keep their rows.
    EXPECT_FALSE(w.CDSZtpErg.active());
    EXPECT_EQ(w.CDSAshu.totalCount(), 1); // loaded before the failing one

    // The unreadable file may still be rescued: closing neither overwrites it nor refuses to end.
    EXPECT_TRUE(w.close());
    EXPECT_EQ(readFile(dataDir + "Ztp.cds"), QByteArray("kein Tabellenformat"));
    EXPECT_EQ(dialogs.messages.size(), 1);
}

// --- closing -------------------------------------------------------------------------------------------

class RefusingChild : public QWidget, public ClosingQuery
{
public:
    // Counts each query and returns `allow`. A false answer vetoes closing the main window.
    bool FormCloseQuery() override
    {
        ++asked;
        return allow;
    }
    bool allow = false;
    int asked = 0;
};

TEST_F(MainWindowTest, ClosingSavesResultsAndRemovesDocuments)
{
    MainWindow &w = open();
    // Two result tables are filled here. Both are written by closing, while the show's tables are
    // not.
    addZtpResult(w.tables);
    set(w.CDSPruefErg, {{"ID", -17}, {"INTEXT", "E"}, {"ERG", "B"}});
    addShow(w.tables); // not saved by closing
    QTemporaryDir temp;
    const QString doc = temp.filePath("Richterbuch__BH.pdf");
    // An empty file standing for a downloaded document. Closing must delete it.
    QFile(doc).open(QIODevice::WriteOnly);
    w.sTempFileBH = doc;
    // The path points to a file that was never created, so closing must cope with a path that does
    // not exist.
    w.sTempFileAD = temp.filePath("nie_geschrieben.pdf");

    EXPECT_TRUE(w.close());
    EXPECT_FALSE(QFile::exists(doc));
    // The window is destroyed before the files are read back through a fresh `Tables`.
    window.reset();

    Tables t;
    ASSERT_EQ(t.openAll(dataDir), QString());
    EXPECT_EQ(t.CDSZtpErg.totalCount(), 1);
    EXPECT_EQ(t.CDSPruefErg.totalCount(), 1);
    EXPECT_EQ(t.CDSAst.totalCount(), 0);
}

TEST_F(MainWindowTest, ClosingEndsTheProgramWithAPreviewStillOpen)
{
    MainWindow &w = open();
    w.show();
    QWidget preview; // a report preview is a window of its own
    preview.setWindowTitle(QStringLiteral("Vorschau"));
    preview.show();
    // Closing the main window also hides other top-level windows, such as a preview.
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(MainWindowTest, ChildWindowMayRefuseTheEnd)
{
    prepare(addShow);
    MainWindow &w = open();
    auto *child = new RefusingChild;
    // The test keeps its pointer to the child after handing it over, so it can read `asked` and
    // set `allow` later.
    MainWindow::hooks().createFormVInfo = [child](MainWindow &) -> QWidget * { return child; };
    w.MenuItemInfo->trigger();
    addZtpResult(w.tables);
    QTemporaryDir temp;
    const QString doc = temp.filePath("ZTP_Arbeitsbogen_Koermeister.pdf");
    QFile(doc).open(QIODevice::WriteOnly);
    w.sTempFileZTP = doc;

    // The refusal keeps everything: the child is asked once, the document is kept and the results
    // are not written.
    EXPECT_FALSE(w.close());
    EXPECT_EQ(child->asked, 1);
    EXPECT_TRUE(QFile::exists(doc));
    Tables t;
    ASSERT_EQ(t.openAll(dataDir), QString());
    EXPECT_EQ(t.CDSZtpErg.totalCount(), 0);

    // Once the child allows it, closing goes ahead, saving and deleting the document.
    child->allow = true;
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(QFile::exists(doc));
}

TEST_F(MainWindowTest, FailedSaveKeepsTheWindowOpen)
{
    MainWindow &w = open();
    addZtpResult(w.tables);
    QTemporaryDir temp;
    const QString doc = temp.filePath("Pruefungsbericht_AD.pdf");
    QFile(doc).open(QIODevice::WriteOnly);
    w.sTempFileAD = doc;
    // A directory in place of the file makes the save fail.
    ASSERT_TRUE(QFile::remove(dataDir + "Ztp.cds"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Ztp.cds"));

    // A failed save reports one error, keeps the window and leaves the document in place.
    EXPECT_FALSE(w.close());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(QFile::exists(doc));

    // Without the directory the save can write the file again, so the second close succeeds.
    ASSERT_TRUE(QDir(dir.path()).rmdir("Ztp.cds"));
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(QFile::exists(doc));
}

// --- import command ----------------------------------------------------------------------------------

const char *const kShowFile =
    "<?xml version=\"1.0\" "
    "encoding=\"UTF-8\"?><DATA><ASST><ROW><ASST_ID>3</ASST_ID><ASST_ADR_ID>1</ASST_ADR_ID>"
    "<ASST_NAME>Frühjahrsschau</ASST_NAME><ASST_ORT>Köln</ASST_ORT><ASST_DATUM>05.04.2025</ASST_DATUM>"
    "<ASST_MS_NAME>MS</ASST_MS_NAME><ASST_MS_STRASSE>S</ASST_MS_STRASSE><ASST_MS_PLZORT>P</ASST_MS_PLZORT>"
    "</ROW></ASST></DATA>";
// One `TEILN_MGL` row, reported after import as 1 internal and 0 external participants.
const char *const kEventFile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATA><VER><ID>9</ID><NAME>Körung Süd</NAME><ART>Körung</ART>"
    "<ART_INT>VA_K</ART_INT></VER><TEILN_MGL><ROW><ID>1</ID><NAME>Arko</NAME></ROW></TEILN_MGL></DATA>";

class ImportCommand : public MainWindowTest
{
protected:
    // Writes `content` to a new file f1.xml, f2.xml and so on in a separate directory. EXPECT is
    // used because ASSERT cannot be used in a function that returns a value.
    QString file(const char *content)
    {
        const QString path = inputs.filePath(QStringLiteral("f%1.xml").arg(++count));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    QTemporaryDir inputs;
    int count = 0;
};

TEST_F(ImportCommand, LoadedShowIsReplacedOnlyAfterYes)
{
    prepare(addShow);
    MainWindow &w = open();
    const QString path = file(kShowFile);
    // The first question is answered No. The queued file path is then left unused.
    dialogs.questionAnswers << false;
    dialogs.openAnswers << path;
    w.MenuItemImpVer->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, QStringLiteral("question"));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Bestehende Ausstellung überschreiben"));
    EXPECT_EQ(dialogs.openAnswers.size(), 1); // no file dialog after No
    EXPECT_EQ(w.CDSAshu.totalCount(), 1);

    // After Yes, the file path queued earlier is consumed.
    dialogs.questionAnswers << true;
    w.MenuItemImpVer->trigger();
    // `mid(1)` skips the first question, leaving the second question and the load report.
    EXPECT_EQ(dialogs.texts().mid(1),
              QStringList({QStringLiteral("Bestehende Ausstellung überschreiben"),
                           QStringLiteral("Ausstellung mit 0 Klassen und 0 Teilnehmern "
                                          "wurde geladen")}));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("terminal Frühjahrsschau Köln 05.04.2025"));
    // The imported show has no entries, so the old entry is gone.
    EXPECT_EQ(w.CDSAshu.totalCount(), 0);
}

TEST_F(ImportCommand, LoadedEventIsReplacedWithoutQuestion)
{
    prepare([](Tables &t) { addEvent(t, "VA_Z"); });
    MainWindow &w = open();
    // With an event loaded, no question is asked, so only the file answer is queued.
    dialogs.openAnswers << file(kEventFile);
    w.MenuItemImpVer->trigger();
    EXPECT_EQ(dialogs.texts(),
              QStringList({QStringLiteral("Veranstaltung mit 1 internen Teilnehmern und 0 externen "
                                          "Teilnehmern wurde geladen")}));
    // Title from `ART` "Körung" followed by `NAME` "Körung Süd".
    EXPECT_EQ(w.windowTitle(), QStringLiteral("terminal Körung Körung Süd"));
}

TEST_F(ImportCommand, CancelAndFailureLeaveTheTitle)
{
    MainWindow &w = open();
    // With no answer queued, the file dialog counts as cancelled and the command shows nothing.
    w.MenuItemImpVer->trigger(); // file dialog cancelled
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // An incomplete file gives an error with this prefix and leaves the title unchanged.
    dialogs.openAnswers << file("<DATA><ASST><ROW/></ASST>");
    w.MenuItemImpVer->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(
        dialogs.messages[0].text.startsWith(QStringLiteral("Fehler beim Einlesen der Ausstellungsdaten: ")));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("terminal "));

    // After a failed start, a good import sets the title and brings every table back.
    window.reset();
    // A broken `Askl.cds` makes the next start fail, which leaves the plain title and `CDSZtpErg`
    // inactive.
    QFile broken(dataDir + "Askl.cds");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("defekt");
    broken.close();
    MainWindow &again = open();
    EXPECT_EQ(again.windowTitle(), QStringLiteral("terminal"));
    EXPECT_FALSE(again.CDSZtpErg.active());
    dialogs.openAnswers << file(kShowFile);
    again.MenuItemImpVer->trigger();
    EXPECT_EQ(again.windowTitle(), QStringLiteral("terminal Frühjahrsschau Köln 05.04.2025"));
    EXPECT_TRUE(again.CDSZtpErg.active());
}

TEST_F(ImportCommand, AnImportCutOffWhileReplacingTheFilesIsUndoneAtTheNextStart)
{
    prepare(addShow);
    {
        MainWindow &w = open();
        // The event's files are half in place when putting the old ones back fails as well, as after
        // a power loss in the middle of the replacement.
        interchange::setRenameFunction([](const QString &from, const QString &to) {
            if (to.endsWith(QStringLiteral("Ext.cds")) || from.endsWith(interchange::kBackupSuffix))
                return false;
            QFile::remove(to);
            return QFile::rename(from, to);
        });
        dialogs.questionAnswers << true;
        dialogs.openAnswers << file(kEventFile);
        w.MenuItemImpVer->trigger();
        // Restores the default rename behaviour before anything else touches files.
        interchange::setRenameFunction(nullptr);
        // The question comes first, then the import error.
        ASSERT_EQ(dialogs.messages.size(), 2);
        EXPECT_EQ(dialogs.messages[1].kind, QStringLiteral("error"));
    }
    window.reset();
    // The journal left behind is what the next start acts on.
    ASSERT_TRUE(QFile::exists(dataDir + interchange::kReplacementJournal));

    // The next start rolls back silently: the old show is back, no event is loaded and the journal
    // is removed.
    MainWindow &next = open();
    EXPECT_EQ(dialogs.messages.size(), 2); // the start itself reports nothing
    EXPECT_EQ(next.windowTitle(), QStringLiteral("terminal Bundessiegerschau Nürnberg 01.09.2025"));
    EXPECT_EQ(next.CDSAshu.totalCount(), 1);
    EXPECT_TRUE(next.CDSVer.isEmpty());
    EXPECT_FALSE(QFile::exists(dataDir + interchange::kReplacementJournal));
}

TEST(SaveDialog, RefusesAMissingFolderAndAReadOnlyFile)
{
    QTemporaryDir dir;
    const QString readOnly = dir.filePath("Ring3.xml");
    QFile f(readOnly);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Owner read permission only, so a save should be refused when permissions apply.
    ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner));
    // An empty string means the path is accepted.
    EXPECT_EQ(Dialogs::saveRefusal(dir.filePath("Ring1.xml")), QString());
    EXPECT_TRUE(Dialogs::saveRefusal(dir.filePath("fehlt/Ring1.xml"))
                    .contains(QStringLiteral("Das Verzeichnis konnte nicht gefunden werden.")));
    // Only where file permissions bind (not for the super-user).
    if (!QFileInfo(readOnly).isWritable()) {
        EXPECT_EQ(Dialogs::saveRefusal(readOnly),
                  QStringLiteral("Die Datei \"Ring3.xml\" ist schreibgeschützt."));
    }
}

// --- toolkit language and fonts
// ---------------------------------------------------------------------------------------------

TEST(ApplicationFonts, WindowsFontNamesResolveToMetricCompatibleFaces)
{
    // The fonts must be registered before the names resolve. `Tahoma` maps to itself and `Arial`
    // maps to `Liberation Sans`.
    registerApplicationFonts();
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Tahoma"))).family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
}

TEST(ToolkitTranslation, StandardButtonsSpeakGerman)
{
    // Returns true when the translation was installed. After that, standard button texts come out
    // in German.
    ASSERT_TRUE(installGermanToolkitTranslation(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

} // namespace
