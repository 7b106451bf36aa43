/*
 * Holds the fixed code tables for exam results, ratings, TSB marks and exam kinds, and the rules
 * that turn an exam entry into the stored ERG, BEW, points and KTR fields. The lists are
 * function-local statics, looked up by position or by exact code. evaluateExamEntry checks the
 * entered values and derives the rating from per-family thresholds. examFieldsToWrite fixes the
 * fields and their order, and storeExamResult writes them into the participant's row, appending
 * one when none exists.
 */
#include "event/ExamCodes.h"

#include "store/Table.h"

namespace event
{

namespace
{

// An index out of range, such as -1 for a combo with no selection, gives an empty code.
QString codeAt(const QList<ExamCode> &list, int index)
{
    if (index < 0 || index >= list.size())
        return QString();
    return QString::fromLatin1(list[index].code);
}

// The match is exact and case-sensitive; the first equal entry wins, and -1 means the code was not
// found.
int indexOf(const QList<ExamCode> &list, const QString &code)
{
    for (int i = 0; i < list.size(); ++i) {
        if (code == QLatin1String(list[i].code))
            return i;
    }
    return -1;
}

QString shortFormOf(const QList<ExamCode> &list, const QString &code)
{
    const int i = indexOf(list, code);
    return i < 0 ? QString() : QString::fromLatin1(list[i].shortForm);
}

// Only these three families carry point boxes; NoPoints and Other store no points.
bool hasPoints(ExamFamily family)
{
    return family == ExamFamily::Tracking || family == ExamFamily::TwoSections ||
           family == ExamFamily::ThreeSections;
}

QString invalidNumber(const char *label)
{
    return QStringLiteral("Keine gültige Zahl im Feld ") + QString::fromUtf8(label);
}

} // namespace

const QList<ExamCode> &resultCodes()
{
    // resultCodeAt and resultIndexOf translate between a position in this list and its code, so
    // reordering the entries changes which position stands for which code.
    static const QList<ExamCode> list{
        {"abgebrochen", ExamResult::Aborted, "abr"},
        {"abgebrochen wegen Verletzung", ExamResult::AbortedInjury, "abv"},
        {"bestanden", ExamResult::Passed, "bst"},
        {"disqualifiziert", ExamResult::Disqualified, "dis"},
        {"nicht bestanden", ExamResult::Failed, "nb"},
    };
    return list;
}

const QList<ExamCode> &ratingCodes()
{
    // The ratings have no display text here; only their codes and the short forms that
    // ratingShortForm returns are used.
    static const QList<ExamCode> list{
        {"", ExamRating::Excellent, "v"},      {"", ExamRating::VeryGood, "sg"},
        {"", ExamRating::Good, "gut"},         {"", ExamRating::Satisfactory, "bef"},
        {"", ExamRating::Insufficient, "mgh"}, {"", ExamRating::Unsatisfactory, "ung"},
    };
    return list;
}

const QList<ExamCode> &tsbCodes()
{
    // The reports print the stored code itself.
    static const QList<ExamCode> list{
        {"ausgeprägt", "KTR_A", ""},
        {"nicht genügend", "KTR_N", ""},
        {"vorhanden", "KTR_V", ""},
    };
    return list;
}

QString resultCodeAt(int index)
{
    return codeAt(resultCodes(), index);
}

QString tsbCodeAt(int index)
{
    return codeAt(tsbCodes(), index);
}

int resultIndexOf(const QString &code)
{
    return indexOf(resultCodes(), code);
}

int tsbIndexOf(const QString &code)
{
    return indexOf(tsbCodes(), code);
}

QString resultShortForm(const QString &erg)
{
    return shortFormOf(resultCodes(), erg);
}

QString ratingShortForm(const QString &bew)
{
    return shortFormOf(ratingCodes(), bew);
}

QString printedRating(const QString &erg, const QString &bew)
{
    // An unknown or empty BEW falls back to the result's short form; if ERG is unknown too, the
    // text is empty.
    const QString rating = ratingShortForm(bew);
    return rating.isEmpty() ? resultShortForm(erg) : rating;
}

const QList<ExamKind> &examKinds()
{
    using F = ExamFamily;
    // matchExamKind compares its text with the caption field, so examKindText("FH", "1") gives "FH
    // 1", which matches a Tracking entry here.
    static const QList<ExamKind> list{
        {"RBAd", "AD", F::NoPoints, 0, 0},           {"RBBh", "BH", F::NoPoints, 0, 1},
        {"RBRh", "RH", F::NoPoints, 0, 2},           {"RBFh1", "FH 1", F::Tracking, 1, 0},
        {"RBFh2", "FH 2", F::Tracking, 1, 1},        {"RBIpoFH", "IPOFH", F::TwoSections, 1, 2},
        {"RBIFh1", "IFH 1", F::Tracking, 2, 0},      {"RBIFh2", "IFH 2", F::Tracking, 2, 1},
        {"RBIgpFH", "IGFH", F::TwoSections, 2, 2},   {"RBIpoV", "IPOV", F::ThreeSections, 3, 0},
        {"RBIpo1", "IPO 1", F::ThreeSections, 3, 1}, {"RBIpo2", "IPO 2", F::ThreeSections, 3, 2},
        {"RBIpo3", "IPO 3", F::ThreeSections, 3, 3}, {"RBIgpV", "IGPV", F::ThreeSections, 4, 0},
        {"RBIgp1", "IGP 1", F::ThreeSections, 4, 1}, {"RBIgp2", "IGP 2", F::ThreeSections, 4, 2},
        {"RBIgp3", "IGP 3", F::ThreeSections, 4, 3},
    };
    return list;
}

QString examKindText(const QString &kbez, const QString &stufe)
{
    // A stage of "0" or an empty stage means the kind has no stage: ("AD", "0") gives just "AD".
    if (stufe.isEmpty() || stufe == QLatin1String("0"))
        return kbez;
    return kbez + u' ' + stufe;
}

const ExamKind *matchExamKind(const QString &kindText)
{
    for (const ExamKind &kind : examKinds()) {
        // The comparison is exact: "FH1" without the space finds nothing, and examFamilyFor then
        // answers Other.
        if (kindText == QLatin1String(kind.caption))
            return &kind;
    }
    return nullptr;
}

ExamFamily examFamilyFor(const QString &kindText)
{
    const ExamKind *kind = matchExamKind(kindText);
    return kind ? kind->family : ExamFamily::Other;
}

DetailsShape detailsShape(ExamFamily family)
{
    switch (family) {
    case ExamFamily::Tracking:
        return {true, DetailsPage::Tracking, false, ResultAfterShaping::NoSelection};
    case ExamFamily::TwoSections:
        return {true, DetailsPage::Points, false, ResultAfterShaping::NoSelection};
    case ExamFamily::ThreeSections:
        return {true, DetailsPage::Points, true, ResultAfterShaping::NoSelection};
    case ExamFamily::Other:
        // No points are stored for "andere", so none are shown or demanded either.
        return {false, DetailsPage::None, false, ResultAfterShaping::Unchanged};
    case ExamFamily::NoPoints:
        break;
    }
    // NoPoints reaches this line, as does any value outside the enum: no details page, and the
    // result after shaping is Passed.
    return {false, DetailsPage::None, false, ResultAfterShaping::Passed};
}

std::optional<RatingThresholds> ratingThresholds(ExamFamily family)
{
    switch (family) {
    case ExamFamily::Tracking:
        // The thresholds run from v down to bef: a Tracking score needs 96 for v, 90 for sg, 80
        // for gut and 70 for bef.
        return RatingThresholds{96, 90, 80, 70};
    case ExamFamily::TwoSections:
        return RatingThresholds{192, 180, 160, 140};
    case ExamFamily::ThreeSections:
        return RatingThresholds{286, 270, 240, 210};
    case ExamFamily::NoPoints:
    case ExamFamily::Other:
        break;
    }
    return std::nullopt;
}

QString ratingForScore(ExamFamily family, int score)
{
    const std::optional<RatingThresholds> t = ratingThresholds(family);
    if (!t)
        return QString();
    // For TwoSections, 185 is below 192 but at least 180, so it rates VeryGood; 139 is under every
    // threshold and rates Insufficient.
    if (score >= t->v)
        return QString::fromLatin1(ExamRating::Excellent);
    if (score >= t->sg)
        return QString::fromLatin1(ExamRating::VeryGood);
    if (score >= t->gut)
        return QString::fromLatin1(ExamRating::Good);
    if (score >= t->bef)
        return QString::fromLatin1(ExamRating::Satisfactory);
    return QString::fromLatin1(ExamRating::Insufficient);
}

RatingDerivation deriveRating(ExamFamily family, int a, int b, int c)
{
    RatingDerivation d;
    switch (family) {
    case ExamFamily::Tracking:
        // A single section has no separate minimum: the grade table alone decides.
        d.bew = ratingForScore(family, a);
        break;
    case ExamFamily::TwoSections:
        d.bew = ratingForScore(family, a + b);
        // Each section needs 70 on its own: a=100 and b=65 sum to 165, which would rate Good, but
        // the result is forced to fail with Insufficient.
        d.forcedFailure = a < 70 || b < 70;
        break;
    case ExamFamily::ThreeSections:
        d.bew = ratingForScore(family, a + b + c);
        d.forcedFailure = a < 70 || b < 70 || c < 70;
        break;
    case ExamFamily::NoPoints:
    case ExamFamily::Other:
        break;
    }
    if (d.forcedFailure)
        d.bew = QString::fromLatin1(ExamRating::Insufficient);
    return d;
}

int pointsValue(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // -1 marks text that is not a whole number, so callers comparing with 70 treat it as below the
    // minimum.
    return ok ? value : -1;
}

std::optional<bool> trackingAutoPass(const QString &fhA)
{
    bool ok = false;
    const int value = fhA.trimmed().toInt(&ok);
    // Empty or non-numeric text gives no answer at all, unlike the -1 from pointsValue; " 70 "
    // trims to 70 and passes.
    if (fhA.isEmpty() || !ok)
        return std::nullopt;
    return value >= 70;
}

bool sectionsAutoPass(ExamFamily family, const QString &a, const QString &b, const QString &c)
{
    // Non-numeric boxes count as -1 and so never pass; c is ignored for TwoSections.
    const bool ab = pointsValue(a) >= 70 && pointsValue(b) >= 70;
    if (family == ExamFamily::TwoSections)
        return ab;
    return ab && pointsValue(c) >= 70;
}

ExamStoreOutcome evaluateExamEntry(const ExamEntryValues &v)
{
    ExamStoreOutcome out;
    // Each failure discards everything gathered so far, so the caller gets only the message and
    // the box to focus.
    auto fail = [&out](const QString &message, ExamBox box) {
        out = ExamStoreOutcome();
        out.message = message;
        out.focus = box;
        return out;
    };
    const QString missingPoints = QStringLiteral("Geben Sie eine Punktzahl an");

    if (v.family == ExamFamily::Other && v.kbez.trimmed().isEmpty())
        return fail(QStringLiteral("Geben Sie eine Prüfungsbezeichnung ein"), ExamBox::Kbez);
    // An index outside the list gives an empty ERG, which is not Passed, so no point boxes are
    // demanded.
    out.erg = resultCodeAt(v.resultIndex);
    const bool passed = out.erg == QLatin1String(ExamResult::Passed);
    if (passed) {
        const auto blank = [](const QString &text) { return text.trimmed().isEmpty(); };
        if (v.family == ExamFamily::Tracking && blank(v.fhA))
            return fail(missingPoints, ExamBox::FhA);
        if (v.family == ExamFamily::TwoSections || v.family == ExamFamily::ThreeSections) {
            if (blank(v.a))
                return fail(missingPoints, ExamBox::A);
            if (blank(v.b))
                return fail(missingPoints, ExamBox::B);
            if (v.family == ExamFamily::ThreeSections && blank(v.c))
                return fail(missingPoints, ExamBox::C);
        }
    }
    if (v.family == ExamFamily::Other) {
        out.writeKbez = true;
        out.kbez = v.kbez;
    }
    // For NoPoints and Other the outcome ends here: points, BEW and KTR stay empty, so even an
    // aborted exam of these families keeps an empty BEW.
    if (!hasPoints(v.family))
        return out;

    // Each used box that is not empty must hold a whole number; pasting can bring anything.
    struct Box {
        const QString *text;
        QString *stored;
        ExamBox box;
        const char *label;
    };
    QList<Box> boxes;
    if (v.family == ExamFamily::Tracking) {
        boxes = {{&v.fhA, &out.pktea, ExamBox::FhA, "Punkte für Abt. A"}};
    } else {
        boxes = {{&v.a, &out.pktea, ExamBox::A, "Punkte für Abt. A"},
                 {&v.b, &out.pkteb, ExamBox::B, "Punkte für Abt. B"}};
        if (v.family == ExamFamily::ThreeSections)
            boxes.append({&v.c, &out.pktec, ExamBox::C, "Punkte für Abt. C"});
    }
    // Empty boxes keep -1, which is below 70, so a failed two-section exam with an empty B box
    // derives a forced failure and Insufficient.
    int points[3] = {-1, -1, -1};
    for (int i = 0; i < boxes.size(); ++i) {
        // Only truly empty text is skipped, with no trimming first, so a box holding only spaces
        // fails the number check.
        if (boxes[i].text->isEmpty())
            continue;
        bool ok = false;
        points[i] = boxes[i].text->trimmed().toInt(&ok);
        if (!ok)
            return fail(invalidNumber(boxes[i].label), boxes[i].box);
        *boxes[i].stored = *boxes[i].text;
    }

    // A rating is derived only for passed and failed results; a derived forced failure turns a
    // Passed ERG into Failed.
    if (passed || out.erg == QLatin1String(ExamResult::Failed)) {
        const RatingDerivation d = deriveRating(v.family, points[0], points[1], points[2]);
        out.bew = d.bew;
        if (d.forcedFailure)
            out.erg = QString::fromLatin1(ExamResult::Failed);
    }
    // KTR is set only for three-section exams; an index outside the list stores an empty code.
    if (v.family == ExamFamily::ThreeSections)
        out.ktr = tsbCodeAt(v.tsbIndex);
    // Aborted results get BEW Insufficient even though no rating is derived for them above.
    if (out.erg == QLatin1String(ExamResult::AbortedInjury) || out.erg == QLatin1String(ExamResult::Aborted))
        out.bew = QString::fromLatin1(ExamRating::Insufficient);
    return out;
}

QList<QPair<QString, QString>> examFieldsToWrite(const ExamStoreOutcome &o)
{
    // ERG, BEW, PKTEA, PKTEB, PKTEC and KTR are always written, empty or not, so an existing row's
    // values are all replaced; KBEZ is written only for Other.
    QList<QPair<QString, QString>> fields{{QStringLiteral("ERG"), o.erg}, {QStringLiteral("BEW"), o.bew}};
    if (o.writeKbez)
        fields.append({QStringLiteral("KBEZ"), o.kbez});
    fields.append({QStringLiteral("PKTEA"), o.pktea});
    fields.append({QStringLiteral("PKTEB"), o.pkteb});
    fields.append({QStringLiteral("PKTEC"), o.pktec});
    fields.append({QStringLiteral("KTR"), o.ktr});
    return fields;
}

void storeExamResult(store::Table &results, int id, const QString &intExt, const ExamStoreOutcome &outcome)
{
    // The row is found by the same ID and INTEXT pair that locateResult uses.
    const bool exists = results.locate({QStringLiteral("ID"), QStringLiteral("INTEXT")}, {id, intExt});
    if (exists)
        results.edit();
    else
        results.append();
    try {
        // Only a new row needs its key fields set; an existing row already carries them.
        if (!exists) {
            results.setValue(QStringLiteral("ID"), id);
            results.setValue(QStringLiteral("INTEXT"), intExt);
        }
        for (const auto &[field, value] : examFieldsToWrite(outcome))
            results.setValue(field, value);
        results.post();
    } catch (...) {
        // A half-written row left in edit mode would be posted by the next move of the table.
        results.cancel();
        throw;
    }
}

} // namespace event
