#pragma once

// The results files for the club's central system, built in memory so that the command writes them in
// one piece. Both share one shape: a root ROWDATA, one element per section, one per row and one per
// field whose text is the field's value. The show file has the layout the show import reads.

#include <QByteArray>
#include <QString>
#include <QVariant>

class QXmlStreamWriter;
class Tables;

namespace store
{
class Table;
struct FieldDef;
} // namespace store

namespace interchange
{

// The text of a field's element: texts unchanged, integers as digits, numbers in the shortest form of
// up to 15 significant digits with the locale's decimal separator and no grouping; "" for no value.
QString resultValueText(const store::FieldDef &field, const QVariant &value);

// Adds `section` with one ROW per row of `table`, every row whatever filter it carries, in the
// table's current order. The filter is switched on again afterwards when it was on; the current row
// ends up after the last row.
void writeSection(QXmlStreamWriter &xml, store::Table &table, const QString &section);

// Copies rating, titles, medals and description of every CDSRes row into the CDSAshu entry visible
// under the current filter with the same ASHU_ID and returns how many entries it changed. The entries'
// 8-bit fields keep only what their code page holds. Throws store::TableError.
int copyResultsToEntries(Tables &tables);

// Steps of the show export after the file was chosen, up to the finished document: ASST, ASKL, the
// show filter on CDSAshu, the copies, ASHU. `count` receives the number of copied results. The
// copies and the filter stay in memory even when a later step throws.
QByteArray showResultsDocument(Tables &tables, int *count);

// Whether the event's results go to the central system: its kind holds "_K" or "_Z".
bool eventHasZtpResults(const QString &artInt);

// The event results file: VER (ID, LEITUNG) and one TEIL_B per member row of CDSZtpErg, with WDH
// "WDH_1" for a repeated examination. `count` receives the number of TEIL_B elements.
QByteArray eventResultsDocument(Tables &tables, int *count);

} // namespace interchange
