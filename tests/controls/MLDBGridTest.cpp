/*
 * Tests TMLDBGrid, which shows a store::Table's columns and sorts by changing the table's own
 * index. It covers title clicks, a three-level sort dialog, row clicks that move the table's
 * current row, and Ctrl+C export. GridFixture builds a table of three rows with one calculated
 * column, indexed by start number. order() reads the names back in the table's current order.
 * ScriptedDialogs answers the sort dialogs from lambdas queued in dialogScripts, in the order they
 * were added.
 */
#include "controls/MLDBGrid.h"

#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using store::FieldType;
using store::Table;

namespace
{

struct GridFixture : ::testing::Test {
    Table dogs{"CDSAshu"};
    TMLDBGrid grid;

    void SetUp() override
    {
        dogs.addField("ASHU_START_NR", FieldType::Integer);
        dogs.addField("ASHU_NAME", FieldType::Text, 50);
        dogs.addField("ASHU_ZBNR", FieldType::Text, 30);
        // The calculated column always yields "x". A title click on it must clear the order, and
        // the sort dialog must not offer it.
        dogs.addCalculatedField("OWNER", FieldType::Text, 20,
                                [](const Table &, int) -> QVariant { return QStringLiteral("x"); });
        // Rows are added with numbers 3, 1, 2, so the start-number index gives Cora, Asta, Bodo.
        dogs.setIndexFieldNames("ASHU_START_NR");
        dogs.createDataSet();
        add(3, "Bodo", "SZ 3");
        add(1, "Cora", "SZ 1");
        add(2, "Asta", "SZ;2");
        grid.addColumn("ASHU_START_NR", "Kat.-Nr.", 50);
        grid.addColumn("ASHU_NAME", "Name", 120);
        grid.addColumn("ASHU_ZBNR", "ZB-Nr.", 80);
        grid.addColumn("OWNER", "Besitzer", 80);
        grid.setTable(&dogs);
        grid.resize(500, 200);
        grid.show();
    }

    void add(int nr, const QString &name, const QString &zb)
    {
        dogs.append();
        dogs.setValue("ASHU_START_NR", nr);
        dogs.setValue("ASHU_NAME", name);
        dogs.setValue("ASHU_ZBNR", zb);
        dogs.post();
    }

    QStringList order()
    {
        QStringList out;
        // rowAt maps a position in the current index order to a row, so names come out sorted
        // rather than in insertion order.
        for (int i = 0; i < dogs.recordCount(); ++i)
            out << dogs.valueAt(dogs.rowAt(i), dogs.fieldIndex("ASHU_NAME")).toString();
        return out;
    }
};

} // namespace

TEST_F(GridFixture, TitleClicksSortTheTableItselfFirstDescending)
{
    EXPECT_EQ(order(), (QStringList{"Cora", "Asta", "Bodo"}));
    // The first click on a title sorts descending, with an index named after the field plus
    // "_DESC".
    grid.TitleClick(1);
    EXPECT_EQ(order(), (QStringList{"Cora", "Bodo", "Asta"}));
    EXPECT_EQ(dogs.indexName(), "ASHU_NAME_DESC");
    EXPECT_TRUE(grid.titleBold(1));
    // A second click on the same title flips to ascending and drops the descending index.
    grid.TitleClick(1);
    EXPECT_EQ(order(), (QStringList{"Asta", "Bodo", "Cora"}));
    EXPECT_EQ(dogs.indexFieldNames(), "ASHU_NAME");
    EXPECT_FALSE(dogs.hasIndex("ASHU_NAME_DESC")); // the old order was dropped
    grid.TitleClick(2);                            // another title keeps the direction
    EXPECT_TRUE(grid.sortAscending());
    EXPECT_FALSE(grid.titleBold(1));
    EXPECT_EQ(order(), (QStringList{"Cora", "Bodo", "Asta"})); // "SZ 1" < "SZ 3" < "SZ;2"
    // A calculated column drops the order altogether, for every later user of the table.
    grid.TitleClick(3);
    // Without any index, rows return in insertion order: Bodo, Cora, Asta.
    EXPECT_EQ(order(), (QStringList{"Bodo", "Cora", "Asta"}));
    EXPECT_EQ(dogs.indexFieldNames(), "");
    EXPECT_EQ(dogs.indexName(), "");
    EXPECT_TRUE(grid.tableModel()->bold().isEmpty());
}

