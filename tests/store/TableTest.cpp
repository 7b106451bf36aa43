/*
 * Tests store::Table through its public calls: field definitions, the append/edit/post/cancel
 * states, filter expressions and their error texts, index orders, locate and bookmarks, held-back
 * signals, calculated fields, and saving to and loading from an SQLite-backed file. Most tests use
 * Fixture, which defines six fields through defineDogs, creates the dataset and stores four rows
 * with add. The parameterized suites feed filter expressions and post cases through that same
 * fixture. The helpers names and expectError turn the current view and a thrown TableError into
 * strings that can be compared. File tests write into a QTemporaryDir; two open the file directly
 * with sqlite3, and one forks a child that dies in the middle of a transaction.
 */
#include "store/Table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using store::FieldType;
using store::Table;
using store::TableError;

namespace {

// A small table with every field type.
void defineDogs(Table &t)
{
    // ID and NAME pass true as the fourth argument, which makes them required: the posting cases
    // expect "erforderlich" when either is left empty. NAME's 10 is its width, which those cases
    // probe with ten- and eleven-character texts.
    t.addField("ID", FieldType::Number, 0, true);
    t.addField("NAME", FieldType::Text, 10, true);
    t.addField("RING", FieldType::Integer);
    // ORT is the 8-bit text field; characters its code page lacks become '?' on post.
    t.addField("ORT", FieldType::Text8, 10);
    t.addField("NOTE", FieldType::Text, 20);
    t.addField("DATA", FieldType::Binary);
}

// Stores one row through append, setValue and post. ring and ort are written only when valid, so
// an omitted argument leaves the field never set, which filters, orders and files treat
// differently from an empty value.
void add(Table &t, int id, const QString &name, const QVariant &ring = {}, const QVariant &ort = {})
{
    t.append();
    t.setValue("ID", id);
    t.setValue("NAME", name);
    if (ring.isValid())
        t.setValue("RING", ring);
    if (ort.isValid())
        t.setValue("ORT", ort);
    t.post();
}

QStringList names(Table &t)
{
    QStringList out;
    // Walks the current view from first to eof, so the list reflects both the active order and the
    // filter.
    for (t.first(); !t.eof(); t.next())
        out << t.text("NAME");
    return out;
}

// Returns the text of a thrown TableError, or "<no error>" when f returns normally; any other
// exception type passes through.
QString expectError(const std::function<void()> &f)
{
    try {
        f();
    } catch (const TableError &e) {
        return e.text();
    }
    return QStringLiteral("<no error>");
}

struct Fixture : ::testing::Test {
    // Each test gets a fresh table named CDSDogs; the name matters for files, because rows are
    // stored in an SQLite table of that name.
    Table t{"CDSDogs"};
    void SetUp() override
    {
        defineDogs(t);
        // createDataSet comes after the field definitions and before any append.
        t.createDataSet();
        // Resulting rows: Asta (ID 1, RING 2, Köln), bruno (2, 1, Bonn), Cora (3, 2, Aachen),
        // Bella (4, 3, ORT never set). The lowercase bruno separates case-insensitive ordering
        // from case-sensitive matching.
        add(t, 1, "Asta", 2, "Köln");
        add(t, 2, "bruno", 1, "Bonn");
        add(t, 3, "Cora", 2, "Aachen");
        add(t, 4, "Bella", 3);
    }
};

} // namespace

// ---- filter -------------------------------------------------------------------------------------

struct FilterCase {
    const char *expr;
    const char *expected; // names in insertion order, joined by ','
};

class FilterParse : public Fixture, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterParse, SelectsMatchingRows)
{
    t.setFilter(QString::fromUtf8(GetParam().expr));
    // The expression set above takes effect only once the filtered flag is on.
    t.setFiltered(true);
    EXPECT_EQ(names(t).join(','), QString::fromUtf8(GetParam().expected)) << GetParam().expr;
    // recordCount counts only the visible rows, while totalCount stays at all four stored rows.
    EXPECT_EQ(t.recordCount(), names(t).isEmpty() ? 0 : int(names(t).size()));
    EXPECT_EQ(t.totalCount(), 4);
}

