/*
 * Builds the program's frame: a document area, the menu bar, and the persistent tables opened from
 * the data directory. Each top-level menu works out which of its items are enabled when it opens,
 * using the loaded tables and whether a child window exists. Show or event import, document
 * opening and child windows are handled here. Ring import and export, result export and the result
 * list go through the static hooks. g_instance makes the frame reachable through instance() from
 * construction until destruction. Closing asks every child window first, then saves the two result
 * tables, removes the temporary documents and ends the program.
 */
#include "app/MainWindow.h"

#include "app/Dialogs.h"
#include "app/WaitCursor.h"
#include "interchange/Import.h"
#include "interchange/ImportFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

namespace
{

// Set by the constructor. Cleared by the destructor only while it still points at the window being
// destroyed.
MainWindow *g_instance = nullptr;

// Shown by showDataPresent when CDSAshu holds no row at all.
const QString kNoShowData =
    QStringLiteral("Keine Dravondaten vorhanden, importieren Sie eine gültige Ausstellung");

} // namespace

MainWindow::Hooks &MainWindow::hooks()
{
    // A function-local static, so there is one Hooks object for the whole run, built on first use.
    // Its members stay empty std::function objects until something assigns them.
    static Hooks h;
    return h;
}

MainWindow *MainWindow::instance()
{
    return g_instance;
}

MainWindow::MainWindow(const QString &dataDir, QWidget *parent)
    : QMainWindow(parent), ImageList16(ImageList::small16()), ImageList32(ImageList::large32())
{
    // Set first, so instance() already returns this window while the tables are opened below.
    g_instance = this;
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("terminal"));
    resize(1100, 780);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    m_mdi->setAccessibleName(QStringLiteral("Arbeitsbereich"));
    setCentralWidget(m_mdi);
    createMenus();

    // applicationDirPath() has no trailing separator, so one is appended. A non-empty dataDir is
    // used unchanged, and the caller must end it with a separator.
    sDataDir = dataDir.isEmpty() ? QCoreApplication::applicationDirPath() + QLatin1Char('/') : dataDir;
    // Runs after createMenus. The menus read no table state until one of them is opened.
    openTables();
}

MainWindow::~MainWindow()
{
    // Child windows still hold the tables while they go; free them before the tables are closed.
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        delete sub;
    // Closes only the persistent tables. The two transient ones are left as they are.
    tables.closeAll();
    // Another MainWindow may have replaced the pointer meanwhile, and that one must stay
    // reachable.
    if (g_instance == this)
        g_instance = nullptr;
}

void MainWindow::openTables()
{
    QString failure;
    {
        // The braces end the WaitCursor's lifetime before any dialog below is shown.
        WaitCursor wait;
        // A replacement cut off by a crash or power loss is undone before anything reads the files.
        failure = interchange::recoverInterruptedImport(tables, sDataDir);
        // A recovery failure gets the same prefix that openAll puts on its own failures. In that
        // case openAll is not called at all.
        if (!failure.isEmpty())
            failure = Tables::kOpenErrorPrefix + failure;
        else
            failure = tables.openAll(sDataDir);
    }
    // After a failure the caption stays "terminal" until an import succeeds.
    if (!failure.isEmpty())
        Dialogs::instance().error(this, failure);
    else
        setTitle();
}

// A show takes precedence over an event. For example, a show row gives "terminal " + name + " " +
// place + " " + date. With both tables empty the result is "terminal " with a trailing blank.
QString MainWindow::titleFor(const Tables &t)
{
    const QString prefix = QStringLiteral("terminal ");
    if (!t.CDSAst.isEmpty())
        return prefix + t.CDSAst.text(QStringLiteral("ASST_NAME")) + QLatin1Char(' ') +
               t.CDSAst.text(QStringLiteral("ASST_ORT")) + QLatin1Char(' ') +
               t.CDSAst.text(QStringLiteral("ASST_DATUM"));
    if (!t.CDSVer.isEmpty())
        return prefix + t.CDSVer.text(QStringLiteral("ART")) + QLatin1Char(' ') +
               t.CDSVer.text(QStringLiteral("NAME"));
    return prefix;
}

