/*
 * Defines the field layout of every table in one place and ties the twelve persistent tables to
 * their file names. The constructor declares all fields first and then fixes the order of the
 * persistent list, which openAll and fileName rely on. openAll creates missing files and loads
 * each table, stopping at the first failure. save writes a single table back. Two tables have no
 * file and are never opened or saved here.
 */
#include "app/Tables.h"

#include <QFileInfo>

using store::FieldType;
using store::Table;

namespace
{

// One field description. Numeric fields pass size 0.
struct F {
    const char *name;
    FieldType type;
    int size;
    bool required;
};

constexpr FieldType N = FieldType::Number;
constexpr FieldType I = FieldType::Integer;
constexpr FieldType T = FieldType::Text;
constexpr FieldType T8 = FieldType::Text8;

// Fields are added in list order, so the list order is the table's field order.
void define(Table &table, std::initializer_list<F> fields)
{
    for (const F &f : fields)
        table.addField(QString::fromLatin1(f.name), f.type, f.size, f.required);
}

// Text fields of 255 characters, none required: most event tables consist of these.
void defineTexts(Table &table, std::initializer_list<const char *> names, int size = 255)
{
    // Every name gets the same type and size and is not required. The default size is 255.
    for (const char *name : names)
        table.addField(QString::fromLatin1(name), T, size, false);
}

// "KBEZ", then a blank and "STF" unless the level is empty or "0".
QVariant pruef(const Table &table, int row)
{
    // The field indexes are looked up again on every call.
    const QString kbez = table.valueAt(row, table.fieldIndex(QStringLiteral("KBEZ"))).toString();
    const QString stf = table.valueAt(row, table.fieldIndex(QStringLiteral("STF"))).toString();
    // Example: KBEZ "BH" with STF "0" or empty gives "BH". With STF "2" it gives "BH 2".
    if (stf.isEmpty() || stf == QLatin1String("0"))
        return kbez;
    return kbez + QLatin1Char(' ') + stf;
}

} // namespace

Tables::Tables()
{
    define();
    // This order is the order in which openAll loads the tables and where a failure stops it.
    // CDSImpRing and CDSBlob are not in the list, so they stay transient and fileName returns
    // empty for them.
    m_persistent = {{&CDSAshu, "Ashu.cds"},   {&CDSAskl, "Askl.cds"},   {&CDSAst, "Ast.cds"},
                    {&CDSRes, "Res.cds"},     {&CDSVer, "Ver.cds"},     {&CDSAdr, "Adr.cds"},
                    {&CDSTeilInt, "Int.cds"}, {&CDSTeilExt, "Ext.cds"}, {&CDSVaeter, "Vae.cds"},
                    {&CDSMuetter, "Mue.cds"}, {&CDSZtpErg, "Ztp.cds"},  {&CDSPruefErg, "Erg.cds"}};
}

// Matches the result part of CDSAshu by name and size, but typed T with three required fields,
// where CDSAshu uses T8 and requires none.
void Tables::defineResultFields(Table &table)
{
    ::define(table, {{"ASHU_ID", N, 0, true},
                     {"ASHU_BEWERTUNG", T, 30, true},
                     {"ASHU_TITEL1", T, 255, true},
                     {"ASHU_TITEL2", T, 30, false},
                     {"ASHU_BEMERKUNG", T, 2000, false}});
}