// AND binds tighter than OR: "ID = 1 OR ID = 2 AND RING = 1" gives Asta (ID 1) plus bruno (ID 2,
// RING 1), and the parenthesized form leaves only bruno. Quoted text compares case-sensitively,
// while field names and keywords may be lowercase. Bella's never-set ORT matches no comparison,
// not even <>.
INSTANTIATE_TEST_SUITE_P(Expressions, FilterParse,
                         ::testing::Values(FilterCase{"ID = 2", "bruno"},
                                           FilterCase{"RING = 2 AND ID = 3", "Cora"},
                                           FilterCase{" ID = 1 OR ID = 4 ", "Asta,Bella"},
                                           FilterCase{"ID=3", "Cora"},
                                           FilterCase{"ID = -1", ""},
                                           FilterCase{"ID <> 2", "Asta,Cora,Bella"},
                                           FilterCase{"ID < 2", "Asta"},
                                           FilterCase{"ID > 2", "Cora,Bella"},
                                           FilterCase{"ID <= 2", "Asta,bruno"},
                                           FilterCase{"ID >= 4", "Bella"},
                                           FilterCase{"NAME = 'Cora'", "Cora"},
                                           FilterCase{"NAME = 'cora'", ""},
                                           FilterCase{"ORT = 'Köln'", "Asta"},
                                           FilterCase{"(ID = 1 OR ID = 2) AND RING = 1", "bruno"},
                                           FilterCase{"ID = 1 OR ID = 2 AND RING = 1", "Asta,bruno"},
                                           FilterCase{"ORT <> 'Bonn'", "Asta,Cora"}, // never set: no match
                                           FilterCase{"id = 4 and ring = 3", "Bella"}));

class FilterInvalid : public Fixture, public ::testing::WithParamInterface<const char *> {};

TEST_P(FilterInvalid, IsRejectedNamingTheExpressionAndKeepsTheOldFilter)
{
    t.setFilter("ID = 1");
    t.setFiltered(true);
    const QString expr = QString::fromUtf8(GetParam());
    // setFilter itself throws on a bad expression, before the filtered flag is involved.
    const QString error = expectError([&] { t.setFilter(expr); });
    EXPECT_TRUE(error.startsWith("Ungültiger Filterausdruck")) << error.toStdString();
    EXPECT_TRUE(error.contains(expr)) << error.toStdString();
    // Both the previous filter text and its effect survive the failed call.
    EXPECT_EQ(t.filter(), "ID = 1");
    EXPECT_EQ(names(t), QStringList{"Asta"});
}

// Rejected forms include a missing operand or operator, an unknown field, a dangling AND,
// unbalanced parentheses, an unterminated quote, a text literal against a number field, "==", two
// comparisons with no connective and a stray character.
INSTANTIATE_TEST_SUITE_P(Expressions, FilterInvalid,
                         ::testing::Values("ID =", "ID 1", "FOO = 1", "ID = 1 AND", "(ID = 1", "ID = 1)",
                                           "NAME = 'Asta", "ID = 'x'", "ID == 1", "= 1", "ID = 1 ID = 2",
                                           "ID = 1 # 2"));

TEST_F(Fixture, FilterAndFlagSurviveCloseRecreateAndReload)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dogs.cds");
    // The file is saved before the filter is set, so what comes back after loading shows that the
    // filter lives in the table object, not in the file.
    t.saveToFile(path);
    t.setFilter("RING = 2");
    t.setFiltered(true);
    // close empties the table but keeps the filter and its flag, so the loaded view shows only the
    // RING 2 rows.
    t.close();
    EXPECT_TRUE(t.isEmpty());
    t.loadFromFile(path);
    EXPECT_EQ(names(t), (QStringList{"Asta", "Cora"}));
    // createDataSet starts an empty dataset again with the filter still set, so Zora (RING 1) is
    // stored, making totalCount 1, yet stays hidden, making recordCount 0.
    t.createDataSet();
    EXPECT_EQ(t.filter(), "RING = 2");
    EXPECT_TRUE(t.filtered());
    add(t, 9, "Zora", 1); // storing is not affected by the filter
    EXPECT_EQ(t.totalCount(), 1);
    EXPECT_EQ(t.recordCount(), 0);
}

// ---- posting ---------------------------------------------------------------------------------------

struct PostCase {
    const char *field;
    QVariant value;
    const char *errorPart; // "" when the post succeeds
};

class Posting : public Fixture, public ::testing::WithParamInterface<PostCase> {};