TEST_F(GridFixture, TitleClickOnAnEmptyGridOnlyClearsTheTitles)
{
    grid.TitleClick(1);
    // After emptyTable the next click only clears the bold titles and keeps the descending name
    // index from the first click.
    dogs.emptyTable();
    grid.TitleClick(2);
    EXPECT_TRUE(grid.tableModel()->bold().isEmpty());
    EXPECT_EQ(dogs.indexName(), "ASHU_NAME_DESC");
}

TEST_F(GridFixture, RealHeaderClickSortsAndGridFollowsTheTablesCurrentRow)
{
    // Clicking 10 pixels into header section 1, the Name column, acts like TitleClick(1).
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid.horizontalHeader()->sectionViewportPosition(1) + 10, 8));
    EXPECT_TRUE(grid.titleBold(1));
    EXPECT_EQ(order(), (QStringList{"Cora", "Bodo", "Asta"}));
    ASSERT_TRUE(dogs.locate("ASHU_NAME", "Asta"));
    // Locating in the table moves the grid's current row to Asta's position 2 in descending name
    // order.
    EXPECT_EQ(grid.currentIndex().row(), 2);
    // Clicking a row moves the table.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.model()->index(1, 1)).center());
    EXPECT_EQ(dogs.text("ASHU_NAME"), "Bodo");
    // Shift+Ctrl+left on a data row does nothing.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier,
                      grid.visualRect(grid.model()->index(0, 1)).center());
    EXPECT_EQ(dogs.text("ASHU_NAME"), "Bodo");
    // Nor on the row indicator at the left edge, and the grid's own mouse-down sees neither.
    int mouseDowns = 0;
    // Counts how often the grid's own mouse-down handler runs.
    grid.OnMouseDown = [&](QMouseEvent *) { ++mouseDowns; };
    QHeaderView *indicator = grid.verticalHeader();
    const QPoint firstRow(indicator->width() / 2, indicator->sectionViewportPosition(0) + 3);
    QTest::mouseClick(indicator->viewport(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier,
                      firstRow);
    QTest::mouseClick(indicator->viewport(), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier,
                      firstRow);
    EXPECT_EQ(dogs.text("ASHU_NAME"), "Bodo");
    EXPECT_EQ(mouseDowns, 0);
    // A plain press there is an ordinary press: the grid's mouse-down first, then the row moves.
    QTest::mouseClick(indicator->viewport(), Qt::LeftButton, {}, firstRow);
    EXPECT_EQ(mouseDowns, 1);
    // Row 0 in descending name order is Cora.
    EXPECT_EQ(dogs.text("ASHU_NAME"), "Cora");
}

