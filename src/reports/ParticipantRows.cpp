/*
 * Walks the participant rows of a report and builds the identity columns, heads, header lines and
 * signature footer that the performance and endurance reports share. ParticipantRows keeps one
 * cursor per participant table. start() puts both cursors on their first rows. Before each detail
 * row the report asks moreRows() and reads the row through table(), key() and
 * participantIdentity(); after the row it calls rowPrinted(), which advances the current table and
 * forces a page after ten rows. The add* functions place labels and rules on bands in millimetres
 * and return the labels whose text changes; IdentityCells::fill and fillEventTexts then set those
 * labels from the current rows.
 */
#include "reports/ParticipantRows.h"

#include "app/Tables.h"

namespace reports
{

using reportengine::Align;
using reportengine::Band;
using reportengine::FontSpec;
using reportengine::Label;
using reportengine::Wrap;

// Only references are held, so the Tables and the Report must outlive this object.
ParticipantRows::ParticipantRows(Tables &tables, reportengine::Report &report)
    : tables_(tables), report_(report)
{
}

void ParticipantRows::start()
{
    tables_.CDSTeilInt.first();
    tables_.CDSTeilExt.first();
    // iAll numbers rows across the whole report and iPage only within the current page. Both name
    // the row about to print, so they start at 1, not 0.
    iAll = 1;
    iPage = 1;
    // Without members the first row is already the first external participant.
    bIntDone = tables_.CDSTeilInt.isEmpty();
    // With no members both flags start true, so table() returns the external table at once. Its
    // cursor was just set to its first row, and rowPrinted will not advance it before that row
    // prints.
    bExtStarted = bIntDone;
}

bool ParticipantRows::moreRows() const
{
    // Both cursors must stand past their end. An external table with rows keeps this true after
    // the members run out; an empty external table makes it false as soon as the last member is
    // done.
    return !(tables_.CDSTeilInt.eof() && tables_.CDSTeilExt.eof());
}

void ParticipantRows::rowPrinted()
{
    // Trace with two members and one external. After row 1 the member cursor moves to row 2. After
    // row 2 it reaches eof, bIntDone turns true, and in the same call bExtStarted is set without
    // moving the external cursor, so row 3 is the first external. After row 3 the external cursor
    // reaches eof and moreRows() turns false.
    if (!bIntDone) {
        tables_.CDSTeilInt.next();
        bIntDone = tables_.CDSTeilInt.eof();
    }
    if (bIntDone) {
        if (bExtStarted)
            tables_.CDSTeilExt.next();
        else
            bExtStarted = true; // its first row is printed next
    }
    ++iPage;
    ++iAll;
    // A new page starts only when another row follows, so a full last page is not followed by an
    // empty one. With ten rows a page, iPage reaches 11 after the tenth row and starts again at 1.
    if (iPage > kRowsPerPage && moreRows()) {
        report_.newPage();
        iPage = 1;
    }
}

store::Table &ParticipantRows::table() const
{
    // bExtStarted turns true only once the member cursor has passed its end, so every row before
    // that reads the member table.
    return bExtStarted ? tables_.CDSTeilExt : tables_.CDSTeilInt;
}

event::ParticipantKey ParticipantRows::key() const
{
    const int id = table().integer(QStringLiteral("ID"));
    // The same ID number gives different keys for a member and for an external participant, so the
    // kind decides which key is built.
    return isExternal() ? event::externalKey(id) : event::memberKey(id);
}

bool ParticipantRows::locateResult(store::Table &results) const
{
    return event::locateResult(results, key());
}

QString memberAddressLine(store::Table &addresses, int id, const QString &role, const QString &prefix)
{
    // Moves the address table to the row with this ID and role. The role letter picks which of the
    // member's addresses is used: participantIdentity passes "B" for the owner and "F" for the
    // handler.
    if (!addresses.locate({QStringLiteral("ID"), QStringLiteral("ROLE")}, {id, role}))
        return QString();
    // Example with prefix "E:  ": the row's NAME, NR and ORT become "E:  NAME; NR; ORT". The
    // fields are joined by "; " even when one of them is empty.
    return prefix + addresses.text(QStringLiteral("NAME")) + QStringLiteral("; ") +
           addresses.text(QStringLiteral("NR")) + QStringLiteral("; ") +
           addresses.text(QStringLiteral("ORT"));
}

ParticipantIdentity participantIdentity(const ParticipantRows &rows, Tables &tables)
{
    const store::Table &t = rows.table();
    ParticipantIdentity p;
    // Uses the running number over the whole report, not the page row, so numbering continues
    // across pages.
    p.number = QString::number(rows.iAll);
    // An external participant carries breed, owner and handler as text in its own row. For a
    // member the breed is a fixed text, and owner and handler come from CDSAdr by role.
    if (rows.isExternal()) {
        p.breed = t.text(QStringLiteral("RASSE"));
        p.owner = QStringLiteral("E:  ") + t.text(QStringLiteral("BESITZER"));
        p.handler = QStringLiteral("HF:  ") + t.text(QStringLiteral("HUNDEFUEHRER"));
    } else {
        const int id = t.integer(QStringLiteral("ID"));
        p.breed = QStringLiteral("Dravon");
        p.owner = memberAddressLine(tables.CDSAdr, id, QStringLiteral("B"), QStringLiteral("E:  "));
        p.handler = memberAddressLine(tables.CDSAdr, id, QStringLiteral("F"), QStringLiteral("HF:  "));
    }
    p.name = t.text(QStringLiteral("NAME"));
    p.sex = t.text(QStringLiteral("GESCHL"));
    p.birth = QStringLiteral("WT:  ") + t.text(QStringLiteral("WTAG"));
    // CHIP and TATOO are appended directly, with no separator between them.
    p.chip =
        QStringLiteral("Chip/Tät.:  ") + t.text(QStringLiteral("CHIP")) + t.text(QStringLiteral("TATOO"));
    p.studbook = t.text(QStringLiteral("ZBNR"));
    return p;
}

namespace
{
const FontSpec kSmall = FontSpec::arial(8);
// Right end of the sex column's head and of the sex letter below it.
constexpr double kSexRight = 80.9;

// Makes a label with a fixed frame that never wraps, for cells whose text must stay on one line.
Label *oneLine(Band *band, const QString &name, const QRectF &frame, const FontSpec &font,
               Align align = Align::Left)
{
    Label *label = band->addLabel(name, frame, QString(), font);
    label->setWrap(Wrap::None).setAlignment(align);
    return label;
}
} // namespace

// All cells go onto one detail band at fixed mm positions and start empty; fill() sets them per
// row.
IdentityCells::IdentityCells(Band *detail)
{
    // Auto-sized and right-aligned, so that three-digit numbers grow into the margin, not cut off.
    LabelLfdNr = detail->addLabel("LabelLfdNr", QPointF(4.0, 0.6), QString(), FontSpec::arial(10).bold());
    LabelLfdNr->setAlignment(Align::Right);
    // The name stops short of the sex so that a long name never hides it.
    LabelName = oneLine(detail, "LabelName", QRectF(4.5, 0.6, 70.0, 4.0), FontSpec::arial(9));
    // Placed at 78.8 as wide as one letter and right-aligned: it ends under the head's "R oder H".
    LabelGeschl = detail->addLabel("LabelGeschl", QPointF(kSexRight, 0.6), QString(), kSmall);
    LabelGeschl->setAlignment(Align::Right);
    // The four text lines of a row start at 0.6, 5.3, 9.3 and 13.2. The chip, owner and handler
    // cells end at 80.9, just left of the rule at 82. Breed and studbook sit between the rules at
    // 82 and 99, above and below the rule at 8.3.
    LabelWTag = oneLine(detail, "LabelWTag", QRectF(4.5, 5.3, 27.6, 3.6), kSmall);
    LabelChip = oneLine(detail, "LabelChip", QRectF(32.7, 5.3, 48.2, 3.6), kSmall);
    LabelBesitzer = oneLine(detail, "LabelBesitzer", QRectF(4.5, 9.3, 76.4, 3.6), kSmall);
    LabelFuehrer = oneLine(detail, "LabelFuehrer", QRectF(4.5, 13.2, 76.4, 3.6), kSmall);
    LabelRasse = oneLine(detail, "LabelRasse", QRectF(83.0, 2.3, 15.4, 3.6), kSmall, Align::Center);
    LabelZBNr = oneLine(detail, "LabelZBNr", QRectF(82.6, 11.0, 16.0, 3.6), kSmall, Align::Center);
}

void IdentityCells::fill(const ParticipantIdentity &p)
{
    // Every cell is set, so nothing of the previous participant remains.
    LabelLfdNr->setText(p.number);
    LabelName->setText(p.name);
    LabelGeschl->setText(p.sex);
    LabelWTag->setText(p.birth);
    LabelChip->setText(p.chip);
    LabelBesitzer->setText(p.owner);
    LabelFuehrer->setText(p.handler);
    LabelRasse->setText(p.breed);
    LabelZBNr->setText(p.studbook);
}

void addIdentityHeads(Band *header, double width)
{
    // Each head stands about 0.3 to 0.6 mm below its rule. The three separators between the four
    // line heads span only x 0 to 82, where the breed and studbook heads begin.
    header->addHLine("ShapeHeadTop", 0, 46.1, width);
    header->addLabel("LabelHead1", QPointF(0.5, 46.7), QStringLiteral("1. Zeile: Name des Hundes"), kSmall);
    // Right-aligned at kSexRight like LabelGeschl, so this head and each row's sex letter end at
    // the same x.
    header
        ->addLabel("LabelHeadGeschl", QPointF(kSexRight, 46.7),
                   QStringLiteral("Hinweis auf Geschlecht R oder H"), kSmall)
        ->setAlignment(Align::Right);
    header->addLabel("LabelHead2", QPointF(0.5, 51.0), QStringLiteral("2. Zeile: Wurftag, Chip-/Tät.-Nr."),
                     kSmall);
    header->addLabel("LabelHead3", QPointF(0.5, 55.4),
                     QStringLiteral("3. Zeile: Eigentümer Name, Mitgl.-Nr., Wohnort"), kSmall);
    header->addLabel("LabelHead4", QPointF(0.5, 59.7),
                     QStringLiteral("4. Zeile: Hundeführer Name, Mitgl.-Nr., Wohnort"), kSmall);
    header->addHLine("ShapeHead12", 0, 50.7, 82.0);
    header->addHLine("ShapeHead23", 0, 55.1, 82.0);
    header->addHLine("ShapeHead34", 0, 59.4, 82.0);
    header->addLabel("LabelHeadRasse", QRectF(82.5, 47.5, 16.0, 4.0), QStringLiteral("Rasse"), kSmall)
        ->setAlignment(Align::Center);
    // Splits the breed head from the studbook head, from 82 to 99 like the detail row's rule.
    header->addHLine("ShapeHeadRasse", 82.0, 54.9, 17.0);
    header->addLabel("LabelHeadZBNr", QRectF(82.5, 55.6, 16.0, 7.6), QStringLiteral("Zuchtbuch- Nr."), kSmall)
        ->setAlignment(Align::Center);
    header->addHLine("ShapeHeadBottom", 0, 63.5, width);
}

void addIdentityRules(Band *band, double top, double bottom, bool detail)
{
    // Each rule has length bottom - top, so it covers exactly the range given for this band.
    band->addVLine("Shape82", 82.0, top, bottom - top);
    band->addVLine("Shape99", 99.0, top, bottom - top);
    // Only detail rows split the breed cell from the studbook cell, at 8.3 between the two
    // vertical rules.
    if (detail)
        band->addHLine("ShapeRasse", 82.0, 8.3, 17.0);
}

EventHeaderLabels addEventHeaderLines(Band *header, const QString &caption, double dateLeft,
                                      double groupWidth)
{
    const FontSpec normal = FontSpec::arial(10);
    EventHeaderLabels l;
    // Caption and date share the line at 32.1. The date sits at `dateLeft`, so each report can
    // place it after its own caption. Group and regional group share the line at 37.4.
    header->addLabel("LabelCaption", QPointF(0, 32.1), caption, normal);
    l.LabelDatum = header->addLabel("LabelDatum", QPointF(dateLeft, 32.1), QString(), normal);
    header->addLabel("LabelGruppe", QPointF(0, 37.4), QStringLiteral("der Gruppe:"), normal);
    // The group name is kept on one line inside a frame `groupWidth` wide starting at 19.7, before
    // "LGr.:" at 88.8.
    l.LabelGru = oneLine(header, "LabelGru", QRectF(19.7, 37.4, groupWidth, 4.6), normal);
    header->addLabel("LabelLGruppe", QPointF(88.8, 37.4), QStringLiteral("LGr.:"), normal);
    l.LabelLgr = header->addLabel("LabelLgr", QPointF(97.5, 37.4), QString(), normal);
    return l;
}

SignatureFooterLabels addSignatureFooter(Band *footer, const QString &judgeCaption, double width)
{
    // Only the labels that change per event are returned; the captions are fixed.
    SignatureFooterLabels l;
    footer->addLabel("LabelLeiter", QPointF(0.4, 2.3), QStringLiteral("Prüfungsleiter:"), kSmall);
    footer->addLabel("LabelRichterCaption", QPointF(79.9, 2.3), judgeCaption, kSmall);
    // The names stand at 17.8, well below the captions at 2.3 and just above the rule at 22.7,
    // under which "Name" and "Unterschrift" are printed.
    l.LabelLeitung = footer->addLabel("LabelLeitung", QPointF(0.6, 17.8), QString(), kSmall);
    l.LabelRichter = footer->addLabel("LabelRichter", QPointF(79.9, 17.8), QString(), kSmall);
    footer->addHLine("ShapeSign", 0, 22.7, width);
    footer->addLabel("LabelName1", QPointF(0.4, 24.9), QStringLiteral("Name"), kSmall);
    footer->addLabel("LabelUnterschrift1", QPointF(28.0, 24.9), QStringLiteral("Unterschrift"), kSmall);
    footer->addLabel("LabelName2", QPointF(79.9, 24.9), QStringLiteral("Name"), kSmall);
    footer->addLabel("LabelUnterschrift2", QPointF(105.3, 24.9), QStringLiteral("Unterschrift"), kSmall);
    // Its box begins at 154.0 and is as wide as the text, which thus ends just before the number.
    footer->addLabel("LabelSeite", QPointF(154.0, 26.1), QStringLiteral("Seite:"), kSmall);
    // The page number is not set here; the caller fills LabelPage.
    l.LabelPage = footer->addLabel("LabelPage", QPointF(162.5, 26.1), QString(), kSmall);
    return l;
}

void fillEventTexts(const EventHeaderLabels &header, const SignatureFooterLabels &footer,
                    const store::Table &ver)
{
    // Reads the current row of `ver`, so the event row must be selected before this is called.
    header.LabelDatum->setText(ver.text(QStringLiteral("DATUM")));
    header.LabelGru->setText(ver.text(QStringLiteral("GRU")));
    header.LabelLgr->setText(ver.text(QStringLiteral("LGR")));
    footer.LabelLeitung->setText(ver.text(QStringLiteral("LEITUNG")));
    footer.LabelRichter->setText(ver.text(QStringLiteral("RICHTER")));
}

Label *addDistributionList(Band *header, double top, const QStringList &lines)
{
    Label *label = header->addLabel("LabelVerteiler", QPointF(111.5, top), QString(), kSmall);
    // Each entry of `lines` becomes one line of this single label.
    label->setLines(lines);
    return label;
}

} // namespace reports