void Tables::define()
{
    ::define(CDSAst, {{"ASST_ID", N, 0, true},
                      {"ASST_ADR_ID", N, 0, true},
                      {"ASST_NAME", T, 50, true},
                      {"ASST_ORT", T, 50, true},
                      {"ASST_DATUM", T, 10, true},
                      {"ASST_MS_NAME", T, 50, true},
                      {"ASST_MS_STRASSE", T, 50, true},
                      {"ASST_MS_PLZORT", T, 50, true},
                      {"ASST_EINLASS", T, 5, false},
                      {"ASST_BEGINN", T, 5, false},
                      {"ASST_TEL", T, 30, false},
                      {"ASST_FAX", T, 30, false},
                      {"ASST_EMAIL", T, 50, false},
                      {"ASST_BANKNAME", T, 50, false},
                      {"ASST_IBAN", T, 40, false},
                      {"ASST_BIC", T, 30, false}});

    ::define(CDSAskl, {{"ASKL_ID", N, 0, true},
                       {"ASKL_ASST_ID", N, 0, true},
                       {"ASKL_NAME", T, 100, true},
                       {"ASKL_RING", I, 0, true},
                       {"ASKL_RICHTER", T, 50, false},
                       {"ASKL_GESCHLECHT", T, 20, false},
                       {"ASKL_FARBE", T, 20, false}});
    // Rows are ordered by ring first, then by class name.
    CDSAskl.setIndexFieldNames(QStringLiteral("ASKL_RING;ASKL_NAME"));

    ::define(CDSAshu, {{"ASHU_ID", N, 0, true},
                       {"ASHU_ASKL_ID", N, 0, true},
                       {"ASHU_NAME", T, 50, true},
                       {"ASHU_ZBNR", T, 30, false},
                       {"ASHU_WURFTAG", T, 10, true},
                       {"ASHU_PRUEFUNGEN", T, 50, false},
                       {"ASHU_NOTIZ", T, 50, false},
                       {"ASHU_VATER_NAME", T, 50, true},
                       {"ASHU_VATER_ZBNR", T, 20, false},
                       {"ASHU_VATER_PRUEF", T, 50, false},
                       {"ASHU_MUTTER_NAME", T, 50, true},
                       {"ASHU_MUTTER_ZBNR", T, 20, false},
                       {"ASHU_MUTTER_PRUEF", T, 50, false},
                       {"ASHU_BESITZER_NAME", T, 50, true},
                       {"ASHU_BESITZER_STRASSE", T, 50, true},
                       {"ASHU_BESITZER_PLZORT", T, 50, true},
                       {"ASHU_ZUECHTER_NAME", T, 50, true},
                       {"ASHU_ZUECHTER_STRASSE", T, 50, false},
                       {"ASHU_ZUECHTER_PLZORT", T, 50, false},
                       {"ASHU_BESTAETIGT", T, 1, true},
                       {"ASHU_BEZAHLT", T, 1, true},
                       {"ASHU_EING_NR", I, 0, false},
                       {"ASHU_START_NR", I, 0, false},
                       {"ASHU_ASST_ID", N, 0, true},
                       {"ASHU_BEWERTUNG", T8, 30, false},
                       {"ASHU_TITEL1", T8, 255, false},
                       {"ASHU_TITEL2", T8, 30, false},
                       {"ASHU_BEMERKUNG", T8, 2000, false}});
    // Dogs are ordered by start number.
    CDSAshu.setIndexFieldNames(QStringLiteral("ASHU_START_NR"));

    defineResultFields(CDSRes);
    defineResultFields(CDSImpRing);

    // ID is a number. The remaining fields are 255-character texts, with ORT typed T8 and placed
    // last.
    CDSVer.addField(QStringLiteral("ID"), N);
    defineTexts(CDSVer, {"NAME", "LGR", "GRU", "ART", "ART_INT", "DATUM", "LEITUNG", "RICHTER"});
    CDSVer.addField(QStringLiteral("ORT"), T8, 255);

    CDSTeilInt.addField(QStringLiteral("ID"), N);
    defineTexts(CDSTeilInt, {"NAME",      "GESCHL", "ZBNR",  "WTAG",   "CHIP",   "TATOO",   "KBEZ", "STF",
                             "WDH",       "HD",     "SP",    "HZ",     "AK",     "FARBE",   "AUGE", "ZAHN",
                             "KOER_STAT", "GWICHT", "HOEHE", "LAENGE", "BRTIEF", "BRUMPFG", "WSTR", "WSTH",
                             "BELR",      "BELH",   "TOTR",  "TOTH",   "VE7R"});
    // Its own call keeps VE7H between VE7R and HASR while giving it 25 characters instead of 255.
    defineTexts(CDSTeilInt, {"VE7H"}, 25);
    defineTexts(CDSTeilInt, {"HASR", "HASH", "RTDR", "RTDH", "WSSR", "WSSH", "DM_LEER", "DM_EH", "DM_HL"});
    // Owner and handler come from the address rows of the participant; the lookups move CDSAdr.
    auto person = [this](const char *role) {
        return [this, role](const Table &t, int row) -> QVariant {
            // The stored ID is read as a double and truncated to int for the lookup.
            const int id = int(t.valueAt(row, t.fieldIndex(QStringLiteral("ID"))).toDouble());
            // An inactive address table or a missing row for this ID and role gives an empty name
            // instead of failing.
            if (!CDSAdr.active() || !CDSAdr.locate({QStringLiteral("ID"), QStringLiteral("ROLE")},
                                                   {id, QString::fromLatin1(role)}))
                return QString();
            return CDSAdr.text(QStringLiteral("NAME"));
        };
    };
    // Role "B" supplies the owner's name and role "F" the handler's.
    CDSTeilInt.addCalculatedField(QStringLiteral("BESITZER"), T, 255, person("B"));
    CDSTeilInt.addCalculatedField(QStringLiteral("HUNDEFUEHRER"), T, 255, person("F"));
    CDSTeilInt.addCalculatedField(QStringLiteral("Pruef"), T8, 20, pruef);
    CDSTeilInt.setIndexFieldNames(QStringLiteral("KBEZ;STF;NAME"));

    CDSTeilExt.addField(QStringLiteral("ID"), N);
    defineTexts(CDSTeilExt, {"NAME", "GESCHL", "ZBNR", "RASSE", "WTAG", "CHIP", "TATOO", "KBEZ", "STF",
                             "BESITZER", "HUNDEFUEHRER"});
    CDSTeilExt.addCalculatedField(QStringLiteral("Pruef"), T8, 20, pruef);
    CDSTeilExt.setIndexFieldNames(QStringLiteral("KBEZ;STF;NAME"));

    CDSAdr.addField(QStringLiteral("ID"), N);
    defineTexts(CDSAdr, {"NAME", "ORT", "STR", "NR"});
    defineTexts(CDSAdr, {"ROLE"}, 1);

    // Fathers and mothers share one layout.
    for (Table *parent : {&CDSVaeter, &CDSMuetter}) {
        parent->addField(QStringLiteral("ID"), N);
        defineTexts(*parent,
                    {"NAME", "GESCHL", "ZBNR", "HD", "SP", "HZ", "AK", "FARBE", "AUGE", "ZAHN", "KOER_STAT"});
    }

    CDSZtpErg.addField(QStringLiteral("ID"), N);
    defineTexts(CDSZtpErg, {"INTEXT"}, 1);
    // Seventy-four fields named N1 to N74, each 10 characters.
    for (int i = 1; i <= 74; ++i)
        CDSZtpErg.addField(QStringLiteral("N%1").arg(i), T, 10);
    defineTexts(CDSZtpErg, {"HOEHE", "LAENGE", "TIEFE"}, 5);
    defineTexts(CDSZtpErg, {"FARBE", "AUGE", "GEBISS"}, 20);
    defineTexts(CDSZtpErg, {"FORM", "WESEN"}, 1);
    defineTexts(CDSZtpErg, {"BESCHREIBUNG"}, 2000);
    defineTexts(CDSZtpErg, {"UMFANG", "GEWICHT"});
    CDSZtpErg.addField(QStringLiteral("KOER_STAT"), T8, 1);
    CDSZtpErg.addField(QStringLiteral("KOER_ERG"), T8, 1);

    CDSPruefErg.addField(QStringLiteral("ID"), N);
    defineTexts(CDSPruefErg, {"INTEXT"}, 1);
    defineTexts(CDSPruefErg, {"KBEZ", "STF", "ERG", "BEW"}, 20);
    defineTexts(CDSPruefErg, {"PKTEA", "PKTEB", "PKTEC"}, 3);
    defineTexts(CDSPruefErg, {"KTR"}, 20);

    // A single binary field and no file, so it lives only during the run.
    CDSBlob.addField(QStringLiteral("PDF"), FieldType::Binary);
}

