/*
 * Tests the show information window, TFormVInfo, inside a real MainWindow that uses a temporary
 * data directory. SetUp adds show 1 with three classes, one class of another show and four dogs.
 * open() reaches the window through the menu, as a user does. The tests check the header boxes,
 * that classes are filtered to the show, and that entries are filtered to the highlighted class
 * only from the first class change after creation, with the filter kept after closing. They also
 * cover sorting, layout and closing with Escape, and a last test calls show::filterEntriesToClass
 * directly on bare tables.
 */
#include "show/FormVInfo.h"

#include "app/MainWindow.h"
#include "app/WindowHooks.h"
#include "controls/MLBitBtn.h"
#include "controls/MLDBGrid.h"
#include "controls/MLEdit.h"
#include "controls/MLLabel.h"
#include "show/ShowInfo.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// main is declared last, so it is destroyed before dialogs and the temporary directory. TearDown
// already resets it explicitly.
class FormVInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        installWindowHooks();
        // The temporary directory, with a trailing slash, is the main window's data path.
        main = std::make_unique<MainWindow>(dir.path() + QLatin1Char('/'));
        main->show();
        addShow();
        addClass(10, 1, "Jüngstenklasse Rüden");
        addClass(20, 3, "Offene Klasse Hündinnen");
        // The ids and rings set up the cases used below. Class 30 has no dogs and gives an empty
        // entries grid. Class 40 belongs to show 2, so the show filter must drop it.
        addClass(30, 2, "Veteranenklasse"); // no entries
        // Sorted by ring then name, show 1's classes come in the order 10 (ring 1), 30 (ring 2),
        // 20 (ring 3).
        addClass(40, 1, "Klasse einer anderen Schau", 2);
        addDog(101, 10, 1, "Arko");
        addDog(102, 10, 2, "Bodo");
        addDog(201, 20, 3, "Cora");
        addDog(202, 20, 4, "Dina");
    }

    void TearDown() override
    {
        // Posted deferred deletes are flushed after the window is destroyed, and the hooks are
        // reset, so no window or hook reaches the next test.
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindow::hooks() = {};
    }

    void addShow()
    {
        store::Table &t = main->CDSAst;
        t.append();
        const QList<QPair<const char *, QVariant>> values = {
            {"ASST_ID", 1},
            {"ASST_ADR_ID", 9},
            {"ASST_NAME", "Landesgruppenschau"},
            {"ASST_ORT", "Bad Tölz"},
            {"ASST_DATUM", "12.05.2024"},
            {"ASST_MS_NAME", "Meldestelle Huber"},
            {"ASST_MS_STRASSE", "Hauptstr. 1"},
            {"ASST_MS_PLZORT", "83646 Bad Tölz"},
            {"ASST_EINLASS", "08:00"},
            {"ASST_TEL", "08041 123"},
            {"ASST_EMAIL", "ms@example.org"},
        };
        for (const auto &[field, value] : values)
            t.setValue(QLatin1String(field), value);
        t.post();
    }

    void addClass(int id, int ring, const QString &name, int show = 1)
    {
        store::Table &t = main->CDSAskl;
        t.append();
        t.setValue("ASKL_ID", id);
        t.setValue("ASKL_ASST_ID", show);
        t.setValue("ASKL_NAME", name);
        t.setValue("ASKL_RING", ring);
        t.post();
    }

    // Every dog belongs to show 1. Only id, class, start number and name vary.
    void addDog(int id, int klass, int startNr, const QString &name)
    {
        store::Table &t = main->CDSAshu;
        t.append();
        t.setValue("ASHU_ID", id);
        t.setValue("ASHU_ASKL_ID", klass);
        t.setValue("ASHU_NAME", name);
        t.setValue("ASHU_WURFTAG", "01.02.2022");
        t.setValue("ASHU_VATER_NAME", "V");
        t.setValue("ASHU_MUTTER_NAME", "M");
        t.setValue("ASHU_BESITZER_NAME", "B");
        t.setValue("ASHU_BESITZER_STRASSE", "S");
        t.setValue("ASHU_BESITZER_PLZORT", "O");
        t.setValue("ASHU_ZUECHTER_NAME", "Z");
        t.setValue("ASHU_BESTAETIGT", "J");
        t.setValue("ASHU_BEZAHLT", "J");
        t.setValue("ASHU_START_NR", startNr);
        t.setValue("ASHU_ASST_ID", 1);
        t.post();
    }

    // Opens the window the way the user does: the menu works out its items, then "Info..." is chosen.
    TFormVInfo *open()
    {
        // The menu handler runs first because it decides whether "Info..." is enabled.
        main->MenuItemVeranstaltungClick();
        EXPECT_TRUE(main->MenuItemInfo->isEnabled());
        main->MenuItemInfo->trigger();
        // The window is read back through main's FormVInfo pointer. If it is missing, the
        // expectation fails and null is returned, so callers follow with ASSERT_NE.
        auto *form = qobject_cast<TFormVInfo *>(main->FormVInfo.data());
        EXPECT_NE(form, nullptr);
        return form;
    }

    void closeWithButton(TFormVInfo *form)
    {
        // Deferred deletes are flushed so the closed window is gone and FormVInfo reads null.
        form->ButtonClose->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The class the user clicks in the classes grid, found by its name.
    void clickClass(TFormVInfo *form, const QString &name)
    {
        // Column 0 of the classes grid shows ASKL_NAME. Setting the current index there stands in
        // for the click. FAIL only leaves this helper; the test goes on.
        TableModel *model = form->BGridClasses->tableModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->cellText(row, 0) == name) {
                form->BGridClasses->setCurrentIndex(model->index(row, 0));
                return;
            }
        }
        FAIL() << "no class " << name.toStdString();
    }

    QStringList entryNames(TFormVInfo *form)
    {
        QStringList names;
        // Column 1 of the dogs grid shows ASHU_NAME.
        TableModel *model = form->DBGridDogs->tableModel();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->cellText(row, 1);
        return names;
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> main;
};

