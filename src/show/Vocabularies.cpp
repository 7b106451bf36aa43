/*
 * Holds the four picker vocabularies as function-local static lists, built on first use and
 * returned by reference. It also converts between a rating box text and the pair of indices the
 * rating picker shows. composeRating joins the rating and grade with one blank, and parseRating
 * takes a trailing grade digit and its blank off again before looking up the rest. addPicked
 * appends a title or medal pick and refuses it when the result would exceed the field width.
 */
#include "show/Vocabularies.h"

namespace show
{

const QStringList &ratingTexts()
{
    static const QStringList list{
        QStringLiteral("Vielversprechend"),   QStringLiteral("Versprechend"),
        QStringLiteral("Wenig versprechend"), QStringLiteral("Vorzüglich"),
        QStringLiteral("Sehr gut"),           QStringLiteral("Gut"),
        QStringLiteral("Genügend"),           QStringLiteral("Ohne Bewertung"),
        QStringLiteral("Disqualifiziert"),    QStringLiteral("Vorgeführt"),
    };
    return list;
}

const QStringList &gradeTexts()
{
    // Index 0 means no grade, and each index i from 1 upward holds the digit i−1. parseRating and
    // composeRating both depend on this offset.
    static const QStringList list{
        QStringLiteral("Keine Auswahl"),
        QStringLiteral("0"),
        QStringLiteral("1"),
        QStringLiteral("2"),
        QStringLiteral("3"),
        QStringLiteral("4"),
    };
    return list;
}

const QStringList &titleTexts()
{
    // "Res" and "Vet" without their full stops and the blank after "gelb" are the stored
    // spellings of the central system; correcting them would break the matching there.
    static const QStringList list{
        QStringLiteral("Anw. Dt. Jgd. Ch. (VDH)"),
        QStringLiteral("Anw. Dt. Jgd. Ch. (VDH) Res."),
        QStringLiteral("Anw. Jgd. Ch. (DV)"),
        QStringLiteral("Anw. Jgd. Ch. (DV) Res."),
        QStringLiteral("Anw. Jgd-Klubsieger (DV)"),
        QStringLiteral("Anw. Dt. Ch. (VDH)"),
        QStringLiteral("Anw. Dt. Ch. (VDH) Res."),
        QStringLiteral("Anw. Ch. (DV)"),
        QStringLiteral("Anw. Ch. (DV) Res"),
        QStringLiteral("Anw. Klubsieger (DV)"),
        QStringLiteral("Anw. Klubsieger (DV) Res."),
        QStringLiteral("Anw. Dt. Vet. Ch. (VDH)"),
        QStringLiteral("Anw. Dt. Vet. Ch. (VDH) Res."),
        QStringLiteral("Anw. Vet. Ch. (DV)"),
        QStringLiteral("Anw. Vet Ch. (DV) Res."),
        QStringLiteral("Jahresjugendsieger gelb "),
        QStringLiteral("Jahresjugendsieger gestromt"),
        QStringLiteral("Jahressieger gelb"),
        QStringLiteral("Jahressieger gestromt"),
        QStringLiteral("Veteranen-Jahressieger gelb"),
        QStringLiteral("Veteranen-Jahressieger gestromt"),
    };
    return list;
}

const QStringList &medalTexts()
{
    static const QStringList list{
        QStringLiteral("Goldene Klubmedaille"),
        QStringLiteral("Veteranen"),
        QStringLiteral("Dravonkopfplakette"),
    };
    return list;
}

RatingSelection parseRating(const QString &text)
{
    RatingSelection selection;
    // Empty text opens the picker on the first rating with no grade.
    if (text.isEmpty())
        return selection;
    QString rest = text;
    // Each grade digit is tried once, in ascending order, on what the earlier ones left.
    for (int d = 0; d <= 4; ++d) {
        // Only the last character is tested. On a match, chop(2) removes the digit together with
        // the blank before it. For example, "Sehr gut 3" gives grade 4 and leaves "Sehr gut".
        if (rest.endsWith(QString::number(d))) {
            selection.grade = d + 1;
            rest.chop(2);
        }
    }
    // A rest that is not in the list, such as free-typed text, falls back to rating 0, the first
    // entry.
    const int rating = ratingTexts().indexOf(rest);
    selection.rating = rating < 0 ? 0 : rating;
    return selection;
}

QString composeRating(const RatingSelection &selection)
{
    // value yields an empty string for a rating index outside the list, so the result then holds
    // only the grade part, or nothing.
    QString text = ratingTexts().value(selection.rating);
    // Grade 0 and grades outside the list add nothing. For example, rating 3 with grade 1 gives
    // "Vorzüglich 0".
    if (selection.grade > 0 && selection.grade < gradeTexts().size())
        text += u' ' + gradeTexts()[selection.grade];
    return text;
}

std::optional<QString> addPicked(const QString &current, const QString &item, int maxLength)
{
    // The blank is added even when current is empty, and the length check counts it. So an empty
    // 30-character field takes an item of at most 29 characters.
    const QString text = current + u' ' + item;
    if (text.size() > maxLength)
        return std::nullopt;
    return text;
}

} // namespace show