TEST_P(Posting, ChecksRequiredWidthAndConversion)
{
    // Each case starts a valid insert with ID 10 and NAME "Neu", then overrides one field.
    const PostCase &c = GetParam();
    t.append();
    t.setValue("ID", 10);
    t.setValue("NAME", "Neu");
    t.setValue(c.field, c.value);
    const QString error = expectError([&] { t.post(); });
    // An empty errorPart marks a post expected to succeed, which grows the table from four rows to
    // five.
    if (*c.errorPart == 0) {
        EXPECT_EQ(error, "<no error>");
        EXPECT_EQ(t.totalCount(), 5);
        return;
    }
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.errorPart))) << error.toStdString();
    // The message names both the problem and the field.
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.field))) << error.toStdString();
    // The failed row stays pending until cancelled, and nothing was stored.
    EXPECT_EQ(t.state(), Table::State::Insert);
    EXPECT_EQ(t.totalCount(), 4);
    t.cancel();
    EXPECT_EQ(t.state(), Table::State::Browse);
    EXPECT_EQ(t.totalCount(), 4);
}

// "Elfzeichen!" has eleven characters, one over NAME's width of 10, while "Zehnzeich." fits
// exactly. " 12 " converts to a number despite the spaces. An empty string counts as missing for
// the number ID but as a value for the text NAME. 3000000000 lies outside RING's integer range.
INSTANTIATE_TEST_SUITE_P(
    Cases, Posting,
    ::testing::Values(PostCase{"NAME", QVariant(), "erforderlich"},
                      PostCase{"NAME", QString("Elfzeichen!"), "zu lang"},
                      PostCase{"NAME", QString("Zehnzeich."), ""},
                      PostCase{"NAME", QString(""), ""}, // the empty text is a value
                      PostCase{"ID", QString("abc"), "keine gültige Zahl"},
                      PostCase{"ID", QString(" 12 "), ""},
                      PostCase{"ID", QString(""), "erforderlich"},
                      PostCase{"RING", QString("2.5"), "keine gültige Ganzzahl"},
                      PostCase{"RING", QString("x"), "keine gültige Ganzzahl"},
                      PostCase{"RING", 3000000000.0, "Wertebereich"},
                      PostCase{"RING", QString("7"), ""},
                      PostCase{"ORT", QString("Ärger€ŁŻ"), ""}, // 8-bit loss is not an error
                      PostCase{"ORT", QString("Elfzeichen!"), "zu lang"}));

TEST_F(Fixture, EightBitFieldsKeepOnlyWhatTheCodePageHolds)
{
    t.append();
    t.setValue("ID", 11);
    t.setValue("NAME", "x");
    t.setValue("ORT", QString("Łódź €ä"));
    t.post();
    // The expected text keeps the characters the field's code page holds and shows '?' for the
    // others, with no error raised.
    EXPECT_EQ(t.text("ORT"), QString("?ód? €ä"));
}

TEST_F(Fixture, EditWritesThroughAndCancelRestores)
{
    ASSERT_TRUE(t.locate("ID", 3));
    // In edit state setValue is visible through text before any post, and cancel brings back the
    // stored value.
    t.edit();
    t.setValue("NAME", "Carla");
    EXPECT_EQ(t.text("NAME"), "Carla");
    t.cancel();
    EXPECT_EQ(t.text("NAME"), "Cora");
    t.edit();
    t.setValue("NAME", "Carla");
    // Moving off a row that is in edit state posts it implicitly.
    t.next(); // leaving the row posts it, as a dataset does
    ASSERT_TRUE(t.locate("ID", 3));
    EXPECT_EQ(t.text("NAME"), "Carla");
    // After the implicit post the table is back in browse state, so setValue throws.
    EXPECT_THROW(t.setValue("NAME", "x"), TableError); // not in edit mode
}

// ---- order, filter and the current row ------------------------------------------------------------