struct ColumnSpec {
    const char *field;
    const char *title;
    int width;
};

// Compares, column by column, the bound field, the header text and the pixel width, after checking
// that the column counts match.
void expectColumns(TMLDBGrid *grid, const QList<ColumnSpec> &expected)
{
    const QVector<TableModel::Column> &columns = grid->tableModel()->columns();
    ASSERT_EQ(columns.size(), expected.size());
    for (int i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].field, QLatin1String(expected[i].field)) << i;
        EXPECT_EQ(grid->tableModel()->headerData(i, Qt::Horizontal).toString(),
                  QString::fromUtf8(expected[i].title))
            << i;
        EXPECT_EQ(grid->columnWidth(i), expected[i].width) << i;
    }
}

} // namespace

TEST_F(FormVInfoTest, OpensWithHeaderAndTheShowsClassesAndLeavesTheEntriesUntilAClassIsChosen)
{
    TFormVInfo *form = open();
    ASSERT_NE(form, nullptr);
    // The header boxes join their fields with " / ".
    EXPECT_EQ(form->EditName->text(), "Landesgruppenschau / Bad Tölz / 12.05.2024");
    EXPECT_EQ(form->EditMS->text(), "Meldestelle Huber / Hauptstr. 1 / 83646 Bad Tölz");
    EXPECT_EQ(form->EditEinlass->text(), "08:00 / ");
    EXPECT_EQ(form->EditTel->text(), "08041 123 /  / ms@example.org");

    // Only this show's classes, by ring then name; the first one is current.
    EXPECT_EQ(main->CDSAskl.filter(), "ASKL_ASST_ID = 1");
    EXPECT_TRUE(main->CDSAskl.filtered());
    // Three rows remain: classes 10, 20 and 30. Class 10 is current because it is in ring 1.
    EXPECT_EQ(form->BGridClasses->tableModel()->rowCount(), 3);
    EXPECT_EQ(main->CDSAskl.integer("ASKL_ID"), 10);
    // Positioning during creation does not narrow the entries: right after start-up all are shown.
    EXPECT_FALSE(main->CDSAshu.filtered());
    EXPECT_EQ(entryNames(form), (QStringList{"Arko", "Bodo", "Cora", "Dina"}));

    clickClass(form, "Offene Klasse Hündinnen");
    // Choosing class 20 builds the filter from its ASKL_ID, which leaves Cora and Dina.
    EXPECT_EQ(main->CDSAshu.filter(), "ASHU_ASKL_ID = 20");
    EXPECT_TRUE(main->CDSAshu.filtered());
    EXPECT_EQ(entryNames(form), (QStringList{"Cora", "Dina"}));

    clickClass(form, "Veteranenklasse");
    // Class 30 has no dogs, so the filtered grid is empty.
    EXPECT_TRUE(entryNames(form).isEmpty());

    clickClass(form, "Offene Klasse Hündinnen");
    closeWithButton(form);
    EXPECT_TRUE(main->FormVInfo.isNull());
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    // Both filters stay in force after closing, for the next window that walks these tables.
    EXPECT_EQ(main->CDSAskl.filter(), "ASKL_ASST_ID = 1");
    EXPECT_EQ(main->CDSAshu.filter(), "ASHU_ASKL_ID = 20");
    EXPECT_TRUE(main->CDSAshu.filtered());
    // The link ends with the window.
    main->CDSAskl.first();
    // first() moves to class 10, yet the entries stay on class 20.
    EXPECT_EQ(main->CDSAshu.filter(), "ASHU_ASKL_ID = 20");
}

