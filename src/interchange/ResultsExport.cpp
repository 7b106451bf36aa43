/*
 * Builds the two results XML documents in a QByteArray through QXmlStreamWriter. startDocument
 * opens ROWDATA, the sections add elements, and finish closes the root and turns a writer error
 * into InterchangeError. Every field text goes through resultValueText, so both documents format
 * values the same way. showResultsDocument also changes data: it sets the show filter on CDSAshu
 * and posts result fields into its entries before writing ASHU.
 */
#include "interchange/ResultsExport.h"

#include "app/Tables.h"
#include "interchange/RingExchange.h"
#include "interchange/XmlOutput.h"

#include <QLocale>
#include <QXmlStreamWriter>

namespace interchange
{

namespace
{

// The four result columns that copyResultsToEntries carries from CDSRes rows into the matching
// CDSAshu entries.
const char *const kResultFields[] = {"ASHU_BEWERTUNG", "ASHU_TITEL1", "ASHU_TITEL2", "ASHU_BEMERKUNG"};

void startDocument(QXmlStreamWriter &xml)
{
    xml.setAutoFormatting(false);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("ROWDATA"));
}

void writeField(QXmlStreamWriter &xml, const store::FieldDef &field, const QVariant &value)
{
    xml.writeStartElement(field.name);
    writeElementText(xml, resultValueText(field, value));
    xml.writeEndElement();
}

// Every field of the current row, in definition order.
void writeFields(QXmlStreamWriter &xml, const store::Table &table)
{
    for (int f = 0; f < table.fieldCount(); ++f)
        writeField(xml, table.fields()[f], table.value(f));
}

// The writer appends into `out`, so the finished document is returned from that buffer; a writer
// error becomes InterchangeError instead of a truncated document.
QByteArray finish(QXmlStreamWriter &xml, QByteArray &out)
{
    xml.writeEndElement(); // ROWDATA
    xml.writeEndDocument();
    if (xml.hasError())
        throw InterchangeError(QStringLiteral("Das XML-Dokument kann nicht erzeugt werden"));
    return out;
}

} // namespace

QString resultValueText(const store::FieldDef &field, const QVariant &value)
{
    // An invalid QVariant (a field without a value) gives an empty element rather than 0 or an
    // empty base64 string.
    if (!value.isValid())
        return {};
    switch (field.type) {
    case store::FieldType::Integer:
        return QString::number(value.toInt());
    case store::FieldType::Number: {
        // A default QLocale follows the application's default locale, so under a German one 2.5
        // becomes "2,5" and 1234.5 becomes "1234,5" without a group separator.
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(value.toDouble(), 'g', 15);
    }
    case store::FieldType::Binary:
        // Binary values become base64; for example, the bytes "ab" give "YWI=".
        return QString::fromLatin1(value.toByteArray().toBase64());
    case store::FieldType::Text:
    case store::FieldType::Text8:
        break;
    }
    return value.toString();
}

void writeSection(QXmlStreamWriter &xml, store::Table &table, const QString &section)
{
    xml.writeStartElement(section);
    // Remembers the state so that only a filter that was on is switched back on afterwards.
    const bool wasFiltered = table.filtered();
    if (wasFiltered)
        table.setFiltered(false);
    for (table.first(); !table.eof(); table.next()) {
        xml.writeStartElement(QStringLiteral("ROW"));
        writeFields(xml, table);
        xml.writeEndElement();
    }
    if (wasFiltered)
        table.setFiltered(true);
    xml.writeEndElement();
}

int copyResultsToEntries(Tables &tables)
{
    store::Table &res = tables.CDSRes;
    store::Table &ashu = tables.CDSAshu;
    const QString id = QStringLiteral("ASHU_ID");
    int count = 0;
    for (res.first(); !res.eof(); res.next()) {
        // Results whose ASHU_ID locate does not find are skipped and not counted; each found entry
        // is edited, given the four fields and posted on its own.
        if (!ashu.locate(id, res.integer(id)))
            continue;
        ++count;
        ashu.edit();
        for (const char *field : kResultFields)
            ashu.setValue(QString::fromLatin1(field), res.value(QString::fromLatin1(field)));
        ashu.post();
    }
    return count;
}

QByteArray showResultsDocument(Tables &tables, int *count)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    startDocument(xml);
    writeSection(xml, tables.CDSAst, QStringLiteral("ASST"));
    writeSection(xml, tables.CDSAskl, QStringLiteral("ASKL"));
    // Order matters: ASST and ASKL are written first, and the filter and the copies come before
    // ASHU so that this section already holds the copied results.
    filterShowEntries(tables);
    *count = copyResultsToEntries(tables);
    writeSection(xml, tables.CDSAshu, QStringLiteral("ASHU"));
    return finish(xml, out);
}

bool eventHasZtpResults(const QString &artInt)
{
    // Plain substring tests: an ART_INT of "X_K" or "A_Z2" gives true, "XK" gives false.
    return artInt.contains(QLatin1String("_K")) || artInt.contains(QLatin1String("_Z"));
}

QByteArray eventResultsDocument(Tables &tables, int *count)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    startDocument(xml);

    const store::Table &ver = tables.CDSVer;
    xml.writeStartElement(QStringLiteral("VER"));
    writeField(xml, ver.field(QStringLiteral("ID")), ver.value(QStringLiteral("ID")));
    writeField(xml, ver.field(QStringLiteral("LEITUNG")), ver.value(QStringLiteral("LEITUNG")));
    xml.writeEndElement();

    store::Table &ztp = tables.CDSZtpErg;
    const QString idField = QStringLiteral("ID");
    xml.writeStartElement(QStringLiteral("TEILN_MGL"));
    *count = 0;
    for (ztp.first(); !ztp.eof(); ztp.next()) {
        // Only rows whose INTEXT is exactly "I" are written and counted; any other value, empty
        // included, is skipped.
        if (ztp.text(QStringLiteral("INTEXT")) != QLatin1String("I"))
            continue;
        ++*count;
        xml.writeStartElement(QStringLiteral("TEIL_B"));
        writeFields(xml, ztp);
        // WDH is compared case-insensitively, so "Ja" and "JA" count; when CDSTeilInt has no row
        // with that ID, no WDH element is written.
        const bool repeated = tables.CDSTeilInt.locate(idField, ztp.integer(idField)) &&
                              tables.CDSTeilInt.text(QStringLiteral("WDH")).toLower() == QLatin1String("ja");
        if (repeated)
            xml.writeTextElement(QStringLiteral("WDH"), QStringLiteral("WDH_1"));
        xml.writeEndElement();
    }
    xml.writeEndElement(); // TEILN_MGL
    return finish(xml, out);
}

} // namespace interchange
