#pragma once

// What the ZTP evaluation sheet checks, stores and restores, on plain values so that the
// window only copies its controls into ZtpSheetValues and back.

#include "event/ZtpCatalog.h"

#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <functional>

namespace store
{
class Table;
}

namespace event
{

// A ZTP event and a breed survey ask for different measurements and verdicts.
enum class ZtpMode { Ztp, BreedSurvey };

// "_Z" wins over "_K": an event code carrying both is a ZTP for layout, checks and writing
// alike, so that such a sheet can be stored at all.
ZtpMode ztpModeFor(const QString &artInt);

// The five measurement boxes of the result panel, in panel order.
struct ZtpMeasureField {
    const char *field;   // CDSZtpErg field
    const char *caption; // label text, e.g. "Höhe (cm)"
    int maxLength;       // the field's width: longer input would not fit the table
    bool surveyOnly;     // shown and demanded at a breed survey only
};
const QList<ZtpMeasureField> &ztpMeasureFields();

inline constexpr int kZtpDescriptionMaxLength = 2000;

// The entries of one sheet as its controls hold them.
struct ZtpSheetValues {
    QString hoehe, laenge, tiefe, umfang, gewicht; // box texts as typed
    QString farbe, auge, gebiss;                   // list texts; empty when nothing is selected
    ZtpVerdict::Marks form, wesen;                 // ZTP strip
    bool koerBestanden = false;                    // breed-survey strip
    bool koerNichtBestanden = false;
    bool koerFormwert = false;
    bool koerWesen = false;
    QString beschreibung;

    // Chosen option 1..5 of item 1..74, 0 for none (also for numbers outside the catalogue).
    int option(int item) const;
    // Chooses an option (0 clears the row); numbers outside the catalogue are ignored.
    void setOption(int item, int option);

private:
    std::array<int, kZtpItemCount> options{};
};

// Runs the sheet's checks in their fixed order and answers the message of the first that
// fails, or the empty text when the sheet may be stored.
QString checkZtpSheet(const ZtpSheetValues &values, ZtpMode mode, bool isRuede);

// Field name and value pairs the OK button writes into the participant's CDSZtpErg row,
// in writing order. Fields the mode leaves alone (KOER_* at a ZTP, FORM/WESEN at a survey)
// are absent. Texts are untrimmed.
using ZtpFieldValues = QList<QPair<QString, QString>>;
ZtpFieldValues ztpFieldsToWrite(const ZtpSheetValues &values, ZtpMode mode);

// Restores a sheet from a stored row; `field` answers the text of a CDSZtpErg field.
// List values that are not list entries, unknown verdict codes and texts that are not
// option codes restore nothing.
using ZtpFieldReader = std::function<QString(const QString &field)>;
ZtpSheetValues ztpValuesFromRow(const ZtpFieldReader &field, ZtpMode mode);

// Locates the participant's row of CDSZtpErg and restores the sheet from it; false, leaving
// `values` untouched, when the participant has no row.
bool loadZtpSheet(store::Table &results, int id, const QString &intExt, ZtpMode mode, ZtpSheetValues *values);
// Writes a checked sheet into the participant's row, appending the row with its key when there
// is none, and posts it. Throws store::TableError; the unposted row is then given up.
void storeZtpSheet(store::Table &results, int id, const QString &intExt, const ZtpSheetValues &values,
                   ZtpMode mode);

} // namespace event