TEST_F(FormVInfoTest, AFilterLeftByTheJudgingWindowStaysUntilTheFirstClassChange)
{
    // This filter stands in for one left by another window. It has to survive opening, even though
    // creation repositions the classes to 10.
    main->CDSAshu.setFilter("ASHU_ASKL_ID = 20");
    main->CDSAshu.setFiltered(true);
    main->CDSAskl.last(); // creation moves the classes; that move must not count
    TFormVInfo *form = open();
    ASSERT_NE(form, nullptr);
    // Creation puts class 10 first, even though last() had moved elsewhere.
    EXPECT_EQ(main->CDSAskl.integer("ASKL_ID"), 10);
    EXPECT_EQ(entryNames(form), (QStringList{"Cora", "Dina"}));

    // In ring order the class after 10 is 30, so the filter follows to 30 and the grid empties.
    main->CDSAskl.next(); // keyboard movement in the grid moves the table the same way
    EXPECT_EQ(main->CDSAshu.filter(), "ASHU_ASKL_ID = 30");
    EXPECT_TRUE(entryNames(form).isEmpty());
}

TEST_F(FormVInfoTest, SortingTheClassesNarrowsTheEntriesToTheHighlightedClass)
{
    TFormVInfo *form = open();
    ASSERT_NE(form, nullptr);
    // Whichever class is current after sorting drives the entry filter.
    form->BGridClasses->TitleClick(0); // "Klasse", first click descending
    const int current = main->CDSAskl.integer("ASKL_ID");
    EXPECT_EQ(main->CDSAshu.filter(), "ASHU_ASKL_ID = " + QString::number(current));
    EXPECT_TRUE(main->CDSAshu.filtered());
    // Sorting the entries by name sorts the table itself, descending first.
    clickClass(form, "Jüngstenklasse Rüden");
    // Column 1 is Name. The first click sorts descending, so Bodo comes before Arko, and the
    // table's index name shows the sort is on the table itself.
    form->DBGridDogs->TitleClick(1);
    EXPECT_EQ(entryNames(form), (QStringList{"Bodo", "Arko"}));
    EXPECT_EQ(main->CDSAshu.indexName(), "ASHU_NAME_DESC");
}