void MainWindow::setTitle()
{
    setWindowTitle(titleFor(tables));
}

bool MainWindow::noChildWindow() const
{
    // A QPointer turns null when its widget is destroyed, so a child closed with WA_DeleteOnClose
    // counts as gone without further bookkeeping.
    return !FormData && !FormVInfo && !FormVInfo2;
}

// --- menus ------------------------------------------------------------------------------------------

void MainWindow::createMenus()
{
    // Gives the action the same object name as the member that stores it. An image of -1 means no
    // icon.
    auto item = [this](QMenu *menu, const char *name, const QString &caption, void (MainWindow::*handler)(),
                       int image = -1) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        if (image >= 0)
            action->setIcon(ImageList16.icon(image));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // The menu's own action gets the menu name plus "Action", e.g. "MenuItemDateiAction".
    auto menu = [this](const char *name, const QString &caption) {
        QMenu *m = menuBar()->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name) + QLatin1String("Action"));
        return m;
    };

    MenuItemDatei = menu("MenuItemDatei", QStringLiteral("&Datei"));
    MenuItemArbeitsbogenZTP =
        item(MenuItemDatei, "MenuItemArbeitsbogenZTP", QStringLiteral("Arbeitsbogen ZTP..."),
             &MainWindow::MenuItemArbeitsbogenZTPClick);
    MenuItemPruefberichtAD =
        item(MenuItemDatei, "MenuItemPruefberichtAD", QStringLiteral("Prüfungsbericht AD..."),
             &MainWindow::MenuItemPruefberichtADClick);
    MenuItemRichterbuchAlle =
        item(MenuItemDatei, "MenuItemRichterbuchAlle", QStringLiteral("Richterbuch alle Prüfungen..."),
             &MainWindow::MenuItemRichterbuchAlleClick);
    MenuItemRichterbuchBH = item(MenuItemDatei, "MenuItemRichterbuchBH", QStringLiteral("Richterbuch BH..."),
                                 &MainWindow::MenuItemRichterbuchBHClick);
    MenuItemRichterbuchFaehrte =
        item(MenuItemDatei, "MenuItemRichterbuchFaehrte", QStringLiteral("Richterbuch Fährte..."),
             &MainWindow::MenuItemRichterbuchFaehrteClick);
    MenuItemDatei->addSeparator();
    MenuItemBeenden =
        item(MenuItemDatei, "MenuItemBeenden", QStringLiteral("&Beenden"), &MainWindow::MenuItemBeendenClick);
    // The hint in its two parts: short for a tip, long for a status line and assistive technology.
    MenuItemBeenden->setProperty("hint", QStringLiteral("Beenden|Anwendung beenden"));
    // Both texts repeat the two halves of the "hint" property above.
    MenuItemBeenden->setToolTip(QStringLiteral("Beenden"));
    MenuItemBeenden->setStatusTip(QStringLiteral("Anwendung beenden"));

    MenuItemImport = menu("MenuItemImport", QStringLiteral("&Import"));
    MenuItemImpVer = item(MenuItemImport, "MenuItemImpVer", QStringLiteral("&Veranstaltung einlesen..."),
                          &MainWindow::MenuItemImpVerClick, 11);
    MenuItemImpRing = item(MenuItemImport, "MenuItemImpRing", QStringLiteral("&Ringdaten einlesen..."),
                           &MainWindow::MenuItemImpRingClick, 4);
    // Enabling is recomputed every time the menu is about to open, so it reflects the tables at
    // that moment.
    connect(MenuItemImport, &QMenu::aboutToShow, this, &MainWindow::MenuItemImportClick);

    MenuItemVeranstaltung = menu("MenuItemVeranstaltung", QStringLiteral("&Veranstaltung"));
    MenuItemDateneingabe =
        item(MenuItemVeranstaltung, "MenuItemDateneingabe", QStringLiteral("Dateinein&gabe..."),
             &MainWindow::MenuItemDateneingabeClick, 12);
    MenuItemInfo = item(MenuItemVeranstaltung, "MenuItemInfo", QStringLiteral("Info..."),
                        &MainWindow::MenuItemInfoClick, 14);
    MenuItemErgErfassen =
        item(MenuItemVeranstaltung, "MenuItemErgErfassen", QStringLiteral("Ergebnisse erfassen..."),
             &MainWindow::MenuItemErgErfassenClick, 12);
    MenuItemErgList = item(MenuItemVeranstaltung, "MenuItemErgList", QStringLiteral("Ergebnisliste..."),
                           &MainWindow::MenuItemErgListClick);
    connect(MenuItemVeranstaltung, &QMenu::aboutToShow, this, &MainWindow::MenuItemVeranstaltungClick);

    MenuItemExport = menu("MenuItemExport", QStringLiteral("E&xport"));
    MenuItemExpRing = item(MenuItemExport, "MenuItemExpRing", QStringLiteral("&Ringdaten ausgeben..."),
                           &MainWindow::MenuItemExpRingClick, 5);
    MenuItemExpErg =
        item(MenuItemExport, "MenuItemExpErg", QStringLiteral("Veranstaltungsergebnisse ausgeben..."),
             &MainWindow::MenuItemExpErgClick, 11);
    connect(MenuItemExport, &QMenu::aboutToShow, this, &MainWindow::MenuItemExportClick);

    MenuItemHilfe = menu("MenuItemHilfe", QStringLiteral("&Hilfe"));
    MenuItemInhalt = MenuItemHilfe->addAction(ImageList16.icon(10), QStringLiteral("&Inhalt"));
    MenuItemInhalt->setObjectName(QStringLiteral("MenuItemInhalt"));
}