TEST_F(GridFixture, SortDialogAppliesThreeLevelsAndKeinStopsIt)
{
    ScriptedDialogs dialogs;
    QStringList offered;
    // Each script gets the open dialog, reads and sets its controls, and returns the result the
    // dialog ends with.
    dialogs.dialogScripts << [&](QDialog *dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Sortieren");
        auto *cb1 = dlg->findChild<QComboBox *>("CB1");
        auto *cb2 = dlg->findChild<QComboBox *>("CB2");
        for (int i = 0; i < cb1->count(); ++i)
            offered << cb1->itemText(i);
        EXPECT_EQ(cb1->currentText(), "kein");
        cb1->setCurrentText("ZB-Nr.");
        cb2->setCurrentText("Name");
        dlg->findChild<QRadioButton *>("RBDesc1")->setChecked(true);
        return int(QDialog::Accepted);
    };
    // Ctrl + left click on the title strip opens the dialog.
    QTest::mouseClick(
        grid.horizontalHeader()->viewport(), Qt::LeftButton, Qt::ControlModifier,
        QPoint(grid.horizontalHeader()->sectionViewportPosition(1) + 10,
               TMLDBGrid::kStripTop + 3 - grid.horizontalHeader()->viewport()->mapTo(&grid, QPoint()).y()));
    // The click lands at kStripTop + 3 in grid coordinates. Subtracting the header viewport's
    // offset within the grid converts that into viewport coordinates.
    EXPECT_EQ(offered, (QStringList{"kein", "Kat.-Nr.", "Name", "ZB-Nr."})); // calculated column not offered
    // ZB-Nr. descending first and Name second give the index MULT_DESC and bold titles on both
    // columns.
    EXPECT_EQ(dogs.indexName(), "MULT_DESC");
    EXPECT_EQ(order(), (QStringList{"Asta", "Bodo", "Cora"})); // "SZ;2" > "SZ 3" > "SZ 1"
    EXPECT_TRUE(grid.titleBold(1));
    EXPECT_TRUE(grid.titleBold(2));
    EXPECT_EQ(grid.sortLevels()[0].field, "ASHU_ZBNR");

    // The dialog stands centred over the window that holds the grid, not over the whole frame.
    QMdiArea frame;
    frame.resize(900, 700);
    auto *holder = new QWidget;
    holder->resize(420, 300);
    grid.setParent(holder);
    grid.setGeometry(10, 10, 400, 280);
    QMdiSubWindow *sub = frame.addSubWindow(holder);
    sub->move(400, 300);
    frame.show();
    sub->show();
    // The holder's centre in global coordinates is where the dialog must be centred.
    QPoint dialogCentre, holderCentre = sub->mapToGlobal(sub->rect().center());
    dialogs.dialogScripts << [&](QDialog *dlg) {
        // Adds half the dialog size the test expects, turning its top-left corner into its centre.
        dialogCentre = dlg->pos() + QPoint(160, 140);
        return int(QDialog::Rejected);
    };
    grid.ShowSortDialog();
    EXPECT_LE((dialogCentre - holderCentre).manhattanLength(), 2)
        << dialogCentre.x() << "," << dialogCentre.y() << " vs " << holderCentre.x() << ","
        << holderCentre.y();
    EXPECT_EQ(dogs.indexName(), "MULT_DESC") << "cancel changes nothing";
    // Otherwise destroying the frame at the end of the test would delete the grid through holder
    // before the fixture does.
    grid.setParent(nullptr); // the fixture owns the grid, not the frame

    // "kein" for the first level leaves the order as it is, even with a second level.
    dialogs.dialogScripts << [](QDialog *dlg) {
        EXPECT_EQ(dlg->findChild<QComboBox *>("CB1")->currentText(), "ZB-Nr."); // remembered
        dlg->findChild<QComboBox *>("CB1")->setCurrentText("kein");
        dlg->findChild<QComboBox *>("CB2")->setCurrentText("Kat.-Nr.");
        return int(QDialog::Accepted);
    };
    grid.ShowSortDialog();
    // With "kein" as first level, MULT_DESC and the previous order stay, and the second level is
    // ignored.
    EXPECT_EQ(dogs.indexName(), "MULT_DESC");
    EXPECT_EQ(order(), (QStringList{"Asta", "Bodo", "Cora"}));
}

TEST_F(GridFixture, OrderSurvivesTheTableClosingAndReopening)
{
    grid.TitleClick(1);
    dogs.close();
    dogs.createDataSet();
    add(1, "Anton", "a");
    add(2, "Zeno", "z");
    // The descending name order set before close still applies to rows added after createDataSet.
    EXPECT_EQ(order(), (QStringList{"Zeno", "Anton"}));
    EXPECT_TRUE(grid.titleBold(1));
}

TEST(GridQuote, CellsAreQuotedOnlyForSemicolonsAndLineFeeds)
{
    // Only a semicolon or a line feed adds surrounding quotes. For example, a;"b" becomes
    // "a;""b""" with the inner quotes doubled, while a lone leading or trailing quote is kept as
    // it is.
    const std::pair<const char *, const char *> cases[] = {
        {"plain", "plain"},
        {"a;b", "\"a;b\""},
        {"two\nlines", "\"two\nlines\""},
        {"say \"hi\" now", "say \"\"hi\"\" now"},
        {"ends with\"", "ends with\""},
        {"\"starts", "\"starts"},
        {"a;\"b\"", "\"a;\"\"b\"\"\""},
        {"", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(TMLDBGrid::QuoteCell(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST_F(GridFixture, CtrlCCopiesHeaderAndEveryRowWithoutMovingTheTable)
{
    ASSERT_TRUE(dogs.locate("ASHU_NAME", "Asta"));
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    const QString text = QApplication::clipboard()->text();
    const QStringList lines = text.split('\n');
    ASSERT_EQ(lines.size(), 5); // four lines, each ending in a line feed
    // Every cell, the last one included, is followed by a semicolon. The calculated column is
    // copied with its value.
    EXPECT_EQ(lines[0], "Kat.-Nr.;Name;ZB-Nr.;Besitzer;");
    EXPECT_EQ(lines[1], "1;Cora;SZ 1;x;");
    EXPECT_EQ(lines[2], "2;Asta;\"SZ;2\";x;");
    EXPECT_EQ(lines[4], "");
    // Copying walks all rows but leaves the table's current row where it was.
    EXPECT_EQ(dogs.text("ASHU_NAME"), "Asta");
}