TEST_F(FormVInfoTest, LayoutCaptionsColumnsAndAccessibleNames)
{
    TFormVInfo *form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Veranstaltungsinfo");
    EXPECT_EQ(form->accessibleName(), "Veranstaltungsinfo");
    // The window has a fixed size of 626 by 582.
    EXPECT_EQ(form->size(), QSize(626, 582));

    const QList<QPair<TMLEdit *, const char *>> boxes = {{form->EditName, "Name / Ort / Datum"},
                                                         {form->EditMS, "MS Name / Straße / PLZ Ort"},
                                                         {form->EditEinlass, "Einlass / Beginn"},
                                                         {form->EditTel, "Tel / Fax / E-Mail"}};
    for (const auto &[box, label] : boxes) {
        EXPECT_EQ(box->accessibleName(), QString::fromUtf8(label));
        EXPECT_EQ(box->size(), QSize(391, 24));
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus) << label; // skipped by Tab
    }
    const QString before = form->EditName->text();
    form->EditName->setFocus();
    // Typing into a read-only box must leave its text unchanged.
    QTest::keyClicks(form->EditName, "xyz");
    EXPECT_EQ(form->EditName->text(), before);

    EXPECT_EQ(form->LabelClasses->text(), "Klassen");
    EXPECT_EQ(form->BGridClasses->accessibleName(), "Klassen");
    // The caption label is the grid's buddy, so its mnemonic focuses the grid.
    EXPECT_EQ(form->LabelClasses->buddy(), form->BGridClasses);
    EXPECT_EQ(form->BGridClasses->table(), &main->CDSAskl);
    expectColumns(form->BGridClasses, {{"ASKL_NAME", "Klasse", 130},
                                       {"ASKL_RING", "Ring", 64},
                                       {"ASKL_RICHTER", "Richter", 153},
                                       {"ASKL_GESCHLECHT", "Geschlecht", 87},
                                       {"ASKL_FARBE", "Farbe", 107}});
    EXPECT_EQ(form->LabelDogs->text(), "Teilnehmer");
    EXPECT_EQ(form->DBGridDogs->accessibleName(), "Teilnehmer");
    EXPECT_EQ(form->DBGridDogs->table(), &main->CDSAshu);
    expectColumns(form->DBGridDogs, {{"ASHU_START_NR", "Startnr.", 56},
                                     {"ASHU_NAME", "Name", 121},
                                     {"ASHU_ZBNR", "Zuchtbuchnr.", 97},
                                     {"ASHU_WURFTAG", "Wurftag", 64},
                                     {"ASHU_BESITZER_NAME", "Eigentümer", 120},
                                     {"ASHU_BESITZER_STRASSE", "Straße", 120},
                                     {"ASHU_BESITZER_PLZORT", "Plz Ort", 120},
                                     {"ASHU_ZUECHTER_NAME", "Züchter", 120},
                                     {"ASHU_ZUECHTER_STRASSE", "Straße", 120},
                                     {"ASHU_ZUECHTER_PLZORT", "PLZ Ort", 120}});
    // Both grids share size and flags: no editing, sortable titles, no select-all, no column
    // resizing.
    for (TMLDBGrid *grid : {form->BGridClasses, form->DBGridDogs}) {
        EXPECT_EQ(grid->size(), QSize(595, 180));
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_TRUE(grid->SortColumns);
        EXPECT_FALSE(grid->SelectAll);
        EXPECT_FALSE(grid->ResizeColumns);
    }

    EXPECT_EQ(form->ButtonClose->text(), "Schließen");
    EXPECT_EQ(form->ButtonClose->hint(), "Dialog schließen");
    EXPECT_EQ(form->ButtonClose->size(), QSize(100, 40));
}

TEST_F(FormVInfoTest, EscClosesTheWindowAndLeavesTheMainWindowOpen)
{
    TFormVInfo *form = open();
    ASSERT_NE(form, nullptr);
    // Main is activated and waited for so the key event reaches a window that is active.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    form->BGridClasses->setFocus();
    // Escape sent to the classes grid closes the whole information window, not just the grid.
    QTest::keyClick(form->BGridClasses, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->FormVInfo.isNull());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->noChildWindow());
}

TEST(ShowInfoRules, TheClassLinkNeedsACurrentClass)
{
    // Bare tables with only the fields the link reads, built outside any window.
    store::Table classes("CDSAskl");
    classes.addField("ASKL_ID", store::FieldType::Number);
    classes.createDataSet();
    store::Table entries("CDSAshu");
    entries.addField("ASHU_ASKL_ID", store::FieldType::Number);
    entries.createDataSet();
    show::filterEntriesToClass(entries, classes); // an empty class list leaves the entries alone
    EXPECT_FALSE(entries.filtered());
    classes.append();
    classes.setValue("ASKL_ID", 7);
    classes.post();
    // Once a current class with id 7 exists, the entries are filtered to it.
    show::filterEntriesToClass(entries, classes);
    EXPECT_EQ(entries.filter(), "ASHU_ASKL_ID = 7");
    EXPECT_TRUE(entries.filtered());
}