TEST_F(Fixture, OrderAndFilterKeepTheCurrentRowWhereTheyCan)
{
    t.setIndexFieldNames("NAME");
    // The NAME order ignores letter case, so bruno sorts between Bella and Cora.
    EXPECT_EQ(names(t), (QStringList{"Asta", "Bella", "bruno", "Cora"})); // letter case ignored
    ASSERT_TRUE(t.locate("ID", 2));
    t.setIndexFieldNames("RING;NAME");
    EXPECT_EQ(t.integer("ID"), 2); // an order change keeps the row
    // Under RING;NAME, bruno (RING 1) is the first row, and recNo counts from zero.
    EXPECT_EQ(t.recNo(), 0);
    t.addIndex("NAME_DESC", "NAME", store::IndexOption::Descending);
    t.setIndexName("NAME_DESC");
    EXPECT_EQ(names(t), (QStringList{"Cora", "bruno", "Bella", "Asta"}));
    // The fourth argument marks RING as descending inside RING;NAME. That gives Bella (3), then
    // Asta and Cora (2) in ascending name order, then bruno (1).
    t.addIndex("MULT_DESC", "RING;NAME", {}, "RING");
    t.setIndexName("MULT_DESC");
    EXPECT_EQ(names(t), (QStringList{"Bella", "Asta", "Cora", "bruno"}));
    t.setFilter("RING = 2");
    // Unlike an order change, a filter change moves to the first visible row.
    t.setFiltered(true); // a filter change goes to the first visible row
    EXPECT_EQ(t.text("NAME"), "Asta");
    EXPECT_TRUE(t.bof());
    t.next();
    t.next();
    // next on the last row sets eof without moving, so the current row is still Cora.
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.text("NAME"), "Cora");
    // Deleting the active index falls back to insertion order while the filter stays applied.
    t.deleteIndex("MULT_DESC");
    EXPECT_EQ(names(t), (QStringList{"Asta", "Cora"})); // insertion order again
    EXPECT_FALSE(t.locate("ID", 2)); // lookups honour the filter
    t.setFiltered(false);
    EXPECT_TRUE(t.locate("ID", 2));
}

TEST_F(Fixture, StableOrderAndUnsetValuesFirst)
{
    t.setIndexFieldNames("ORT");
    // Bella's never-set ORT sorts first, followed by Aachen, Bonn and Köln.
    EXPECT_EQ(names(t), (QStringList{"Bella", "Cora", "bruno", "Asta"}));
    t.setIndexFieldNames("RING");
    // Asta and Cora share RING 2 and stay in insertion order.
    EXPECT_EQ(names(t), (QStringList{"bruno", "Asta", "Cora", "Bella"})); // equal keys keep insertion order
    EXPECT_THROW(t.setIndexFieldNames("NOPE"), TableError);
}

TEST_F(Fixture, LocateMatchesExactlyOnSeveralFields)
{
    // locate compares text case-sensitively, unlike the NAME ordering.
    EXPECT_FALSE(t.locate("NAME", "cora"));
    EXPECT_TRUE(t.locate({"RING", "NAME"}, {2, "Cora"}));
    EXPECT_EQ(t.integer("ID"), 3);
    // The text "4" is converted to match the number field ID.
    EXPECT_TRUE(t.locate("ID", QString("4")));
    EXPECT_EQ(t.text("NAME"), "Bella");
    EXPECT_FALSE(t.locate({"RING", "NAME"}, {1, "Cora"}));
    EXPECT_EQ(t.text("NAME"), "Bella"); // a failed lookup does not move
}

TEST_F(Fixture, BookmarksAndRemove)
{
    ASSERT_TRUE(t.locate("ID", 3));
    // The bookmark survives the removal of another row and becomes invalid only once its own row
    // is removed.
    const auto mark = t.bookmark();
    t.first();
    t.remove(); // Asta
    // After a remove, the following row becomes current.
    EXPECT_EQ(t.text("NAME"), "bruno");
    EXPECT_TRUE(t.gotoBookmark(mark));
    EXPECT_EQ(t.text("NAME"), "Cora");
    t.remove();
    EXPECT_FALSE(t.bookmarkValid(mark));
    EXPECT_EQ(names(t), (QStringList{"bruno", "Bella"}));
}

TEST_F(Fixture, NotificationsWaitWhileControlsAreDisabled)
{
    int data = 0, scroll = 0;
    QObject::connect(&t, &Table::dataChanged, [&] { ++data; });
    QObject::connect(&t, &Table::afterScroll, [&] { ++scroll; });
    // While controls are disabled, dataChanged and afterScroll are held back. enableControls then
    // emits one of each, although a scroll and a post both happened.
    t.disableControls();
    t.last();
    add(t, 5, "Dora");
    EXPECT_EQ(data + scroll, 0);
    t.enableControls();
    EXPECT_EQ(data, 1);
    EXPECT_EQ(scroll, 1);
    t.first();
    EXPECT_EQ(scroll, 2);
}

