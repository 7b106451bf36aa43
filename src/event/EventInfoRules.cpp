/*
 * Implements the event window's decisions as free functions over strings and table rows. The
 * ART_INT markers drive the buttons, the entry window and the report choice. Participant keys pair
 * a signed id with "I" or "E". writeLeader makes the single write and cancels the edit if posting
 * fails.
 */
#include "event/EventInfoRules.h"

#include "store/Table.h"

namespace event
{

EventKind eventKindOf(const QString &artInt)
{
    EventKind kind;
    // The markers are independent: "_Z_A" sets both ztp and endurance, and the callers below
    // decide which one wins.
    kind.ztp = artInt.contains(QLatin1String("_Z"));
    kind.survey = artInt.contains(QLatin1String("_K"));
    kind.endurance = artInt.contains(QLatin1String("_A"));
    kind.performance = artInt.contains(QLatin1String("_L"));
    return kind;
}

ParticipantKey memberKey(int id)
{
    return {id, QStringLiteral("I")};
}

ParticipantKey externalKey(int id)
{
    // An external with id 5 becomes {-5, "E"}, which never equals the member key {5, "I"}.
    return {-id, QStringLiteral("E")};
}

bool isMale(const QString &geschl)
{
    return geschl == QLatin1String("R");
}

std::optional<Participant> currentParticipant(bool bIntern, const store::Table &members,
                                              const store::Table &externals)
{
    const store::Table &list = bIntern ? members : externals;
    // A negative currentRow means the list is not positioned on any row, even when it has rows.
    if (list.isEmpty() || list.currentRow() < 0)
        return std::nullopt;
    const int id = list.integer(QStringLiteral("ID"));
    Participant p;
    p.key = bIntern ? memberKey(id) : externalKey(id);
    p.name = list.text(QStringLiteral("NAME"));
    p.male = isMale(list.text(QStringLiteral("GESCHL")));
    return p;
}

EventInfoButtons eventInfoButtons(const QString &artInt)
{
    const EventKind kind = eventKindOf(artInt);
    // "Erfassen" opens the examination entry at endurance and performance events too; enabled only for
    // ZTP and survey events, that window could never be reached.
    return {kind.survey, kind.ztp || kind.survey || kind.endurance || kind.performance};
}

ResultEntry resultEntryFor(const QString &artInt, const ParticipantKey &key)
{
    const EventKind kind = eventKindOf(artInt);
    if (kind.endurance || kind.performance)
        return ResultEntry::ExamEntry;
    if ((kind.survey || kind.ztp) && key.isMember())
        return ResultEntry::ZtpSheet;
    return ResultEntry::None;
}

EventReport eventReportFor(const QString &artInt, const ParticipantKey &key,
                           const std::function<bool()> &locateStoredResult)
{
    const EventKind kind = eventKindOf(artInt);
    if (kind.endurance)
        return EventReport::EnduranceReport;
    if (kind.performance)
        return EventReport::PerformanceReport;
    if (kind.ztp || kind.survey)
        return key.isMember() && locateStoredResult() ? EventReport::ZtpCover : EventReport::NoStoredResults;
    return EventReport::None;
}

bool locateResult(store::Table &results, const ParticipantKey &key)
{
    return results.locate(QStringList{QStringLiteral("ID"), QStringLiteral("INTEXT")},
                          QVariantList{key.id, key.intExt});
}

EventHeaderTexts eventHeaderTexts(const store::Table &header)
{
    auto text = [&](const char *field) { return header.text(QLatin1String(field)); };
    const QString sep = QStringLiteral(" / ");
    // The fields fill the struct in its order: name, gruppe, artDatum, leitung, richter; LGR "3"
    // with an empty GRU gives gruppe "3 / ".
    return {text("NAME"), text("LGR") + sep + text("GRU"), text("ART") + sep + text("DATUM"), text("LEITUNG"),
            text("RICHTER")};
}

bool writeLeader(store::Table &header, const QString &text)
{
    const QString field = QStringLiteral("LEITUNG");
    // With no row there is nothing to edit, so an empty table returns false before edit() is
    // called.
    if (header.isEmpty() || header.text(field) == text)
        return false;
    header.edit();
    try {
        header.setValue(field, text);
        header.post();
    } catch (...) {
        // Cancelling before rethrowing drops the half-done edit, so the row does not stay in edit
        // mode.
        header.cancel();
        throw;
    }
    return true;
}

} // namespace event
