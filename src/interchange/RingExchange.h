#pragma once

// The steps of the ring import that decide something, free of dialogs so that they can be checked on
// their own; InterchangeCommands strings them together with the questions and messages.
// Identifiers are compared as whole numbers throughout.

#include <QString>

class Tables;

namespace interchange
{

// "Ring" + ring + ".xml"; "Ring.xml" while no ring has been chosen.
QString ringFileName(const QString &sRing);

// Whether some row of CDSImpRing already has a result in CDSRes.
bool ringOverlaps(Tables &tables);

// Restricts CDSAshu to the entries of the loaded show: "ASHU_ASST_ID=" + CDSAst.ASST_ID. The ring
// import and the show results export both leave it in place.
void filterShowEntries(Tables &tables);

// Whether some row of CDSImpRing names an entry visible in CDSAshu.
bool ringBelongsToShow(Tables &tables);

// Replaces or adds the CDSRes row of every CDSImpRing row whose dog is visible in CDSAshu, in file
// order, and returns how many it merged; rows of other dogs are skipped. Throws store::TableError.
int mergeRing(Tables &tables);

} // namespace interchange
