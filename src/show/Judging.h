#pragma once

// Rules of the ring-side judging window, kept apart from the window: the ring filters, what is shown
// for the current dog, how its result row is stored, stepping and the search by catalogue number.
// They work on the main window's tables in place; current rows and filters are shared with every
// other window on purpose.

#include "app/Tables.h"

#include <QString>
#include <QStringList>

namespace show
{

// Prefix of the message shown when a dog's result could not be stored.
inline const QString kSaveErrorPrefix = QStringLiteral("Fehler beim Speichern: ");
// Shown when "Hinzufügen" would make a result longer than its field; the box is left as it was.
inline const QString kFieldFullMessage =
    QStringLiteral("Das Feld ist voll: die Auswahl passt nicht mehr hinein und wurde nicht hinzugefügt.");

// Widths of the typed result memos.
inline constexpr int kDescriptionMaxLength = 2000; // ASHU_BEMERKUNG

// "ASKL_ASST_ID = <show> AND ASKL_RING = <ring>".
QString classFilterText(const QString &showId, const QString &ring);
// One "OR ASHU_ASKL_ID = <id> " per class with the leading "OR" dropped, so the text starts with a
// blank; "ASHU_ID = -1" (matches nothing) for a ring without classes.
QString entryFilterText(const QStringList &classIds);

// Filters CDSAskl to the current show's classes of `ring` and CDSAshu to the entries of those classes.
// The entries' order is left alone: a grid sort chosen elsewhere is what navigation then follows.
// Throws store::TableError.
void applyRingFilter(Tables &tables, const QString &ring);

// The four values a judge enters for a dog, as they go to CDSRes.
struct JudgingValues {
    QString bewertung;    // ASHU_BEWERTUNG
    QString titel;        // ASHU_TITEL1
    QString medaille;     // ASHU_TITEL2
    QString beschreibung; // ASHU_BEMERKUNG
    bool operator==(const JudgingValues &) const = default;
};

// Every text box of the judging window for the current entry; all empty when there is none.
struct EntryDisplay {
    QString katNr, klasse, richter, hund, zbNr, vater, mutter, besitzer1, besitzer2, besitzer3;
    JudgingValues result;
    bool operator==(const EntryDisplay &) const = default;
};

bool hasCurrentEntry(const Tables &tables);

// Reads the current entry, its class and its result row. Makes the class row and the result row
// current (the judging sheet reads them there).
EntryDisplay currentEntry(Tables &tables);

// Stores `values` in the result row of the current entry (created when missing) and rewrites the
// results file in `dataDir`. Does nothing without a current entry. Throws store::TableError; an edit
// that could not be posted is dropped so the table stays usable, the values stay with the caller.
void saveCurrentEntry(Tables &tables, const QString &dataDir, const JudgingValues &values);

// Moves the entries cursor: -2 first, -1 previous, 1 next, 2 last; past either end it stays.
void moveEntry(Tables &tables, int tag);

// Makes the entry with this catalogue number current when the (ring-filtered) entries hold it.
// False, with nothing changed, for a text that is no number or a number that is not found.
bool findCatalogueNumber(Tables &tables, const QString &text);

// What a title or medal box holds after its picker closed with `result`: the item for "Übernehmen" (1),
// the box, one blank and the item for "Hinzufügen" (12), the box unchanged otherwise. An addition that
// would not fit into `maxLength` is refused (`refused`, box unchanged): a stored result is never cut.
struct PickOutcome {
    QString text;
    bool refused = false;
};
PickOutcome applyListPick(int result, const QString &current, const QString &item, int maxLength);

} // namespace show
