// A ZTP and a breed-survey day as the officials work them: import the event file, fill the sheets
// through the real windows, print through the report launch, export, and start the program again.

#include "EventDayFixture.h"

#include <QXmlStreamReader>

namespace
{

// Option chosen for an item; varied so that a shifted or swapped row shows up.
int optionFor(int item)
{
    // Yields an option from 1 to 5. Because 3 and 5 share no factor, every five consecutive items
    // use all five options. For example, items 1 to 5 give 4, 2, 5, 3, 1, and item 69 gives 1 +
    // 207 % 5 = 3.
    return 1 + (item * 3) % 5;
}

// Every TEIL_B of an event results file with its fields in file order, plus VER's fields under "VER".
struct EventFile {
    // Text of each direct child of VER, keyed by element name.
    Row ver;
    // Each participant keeps its fields as ordered pairs, so a test can check both the count and
    // the order of the fields as written.
    QList<QList<QPair<QString, QString>>> participants;
    // Folds each participant's pairs into a map, where a later field of the same name wins. It
    // returns the first participant whose ID matches, or an empty row, which then makes every
    // value check fail visibly.
    Row participant(const QString &id) const
    {
        for (const auto &fields : participants) {
            Row row;
            for (const auto &[name, text] : fields)
                row[name] = text;
            if (row.value(QStringLiteral("ID")) == id)
                return row;
        }
        return Row();
    }
};

// Tracks the open elements on a stack. At stack size 2 the element sits two levels below the root:
// a TEIL_B there opens a new participant, and children of VER are read whole. At size 3 under
// TEIL_B, each child becomes one field.
EventFile readEventFile(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    EventFile out;
    QStringList stack;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            // The TEIL_B itself is still pushed below, so its children are then seen with TEIL_B
            // at stack index 2.
            if (stack.size() == 2 && name == QLatin1String("TEIL_B"))
                out.participants.append(QList<QPair<QString, QString>>());
            // readElementText consumes the element's end tag, so these leaf elements are never
            // pushed. Their end tags are never seen by the loop either, which keeps pushes and
            // pops paired.
            if (stack.size() == 2 && stack[1] == QLatin1String("VER"))
                out.ver[name] = xml.readElementText();
            else if (stack.size() == 3 && stack[2] == QLatin1String("TEIL_B"))
                out.participants.last().append({name, xml.readElementText()});
            else
                stack << name;
        } else if (xml.isEndElement()) {
            // Only reached for elements that were pushed, because leaf fields were read whole
            // above.
            stack.removeLast();
        }
    }
    // A parse error also makes atEnd true, so the loop stops early and the reader's error text
    // goes into the failure message.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

// Clicks the optionFor choice in each item row from 1 to 74 except those in skip. A second click
// on a chosen option clears the row, so this expects rows that are still unset.
void chooseItems(TFormZTP &s, const QList<int> &skip)
{
    for (int item = 1; item <= 74; ++item)
        if (!skip.contains(item))
            click(s.optionButton(item, optionFor(item)));
}

// Every control's state, to compare a stored sheet with the one reopened.
QMap<QString, QString> snapshot(const TFormZTP &sheet)
{
    // Keys are object names, so controls without a name, or sharing one, fall together under one
    // key.
    QMap<QString, QString> out;
    for (auto *w : sheet.findChildren<TMLEdit *>())
        out[w->objectName()] = w->text();
    for (auto *w : sheet.findChildren<TMLComboBox *>())
        out[w->objectName()] = w->currentText();
    // Only checkable buttons are recorded, as "x" or empty. Plain push buttons carry no state
    // worth comparing.
    for (auto *w : sheet.findChildren<QAbstractButton *>())
        if (w->isCheckable())
            out[w->objectName()] = w->isChecked() ? QStringLiteral("x") : QString();
    // The memo is neither an edit, a combo box nor a button, so its plain text is added under its
    // own key.
    out[QStringLiteral("MemoBeschreibung")] = sheet.MemoBeschreibung->toPlainText();
    return out;
}

// An empty subclass gives this scenario its own suite name on the shared event-day setup.
class EventDayTest : public EventDay
{
};

} // namespace

