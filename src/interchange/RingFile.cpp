/*
 * Converts a store::Table to and from the data-packet XML. toXml writes definitions for every
 * non-calculated field and one ROW per stored row. fromXml parses with QXmlStreamReader into field
 * definitions and raw attribute lists before touching the table: readFields collects the
 * definitions, checkFields compares them with the table's own, and readRows checks each attribute
 * name. Only then is the table recreated and filled. Every structural problem ends in fail, which
 * throws InterchangeError with a message that includes the reader position where that helps.
 */
#include "interchange/RingFile.h"

#include "interchange/XmlOutput.h"
#include "store/Table.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>

namespace interchange
{

namespace
{

const QString kRoot = QStringLiteral("DATAPACKET");
const QString kName = QStringLiteral("attrname");
const QString kType = QStringLiteral("fieldtype");
const QString kWidth = QStringLiteral("WIDTH");
const QString kRequired = QStringLiteral("required");

// Only text fields carry a WIDTH attribute; for other types it is neither written nor compared.
bool hasWidth(store::FieldType type)
{
    return type == store::FieldType::Text || type == store::FieldType::Text8;
}

// Values are written so that they read back bit for bit, independent of the user's locale.
QString attributeText(const store::FieldDef &field, const QVariant &value)
{
    switch (field.type) {
    case store::FieldType::Number:
        // QString::number ignores the locale, and FloatingPointShortest picks the shortest digits
        // that parse back to the same double, so 0.1 stays "0.1".
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case store::FieldType::Integer:
        return QString::number(value.toInt());
    case store::FieldType::Binary:
        return QString::fromLatin1(value.toByteArray().toBase64());
    case store::FieldType::Text:
    case store::FieldType::Text8:
        break;
    }
    return xmlSafe(value.toString());
}

// A FIELD element's attributes kept as raw strings; a missing required or WIDTH attribute reads as
// empty and then fails checkFields.
struct FileField {
    QString name;
    QString type;
    QString width;
    QString required;
};

[[noreturn]] void fail(const QString &reason)
{
    throw InterchangeError(reason);
}

QString position(const QXmlStreamReader &xml)
{
    // Example: "Zeile 3, Spalte 17" for the reader's current line and column.
    return QStringLiteral("Zeile %1, Spalte %2").arg(xml.lineNumber()).arg(xml.columnNumber());
}

// Reads the definitions below METADATA; the reader stands on the METADATA start tag.
QList<FileField> readFields(QXmlStreamReader &xml)
{
    QList<FileField> fields;
    bool sawFields = false;
    // Children other than FIELDS are skipped whole; several FIELDS elements add their definitions
    // to one list.
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("FIELDS")) {
            xml.skipCurrentElement();
            continue;
        }
        sawFields = true;
        while (xml.readNextStartElement()) {
            // Inside FIELDS only FIELD is allowed; any other element ends the read with its name
            // and position.
            if (xml.name() != QLatin1String("FIELD"))
                fail(QStringLiteral("Unerwartetes Element \"%1\" in der Felddefinition (%2)")
                         .arg(xml.name().toString(), position(xml)));
            const QXmlStreamAttributes a = xml.attributes();
            fields.append({a.value(kName).toString(), a.value(kType).toString(), a.value(kWidth).toString(),
                           a.value(kRequired).toString()});
            if (fields.last().name.isEmpty())
                fail(QStringLiteral("Eine Felddefinition hat keinen Namen (%1)").arg(position(xml)));
            // Skips the FIELD's content, so elements nested inside a FIELD are ignored.
            xml.skipCurrentElement();
        }
    }
    // A reader error has already ended the loop; fromXml reports it with its position instead of
    // as missing definitions.
    if (!sawFields && !xml.hasError())
        fail(QStringLiteral("Die Datei enthält keine Felddefinitionen"));
    return fields;
}

// The file must describe exactly the stored fields of the table, so that no value is lost or guessed.
void checkFields(const QList<FileField> &fileFields, const store::Table &table)
{
    QHash<QString, FileField> byName;
    for (const FileField &f : fileFields) {
        // Duplicate names are refused before the comparison, so the size test below can differ
        // from `stored` only through extra names.
        if (byName.contains(f.name))
            fail(QStringLiteral("Das Feld \"%1\" ist mehrfach definiert").arg(f.name));
        byName.insert(f.name, f);
    }
    int stored = 0;
    for (const store::FieldDef &def : table.fields()) {
        // Calculated fields are neither written nor expected in the file.
        if (def.calculated())
            continue;
        ++stored;
        const auto it = byName.constFind(def.name);
        if (it == byName.constEnd())
            fail(QStringLiteral("Das Feld \"%1\" fehlt in der Datei").arg(def.name));
        const FileField &f = *it;
        if (f.type != store::fieldTypeName(def.type))
            fail(QStringLiteral("Das Feld \"%1\" hat den Typ \"%2\" statt \"%3\"")
                     .arg(def.name, f.type, store::fieldTypeName(def.type)));
        // Width is compared as text: WIDTH="30" matches a size of 30, but "030" does not.
        if (hasWidth(def.type) && f.width != QString::number(def.size))
            fail(QStringLiteral("Das Feld \"%1\" hat die Länge \"%2\" statt %3")
                     .arg(def.name, f.width)
                     .arg(def.size));
        // The flag must be spelled exactly "true" or "false", as toXml writes it.
        const QString required = def.required ? QStringLiteral("true") : QStringLiteral("false");
        if (f.required != required)
            fail(QStringLiteral("Das Feld \"%1\" ist in der Datei %2 Pflichtfeld")
                     .arg(def.name, def.required ? QStringLiteral("kein") : QStringLiteral("ein")));
    }
    // Every stored field was found and no name repeats, so a larger map means extra names, for
    // example 6 file fields against 5 stored ones; the loop names the first that is unknown or
    // calculated.
    if (byName.size() != stored) {
        for (const FileField &f : fileFields)
            if (table.fieldIndex(f.name) < 0 || table.field(f.name).calculated())
                fail(QStringLiteral("Die Datei enthält das unbekannte Feld \"%1\"").arg(f.name));
    }
}