TEST(TableCalculated, ReadsOtherRowsOnEveryRead)
{
    Table adr("Adr"), dogs("Dogs");
    adr.addField("ID", FieldType::Number);
    adr.addField("NAME", FieldType::Text, 20);
    dogs.addField("ID", FieldType::Number);
    // The calculation gets the table and a row index and reads adr on every access, so its result
    // follows later changes to adr without any recalculation step. Note that it moves adr's
    // current row through locate.
    dogs.addCalculatedField("OWNER", FieldType::Text, 5, [&](const Table &t, int row) -> QVariant {
        const int id = int(t.valueAt(row, t.fieldIndex("ID")).toDouble());
        return adr.locate("ID", id) ? adr.text("NAME") : QString();
    });
    adr.createDataSet();
    dogs.createDataSet();
    dogs.append();
    dogs.setValue("ID", 1);
    dogs.post();
    // No adr row has ID 1 yet, so the empty string comes back.
    EXPECT_EQ(dogs.text("OWNER"), "");
    adr.append();
    adr.setValue("ID", 1);
    adr.setValue("NAME", "Meierhofer");
    adr.post();
    // "Meierhofer" is cut to the field's width of 5, giving "Meier".
    EXPECT_EQ(dogs.text("OWNER"), "Meier"); // cut to the field's width
    // A calculated field cannot be written.
    EXPECT_THROW(dogs.setValue("OWNER", "x"), TableError);
}

// ---- files ----------------------------------------------------------------------------------------

TEST_F(Fixture, SaveAndLoadKeepSetAndNeverSetValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dogs.cds");
    ASSERT_TRUE(t.locate("ID", 4));
    t.edit();
    // NOTE is set to empty text, which is different from never set. DATA holds a zero byte and
    // 0xff, so the binary round trip is checked across the whole byte range.
    t.setValue("NOTE", QString(""));
    t.setValue("DATA", QByteArray("\x00\x01\xff", 3));
    t.post();
    t.saveToFile(path);

    Table u("CDSDogs");
    // The loading table defines the same fields as the saved one before calling loadFromFile.
    defineDogs(u);
    u.loadFromFile(path);
    ASSERT_EQ(u.totalCount(), 4);
    ASSERT_TRUE(u.locate("ID", 4));
    EXPECT_FALSE(u.isNull("NOTE")); // set to "" stays set
    EXPECT_EQ(u.text("NOTE"), "");
    EXPECT_TRUE(u.isNull("ORT")); // never set stays unset
    EXPECT_EQ(u.value("DATA").toByteArray(), QByteArray("\x00\x01\xff", 3));
    ASSERT_TRUE(u.locate("ID", 1));
    EXPECT_EQ(u.text("ORT"), "Köln");
    // An integer field comes back as QMetaType::Int, not as a double.
    EXPECT_EQ(u.value("RING").typeId(), QMetaType::Int);
    EXPECT_EQ(names(u), (QStringList{"Asta", "bruno", "Cora", "Bella"}));
}

TEST_F(Fixture, IncrementalSavesReachTheSameFileAsAFullSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dogs.cds");
    t.saveToFile(path);
    ASSERT_TRUE(t.locate("ID", 2));
    t.edit();
    t.setValue("NAME", "Bruno");
    t.post();
    add(t, 5, "Dora");
    ASSERT_TRUE(t.locate("ID", 1));
    t.remove();
    // This save follows an earlier full save to the same path and writes only the changes: one
    // edit, one append and one remove.
    t.saveToFile(path); // only the changes
    add(t, 6, "Emil");
    t.saveToFile(path);

    Table u("CDSDogs");
    defineDogs(u);
    u.loadFromFile(path);
    EXPECT_EQ(names(u), (QStringList{"Bruno", "Cora", "Bella", "Dora", "Emil"}));

    // A file replaced behind the table's back is rewritten whole, not patched.
    u.emptyTable();
    add(u, 7, "Fremd");
    u.saveToFile(path);
    add(t, 8, "Gina");
    t.saveToFile(path);
    Table v("CDSDogs");
    defineDogs(v);
    v.loadFromFile(path);
    EXPECT_EQ(names(v), (QStringList{"Bruno", "Cora", "Bella", "Dora", "Emil", "Gina"}));
}