// One continuous day in the given order. Each step relies on data stored by the steps before it: a
// ZTP import, sheets, printouts, a list and an export, then a restart, then a breed-survey import
// that replaces the ZTP event.
TEST_F(EventDayTest, ZtpAndBreedSurveyDays)
{
    // ---- ZTP: import, event window, leader ----
    importEvent(
        QStringLiteral("ZTP_Veranstaltung.xml"),
        QStringLiteral("Veranstaltung mit 8 internen Teilnehmern und 1 externen Teilnehmern wurde geladen"));
    EXPECT_EQ(main->windowTitle(),
              QStringLiteral("terminal Zuchttauglichkeitsprüfung Frühjahrs-ZTP der Landesgruppe Bayern-Süd"));
    main->MenuItemVeranstaltungClick();
    // The result list stays disabled until at least one ZTP result has been stored.
    EXPECT_FALSE(main->MenuItemErgList->isEnabled()) << "no ZTP result stored yet";

    TFormVInfo2 *form = openEventWindow();
    ASSERT_NE(form, nullptr);
    // The work-sheet button is hidden for a ZTP and shown for the breed survey opened later.
    EXPECT_FALSE(form->ButtonPrintKSchein->isVisible());
    EXPECT_TRUE(form->ButtonErg->isEnabled());
    EXPECT_EQ(form->EditArt->text(), QStringLiteral("Zuchttauglichkeitsprüfung / 05.04.2025"));
    type(form->EditLeit, QStringLiteral("Bernd Schröder-Maier"));
    pick(form->BGridTeilInt, QStringLiteral("Anouk vom Mühlenbach"));
    // The typed leader reaches the event data set without any explicit save, which the restart
    // check at the end also relies on.
    EXPECT_EQ(main->CDSVer.text("LEITUNG"), QStringLiteral("Bernd Schröder-Maier"));

    // ---- a female dog's sheet, walked through every check an official trips over ----
    QMap<QString, QString> anoukEntered;
    // Each press of OK shows only the first missing entry. The order runs height, length, depth,
    // colour, eye colour, dentition, form verdict, temperament verdict, item rows, and finally the
    // temperament test description.
    enter<TFormZTP>(form, [&](TFormZTP &s) {
        EXPECT_EQ(s.LabelCaption->text(), QStringLiteral("Anouk vom Mühlenbach"));
        EXPECT_FALSE(s.EditUmfang->isVisible());
        EXPECT_FALSE(s.PanelKoerErg->isVisible());
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Eintrag im Feld Höhe"));
        type(s.EditHoehe, QStringLiteral("6x5.,5"));
        // The edit dropped the letter and the point and kept the digits and the comma, so "6x5.,5"
        // is stored as "65,5".
        EXPECT_EQ(s.EditHoehe->text(), QStringLiteral("65,5"));
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Eintrag im Feld Länge"));
        type(s.EditLaenge, QStringLiteral("71"));
        // Blanks alone count as a missing entry.
        type(s.EditTiefe, QStringLiteral("   "));
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Eintrag im Feld Brusttiefe"));
        type(s.EditTiefe, QStringLiteral("29"));
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Eintrag im Feld Farbe"));
        select(s.ComboFarbe, QStringLiteral("hgestr"));
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Eintrag im Feld Augenfarbe"));
        select(s.ComboAuge, QStringLiteral("2a"));
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Eintrag im Feld Gebissformel"));
        select(s.ComboZahn, QString());
        // Choosing the empty entry of the combo box still counts as missing.
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Eintrag im Feld Gebissformel"));
        select(s.ComboZahn, QStringLiteral("1aB"));
        EXPECT_EQ(press(s.ButtonOK),
                  QStringLiteral("Fehlender Eintrag im Feld Formwert zuchttauglich/nicht zuchttauglich"));
        click(s.RBFormN);
        // With the N option and the V check box both set, the stored FORM is "V", and the cover
        // sheet later marks the second and third form boxes.
        click(s.CBFormV);
        EXPECT_EQ(press(s.ButtonOK),
                  QStringLiteral("Fehlender Eintrag im Feld Wesen zuchttauglich/nicht zuchttauglich"));
        click(s.RBWesenT);
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Wert in Zeile: 01 Konstitution"));
        // A female may leave "45 Hoden" and "69 Gehorsam im Schutzd." open at a ZTP.
        chooseItems(s, {45, 69, 74});
        // With items 45, 69 and 74 unset, the check reports the row labelled "70 Triebstärke".
        // Once item 69 is chosen the item rows pass, so a female at a ZTP may leave items 45 and
        // 74 open.
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Wert in Zeile: 70 Triebstärke"));
        click(s.optionButton(69, optionFor(69)));
        // A second click on the chosen option clears the row.
        click(s.optionButton(12, optionFor(12)));
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Wert in Zeile: 12 Stulp"));
        click(s.optionButton(12, optionFor(12)));
        // The temperament test entry is met by text in the description memo. The Return key
        // becomes a line break in the stored text.
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Eintrag im Feld Wesensüberprüfung"));
        s.MemoBeschreibung->setFocus();
        keyIn(s.MemoBeschreibung, QStringLiteral("Ruhig, sicher."));
        QTest::keyClick(s.MemoBeschreibung, Qt::Key_Return);
        keyIn(s.MemoBeschreibung, QStringLiteral("Schussgleichgültig."));
        // None of the failed OK presses may have stored a partial row.
        EXPECT_TRUE(main->CDSZtpErg.isEmpty()) << "nothing is stored before every check passed";
        // Taken before the final OK, because the window closes once every check passes.
        anoukEntered = snapshot(s);
        EXPECT_EQ(press(s.ButtonOK), QString());
        EXPECT_EQ(s.result(), TMLBitBtn::mrOk);
    });
    // Results are located by the pair of participant ID and internal/external flag; 31012 is
    // Anouk.
    ASSERT_TRUE(main->CDSZtpErg.locate({"ID", "INTEXT"}, {31012, "I"}));
    EXPECT_EQ(main->CDSZtpErg.text("HOEHE"), QStringLiteral("65,5"));
    EXPECT_EQ(main->CDSZtpErg.text("FORM"), QStringLiteral("V"));
    EXPECT_EQ(main->CDSZtpErg.text("WESEN"), QStringLiteral("T"));
    EXPECT_EQ(main->CDSZtpErg.text("N45"), QString());
    // Item values are stored as "T3_N<item>_W<option>". For example, item 69 with option 3 gives
    // "T3_N69_W3", and a skipped item stays empty.
    EXPECT_EQ(main->CDSZtpErg.text("N69"), QStringLiteral("T3_N69_W%1").arg(optionFor(69)));
    EXPECT_EQ(main->CDSZtpErg.text("BESCHREIBUNG"), QStringLiteral("Ruhig, sicher.\nSchussgleichgültig."));

    // Reopened, the sheet shows exactly what was stored; Cancel changes nothing.
    enter<TFormZTP>(form, [&](TFormZTP &s) {
        // The reopened sheet must reproduce every control state captured before OK, including the
        // memo's line break.
        EXPECT_EQ(snapshot(s), anoukEntered);
        click(s.ButtonCancel);
    });

    // A male dog must answer "45 Hoden"; Cäsar sits the examination again.
    pick(form->BGridTeilInt, QStringLiteral("Cäsar zum Fürstenhof"));
    QMap<QString, QString> caesarEntered;
    enter<TFormZTP>(form, [&](TFormZTP &s) {
        EXPECT_EQ(s.LabelCaption->text(), QStringLiteral("Cäsar zum Fürstenhof"));
        type(s.EditHoehe, QStringLiteral("66"));
        type(s.EditLaenge, QStringLiteral("72"));
        type(s.EditTiefe, QStringLiteral("30"));
        select(s.ComboFarbe, QStringLiteral("scheck"));
        select(s.ComboAuge, QStringLiteral("1a"));
        select(s.ComboZahn, QStringLiteral("2eM"));
        click(s.RBFormT);
        click(s.RBWesenN);
        chooseItems(s, {45, 74});
        s.MemoBeschreibung->setPlainText(QStringLiteral("Etwas unsicher."));
        // For a male, item 45 is required even though every other row is filled.
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Wert in Zeile: 45 Hoden"));
        // Option 3 here is exported later as "T3_N45_W3".
        click(s.optionButton(45, 3));
        caesarEntered = snapshot(s);
        EXPECT_EQ(press(s.ButtonOK), QString());
    });

    // Cancel on a fresh sheet leaves no row.
    pick(form->BGridTeilInt, QStringLiteral("Bärbel aus dem Wöhrder Tal"));
    enter<TFormZTP>(form, [&](TFormZTP &s) {
        type(s.EditHoehe, QStringLiteral("60"));
        click(s.ButtonCancel);
    });
    EXPECT_FALSE(main->CDSZtpErg.locate({"ID", "INTEXT"}, {31013, "I"}));
    // Two rows remain, Anouk and Cäsar; Bärbel's cancelled sheet left none.
    EXPECT_EQ(main->CDSZtpErg.recordCount(), 2);
    EXPECT_EQ(press(form->ButtonPrint), QStringLiteral("Keine gespeicherten Ergebnisse für diesen Dravon"));

    // The external participant gets no sheet and no cover sheet.
    pick(form->DBGridTeilExt, QStringLiteral("Hermine vom Lerchenfeld"));
    EXPECT_FALSE(form->bIntern);
    // No dialog script is queued before this click, since no entry window is expected for an
    // external participant.
    QTest::mouseClick(form->ButtonErg, Qt::LeftButton);
    EXPECT_EQ(press(form->ButtonPrint), QStringLiteral("Keine gespeicherten Ergebnisse für diesen Dravon"));

    // ---- the cover sheet of Anouk: preview with Ctrl, then one copy to the printer ----
    pick(form->BGridTeilInt, QStringLiteral("Anouk vom Mühlenbach"));
    EXPECT_TRUE(form->bIntern);
    // With Ctrl held the launch goes to preview, and the installed preview hook also checks the
    // window geometry.
    const Printout cover = printWith(form->ButtonPrint, true);
    EXPECT_EQ(cover.how, QStringLiteral("preview"));
    // A title page followed by three pages of item rows.
    ASSERT_EQ(cover.model.pageCount(), 4);
    {
        const reportengine::Page &title = cover.model.pages[0];
        EXPECT_EQ(onlyText(title, "LabelName"), QStringLiteral("Anouk vom Mühlenbach"));
        EXPECT_EQ(onlyText(title, "LabelSex"), QStringLiteral("Hündin"));
        EXPECT_EQ(onlyText(title, "LabelHoehe"), QStringLiteral("65,5 cm"));
        EXPECT_EQ(onlyText(title, "LabelFarbe"), QStringLiteral("hgestr"));
        EXPECT_EQ(onlyText(title, "LabelGebiss"), QStringLiteral("1aB"));
        EXPECT_EQ(onlyText(title, "LabelBesName"), QStringLiteral("Claudia Hörmann"));
        EXPECT_EQ(onlyText(title, "LabelRichter"), QStringLiteral("Dr. Renate Höfling"));
        const QStringList formMarks{onlyText(title, "LabelFormX1"), onlyText(title, "LabelFormX2"),
                                    onlyText(title, "LabelFormX3")};
        EXPECT_EQ(formMarks, (QStringList{"", "X", "X"}));
        const QStringList wesenMarks{onlyText(title, "LabelWesenX1"), onlyText(title, "LabelWesenX2"),
                                     onlyText(title, "LabelWesenX3")};
        // Temperament "T" marks only the first box.
        EXPECT_EQ(wesenMarks, (QStringList{"X", "", ""}));
    }
    // Item rows 1..73 carry the mark of the stored option; 45 stays unmarked.
    int row = 0;
    for (int p = 1; p < 4; ++p) {
        EXPECT_EQ(onlyText(cover.model.pages[p], "LabelPage"), QStringLiteral("Seite: %1").arg(p));
        const auto items = cover.model.pages[p].texts("LabelItem");
        for (size_t i = 0; i < items.size(); ++i) {
            ++row;
            QString marks;
            for (int k = 1; k <= 5; ++k) {
                const auto x = cover.model.pages[p].texts(QStringLiteral("LabelX%1").arg(k));
                // Each mark column carries one text per item row, so index i lines up the marks
                // with the item label.
                ASSERT_EQ(x.size(), items.size());
                marks += x[i]->text().isEmpty() ? QLatin1Char('-') : QLatin1Char('X');
            }
            QString expected = QStringLiteral("-----");
            if (row != 45)
                expected[optionFor(row) - 1] = QLatin1Char('X');
            EXPECT_EQ(marks, expected) << "row " << row << " " << items[i]->text().toStdString();
        }
    }
    // Only 73 item rows appear on the cover sheet.
    EXPECT_EQ(row, 73);
    EXPECT_EQ(onlyText(cover.model.pages[3], "MemoBeschreibung"),
              QStringLiteral("Ruhig, sicher.\nSchussgleichgültig."));
    const Printout coverPrinted = printWith(form->ButtonPrint, false);
    EXPECT_EQ(coverPrinted.how, QStringLiteral("print"));
    // Preview and printer must receive identical page models.
    EXPECT_EQ(coverPrinted.model, cover.model) << "preview and paper are the same pages";
    closeEventWindow(form);

    // ---- the ZTP result list from the menu ----
    main->MenuItemVeranstaltungClick();
    ASSERT_TRUE(main->MenuItemErgList->isEnabled());
    // Ctrl is held only around the trigger, so the list goes to preview and later launches print
    // unless asked otherwise.
    ctrl = true;
    main->MenuItemErgList->trigger();
    ctrl = false;
    ASSERT_FALSE(printed.isEmpty());
    {
        const QList<Row> rows = reportRows(printed.last().model, QStringLiteral("LabelLfdNr"));
        // One numbered row for each of the eight internal members plus five blank rows, numbered 1
        // to 13 without gaps.
        ASSERT_EQ(rows.size(), 13) << "eight members and five blank rows";
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].value("LabelLfdNr"), QString::number(i + 1));
        const Row anouk = rowNamed(rows, "LabelName", "Anouk");
        EXPECT_EQ(anouk.value("LabelUrteil"), QStringLiteral("NB/F ZV"));
        EXPECT_EQ(anouk.value("LabelAuge"), QStringLiteral("2a"));
        EXPECT_EQ(anouk.value("LabelZBNr"), QStringLiteral("ZB 23/0214"));
        const Row caesar = rowNamed(rows, "LabelName", "Cäsar");
        EXPECT_EQ(caesar.value("LabelUrteil"), QStringLiteral("NB/W"));
        EXPECT_EQ(caesar.value("LabelGebiss"), QStringLiteral("2eM"));
        int named = 0;
        for (const Row &r : rows)
            named += !r.value("LabelName").isEmpty();
        // Members without a stored result keep only their running number, so exactly two rows
        // carry a name.
        EXPECT_EQ(named, 2) << "members without result print their number only";
        EXPECT_EQ(onlyText(printed.last().model.pages[0], "LabelFootLeitung"),
                  QStringLiteral("Bernd Schröder-Maier"));
    }

    // ---- export ----
    const QString ztpFile = dir.filePath(QStringLiteral("ZTP_Ergebnis.xml"));
    main->MenuItemExportClick();
    ASSERT_TRUE(main->MenuItemExpErg->isEnabled());
    // The save dialog answer is queued before the trigger. The dialog's suggested file name is
    // checked afterwards.
    dialogs.saveAnswers << ztpFile;
    main->MenuItemExpErg->trigger();
    EXPECT_EQ(dialogs.savePresets.last(), QStringLiteral("Veranstaltung.xml"));
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Die Veranstaltungsergebnisse für 2 Teilnehmer wurden gespeichert"));
    {
        QFile raw(ztpFile);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        // The raw bytes must contain the UTF-8 form of the text with its umlaut.
        EXPECT_TRUE(raw.readAll().contains(QStringLiteral("Schussgleichgültig").toUtf8()));
        const EventFile file = readEventFile(ztpFile);
        EXPECT_EQ(file.ver.value("ID"), QStringLiteral("7301"));
        EXPECT_EQ(file.ver.value("LEITUNG"), QStringLiteral("Bernd Schröder-Maier"));
        ASSERT_EQ(file.participants.size(), 2);
        const QList<QPair<QString, QString>> &first = file.participants.first();
        // Each participant has 89 fields. ID comes first, N1 to N74 run without gaps from index 2
        // to 75, and KOER_ERG comes last.
        ASSERT_EQ(first.size(), 89);
        EXPECT_EQ(first[0].first, QStringLiteral("ID"));
        EXPECT_EQ(first[2].first, QStringLiteral("N1"));
        EXPECT_EQ(first[75].first, QStringLiteral("N74"));
        EXPECT_EQ(first[88].first, QStringLiteral("KOER_ERG"));
        const Row anouk = file.participant("31012");
        EXPECT_EQ(anouk.value("INTEXT"), QStringLiteral("I"));
        EXPECT_EQ(anouk.value("HOEHE"), QStringLiteral("65,5"));
        EXPECT_EQ(anouk.value("FORM"), QStringLiteral("V"));
        EXPECT_EQ(anouk.value("N12"), QStringLiteral("T3_N12_W%1").arg(optionFor(12)));
        EXPECT_EQ(anouk.value("N45"), QString());
        EXPECT_EQ(anouk.value("BESCHREIBUNG"), QStringLiteral("Ruhig, sicher.\nSchussgleichgültig."));
        // Only Cäsar, who sits the examination again, carries a WDH field.
        EXPECT_FALSE(anouk.contains("WDH"));
        const Row caesar = file.participant("31014");
        EXPECT_EQ(caesar.value("WESEN"), QStringLiteral("N"));
        EXPECT_EQ(caesar.value("N45"), QStringLiteral("T3_N45_W3"));
        EXPECT_EQ(caesar.value("WDH"), QStringLiteral("WDH_1"));
    }

    // ---- next morning: the program starts again on the same data ----
    restart();
    // Both results and the leader survive closing and restarting on the same data directory.
    EXPECT_EQ(main->CDSZtpErg.recordCount(), 2);
    EXPECT_EQ(main->CDSVer.text("LEITUNG"), QStringLiteral("Bernd Schröder-Maier"));
    form = openEventWindow();
    ASSERT_NE(form, nullptr);
    pick(form->BGridTeilInt, QStringLiteral("Anouk vom Mühlenbach"));
    enter<TFormZTP>(form, [&](TFormZTP &s) {
        EXPECT_EQ(snapshot(s), anoukEntered);
        click(s.ButtonCancel);
    });
    pick(form->BGridTeilInt, QStringLiteral("Cäsar zum Fürstenhof"));
    enter<TFormZTP>(form, [&](TFormZTP &s) {
        EXPECT_EQ(snapshot(s), caesarEntered);
        click(s.ButtonCancel);
    });
    closeEventWindow(form);

    // ---- breed survey ----
    importEvent(
        QStringLiteral("Koerung.xml"),
        QStringLiteral("Veranstaltung mit 5 internen Teilnehmern und 1 externen Teilnehmern wurde geladen"));
    // Importing the breed survey drops the ZTP results.
    EXPECT_TRUE(main->CDSZtpErg.isEmpty()) << "the import starts the new event without old results";
    form = openEventWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->ButtonPrintKSchein->isVisible());

    pick(form->BGridTeilInt, QStringLiteral("Frieda vom Mühlenbach"));
    // The work sheet can be printed before any result exists; it is a single page.
    const Printout workSheet = printWith(form->ButtonPrintKSchein, true);
    ASSERT_EQ(workSheet.model.pageCount(), 1);
    {
        const reportengine::Page &page = workSheet.model.pages[0];
        EXPECT_EQ(onlyText(page, "LabelName"), QStringLiteral("Frieda vom Mühlenbach"));
        EXPECT_EQ(onlyText(page, "LabelMarkHuendin"), QStringLiteral("x"));
        EXPECT_EQ(onlyText(page, "LabelMarkRuede"), QString());
        EXPECT_EQ(onlyText(page, "LabelDatum"), QStringLiteral("10.05.2025"));
        EXPECT_EQ(onlyText(page, "LabelKoermeister"), QStringLiteral("Hildegard Nüßlein"));
    }

    QMap<QString, QString> friedaEntered;
    // The survey sheet adds circumference, weight and the survey-result panel, and hides the breed
    // and temperament panel. Its checks add circumference, weight and the survey verdict after
    // dentition.
    enter<TFormZTP>(form, [&](TFormZTP &s) {
        EXPECT_TRUE(s.EditUmfang->isVisible());
        EXPECT_TRUE(s.EditGewicht->isVisible());
        EXPECT_TRUE(s.PanelKoerErg->isVisible());
        EXPECT_FALSE(s.PanelZuchtWesen->isVisible());
        type(s.EditHoehe, QStringLiteral("60"));
        type(s.EditLaenge, QStringLiteral("66"));
        type(s.EditTiefe, QStringLiteral("27,5"));
        select(s.ComboFarbe, QStringLiteral("gg"));
        select(s.ComboAuge, QStringLiteral("ce"));
        select(s.ComboZahn, QStringLiteral("2a"));
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Eintrag im Feld Brustumfang"));
        type(s.EditUmfang, QStringLiteral("78"));
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Eintrag im Feld Gewicht"));
        type(s.EditGewicht, QStringLiteral("31,4"));
        EXPECT_EQ(press(s.ButtonOK),
                  QStringLiteral("Fehlender Eintrag im Feld Körung B bestanden/nicht bestanden"));
        click(s.RBKoerBNein);
        click(s.CheckBoxKoerForm);
        // The failed verdict with both check boxes set is stored for Frieda as KOER_STAT "0" and
        // KOER_ERG "3". Gero passed with no box set and gets "1" and an empty value.
        click(s.CheckBoxKoerWesen);
        chooseItems(s, {45, 74});
        s.MemoBeschreibung->setPlainText(QStringLiteral("Unruhig im Schuss."));
        // Item 74 is the unset row reported here, so at a breed survey it is required even for a
        // female. Choosing it lets the sheet pass.
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Wert in Zeile: 69 Gehorsam im Schutzd."));
        click(s.optionButton(74, 1));
        friedaEntered = snapshot(s);
        EXPECT_EQ(press(s.ButtonOK), QString());
    });
    pick(form->BGridTeilInt, QStringLiteral("Gero von der Kühbachaue"));
    enter<TFormZTP>(form, [&](TFormZTP &s) {
        type(s.EditHoehe, QStringLiteral("65"));
        type(s.EditLaenge, QStringLiteral("70"));
        type(s.EditTiefe, QStringLiteral("29"));
        type(s.EditUmfang, QStringLiteral("84"));
        type(s.EditGewicht, QStringLiteral("40"));
        select(s.ComboFarbe, QStringLiteral("dgstr"));
        select(s.ComboAuge, QStringLiteral("dm"));
        select(s.ComboZahn, QStringLiteral("1cM"));
        click(s.RBKoerBJa);
        chooseItems(s, {});
        s.MemoBeschreibung->setPlainText(QStringLiteral("Souverän."));
        EXPECT_EQ(press(s.ButtonOK), QString());
    });
    ASSERT_TRUE(main->CDSZtpErg.locate({"ID", "INTEXT"}, {32023, "I"}));
    EXPECT_EQ(main->CDSZtpErg.text("KOER_STAT"), QStringLiteral("0"));
    EXPECT_EQ(main->CDSZtpErg.text("KOER_ERG"), QStringLiteral("3"));
    EXPECT_EQ(main->CDSZtpErg.text("UMFANG"), QStringLiteral("78"));
    ASSERT_TRUE(main->CDSZtpErg.locate({"ID", "INTEXT"}, {32022, "I"}));
    EXPECT_EQ(main->CDSZtpErg.text("KOER_STAT"), QStringLiteral("1"));
    EXPECT_EQ(main->CDSZtpErg.text("KOER_ERG"), QString());

    // "Körschein" of Frieda: no title page, survey verdicts in the summary.
    pick(form->BGridTeilInt, QStringLiteral("Frieda vom Mühlenbach"));
    const Printout koerschein = printWith(form->ButtonPrint, true);
    // The survey certificate has no title page; its three pages begin with the item rows.
    ASSERT_EQ(koerschein.model.pageCount(), 3);
    {
        const reportengine::Page &first = koerschein.model.pages[0];
        EXPECT_EQ(onlyText(first, "LabelHeadKind"), QStringLiteral("Körschein"));
        EXPECT_EQ(onlyText(first, "LabelPage"), QStringLiteral("Seite: 1"));
        EXPECT_EQ(onlyText(first, "LabelHeadName"), QStringLiteral("Frieda vom Mühlenbach"));
        const reportengine::Page &last = koerschein.model.pages[2];
        EXPECT_EQ(onlyText(last, "LabelSumFormX1"), QString());
        EXPECT_EQ(onlyText(last, "LabelSumFormX2"), QStringLiteral("X"));
        EXPECT_EQ(onlyText(last, "LabelSumWesenX1"), QStringLiteral("X"));
        EXPECT_EQ(onlyText(last, "LabelSumWesenX2"), QStringLiteral("X"));
    }
    closeEventWindow(form);

    // The survey list: Gero passed, Frieda did not, three did not attend.
    main->MenuItemVeranstaltungClick();
    ASSERT_TRUE(main->MenuItemErgList->isEnabled());
    ctrl = true;
    main->MenuItemErgList->trigger();
    ctrl = false;
    {
        // The survey list starts a row at each dog's memo. Its five rows match the five internal
        // participants, three of them marked as absent.
        const QList<Row> rows = reportRows(printed.last().model, QStringLiteral("MemoHund"));
        ASSERT_EQ(rows.size(), 5);
        const Row gero = rowNamed(rows, "MemoHund", "Gero");
        EXPECT_EQ(gero.value("LabelB"), QStringLiteral("x"));
        EXPECT_EQ(gero.value("LabelNichtAngetreten"), QString());
        EXPECT_EQ(gero.value("LabelAuge"), QStringLiteral("dm"));
        const Row frieda = rowNamed(rows, "MemoHund", "Frieda");
        EXPECT_EQ(frieda.value("LabelB"), QString());
        EXPECT_EQ(frieda.value("LabelGebiss"), QStringLiteral("2a"));
        const Row ida = rowNamed(rows, "MemoHund", "Ida");
        EXPECT_EQ(ida.value("LabelNichtAngetreten"), QStringLiteral("x"));
        EXPECT_EQ(ida.value("LabelAuge"), QString());
    }

    const QString koerFile = dir.filePath(QStringLiteral("Koer_Ergebnis.xml"));
    main->MenuItemExportClick();
    ASSERT_TRUE(main->MenuItemExpErg->isEnabled());
    dialogs.saveAnswers << koerFile;
    main->MenuItemExpErg->trigger();
    // Only Frieda and Gero have results, so two participants are exported.
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Die Veranstaltungsergebnisse für 2 Teilnehmer wurden gespeichert"));
    {
        const EventFile file = readEventFile(koerFile);
        EXPECT_EQ(file.ver.value("ID"), QStringLiteral("7302"));
        const Row frieda = file.participant("32023");
        EXPECT_EQ(frieda.value("KOER_STAT"), QStringLiteral("0"));
        EXPECT_EQ(frieda.value("KOER_ERG"), QStringLiteral("3"));
        EXPECT_EQ(frieda.value("GEWICHT"), QStringLiteral("31,4"));
        EXPECT_EQ(frieda.value("N74"), QStringLiteral("T3_N74_W1"));
        EXPECT_EQ(file.participant("32022").value("KOER_STAT"), QStringLiteral("1"));
    }

    restart();
    form = openEventWindow();
    ASSERT_NE(form, nullptr);
    pick(form->BGridTeilInt, QStringLiteral("Frieda vom Mühlenbach"));
    enter<TFormZTP>(form, [&](TFormZTP &s) {
        EXPECT_EQ(snapshot(s), friedaEntered);
        click(s.ButtonCancel);
    });
    // Cancelling the reopened sheet leaves the count unchanged.
    EXPECT_EQ(main->CDSZtpErg.recordCount(), 2);

    // A new leader typed, then straight to "Beenden" with the event window still open.
    type(form->EditLeit, QStringLiteral("Hubert Plößl"));
    // Closing the program with the event window still open must keep the leader typed last.
    restart();
    EXPECT_EQ(main->CDSVer.text("LEITUNG"), QStringLiteral("Hubert Plößl"));
}
