#pragma once

// What the event information window decides, on plain values and tables: the event kind markers,
// the participant key, the current participant, which buttons it offers, which entry window and
// which report its buttons open, and the one write it makes (the event leader).

#include <QString>
#include <functional>
#include <optional>

namespace store
{
class Table;
}

namespace event
{

inline const char *const kNoStoredResultsMessage = "Keine gespeicherten Ergebnisse für diesen Dravon";

// The markers of ART_INT, each tested case-sensitively anywhere in the text.
struct EventKind {
    bool ztp = false;         // "_Z"
    bool survey = false;      // "_K"
    bool endurance = false;   // "_A"
    bool performance = false; // "_L"
};
EventKind eventKindOf(const QString &artInt);

// The pair under which a participant's rows of CDSZtpErg and CDSPruefErg are stored. Externals are
// negated so that a member and an external with the same number never share a row.
struct ParticipantKey {
    int id = 0;     // 0: no participant
    QString intExt; // "I" member, "E" external
    bool isMember() const { return intExt == QLatin1String("I"); }
    bool operator==(const ParticipantKey &) const = default;
};
ParticipantKey memberKey(int id);
ParticipantKey externalKey(int id);

// Only "R" exactly marks a male; "r" and the empty text do not.
bool isMale(const QString &geschl);

struct Participant {
    ParticipantKey key;
    QString name;
    bool male = false;
};

// The participant the action buttons work on: the current row of the list that last had the focus
// (`bIntern`: the member list). An empty selected list means none, even when the other list has rows.
std::optional<Participant> currentParticipant(bool bIntern, const store::Table &members,
                                              const store::Table &externals);

struct EventInfoButtons {
    bool workSheetVisible = false; // "Arbeitsbogen"
    bool entryEnabled = false;     // "Erfassen"
};
EventInfoButtons eventInfoButtons(const QString &artInt);

enum class ResultEntry { None, ExamEntry, ZtpSheet };
// "_A"/"_L" are tested first, so an event carrying one of them gets the examination entry whatever
// else it carries; the ZTP sheet is for members only.
ResultEntry resultEntryFor(const QString &artInt, const ParticipantKey &key);

enum class EventReport { None, EnduranceReport, PerformanceReport, ZtpCover, NoStoredResults };
// `locateStoredResult` positions CDSZtpErg on the participant's row and answers whether there is one;
// it is called only for a member at a ZTP or breed-survey event. The cover sheet prints the current
// member row beside that result, so an external participant always gets the message, even if a row
// under its key should exist.
EventReport eventReportFor(const QString &artInt, const ParticipantKey &key,
                           const std::function<bool()> &locateStoredResult);

// Moves `results` (CDSZtpErg or CDSPruefErg) to the participant's row; false when there is none.
bool locateResult(store::Table &results, const ParticipantKey &key);

// The header boxes' texts from the current CDSVer row; the combined boxes join with " / " even
// when a part is empty.
struct EventHeaderTexts {
    QString name, gruppe, artDatum, leitung, richter;
};
EventHeaderTexts eventHeaderTexts(const store::Table &header);

// Stores `text` untrimmed as LEITUNG when it differs exactly from the stored value; an equal text
// leaves the row untouched (not even put into edit mode). Answers whether it wrote. Throws
// store::TableError.
bool writeLeader(store::Table &header, const QString &text);

} // namespace event