void MainWindow::MenuItemImportClick()
{
    // Reading a show or event needs only that no child window is open. Reading ring data also
    // needs a loaded show.
    const bool free = noChildWindow();
    MenuItemImpVer->setEnabled(free);
    MenuItemImpRing->setEnabled(free && !CDSAst.isEmpty());
}

void MainWindow::MenuItemVeranstaltungClick()
{
    const bool free = noChildWindow();
    const bool show = free && !CDSAst.isEmpty();
    MenuItemDateneingabe->setEnabled(show);
    MenuItemInfo->setEnabled(show);
    const bool event = free && !CDSVer.isEmpty();
    MenuItemErgErfassen->setEnabled(event);
    // The kind markers are tested case-sensitively anywhere in the code.
    const QString kind = CDSVer.text(QStringLiteral("ART_INT"));
    const bool ztpOrSurvey = kind.contains(QLatin1String("_Z")) || kind.contains(QLatin1String("_K"));
    const bool ztpList = ztpOrSurvey && !CDSZtpErg.isEmpty();
    // A performance event prints its list from stored examination results. An event that is also a
    // ZTP or survey gets the ZTP or survey list from the command, so only its ZTP results count.
    const bool performanceList = !ztpOrSurvey && kind.contains(QLatin1String("_L")) && !CDSPruefErg.isEmpty();
    // Worked cases: a kind containing "_Z" needs ZTP result rows. A kind containing only "_L"
    // needs examination result rows. A kind containing both "_L" and "_Z" counts as ZTP, so
    // examination rows alone leave the item disabled.
    MenuItemErgList->setEnabled(event && (ztpList || performanceList));
}