QString Tables::fileName(const Table &table) const
{
    // A linear search by table address. Transient tables fall through to an empty result.
    for (const Persistent &p : m_persistent)
        if (p.table == &table)
            return QString::fromLatin1(p.file);
    return {};
}

QString Tables::openAll(const QString &dataDir)
{
    // Only the four show tables are closed before loading. The other tables are loaded without a
    // prior close.
    for (Table *t : {&CDSAshu, &CDSAskl, &CDSAst, &CDSRes})
        t->close();
    for (const Persistent &p : m_persistent) {
        const QString path = dataDir + QString::fromLatin1(p.file);
        try {
            // A missing file is first written from an empty data set and then read back like any
            // existing file.
            if (!QFileInfo::exists(path)) {
                p.table->createDataSet();
                p.table->saveToFile(path);
            }
            p.table->loadFromFile(path);
        } catch (const store::TableError &e) {
            // Example: if "Ver.cds", fifth in the list, fails, the first four stay loaded, CDSVer
            // is closed and the seven after it are not visited.
            p.table->close();
            return kOpenErrorPrefix + e.text();
        }
    }
    return {};
}

void Tables::closeAll()
{
    // The same twelve tables as the persistent list. The two transient tables are not closed here.
    for (Table *t : {&CDSAshu, &CDSAskl, &CDSAst, &CDSRes, &CDSVer, &CDSTeilInt, &CDSTeilExt, &CDSAdr,
                     &CDSVaeter, &CDSMuetter, &CDSZtpErg, &CDSPruefErg})
        t->close();
}

void Tables::save(Table &table, const QString &dataDir)
{
    // Joins dataDir and the file name without adding a separator. Errors from saveToFile pass to
    // the caller.
    table.saveToFile(dataDir + fileName(table));
}