using Row = QXmlStreamAttributes;

// Reads the ROW elements below ROWDATA; the reader stands on the ROWDATA start tag.
QList<Row> readRows(QXmlStreamReader &xml, const store::Table &table)
{
    QList<Row> rows;
    // Each direct child must be ROW; the loop ends at the ROWDATA end tag or at a reader error.
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("ROW"))
            fail(QStringLiteral("Unerwartetes Element \"%1\" in den Datensätzen (%2)")
                     .arg(xml.name().toString(), position(xml)));
        const QXmlStreamAttributes a = xml.attributes();
        for (const QXmlStreamAttribute &attr : a) {
            // Attributes are only name-checked here; their values are converted when fromXml sets
            // them on the table.
            const int f = table.fieldIndex(attr.name().toString());
            if (f < 0 || table.fields()[f].calculated())
                fail(QStringLiteral("Ein Datensatz enthält das unbekannte Feld \"%1\" (%2)")
                         .arg(attr.name().toString(), position(xml)));
        }
        // The attribute list is kept as read; a field without an attribute stays unset in the new
        // row.
        rows.append(a);
        xml.skipCurrentElement();
    }
    return rows;
}

} // namespace

QByteArray RingFile::toXml(const store::Table &table)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(kRoot);
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    // Indices of the written fields, so every ROW uses the same fields as METADATA.
    QList<int> stored;
    for (int f = 0; f < table.fieldCount(); ++f) {
        const store::FieldDef &def = table.fields()[f];
        if (def.calculated())
            continue;
        stored.append(f);
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(kName, def.name);
        xml.writeAttribute(kType, store::fieldTypeName(def.type));
        if (hasWidth(def.type))
            xml.writeAttribute(kWidth, QString::number(def.size));
        xml.writeAttribute(kRequired, def.required ? QStringLiteral("true") : QStringLiteral("false"));
    }
    xml.writeEndElement(); // FIELDS
    xml.writeEndElement(); // METADATA
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    for (int row = 0; row < table.totalCount(); ++row) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        for (int f : stored) {
            const QVariant v = table.valueAt(row, f);
            // An invalid value writes no attribute, so reading back leaves that field unset
            // instead of storing an empty text.
            if (v.isValid())
                xml.writeAttribute(table.fields()[f].name, attributeText(table.fields()[f], v));
        }
    }
    xml.writeEndElement(); // ROWDATA
    xml.writeEndElement(); // DATAPACKET
    xml.writeEndDocument();
    return out;
}

void RingFile::write(const store::Table &table, const QString &path)
{
    writeFileAtomically(path, toXml(table));
}

void RingFile::fromXml(const QByteArray &data, store::Table &table)
{
    // Whitespace-only input is reported as empty rather than as an XML error.
    if (data.trimmed().isEmpty())
        fail(QStringLiteral("Die Datei ist leer"));
    QXmlStreamReader xml(data);
    // No first start element: either malformed input, reported with its position, or a document
    // without elements.
    if (!xml.readNextStartElement()) {
        if (xml.hasError())
            fail(QStringLiteral("Die Datei ist keine gültige XML-Datei (%1: %2)")
                     .arg(position(xml), xml.errorString()));
        fail(QStringLiteral("Die Datei enthält kein Element"));
    }
    if (xml.name() != kRoot)
        fail(QStringLiteral("Die Datei enthält keine Tabelle (Wurzelelement \"%1\" statt \"%2\")")
                 .arg(xml.name().toString(), kRoot));

    QList<FileField> fields;
    QList<Row> rows;
    bool sawMetadata = false;
    bool sawRows = false;
    while (xml.readNextStartElement()) {
        // Only the first METADATA counts, and ROWDATA only after it; repeated sections, a ROWDATA
        // before METADATA and unknown elements are skipped.
        if (xml.name() == QLatin1String("METADATA") && !sawMetadata) {
            sawMetadata = true;
            fields = readFields(xml);
            // With a reader error the field check is skipped, so the XML error reported below
            // takes precedence over a field mismatch.
            if (!xml.hasError())
                checkFields(fields, table);
        } else if (xml.name() == QLatin1String("ROWDATA") && sawMetadata && !sawRows) {
            sawRows = true;
            rows = readRows(xml, table);
        } else {
            xml.skipCurrentElement();
        }
    }
    // Reading on to the end makes a damaged tail count as an error too.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        fail(QStringLiteral("Die Datei ist keine gültige XML-Datei (%1: %2)")
                 .arg(position(xml), xml.errorString()));
    // A document with METADATA but no ROWDATA passes and yields an empty table.
    if (!sawMetadata)
        fail(QStringLiteral("Die Datei enthält keine Felddefinitionen"));

    // Only a document that passed every check replaces the table's contents.
    table.close();
    // Values are set from attribute text, so the table's own conversion applies; a row the table
    // refuses throws with the earlier rows already appended.
    table.createDataSet();
    for (const Row &row : rows) {
        table.append();
        for (const QXmlStreamAttribute &attr : row)
            table.setValue(attr.name().toString(), attr.value().toString());
        table.post();
    }
    table.first();
}

void RingFile::read(const QString &path, store::Table &table)
{
    QFile file(path);
    // An open failure reports the path with native separators and Qt's error text.
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
                 .arg(QDir::toNativeSeparators(path), file.errorString()));
    fromXml(file.readAll(), table);
}

} // namespace interchange
