#pragma once

// The program's frame: a multiple-document window that owns the fourteen tables for the whole run,
// offers the commands the loaded data allows and opens at most one of its three child windows.
//
// Windows built elsewhere are reached through MainWindow::hooks(), filled once at start
// (installWindowHooks() in app/WindowHooks.cpp). An empty hook makes its command do nothing.

#include "app/DataSource.h"
#include "app/ImageList.h"
#include "app/Tables.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QMdiArea;
class QMenu;

// A child window that may refuse to let the program end (the judging window does while a dog's
// entry cannot be stored). Asked before anything is saved at closing.
class ClosingQuery
{
public:
    virtual ~ClosingQuery() = default;
    virtual bool FormCloseQuery() = 0;
};

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    struct Hooks {
        // The ring choice dialog, shown modally through Dialogs::exec; "1".."8", or "" for none.
        std::function<QString(MainWindow &)> chooseRing;
        // Child windows: create the window (not yet shown) with the main window as owner; the frame adds it
        // to its document area. Each window clears its reference (FormData...) when it is destroyed.
        std::function<QWidget *(MainWindow &)> createFormData;   // judging window, reads sRing
        std::function<QWidget *(MainWindow &)> createFormVInfo;  // show information window
        std::function<QWidget *(MainWindow &)> createFormVInfo2; // event information window
        // The commands other parts carry out, each with its own messages.
        std::function<void(MainWindow &)> importRing;
        std::function<void(MainWindow &)> exportRing;
        std::function<void(MainWindow &)> exportResults;
        std::function<void(MainWindow &)> printResultList;
        // Writes an embedded document to the temporary folder and opens it; returns the path ("" when not
        // written). Arguments: resource name ("ZTP"...), file name.
        std::function<QString(MainWindow &, const QString &, const QString &)> openDocument;
        // The three pickers, created hidden once after the main window.
        std::function<void(MainWindow &)> createPickers;
    };
    static Hooks &hooks();

    // `dataDir` ends with a separator; empty means the program file's directory.
    explicit MainWindow(const QString &dataDir = QString(), QWidget *parent = nullptr);
    ~MainWindow() override;

    // The one main window of the run, nullptr before it exists and after it is gone.
    static MainWindow *instance();

    Tables tables;
    // Aliases of the tables under the names every other window uses.
    store::Table &CDSAst = tables.CDSAst;
    store::Table &CDSAskl = tables.CDSAskl;
    store::Table &CDSAshu = tables.CDSAshu;
    store::Table &CDSRes = tables.CDSRes;
    store::Table &CDSVer = tables.CDSVer;
    store::Table &CDSTeilInt = tables.CDSTeilInt;
    store::Table &CDSTeilExt = tables.CDSTeilExt;
    store::Table &CDSAdr = tables.CDSAdr;
    store::Table &CDSVaeter = tables.CDSVaeter;
    store::Table &CDSMuetter = tables.CDSMuetter;
    store::Table &CDSZtpErg = tables.CDSZtpErg;
    store::Table &CDSPruefErg = tables.CDSPruefErg;
    store::Table &CDSImpRing = tables.CDSImpRing;
    store::Table &CDSBlob = tables.CDSBlob;

    DataSource DSAskl{QStringLiteral("DSAskl"), &tables.CDSAskl};
    DataSource DSAshu{QStringLiteral("DSAshu"), &tables.CDSAshu};
    DataSource DSTeilInt{QStringLiteral("DSTeilInt"), &tables.CDSTeilInt};
    DataSource DSTeilExt{QStringLiteral("DSTeilExt"), &tables.CDSTeilExt};

    ImageList ImageList16;
    ImageList ImageList32;

    QString sDataDir;
    QString sRing;
    QString sTempFileZTP, sTempFileAD, sTempFileALLE, sTempFileBH, sTempFileFAEHRTE;

    // The three child windows; cleared when their window is destroyed.
    QPointer<QWidget> FormData;
    QPointer<QWidget> FormVInfo;
    QPointer<QWidget> FormVInfo2;

    QMdiArea *mdiArea() const { return m_mdi; }

    // True when none of the three child windows exists.
    bool noChildWindow() const;
    // "terminal " followed by the loaded show or event.
    void setTitle();
    static QString titleFor(const Tables &tables);

    // Gives the frame around a child window only a title and a close box (no resizing, no minimise).
    // Called from the child's showEvent: changing the flags hides the frame, the second show keeps them.
    static void useCloseOnlyFrame(QWidget *child);

    // Shows the child window held in `ref`, creating it through `create` when it does not exist.
    void showChild(QPointer<QWidget> &ref, const std::function<QWidget *(MainWindow &)> &create);

    // Menu bar
    QMenu *MenuItemDatei = nullptr;
    QAction *MenuItemArbeitsbogenZTP = nullptr;
    QAction *MenuItemPruefberichtAD = nullptr;
    QAction *MenuItemRichterbuchAlle = nullptr;
    QAction *MenuItemRichterbuchBH = nullptr;
    QAction *MenuItemRichterbuchFaehrte = nullptr;
    QAction *MenuItemBeenden = nullptr;
    QMenu *MenuItemImport = nullptr;
    QAction *MenuItemImpVer = nullptr;
    QAction *MenuItemImpRing = nullptr;
    QMenu *MenuItemVeranstaltung = nullptr;
    QAction *MenuItemDateneingabe = nullptr;
    QAction *MenuItemInfo = nullptr;
    QAction *MenuItemErgErfassen = nullptr;
    QAction *MenuItemErgList = nullptr;
    QMenu *MenuItemExport = nullptr;
    QAction *MenuItemExpRing = nullptr;
    QAction *MenuItemExpErg = nullptr;
    QMenu *MenuItemHilfe = nullptr;
    QAction *MenuItemInhalt = nullptr;

public slots:
    // Opening a top-level menu works out its items' state; nothing else does.
    void MenuItemImportClick();
    void MenuItemVeranstaltungClick();
    void MenuItemExportClick();

    void MenuItemArbeitsbogenZTPClick();
    void MenuItemPruefberichtADClick();
    void MenuItemRichterbuchAlleClick();
    void MenuItemRichterbuchBHClick();
    void MenuItemRichterbuchFaehrteClick();
    void MenuItemBeendenClick();
    void MenuItemImpVerClick();
    void MenuItemImpRingClick();
    void MenuItemDateneingabeClick();
    void MenuItemInfoClick();
    void MenuItemErgErfassenClick();
    void MenuItemErgListClick();
    void MenuItemExpRingClick();
    void MenuItemExpErgClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenus();
    void openTables();
    bool showDataPresent();
    void openDocument(const QString &resource, const QString &fileName, QString &member);

    QMdiArea *m_mdi = nullptr;
};
