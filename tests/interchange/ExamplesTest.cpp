// The example files in examples/ are what a new user imports first; these tests keep them importable
// and keep their shape (rings, classes, people, parents, event kind) as the program evolves.

#include "app/Tables.h"
#include "event/EventInfoRules.h"
#include "event/ExamCodes.h"
#include "interchange/Import.h"
#include "interchange/ImportFile.h"

#include <QDir>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// Readable failure output for Qt texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace
{

const QString kExamplesDir = QStringLiteral(EXAMPLES_DIR);

enum class Kind { Show, Ztp, Survey, Endurance, Performance };

struct Example {
    const char *file;
    Kind kind;
    const char *name; // ASST_NAME or the event's NAME, with its umlauts
    // Show
    QMap<int, int> classesPerRing;
    int entries = 0;
    // Event
    int members = 0;
    int externals = 0;
    int handlers = 0; // every member has one owner, one breeder, one sire and one dam
};

void PrintTo(const Example &e, std::ostream *os)
{
    *os << e.file;
}

// "ring:classes ..." or "id:count ...", readable in a failure.
std::string describe(const QMap<int, int> &counts)
{
    std::string out;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        out += std::to_string(it.key()) + ':' + std::to_string(it.value()) + ' ';
    return out;
}

const Example kExamples[] = {
    {"Ausstellung_Ringe.xml",
     Kind::Show,
     "Landesgruppen-Zuchtschau Südbayern 2025",
     {{1, 4}, {2, 3}, {3, 3}},
     40},
    {"ZTP_Veranstaltung.xml", Kind::Ztp, "Frühjahrs-ZTP der Landesgruppe Bayern-Süd", {}, 0, 8, 1, 6},
    {"Koerung.xml", Kind::Survey, "Körung der Landesgruppe Bayern-Süd", {}, 0, 5, 1, 4},
    {"Ausdauerpruefung.xml", Kind::Endurance, "Ausdauerprüfung am Ammersee", {}, 0, 6, 4, 5},
    {"Leistungspruefung.xml", Kind::Performance, "Herbstprüfung der OG Regensburg-Süd", {}, 0, 8, 4, 7},
};

// Visible rows of a table whose `field` equals `value`.
int countWhere(store::Table &t, const QString &field, const QString &value)
{
    int n = 0;
    for (t.first(); !t.eof(); t.next())
        n += t.text(field) == value ? 1 : 0;
    return n;
}

// How often each participant id occurs in `t` (restricted to one address role when given).
QMap<int, int> perParticipant(store::Table &t, const QString &role = {})
{
    QMap<int, int> out;
    for (t.first(); !t.eof(); t.next())
        if (role.isEmpty() || t.text(QStringLiteral("ROLE")) == role)
            ++out[t.integer(QStringLiteral("ID"))];
    return out;
}

class ExampleImport : public ::testing::TestWithParam<Example>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        dataDir = m_dir.path() + QLatin1Char('/');
        ASSERT_EQ(tables.openAll(dataDir), QString());
    }

    // Imports the example; a failure shows the import's own message.
    bool import(interchange::ImportResult &result)
    {
        try {
            result = interchange::importShowOrEvent(tables, dataDir,
                                                    kExamplesDir + QLatin1Char('/') + GetParam().file);
            return true;
        } catch (const std::exception &e) {
            ADD_FAILURE() << GetParam().file << ": " << e.what();
            return false;
        }
    }

    void checkShow(const interchange::ImportResult &result)
    {
        const Example &ex = GetParam();
        int classes = 0;
        for (int n : ex.classesPerRing)
            classes += n;
        EXPECT_TRUE(result.show);
        EXPECT_EQ(result.message(),
                  QStringLiteral("Ausstellung mit %1 Klassen und %2 Teilnehmern wurde geladen")
                      .arg(classes)
                      .arg(ex.entries));
        ASSERT_EQ(tables.CDSAst.totalCount(), 1);
        tables.CDSAst.first();
        EXPECT_EQ(tables.CDSAst.text(QStringLiteral("ASST_NAME")), QString::fromUtf8(ex.name));
        const int showId = tables.CDSAst.integer(QStringLiteral("ASST_ID"));
        EXPECT_EQ(tables.CDSVer.totalCount(), 0);

        // Rings as the ring choice offers them; each class belongs to this show.
        QMap<int, int> perRing;
        QSet<int> classIds;
        store::Table &askl = tables.CDSAskl;
        for (askl.first(); !askl.eof(); askl.next()) {
            ++perRing[askl.integer(QStringLiteral("ASKL_RING"))];
            classIds.insert(askl.integer(QStringLiteral("ASKL_ID")));
            EXPECT_EQ(askl.integer(QStringLiteral("ASKL_ASST_ID")), showId);
        }
        EXPECT_EQ(describe(perRing), describe(ex.classesPerRing));
        EXPECT_EQ(classIds.size(), classes) << "class identifiers must be unique";

        // Every entry sits in a class of the show, so each ring's judging window finds it; entries and
        // start numbers are unique, and each class has dogs to judge.
        QSet<int> entryIds, startNumbers, classesWithDogs;
        store::Table &ashu = tables.CDSAshu;
        for (ashu.first(); !ashu.eof(); ashu.next()) {
            const QString dog = ashu.text(QStringLiteral("ASHU_NAME"));
            const int klass = ashu.integer(QStringLiteral("ASHU_ASKL_ID"));
            EXPECT_TRUE(classIds.contains(klass)) << qPrintable(dog);
            classesWithDogs.insert(klass);
            EXPECT_EQ(ashu.integer(QStringLiteral("ASHU_ASST_ID")), showId) << qPrintable(dog);
            entryIds.insert(ashu.integer(QStringLiteral("ASHU_ID")));
            EXPECT_FALSE(ashu.isNull(QStringLiteral("ASHU_START_NR"))) << qPrintable(dog);
            startNumbers.insert(ashu.integer(QStringLiteral("ASHU_START_NR")));
        }
        EXPECT_EQ(ashu.totalCount(), ex.entries);
        EXPECT_EQ(entryIds.size(), ex.entries);
        EXPECT_EQ(startNumbers.size(), ex.entries);
        EXPECT_EQ(classesWithDogs, classIds);
    }

    void checkEvent(const interchange::ImportResult &result)
    {
        const Example &ex = GetParam();
        EXPECT_FALSE(result.show);
        EXPECT_EQ(result.message(),
                  QStringLiteral(
                      "Veranstaltung mit %1 internen Teilnehmern und %2 externen Teilnehmern wurde geladen")
                      .arg(ex.members)
                      .arg(ex.externals));
        EXPECT_EQ(tables.CDSAst.totalCount(), 0);
        ASSERT_EQ(tables.CDSVer.totalCount(), 1);
        tables.CDSVer.first();
        EXPECT_EQ(tables.CDSVer.text(QStringLiteral("NAME")), QString::fromUtf8(ex.name));

        // Exactly the one marker of its kind, so every window takes the branch meant for it.
        const event::EventKind kind = event::eventKindOf(tables.CDSVer.text(QStringLiteral("ART_INT")));
        EXPECT_EQ(kind.ztp, ex.kind == Kind::Ztp);
        EXPECT_EQ(kind.survey, ex.kind == Kind::Survey);
        EXPECT_EQ(kind.endurance, ex.kind == Kind::Endurance);
        EXPECT_EQ(kind.performance, ex.kind == Kind::Performance);

        EXPECT_EQ(tables.CDSTeilInt.totalCount(), ex.members);
        EXPECT_EQ(tables.CDSTeilExt.totalCount(), ex.externals);
        EXPECT_EQ(countWhere(tables.CDSAdr, QStringLiteral("ROLE"), QStringLiteral("B")), ex.members);
        EXPECT_EQ(countWhere(tables.CDSAdr, QStringLiteral("ROLE"), QStringLiteral("Z")), ex.members);
        EXPECT_EQ(countWhere(tables.CDSAdr, QStringLiteral("ROLE"), QStringLiteral("F")), ex.handlers);
        EXPECT_EQ(tables.CDSAdr.totalCount(), 2 * ex.members + ex.handlers);
        EXPECT_EQ(tables.CDSVaeter.totalCount(), ex.members);
        EXPECT_EQ(tables.CDSMuetter.totalCount(), ex.members);

        // Each member has its own owner, breeder, sire and dam (and at most one handler), so the
        // calculated owner names, the cover sheet and the work sheet show the right people.
        QMap<int, int> once;
        store::Table &members = tables.CDSTeilInt;
        for (members.first(); !members.eof(); members.next()) {
            once[members.integer(QStringLiteral("ID"))] = 1;
            EXPECT_FALSE(members.text(QStringLiteral("BESITZER")).isEmpty())
                << qPrintable(members.text(QStringLiteral("NAME")));
        }
        EXPECT_EQ(once.size(), ex.members) << "member identifiers must be unique";
        EXPECT_EQ(describe(perParticipant(tables.CDSAdr, QStringLiteral("B"))), describe(once));
        EXPECT_EQ(describe(perParticipant(tables.CDSAdr, QStringLiteral("Z"))), describe(once));
        EXPECT_EQ(describe(perParticipant(tables.CDSVaeter)), describe(once));
        EXPECT_EQ(describe(perParticipant(tables.CDSMuetter)), describe(once));
        const QMap<int, int> handlers = perParticipant(tables.CDSAdr, QStringLiteral("F"));
        for (auto it = handlers.cbegin(); it != handlers.cend(); ++it) {
            EXPECT_TRUE(once.contains(it.key())) << it.key();
            EXPECT_EQ(it.value(), 1) << it.key();
        }

        QSet<int> externalIds;
        store::Table &externals = tables.CDSTeilExt;
        for (externals.first(); !externals.eof(); externals.next())
            externalIds.insert(externals.integer(QStringLiteral("ID")));
        EXPECT_EQ(externalIds.size(), ex.externals) << "external identifiers must be unique";

        // At endurance and performance events every dog is registered for a kind the examination entry
        // knows, so none falls back to "andere".
        if (ex.kind == Kind::Endurance || ex.kind == Kind::Performance) {
            for (store::Table *t : {&tables.CDSTeilInt, &tables.CDSTeilExt}) {
                for (t->first(); !t->eof(); t->next()) {
                    const QString kindText =
                        event::examKindText(t->text(QStringLiteral("KBEZ")), t->text(QStringLiteral("STF")));
                    const event::ExamKind *known = event::matchExamKind(kindText);
                    EXPECT_NE(known, nullptr)
                        << qPrintable(t->text(QStringLiteral("NAME")) + QLatin1Char(' ') + kindText);
                    if (known && ex.kind == Kind::Endurance) {
                        EXPECT_STREQ(known->caption, "AD");
                    }
                }
            }
        }
    }

    QTemporaryDir m_dir;
    QString dataDir;
    Tables tables;
};

TEST_P(ExampleImport, ImportsWithItsShape)
{
    interchange::ImportResult result;
    ASSERT_TRUE(import(result));
    if (GetParam().kind == Kind::Show)
        checkShow(result);
    else
        checkEvent(result);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ExampleImport, ::testing::ValuesIn(kExamples),
    [](const ::testing::TestParamInfo<Example> &info) {
        return QString::fromLatin1(info.param.file).section(QLatin1Char('.'), 0, 0).toStdString();
    });

// A file added to examples/ without expectations here would go unchecked.
TEST(ExampleFiles, EveryExampleIsChecked)
{
    const QStringList files =
        QDir(kExamplesDir).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    QStringList expected;
    for (const Example &e : kExamples)
        expected << QString::fromLatin1(e.file);
    expected.sort();
    EXPECT_EQ(files.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
}

} // namespace