TEST(TableFile, RowsLiveInATableNamedLikeTheTable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.cds");
    // The table name CDSRes becomes the SQLite table that holds the rows, and the field
    // definitions go into _fields.
    Table t("CDSRes");
    t.addField("ASHU_ID", FieldType::Number, 0, true);
    t.addField("ASHU_BEMERKUNG", FieldType::Text, 2000);
    t.createDataSet();
    t.append();
    t.setValue("ASHU_ID", 5);
    t.post();
    t.saveToFile(path);

    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT ASHU_ID, ASHU_BEMERKUNG IS NULL FROM CDSRes", -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The number field is stored as a double, and the never-set ASHU_BEMERKUNG is SQL NULL.
    EXPECT_EQ(sqlite3_column_double(st, 0), 5.0);
    EXPECT_EQ(sqlite3_column_int(st, 1), 1);
    sqlite3_finalize(st);
    // _fields keeps each field's name, type word, width and required flag, ordered by position.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name, type, width, required FROM _fields ORDER BY position", -1, &st,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ASHU_ID");
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)), "number");
    EXPECT_EQ(sqlite3_column_int(st, 3), 1);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The second row of _fields carries ASHU_BEMERKUNG's width of 2000.
    EXPECT_EQ(sqlite3_column_int(st, 2), 2000);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(TableFile, BadFilesAreClearErrorsAndLeaveTheTableClosed)
{
    QTemporaryDir dir;
    // Builds a table with the given name and NAME width, so that mismatches with the saved file
    // can be produced.
    auto make = [](const QString &name, int width) {
        auto t = std::make_unique<Table>(name);
        t->addField("ID", FieldType::Number, 0, true);
        t->addField("NAME", FieldType::Text, width);
        return t;
    };
    auto saved = make("CDSDogs", 10);
    saved->createDataSet();
    saved->saveToFile(dir.filePath("dogs.cds"));

    QFile junk(dir.filePath("junk.cds"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a table file at all, just some text that is long enough");
    junk.close();

    auto wider = make("CDSDogs", 20);
    // A NAME width of 20 against the saved 10 is rejected with the field named, and the table
    // stays inactive.
    QString e = expectError([&] { wider->loadFromFile(dir.filePath("dogs.cds")); });
    EXPECT_TRUE(e.contains("Felder passen nicht")) << e.toStdString();
    EXPECT_TRUE(e.contains("NAME")) << e.toStdString();
    EXPECT_FALSE(wider->active());

    auto fewer = std::make_unique<Table>("CDSDogs");
    fewer->addField("ID", FieldType::Number, 0, true);
    // A field present in the file but missing from the definition is reported as surplus.
    e = expectError([&] { fewer->loadFromFile(dir.filePath("dogs.cds")); });
    EXPECT_TRUE(e.contains("überzähliges Feld \"NAME\"")) << e.toStdString();

    e = expectError([&] { make("CDSDogs", 10)->loadFromFile(dir.filePath("junk.cds")); });
    EXPECT_TRUE(e.contains("keine Tabellendatei")) << e.toStdString();

    e = expectError([&] { make("CDSDogs", 10)->loadFromFile(dir.filePath("missing.cds")); });
    EXPECT_TRUE(e.contains("nicht gefunden")) << e.toStdString();

    // The same file under another table name has no row table of that name and is reported as not
    // a table file.
    e = expectError([&] { make("CDSOther", 10)->loadFromFile(dir.filePath("dogs.cds")); });
    EXPECT_TRUE(e.contains("keine Tabellendatei")) << e.toStdString(); // rows stored under another name
}

TEST(TableFile, AFailedSaveLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dogs.cds");
    Table t("CDSDogs");
    defineDogs(t);
    t.createDataSet();
    add(t, 1, "Asta");
    t.saveToFile(path);
    // A directory where the temporary file would go makes the whole rewrite fail.
    Table other("CDSDogs");
    defineDogs(other);
    other.createDataSet();
    add(other, 2, "Bodo");
    // A directory at path + ".tmp" blocks the temporary file, so the save throws, and reloading
    // still finds only Asta.
    ASSERT_TRUE(QDir().mkpath(path + ".tmp/blocker"));
    EXPECT_THROW(other.saveToFile(path), TableError);
    Table u("CDSDogs");
    defineDogs(u);
    u.loadFromFile(path);
    EXPECT_EQ(names(u), QStringList{"Asta"});
}

TEST(TableOrder, RowsStoredIntoAnOrderedFilteredTableLandInPlace)
{
    Table t("CDSDogs");
    defineDogs(t);
    t.setIndexFieldNames("RING;NAME");
    t.setFilter("RING <> 9");
    t.setFiltered(true);
    t.createDataSet();
    const std::tuple<int, const char *, int> rows[] = {{1, "Cora", 2}, {2, "Asta", 2}, {3, "Zora", 1},
                                                      {4, "Hidden", 9}, {5, "Asta", 2}, {6, "Bodo", 3}};
    for (const auto &[id, name, ring] : rows) {
        add(t, id, name, ring);
        if (ring != 9) {
            // Hidden (RING 9) is stored but filtered out, so for that row the current-row check is
            // skipped.
            EXPECT_EQ(t.integer("ID"), id); // the stored row is the current one, at its place
        }
    }
    QStringList order;
    for (t.first(); !t.eof(); t.next())
        order << t.text("NAME") + t.text("ID");
    // Rows sort by RING, then NAME; the two Astas have equal keys and keep insertion order (2
    // before 5), and Hidden stays out of the view.
    EXPECT_EQ(order, (QStringList{"Zora3", "Asta2", "Asta5", "Cora1", "Bodo6"}));
    // Changing a key moves the row and the current row goes with it.
    ASSERT_TRUE(t.locate("ID", 3));
    t.edit();
    t.setValue("RING", 4);
    t.post();
    EXPECT_EQ(t.integer("ID"), 3);
    // With RING 4 the row sorts after Bodo (RING 3), becoming the last of five visible rows, recNo
    // 4, and prior then reaches Bodo, ID 6.
    EXPECT_EQ(t.recNo(), 4);
    t.prior();
    EXPECT_EQ(t.integer("ID"), 6);
    // A row edited out of the filter leaves the view; the table goes to its first row.
    t.edit();
    t.setValue("RING", 9);
    t.post();
    EXPECT_EQ(t.recordCount(), 4);
    // Bodo at RING 9 drops out of the view, leaving four rows, and the current row becomes the
    // first one, Asta with ID 2.
    EXPECT_EQ(t.integer("ID"), 2);
}

TEST_F(Fixture, AnEditedRowKeepsItsPlaceInInsertionOrder)
{
    t.first(); // the view is built; edits must not move rows to its end
    ASSERT_TRUE(t.locate("ID", 2));
    t.edit();
    t.setValue("NAME", "Bruno");
    t.post();
    EXPECT_EQ(names(t), (QStringList{"Asta", "Bruno", "Cora", "Bella"}));
}

// A save cut off by a power loss leaves a hot journal beside the file; loading rolls it back to the
// last complete save instead of failing or reading a torn file.
TEST(TableFile, ASaveCutOffByACrashIsRolledBackOnLoad)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dogs.cds");
    Table t("CDSDogs");
    defineDogs(t);
    t.createDataSet();
    add(t, 1, "Asta");
    t.saveToFile(path);
    // The crash: a writer changes the file inside a transaction, spills the change into the file and
    // dies before committing, leaving its journal behind.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3 *db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db,
                     "PRAGMA cache_size=1; BEGIN; UPDATE CDSDogs SET NAME='Torn'; CREATE TABLE filler(x);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000) "
                     "INSERT INTO filler SELECT randomblob(1000) FROM n;",
                     nullptr, nullptr, nullptr);
        // _exit ends the child without commit, close or the parent's test teardown, so the
        // rollback journal stays behind.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The journal's presence confirms that the crash state was reached.
    ASSERT_TRUE(QFile::exists(path + "-journal"));

    Table u("CDSDogs");
    defineDogs(u);
    // Loading has to roll the journal back: Asta returns instead of Torn, and the journal file is
    // gone afterwards.
    u.loadFromFile(path);
    EXPECT_EQ(names(u), QStringList{"Asta"});
    EXPECT_FALSE(QFile::exists(path + "-journal"));
}
