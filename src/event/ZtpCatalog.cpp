/*
 * Holds the fixed table of the 74 assessment items, each with a caption and five option texts, and
 * derives every lookup the other code needs from it: captions, option texts, the stored option
 * codes "T3_N<item>_W<option>" and their parsing, table field names and the seven-section display
 * grouping. Item and option numbers start at 1 and map to array index number - 1. Every item
 * lookup goes through GetPanel's range check, so numbers outside the catalogue give nullptr or
 * empty text. It also holds the result panel's choice lists, the conversions between verdict marks
 * and their stored codes, and the verdict abbreviation of the result list.
 */
#include "event/ZtpCatalog.h"

#include <algorithm>
#include <array>

namespace event
{

namespace
{

// Items in item order; the caption's number differs from the item number in section 7.
constexpr std::array<ZtpItem, kZtpItemCount> kItems{{
    {1, "01 Konstitution", {"elegant", "adelig", "substanzvoll", "schwer", "wenig Adel"}},
    {2, "02 Kondition", {"mager", "gut", "trainiert", "überfüttert", "ungepflegt"}},
    {3, "03 Pigmentierung", {"schwach", "mittel", "sehr gut", "Rußanflug", "stark rußig"}},
    {4, "04 Maske", {"schwach", "mittel", "sehr gut", "hoch", "zu hoch"}},
    {5, "05 Ausdruck", {"desinteressiert", "aufmerksam", "typvoll", "--", "finster"}},
    {6, "06 Ohren", {"abstehend", "tief angesetzt", "korrekt", "hoch angesetzt", "schwer"}},
    {7, "07 Oberkopfwölbung", {"flach", "ausreichend gewölbt", "leicht gewölbt", "stark gewölbt", "kugelig"}},
    {8, "08 Oberkopf von vorn", {"schmal", "schlank", "kantig", "kräftig", "ausladend"}},
    {9, "09 Oberkopf", {"--", "trocken", "normale Falten", "leichte Falten", "starke Falten"}},
    {10, "10 Backen", {"--", "keine", "normal", "leicht", "stark"}},
    {11,
     "11 Stirnabsatz",
     {"nicht ausreichend", "ausreichend", "markant", "eingetrieben", "stark eingetrieben"}},
    {12, "12 Stulp", {"--", "schwach", "ausgeprägt", "zu stark", "--"}},
    {13, "13 Nasenlänge", {"zu lang", "etwas lang", "korrekt", "kurz", "sehr kurz"}},
    {14, "14 Nasenrücken", {"abfallend", "gerade", "korrekt", "--", "--"}},
    {15, "15 Nasenschwamm", {"unnatürlich geformt", "klein", "sehr gut ausgebildet", "groß", "Wetternase"}},
    {16, "16 Nasenlöcher", {"eng", "ausreichend", "groß", "unterschiedlich", "operiert"}},
    {17, "17 Fangfülle", {"leer unter den Augen", "ausreichend", "sehr gut", "gut", "passend"}},
    {18, "18 Fangbreite", {"schmal", "mittelbreit", "breit", "--", "verjüngt"}},
    {19, "19 Fangtiefe", {"nicht ausreichend", "ausreichend", "sehr gut", "gut", "--"}},
    {20, "20 Belefzung", {"schwach", "ausreichend", "schwungvoll", "fleischig", "offene Maultaschen"}},
    {21, "21 Kinn", {"schwach", "ausreichend", "korrekt", "stark", "zu stark"}},
    {22, "22 Augengröße", {"--", "klein", "normal", "groß", "--"}},
    {23, "23 Augenform", {"tiefliegend", "mandelförmig", "rautenförmig", "rund", "hervorquellend"}},
    {24,
     "24 Augenstellung",
     {"zu eng gestellt", "schräggestellt", "geschlossen", "offen", "zu weit gestellt"}},
    {25,
     "25 Nickhäute",
     {"links unausgefärbt", "rechts unausgefärbt", "ausgefärbt", "beide unausgefärbt", "entfernt"}},
    {26, "26 Bezahnung", {"schwach", "klein", "kräftig", "überwuchert", "abgenutzt"}},
    {27, "27 Zunge", {"--", "--", "normal", "etwas lang", "sehr lang"}},
    {28, "28 Oberkiefer", {"schmal", "mittelbreit", "breit", "--", "deformiert"}},
    {29, "29 Unterkiefer", {"--", "flach", "leicht aufgebogen", "stark aufgebogen", "--"}},
    {30,
     "30 Kieferdeformation",
     {"schräge Zahnleiste", "leicht schräge Zahnleiste", "keine", "leichte Neigung",
      "verkanteter Unterkiefer"}},
    {31, "31 Vorbiss", {"zu wenig", "schwach", "normal", "stark", "zu stark"}},
    {32, "32 Größe", {"zu klein", "klein", "mittelgroß", "groß", "zu groß"}},
    {33, "33 Proportionen", {"lang", "fast quadratisch", "quadratisch", "kurz", "zu kurz"}},
    {34, "34 Knochenstärke", {"feinknochig", "gut", "sehr gut", "schwer", "grobknochig"}},
    {35, "35 Hals", {"kurz", "gute Länge", "edel", "kräftig", "Kehlhaut"}},
    {36, "36 Rücken", {"weich", "leicht nachgebend", "fest, gerade", "überhöhte Nierenpartie", "aufgezogen"}},
    {37, "37 Widerrist", {"flach", "gut", "sehr gut", "--", "--"}},
    {38, "38 Kruppe", {"abfallend", "leicht abfallend", "korrekt gelagert", "flach", "--"}},
    {39, "39 Becken", {"--", "schmal", "breit, lang", "kurz", "--"}},
    {40, "40 Rute", {"geringelt", "kippt seitlich", "normal", "deformiert", "amputiert"}},
    {41, "41 Brusttiefe", {"gering", "ausreichend", "sehr gut", "gut", "zu tief"}},
    {42, "42 Vorbrust", {"fehlend", "ausreichend", "ausgebildet", "stark ausgebildet", "--"}},
    {43, "43 Unterbrust", {"schmal", "kurz", "lang, flachrippig", "breit", "tonnenförmig"}},
    {44, "44 Bauchlinie", {"gerade", "gut", "schwungvoll", "Flankenhaut", "überfüllt"}},
    {45, "45 Hoden", {"unterschiedl. entwickelt", "klein", "normal", "einhodig", "hodenlos"}},
    {46, "46 Winkelung", {"steil", "ausreichend", "sehr gut", "gut", "--"}},
    {47, "47 Schulterblatt", {"steil, kurz", "ausreichend", "lang, schräg", "gut", "--"}},
    {48, "48 Schulteranschluss", {"lose", "leicht nachgebend", "korrekt", "--", "--"}},
    {49, "49 Oberarm", {"kurz, steil", "ausreichend", "lang, schräg", "gut", "--"}},
    {50, "50 Ellenbogen", {"abstehend", "nachgebend", "korrekt anliegend", "zu eng", "--"}},
    {51, "51 Unterarm", {"zu kurz", "kurz", "gerade, normal", "lang", "zu lang"}},
    {52, "52 Vordermittelfuß", {"durchtretend", "leicht nachgebend", "korrekt", "--", "--"}},
    {53, "53 Vorderpfoten", {"gespreizt", "weich, flach", "geschlossen, gewölbt", "lang", "ausgedreht"}},
    {54, "54 Winkelung", {"steil", "ausreichend", "sehr gut", "gut", "überwinkelt"}},
    {55, "55 Bemuskelung", {"schwach", "ausreichend", "breit, plastisch", "gut", "--"}},
    {56, "56 Oberschenkel", {"leerschenkelig", "schmal", "lang, breit", "gut", "kurz"}},
    {57, "57 Kniegelenk", {"--", "einwärts", "gerade nach vorn", "auswärts", "--"}},
    {58, "58 Unterschenkel", {"kurz", "ausreichend", "breit, normale Länge", "lang", "schmal"}},
    {59,
     "59 Sprunggelenk",
     {"schwach, nachgebend", "ausreichend gewinkelt", "korrekt", "gut gewinkelt", "überwinkelt"}},
    {60, "60 Hintermittelfuß", {"untergestellt", "--", "korrekt, kurz", "etwas lang", "lang, hackeneng"}},
    {61, "61 Hinterpfoten", {"gespreizt", "weich", "geschlossen, fest", "zu lang", "--"}},
    {62,
     "62 Gesamteindruck",
     {"kurztretend", "unregelmäßig", "raumgreifend", "gleichmäßig ausgreifend", "Passgänger"}},
    {63, "63 Rücken", {"aufgezogen", "leicht erhöht", "ruhig, fest", "nachgebend", "schaukelnd"}},
    {64,
     "64 Treten der Hinterhand",
     {"hackeneng", "kurztretend", "in gerader Linie", "breit", "zu weit vortretend"}},
    {65, "65 Schub", {"schwach", "ausreichend", "sehr gut", "gut", "zu stark"}},
    {66, "66 Treten der Vorhand", {"durchtretend", "überkreuzend", "in gerader Linie", "nachgebend", "lose"}},
    {67, "67 Vortritt", {"steppend", "kurz", "sehr gut", "gut", "--"}},
    {68, "68 Nervenverfassung", {"teilnahmslos", "sehr ruhig", "ausgeglichen", "unruhig", "hektisch"}},
    {69, "70 Triebstärke", {"ausreichend", "gut", "ausgeprägt", "übersteigert", "nicht ausreichend"}},
    {70, "71 Mut", {"ausreichend", "gut", "ausgeprägt", "--", "nicht ausreichend"}},
    {71, "72 Belastbarkeit", {"ausreichend", "gut", "sehr gut", "--", "nicht ausreichend"}},
    {72, "73 Wesen", {"ängstlich", "zurückhaltend", "selbstbewusst", "temperamentvoll", "überreizt"}},
    {73,
     "74 Schussfestigkeit",
     {"schussscheu", "schussaufmerksam", "schussgleichgültig", "--", "aggressive Reaktion"}},
    {74, "69 Gehorsam im Schutzd.", {"vorhanden", "--", "--", "--", "nicht vorhanden"}},
}};

} // namespace

namespace ZtpCatalog
{

// kItems starts at index 0, so item i sits at i - 1. The check turns 0, negatives and anything
// above 74 into nullptr instead of an out-of-range read. The pointer refers to the namespace-scope
// array and stays valid for the whole run.
const ZtpItem *GetPanel(int i)
{
    if (i < 1 || i > kZtpItemCount)
        return nullptr;
    return &kItems[i - 1];
}

// Captions are stored as UTF-8 byte strings because they contain umlauts, so they are converted
// with fromUtf8. An unknown item gives the empty text, not a placeholder.
QString GetLabelCaption(int aRow)
{
    const ZtpItem *item = GetPanel(aRow);
    return item ? QString::fromUtf8(item->caption) : QString();
}

// The caption is built from the bare option text: item 8, option 3 gives "3 kantig". Placeholder
// options are not treated as empty, so item 14, option 4 gives "4 --". An item or option outside
// the catalogue gives empty text through optionText.
QString GetRadioCaption(int aRow, int aCol)
{
    const QString text = optionText(aRow, aCol);
    if (text.isEmpty())
        return QString();
    return QString::number(aCol) + u' ' + text;
}

// Both numbers are range-checked here because the options array has exactly kZtpOptionCount
// entries. Option 0, which callers use for "nothing chosen", gives the empty text.
QString optionText(int item, int option)
{
    const ZtpItem *row = GetPanel(item);
    if (!row || option < 1 || option > kZtpOptionCount)
        return QString();
    return QString::fromUtf8(row->options[option - 1]);
}

// For example, item 12, option 3 gives "T3_N12_W3". Option 0 gives the empty text, so
// ztpFieldsToWrite stores an empty N field for every unanswered item.
QString optionCode(int item, int option)
{
    if (!GetPanel(item) || option < 1 || option > kZtpOptionCount)
        return QString();
    return QStringLiteral("T3_N%1_W%2").arg(item).arg(option);
}

// The item number is the text between index 4, just after "T3_N", and the last "_W". The option
// number is everything after that. For "T3_N12_W3", w is 6, mid(4, 2) is "12" and mid(8) is "3".
bool parseOptionCode(const QString &code, int *item, int *option)
{
    const qsizetype w = code.lastIndexOf(QLatin1String("_W"));
    if (!code.startsWith(QLatin1String("T3_N")) || w < 0)
        return false;
    bool okItem = false;
    bool okOption = false;
    const int i = code.mid(4, w - 4).toInt(&okItem);
    const int o = code.mid(w + 2).toInt(&okOption);
    // Round-tripping rejects leading zeros, signs and blanks that toInt would accept.
    if (!okItem || !okOption || optionCode(i, o) != code)
        return false;
    // Both output pointers may be null. They are written only after every check has passed, so on
    // a false result the caller's variables keep their earlier values.
    if (item)
        *item = i;
    if (option)
        *option = o;
    return true;
}

// Only the final character is read, and the item part is ignored. "T3_N12_W3" gives 3, "T3_N12_W"
// gives 0, and so does the empty text.
int optionFromStoredValue(const QString &value)
{
    if (value.isEmpty())
        return 0;
    const QChar last = value.back();
    if (last >= u'1' && last <= u'5')
        return last.unicode() - u'0';
    return 0;
}

// There is no range check: any number is formatted, so 12 gives "N12" and 0 gives "N0".
QString fieldName(int item)
{
    return QStringLiteral("N%1").arg(item);
}

// The list is built once, on the first call, by a lambda that is run immediately, and callers get
// a reference to that single static copy. The range helper is inclusive at both ends. The section
// sizes 4, 27, 14, 8, 8, 6 and 7 add up to the 74 items, and every item appears exactly once.
const QList<ZtpSection> &sections()
{
    static const QList<ZtpSection> list = [] {
        auto range = [](int from, int to) {
            QList<int> items;
            for (int i = from; i <= to; ++i)
                items.append(i);
            return items;
        };
        return QList<ZtpSection>{
            {QStringLiteral("1 Gesamterscheinung"), range(1, 4)},
            {QStringLiteral("2 Kopf"), range(5, 31)},
            {QStringLiteral("3 Gebäude"), range(32, 45)},
            {QStringLiteral("4 Vorhand"), range(46, 53)},
            {QStringLiteral("5 Hinterhand"), range(54, 61)},
            {QStringLiteral("6 Gangwerk"), range(62, 67)},
            // Item 74 was added to the form later and is shown where its caption number belongs.
            {QStringLiteral("7 Wesensveranlagung"), {68, 74, 69, 70, 71, 72, 73}},
        };
    }();
    return list;
}

// The section lists are joined in section order, giving items 1 to 68, then 74, then 69 to 73. A
// new list is built on every call.
QList<int> displayOrder()
{
    QList<int> order;
    for (const ZtpSection &section : sections())
        order.append(section.items);
    return order;
}

// This is a linear search over the seven sections. It returns the index of the first section whose
// list contains the item, 0 to 6, or -1 for a number outside the catalogue.
int sectionOf(int item)
{
    const QList<ZtpSection> &all = sections();
    for (int s = 0; s < all.size(); ++s) {
        if (all[s].items.contains(item))
            return s;
    }
    return -1;
}

// The smallest item number of a section is found with min_element, not by taking the first list
// entry, because the cover sheet walks the items in item order. Item 5 gives "2 Kopf", item 6
// gives empty text and item 68 gives "7 Wesensveranlagung". Every section list is non-empty, so
// dereferencing the min_element result is valid.
QString sectionHeaderBeforeItem(int item)
{
    const int s = sectionOf(item);
    if (s < 0)
        return QString();
    const QList<int> &items = sections()[s].items;
    return *std::min_element(items.begin(), items.end()) == item ? sections()[s].header : QString();
}

} // namespace ZtpCatalog

// The entries are stored codes and are kept verbatim. The list ends with an empty entry, which the
// header defines as "nothing chosen". Because it is in the list, listValue keeps an empty FARBE as
// it is.
const QStringList &farbeEntries()
{
    static const QStringList list{
        QStringLiteral("dggstr"), QStringLiteral("dgstr"),
        QStringLiteral("gg"),     QStringLiteral("ggstr"),
        QStringLiteral("hg"),     QStringLiteral("hgestr"),
        QStringLiteral("hggstr"), QStringLiteral("hr"),
        QStringLiteral("rbr"),    QStringLiteral("rge"),
        QStringLiteral("rggstr"), QStringLiteral("scheck"),
        QStringLiteral("weiß"),   QString(),
    };
    return list;
}

// Unlike the other two lists, this one has no empty entry.
const QStringList &augeEntries()
{
    static const QStringList list{
        QStringLiteral("ce"), QStringLiteral("dm"), QStringLiteral("1a"), QStringLiteral("1b"),
        QStringLiteral("2a"), QStringLiteral("2b"), QStringLiteral("3a"), QStringLiteral("3b"),
        QStringLiteral("4a"), QStringLiteral("4b"), QStringLiteral("5"),  QStringLiteral("6"),
    };
    return list;
}

const QStringList &gebissEntries()
{
    static const QStringList list{
        QStringLiteral("1aB"), QStringLiteral("1aE"), QStringLiteral("1aM"),
        QStringLiteral("1bB"), QStringLiteral("1bE"), QStringLiteral("1bM"),
        QStringLiteral("1cB"), QStringLiteral("1cE"), QStringLiteral("1cM"),
        QStringLiteral("1dB"), QStringLiteral("1dM"), QStringLiteral("1eB"),
        QStringLiteral("1eM"), QStringLiteral("2a"),  QStringLiteral("2aB"),
        QStringLiteral("2aE"), QStringLiteral("2aM"), QStringLiteral("2bB"),
        QStringLiteral("2bE"), QStringLiteral("2bM"), QStringLiteral("2cB"),
        QStringLiteral("2cE"), QStringLiteral("2cM"), QStringLiteral("2dB"),
        QStringLiteral("2dE"), QStringLiteral("2dM"), QStringLiteral("2eB"),
        QStringLiteral("2eE"), QStringLiteral("2eM"), QString(),
    };
    return list;
}

namespace ZtpVerdict
{

// "Suitable" takes precedence: if both options are marked, "T" is returned. The ban mark counts
// only beside "not suitable": {notSuitable, ban} gives "V", {notSuitable} gives "N", and
// {suitable, ban} gives "T". A line with no option marked gives empty text, even if the ban box is
// ticked.
QString code(const Marks &marks)
{
    if (marks.suitable)
        return QString::fromLatin1(Suitable);
    if (marks.notSuitable)
        return QString::fromLatin1(marks.ban ? BreedingBan : NotSuitable);
    return QString();
}

// "V" restores both notSuitable and ban, so code(marks(c)) returns c for each of "T", "N" and "V".
// The comparison is exact and case-sensitive, so "t" or an empty value restores an unmarked line.
Marks marks(const QString &code)
{
    Marks m;
    m.suitable = code == QLatin1String(Suitable);
    m.notSuitable = code == QLatin1String(NotSuitable) || code == QLatin1String(BreedingBan);
    m.ban = code == QLatin1String(BreedingBan);
    return m;
}

} // namespace ZtpVerdict

namespace KoerVerdict
{

// The code works like two bits, Formwert as 1 and Wesen as 2: both reasons give "3", Formwert
// alone "1", Wesen alone "2", and neither gives empty text.
QString reasonCode(bool formwert, bool wesen)
{
    if (formwert && wesen)
        return QStringLiteral("3");
    if (formwert)
        return QStringLiteral("1");
    if (wesen)
        return QStringLiteral("2");
    return QString();
}

// This is the reverse of reasonCode: Formwert is present for "1" and "3". Any other text, the
// empty text included, counts as absent.
bool reasonHasFormwert(const QString &code)
{
    return code == QLatin1String("1") || code == QLatin1String("3");
}

// Wesen is present for "2" and "3". Any other text counts as absent.
bool reasonHasWesen(const QString &code)
{
    return code == QLatin1String("2") || code == QLatin1String("3");
}

} // namespace KoerVerdict

// Anything other than "T" counts as not suitable, the empty text included. Form "N" with Wesen "T"
// gives "NB/F". Form "T" with Wesen "V" gives "NB/W ZV". Form "N" with Wesen "N" gives "NB/WF".
// Two "T" codes give empty text. A ban on either line adds " ZV" once.
QString verdictAbbreviation(const QString &form, const QString &wesen)
{
    const QLatin1String suitable(ZtpVerdict::Suitable);
    const QLatin1String ban(ZtpVerdict::BreedingBan);
    QString text;
    if (form != suitable)
        text = QStringLiteral("NB/F");
    if (wesen != suitable)
        text = text.isEmpty() ? QStringLiteral("NB/W") : QStringLiteral("NB/WF");
    if (form == ban || wesen == ban)
        text += QStringLiteral(" ZV");
    return text;
}

} // namespace event
