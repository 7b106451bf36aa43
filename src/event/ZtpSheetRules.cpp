/*
 * Checks the sheet's entries and converts them to and from the fields of one CDSZtpErg row.
 * checkZtpSheet returns the message for the first missing entry. ztpFieldsToWrite lists the
 * field/value pairs to store, and ztpValuesFromRow rebuilds the entries through a field reader.
 * loadZtpSheet and storeZtpSheet apply these two to the table row located by ID and INTEXT. The
 * mode from ztpModeFor decides whether FORM/WESEN or KOER_STAT/KOER_ERG are checked, written and
 * read, so a row should be loaded in the mode it was stored in.
 */
#include "event/ZtpSheetRules.h"

#include "store/Table.h"

namespace event
{

namespace
{

// Every missing-field message is built with this prefix, and the sheet's controlForMessage
// receives the message to find the control to focus. Changing the wording affects that lookup.
QString missingEntry(const char *name)
{
    return QStringLiteral("Fehlender Eintrag im Feld ") + QString::fromUtf8(name);
}

// Free-text entries that hold only blanks count as missing.
bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// A stored value not found in the list becomes empty text, so the sheet shows nothing chosen and
// checkZtpSheet reports the field as missing.
QString listValue(const QStringList &entries, const QString &stored)
{
    return entries.contains(stored) ? stored : QString();
}

} // namespace

// "_Z" is tested first, so a text containing both markers gives Ztp. A text containing neither
// marker also gives Ztp.
ZtpMode ztpModeFor(const QString &artInt)
{
    if (artInt.contains(QLatin1String("_Z")))
        return ZtpMode::Ztp;
    if (artInt.contains(QLatin1String("_K")))
        return ZtpMode::BreedSurvey;
    return ZtpMode::Ztp;
}

const QList<ZtpMeasureField> &ztpMeasureFields()
{
    static const QList<ZtpMeasureField> list{
        {"HOEHE", "Höhe (cm)", 5, false},       {"LAENGE", "Länge (cm)", 5, false},
        {"TIEFE", "Brusttiefe (cm)", 5, false}, {"UMFANG", "Brustumfang (cm)", 255, true},
        {"GEWICHT", "Gewicht (kg)", 255, true},
    };
    return list;
}

// 0 means "not answered". It is also the answer for item numbers outside 1 to 74.
int ZtpSheetValues::option(int item) const
{
    if (item < 1 || item > kZtpItemCount)
        return 0;
    return options[item - 1];
}

// Values out of range are ignored without any error. Option 0 is allowed, so an answer can be
// cleared.
void ZtpSheetValues::setOption(int item, int option)
{
    if (item < 1 || item > kZtpItemCount || option < 0 || option > kZtpOptionCount)
        return;
    options[item - 1] = option;
}

// Only the first gap is reported, in a fixed order: measurements, the three lists, the mode's
// verdict, the 74 items and the description. Empty text means the sheet is complete. The ban box
// and the survey reason boxes are never required.
QString checkZtpSheet(const ZtpSheetValues &v, ZtpMode mode, bool isRuede)
{
    const bool survey = mode == ZtpMode::BreedSurvey;
    if (blank(v.hoehe))
        return missingEntry("Höhe");
    if (blank(v.laenge))
        return missingEntry("Länge");
    if (blank(v.tiefe))
        return missingEntry("Brusttiefe");
    if (v.farbe.isEmpty())
        return missingEntry("Farbe");
    if (v.auge.isEmpty())
        return missingEntry("Augenfarbe");
    if (v.gebiss.isEmpty())
        return missingEntry("Gebissformel");
    if (survey && blank(v.umfang))
        return missingEntry("Brustumfang");
    if (survey && blank(v.gewicht))
        return missingEntry("Gewicht");
    if (!survey) {
        if (!v.form.suitable && !v.form.notSuitable)
            return missingEntry("Formwert zuchttauglich/nicht zuchttauglich");
        if (!v.wesen.suitable && !v.wesen.notSuitable)
            return missingEntry("Wesen zuchttauglich/nicht zuchttauglich");
    } else if (!v.koerBestanden && !v.koerNichtBestanden) {
        return missingEntry("Körung B bestanden/nicht bestanden");
    }
    // Item order, not display order: the shown "69" (item 74) is asked for last.
    for (int item = 1; item <= kZtpItemCount; ++item) {
        if (v.option(item) != 0)
            continue;
        // Item 45 is required only for a male dog, and item 74 only in a breed survey.
        if (item == 45 && !isRuede)
            continue;
        if (item == 74 && !survey)
            continue;
        return QStringLiteral("Fehlender Wert in Zeile: ") + ZtpCatalog::GetLabelCaption(item);
    }
    if (blank(v.beschreibung))
        return missingEntry("Wesensüberprüfung");
    return QString();
}

// All five measurements are written in both modes, although UMFANG and GEWICHT are required only
// in a breed survey. Unanswered items are written as empty text, so a code stored earlier is
// cleared. The other mode's verdict fields are not in the list, so they keep their stored values.
ZtpFieldValues ztpFieldsToWrite(const ZtpSheetValues &v, ZtpMode mode)
{
    ZtpFieldValues out{
        {QStringLiteral("HOEHE"), v.hoehe},     {QStringLiteral("LAENGE"), v.laenge},
        {QStringLiteral("TIEFE"), v.tiefe},     {QStringLiteral("UMFANG"), v.umfang},
        {QStringLiteral("GEWICHT"), v.gewicht}, {QStringLiteral("FARBE"), v.farbe},
        {QStringLiteral("AUGE"), v.auge},       {QStringLiteral("GEBISS"), v.gebiss},
    };
    if (mode == ZtpMode::Ztp) {
        out.append({QStringLiteral("FORM"), ZtpVerdict::code(v.form)});
        out.append({QStringLiteral("WESEN"), ZtpVerdict::code(v.wesen)});
    } else {
        // If both survey options are set, "passed" wins. If neither is set, KOER_STAT is written
        // as empty text.
        QString stat;
        if (v.koerBestanden)
            stat = QString::fromLatin1(KoerVerdict::Passed);
        else if (v.koerNichtBestanden)
            stat = QString::fromLatin1(KoerVerdict::NotPassed);
        out.append({QStringLiteral("KOER_STAT"), stat});
        out.append({QStringLiteral("KOER_ERG"), KoerVerdict::reasonCode(v.koerFormwert, v.koerWesen)});
    }
    for (int item = 1; item <= kZtpItemCount; ++item)
        out.append({ZtpCatalog::fieldName(item), ZtpCatalog::optionCode(item, v.option(item))});
    out.append({QStringLiteral("BESCHREIBUNG"), v.beschreibung});
    return out;
}

ZtpSheetValues ztpValuesFromRow(const ZtpFieldReader &field, ZtpMode mode)
{
    ZtpSheetValues v;
    v.hoehe = field(QStringLiteral("HOEHE"));
    v.laenge = field(QStringLiteral("LAENGE"));
    v.tiefe = field(QStringLiteral("TIEFE"));
    v.umfang = field(QStringLiteral("UMFANG"));
    v.gewicht = field(QStringLiteral("GEWICHT"));
    if (mode == ZtpMode::BreedSurvey) {
        const QString stat = field(QStringLiteral("KOER_STAT"));
        v.koerBestanden = stat == QLatin1String(KoerVerdict::Passed);
        v.koerNichtBestanden = stat == QLatin1String(KoerVerdict::NotPassed);
        const QString reason = field(QStringLiteral("KOER_ERG"));
        v.koerFormwert = KoerVerdict::reasonHasFormwert(reason);
        v.koerWesen = KoerVerdict::reasonHasWesen(reason);
    } else {
        v.form = ZtpVerdict::marks(field(QStringLiteral("FORM")));
        v.wesen = ZtpVerdict::marks(field(QStringLiteral("WESEN")));
    }
    v.farbe = listValue(farbeEntries(), field(QStringLiteral("FARBE")));
    v.auge = listValue(augeEntries(), field(QStringLiteral("AUGE")));
    v.gebiss = listValue(gebissEntries(), field(QStringLiteral("GEBISS")));
    v.beschreibung = field(QStringLiteral("BESCHREIBUNG"));
    // A stored code names its own option button, whichever N field holds it.
    for (int n = 1; n <= kZtpItemCount; ++n) {
        int item = 0;
        int option = 0;
        // An empty or unreadable field leaves its item at 0. If two fields name the same item, the
        // field read later, the higher n, decides the option.
        if (ZtpCatalog::parseOptionCode(field(ZtpCatalog::fieldName(n)), &item, &option))
            v.setOption(item, option);
    }
    return v;
}

// If no row matches, false is returned and *values is left unchanged. values must not be null.
bool loadZtpSheet(store::Table &results, int id, const QString &intExt, ZtpMode mode, ZtpSheetValues *values)
{
    if (!results.locate({QStringLiteral("ID"), QStringLiteral("INTEXT")}, {id, intExt}))
        return false;
    *values = ztpValuesFromRow([&results](const QString &field) { return results.text(field); }, mode);
    return true;
}

void storeZtpSheet(store::Table &results, int id, const QString &intExt, const ZtpSheetValues &values,
                   ZtpMode mode)
{
    // ID and INTEXT are the lookup key, so they are set only on a newly appended row.
    const bool exists = results.locate({QStringLiteral("ID"), QStringLiteral("INTEXT")}, {id, intExt});
    if (exists)
        results.edit();
    else
        results.append();
    try {
        if (!exists) {
            results.setValue(QStringLiteral("ID"), id);
            results.setValue(QStringLiteral("INTEXT"), intExt);
        }
        for (const auto &[field, value] : ztpFieldsToWrite(values, mode))
            results.setValue(field, value);
        results.post();
    } catch (...) {
        // A half-written row left in edit mode would be posted by the next move of the table.
        results.cancel();
        throw;
    }
}

} // namespace event