void MainWindow::MenuItemExportClick()
{
    const bool free = noChildWindow();
    MenuItemExpRing->setEnabled(free && !CDSAst.isEmpty());
    const QString kind = CDSVer.text(QStringLiteral("ART_INT"));
    // Event results can be exported only for kinds containing neither "_A" nor "_L".
    const bool eventResults =
        !CDSVer.isEmpty() && !kind.contains(QLatin1String("_A")) && !kind.contains(QLatin1String("_L"));
    // A loaded show enables the item whatever the event's kind is.
    MenuItemExpErg->setEnabled(free && (!CDSAst.isEmpty() || eventResults));
}

// --- commands ---------------------------------------------------------------------------------------

void MainWindow::openDocument(const QString &resource, const QString &fileName, QString &member)
{
    // Without a hook the command does nothing.
    if (!hooks().openDocument)
        return;
    const QString path = hooks().openDocument(*this, resource, fileName);
    // The stored path is replaced only when a file was written, and closeEvent later deletes the
    // file at that path.
    if (!path.isEmpty())
        member = path;
}

void MainWindow::MenuItemArbeitsbogenZTPClick()
{
    openDocument(QStringLiteral("ZTP"), QStringLiteral("ZTP_Arbeitsbogen_Koermeister.pdf"), sTempFileZTP);
}

void MainWindow::MenuItemPruefberichtADClick()
{
    openDocument(QStringLiteral("AD"), QStringLiteral("Pruefungsbericht_AD.pdf"), sTempFileAD);
}

void MainWindow::MenuItemRichterbuchAlleClick()
{
    openDocument(QStringLiteral("ALLE"), QStringLiteral("Richterbuch_2019_alle_Pruefungsarten.xlsx"),
                 sTempFileALLE);
}

void MainWindow::MenuItemRichterbuchBHClick()
{
    openDocument(QStringLiteral("BH"), QStringLiteral("Richterbuch__BH.pdf"), sTempFileBH);
}

void MainWindow::MenuItemRichterbuchFaehrteClick()
{
    openDocument(QStringLiteral("FAEHRTE"), QStringLiteral("RichterbuchFaehrtemitSkizze.pdf"),
                 sTempFileFAEHRTE);
}

void MainWindow::MenuItemBeendenClick()
{
    close();
}

void MainWindow::MenuItemImpVerClick()
{
    Dialogs &dialogs = Dialogs::instance();
    // Only a show is protected by the question; a loaded test event is replaced without one.
    if (!CDSAst.isEmpty() && !dialogs.question(this, QStringLiteral("Bestehende Ausstellung überschreiben")))
        return;
    // An empty path means the file dialog was cancelled.
    const QString path = dialogs.openFileName(this, QStringLiteral("XML-Dateien (*.xml)"));
    if (path.isEmpty())
        return;
    interchange::ImportResult result;
    QString failure;
    {
        WaitCursor wait;
        // Only ImportError and std::exception are caught here. Any other exception leaves the
        // method.
        try {
            result = interchange::importShowOrEvent(tables, sDataDir, path);
        } catch (const interchange::ImportError &e) {
            failure = e.text();
        } catch (const std::exception &e) {
            failure = QString::fromLocal8Bit(e.what());
        }
    }
    // failure starts null and is assigned only inside a catch, so a non-null value marks a caught
    // error.
    if (!failure.isNull()) {
        dialogs.error(this, QString::fromUtf8(interchange::kImportErrorPrefix) + failure);
        return;
    }
    dialogs.information(this, result.message());
    // Also the point where the caption first changes after a failed start.
    setTitle();
}

void MainWindow::MenuItemImpRingClick()
{
    if (hooks().importRing)
        hooks().importRing(*this);
}

void MainWindow::MenuItemExpRingClick()
{
    if (hooks().exportRing)
        hooks().exportRing(*this);
}

void MainWindow::MenuItemExpErgClick()
{
    if (hooks().exportResults)
        hooks().exportResults(*this);
}

void MainWindow::MenuItemErgListClick()
{
    if (hooks().printResultList)
        hooks().printResultList(*this);
}

