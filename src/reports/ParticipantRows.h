#pragma once

// The participant rows of the performance and endurance reports: every member participant in the
// member table's order, then every external one in theirs, one detail row each, at most ten rows a
// page. Also the identity columns both reports print alike (number, dog, owner, handler, breed,
// studbook) and their column heads, and the signature footer they share.

#include "event/EventInfoRules.h"
#include "reports/engine/Report.h"

#include <QString>

class Tables;

namespace store
{
class Table;
}

namespace reports
{

class ParticipantRows
{
public:
    static constexpr int kRowsPerPage = 10;

    ParticipantRows(Tables &tables, reportengine::Report &report);

    // Report start: both tables to their first rows, counters and flags reset.
    void start();
    // More-data question: rows follow unless both tables stand past their last row.
    bool moreRows() const;
    // Row end: the next participant, the running numbers and the ten-row page limit.
    void rowPrinted();
    // Any page begins, also one the engine begins because the next row does not fit.
    void pageBegun() { iPage = 1; }

    // The table the current row comes from, and the participant's key of the result tables.
    store::Table &table() const;
    bool isExternal() const { return bExtStarted; }
    event::ParticipantKey key() const;
    // Moves `results` (CDSPruefErg) to the current participant's row; false when there is none.
    bool locateResult(store::Table &results) const;

    int iAll = 1;
    int iPage = 1;
    bool bIntDone = false;
    bool bExtStarted = false;

private:
    Tables &tables_;
    reportengine::Report &report_;
};

// What the identity columns print for the current participant.
struct ParticipantIdentity {
    QString number, name, sex, birth, chip, owner, handler, breed, studbook;
};
// Reads the current participant; a member's owner and handler come from its address rows
// (moving CDSAdr), an external's from its own row.
ParticipantIdentity participantIdentity(const ParticipantRows &rows, Tables &tables);
// "E:  name; number; town" or "HF:  ...", empty when the member has no such address.
QString memberAddressLine(store::Table &addresses, int id, const QString &role, const QString &prefix);

// The identity cells of a detail band; fill() empties and refills them for the current participant.
class IdentityCells
{
public:
    explicit IdentityCells(reportengine::Band *detail);
    void fill(const ParticipantIdentity &identity);

    reportengine::Label *LabelLfdNr, *LabelName, *LabelGeschl, *LabelWTag, *LabelChip, *LabelBesitzer,
        *LabelFuehrer, *LabelRasse, *LabelZBNr;
};

// Column heads left of x 99: the four-line block and "Rasse" over "Zuchtbuch- Nr.", with the
// rule above the heads at 46.1 and the one closing them at 63.5 across the full width.
void addIdentityHeads(reportengine::Band *header, double width);
// The vertical rules of the identity columns (at 82 and 99) over `top`..`bottom`, and the rule
// splitting breed from studbook in a detail row.
void addIdentityRules(reportengine::Band *band, double top, double bottom, bool detail);

// Date, group and regional group lines of the page header.
struct EventHeaderLabels {
    reportengine::Label *LabelDatum, *LabelGru, *LabelLgr;
};
EventHeaderLabels addEventHeaderLines(reportengine::Band *header, const QString &caption, double dateLeft,
                                      double groupWidth);

// The leader's and the judge's signature lines and "Seite:" with the page number.
struct SignatureFooterLabels {
    reportengine::Label *LabelLeitung, *LabelRichter, *LabelPage;
};
SignatureFooterLabels addSignatureFooter(reportengine::Band *footer, const QString &judgeCaption,
                                         double width);

// Date, group, regional group, leader and judge from the current CDSVer row.
void fillEventTexts(const EventHeaderLabels &header, const SignatureFooterLabels &footer,
                    const store::Table &ver);

// Distribution list of five lines at 111.5, the first the club office.
reportengine::Label *addDistributionList(reportengine::Band *header, double top, const QStringList &lines);

} // namespace reports
