#pragma once

// The ring file: a whole table as UTF-8 XML in a data-packet layout, so that one terminal's judging
// results can be carried to another one.
//
//   <DATAPACKET Version="2.0">
//     <METADATA><FIELDS>
//       <FIELD attrname="ASHU_ID" fieldtype="number" required="true"/>
//       <FIELD attrname="ASHU_BEWERTUNG" fieldtype="text" WIDTH="30" required="true"/>
//       ...
//     </FIELDS></METADATA>
//     <ROWDATA>
//       <ROW ASHU_ID="4711" ASHU_BEWERTUNG="V1" .../>
//     </ROWDATA>
//   </DATAPACKET>
//
// A ROW carries one attribute per field that has a value; a field never set has none. Field types are
// the table layer's names, widths count characters. Line breaks and tabs in values are written as
// character references, since attribute normalisation would turn them into blanks otherwise.

#include <QByteArray>
#include <QString>

namespace store
{
class Table;
}

namespace interchange
{

class RingFile
{
public:
    // Every stored row of `table` in insertion order, whatever filter it carries; the current row
    // does not move.
    static QByteArray toXml(const store::Table &table);
    // toXml written atomically; throws InterchangeError.
    static void write(const store::Table &table, const QString &path);

    // Checks that the document is a data packet whose field definitions are exactly the stored fields
    // of `table` (name, type, width, required flag), then recreates `table` empty and appends every
    // row. Throws InterchangeError for a document that is not such a table, store::TableError for a
    // row the table refuses (a missing required value, a text too long, a number that is none).
    static void fromXml(const QByteArray &xml, store::Table &table);
    // fromXml of a file's content; throws InterchangeError when it cannot be read.
    static void read(const QString &path, store::Table &table);
};

} // namespace interchange