// Counted over the whole table: a filter left by the last window must not hide a loaded show.
bool MainWindow::showDataPresent()
{
    if (CDSAshu.totalCount() > 0)
        return true;
    Dialogs::instance().information(this, kNoShowData);
    return false;
}

void MainWindow::MenuItemDateneingabeClick()
{
    if (!showDataPresent())
        return;
    // Cleared first, so a missing hook or a cancelled choice leaves it empty and no window opens.
    // It must be set before showChild because createFormData reads it.
    sRing.clear();
    if (hooks().chooseRing)
        sRing = hooks().chooseRing(*this);
    if (!sRing.isEmpty())
        showChild(FormData, hooks().createFormData);
}

void MainWindow::MenuItemInfoClick()
{
    if (showDataPresent())
        showChild(FormVInfo, hooks().createFormVInfo);
}

void MainWindow::MenuItemErgErfassenClick()
{
    showChild(FormVInfo2, hooks().createFormVInfo2);
}

void MainWindow::useCloseOnlyFrame(QWidget *child)
{
    // The frame is the child's parent only once addSubWindow has wrapped it. Otherwise sub is null
    // and nothing changes.
    auto *sub = qobject_cast<QMdiSubWindow *>(child->parentWidget());
    const Qt::WindowFlags flags =
        Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    // The comparison ends the cycle. show() triggers the child's showEvent again, which now finds
    // the flags equal and returns.
    if (sub && sub->windowFlags() != flags) {
        const bool visible = sub->isVisible();
        sub->setWindowFlags(flags);
        if (visible)
            sub->show();
    }
}

// Creates the window only when ref is null. A missing create hook or a null window leaves
// everything unchanged. Then it finds the frame holding ref, restores it if minimised, activates
// it and raises it, whether it was just created or already existed.
void MainWindow::showChild(QPointer<QWidget> &ref, const std::function<QWidget *(MainWindow &)> &create)
{
    if (!ref) {
        if (!create)
            return;
        WaitCursor wait;
        QWidget *window = create(*this);
        if (!window)
            return;
        ref = window;
        QMdiSubWindow *sub = m_mdi->addSubWindow(window);
        // Closing the frame deletes it together with the child, which nulls ref and frees the
        // menus again.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (sub->widget() != ref)
            continue;
        if (sub->isMinimized())
            sub->showNormal();
        m_mdi->setActiveSubWindow(sub);
        sub->raise();
        return;
    }
}

// --- closing ----------------------------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent *event)
{
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        // Child windows that do not implement ClosingQuery are not asked.
        auto *query = dynamic_cast<ClosingQuery *>(sub->widget());
        // One refusal stops the close before anything has been saved.
        if (query && !query->FormCloseQuery()) {
            event->ignore();
            return;
        }
    }
    // A table that could not be read at start is closed: writing it would put an empty table over a
    // file that may still be rescued, and its failure must not keep the program from ending.
    try {
        // Only the two result tables are written back. The other tables change only through
        // import.
        for (store::Table *table : {&CDSZtpErg, &CDSPruefErg})
            if (table->active())
                tables.save(*table, sDataDir);
    } catch (const store::TableError &e) {
        // A failed save keeps the program open.
        Dialogs::instance().error(this, e.text());
        event->ignore();
        return;
    }
    // Only documents actually written by openDocument have a non-empty path.
    for (const QString &path : {sTempFileZTP, sTempFileAD, sTempFileBH, sTempFileALLE, sTempFileFAEHRTE})
        if (!path.isEmpty() && QFile::exists(path))
            QFile::remove(path);
    // Closing the main window ends the program: a report preview left open must not keep it running
    // with the frame gone.
    for (QWidget *other : QApplication::topLevelWidgets())
        if (other != this && other->isVisible())
            other->close();
    // Ends the event loop explicitly instead of relying on the last window closing.
    QCoreApplication::quit();
    event->accept();
}
