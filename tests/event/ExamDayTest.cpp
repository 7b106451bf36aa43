// A performance and an endurance day: examination entries for members and external participants,
// the two participant reports, and a restart on the same data.

#include "EventDayFixture.h"

namespace
{

// Types into a points box and leaves it by Tab, as the user does.
void typeAndLeave(TMLEdit *box, const QString &text)
{
    // The box loses focus on Tab only if the form reacts to leaving it, which is when the result
    // list is recalculated; the check makes a stuck focus fail here rather than later as a wrong
    // result.
    type(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_FALSE(box->hasFocus());
}

// One stored examination row, reduced to the columns the day's checks look at; the defaulted
// comparison lets EXPECT_EQ compare whole rows at once.
struct ExamRow {
    QString erg, bew, pktea, pkteb, pktec, ktr;
    bool operator==(const ExamRow &) const = default;
};

// Found by gtest for ExamRow, so a failed comparison prints the six columns joined by '|' instead
// of raw bytes.
void PrintTo(const ExamRow &r, std::ostream *os)
{
    *os << QStringList{r.erg, r.bew, r.pktea, r.pkteb, r.pktec, r.ktr}.join('|').toStdString();
}

// Looks the row up by the pair of participant ID and member/external marker, which moves the
// table's current row as a side effect.
ExamRow examRow(store::Table &results, int id, const QString &intExt)
{
    // A missing row comes back with "<no row>" in the result column, so the comparison fails with
    // a readable value instead of reading whatever row happened to be current.
    if (!results.locate({"ID", "INTEXT"}, {id, intExt}))
        return {QStringLiteral("<no row>"), {}, {}, {}, {}, {}};
    return {results.text("ERG"),   results.text("BEW"),   results.text("PKTEA"),
            results.text("PKTEB"), results.text("PKTEC"), results.text("KTR")};
}

class ExamDayTest : public EventDay
{
};

} // namespace

TEST_F(ExamDayTest, PerformanceAndEnduranceDays)
{
    // ---- performance examinations ----
    importEvent(
        QStringLiteral("Leistungspruefung.xml"),
        QStringLiteral("Veranstaltung mit 8 internen Teilnehmern und 4 externen Teilnehmern wurde geladen"));
    // Opening the event menu lets it refresh its items; no results are stored yet, so the results
    // list stays disabled.
    main->MenuItemVeranstaltungClick();
    EXPECT_FALSE(main->MenuItemErgList->isEnabled());
    main->MenuItemExportClick();
    EXPECT_FALSE(main->MenuItemExpErg->isEnabled()) << "performance results do not go to the central system";

    TFormVInfo2 *form = openEventWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->ButtonPrintKSchein->isVisible());
    ASSERT_TRUE(form->ButtonErg->isEnabled());

    // pick makes the participant current in the grid; enter then opens the entry window for that
    // row and runs the checks inside it.
    pick(form->BGridTeilInt, QStringLiteral("Lasse aus dem Wöhrder Tal"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_EQ(w.EditDravon->text(), QStringLiteral("Lasse aus dem Wöhrder Tal"));
        EXPECT_EQ(w.EditBesitzer->text(), QStringLiteral("Helga Brückner"));
        EXPECT_EQ(w.EditNummer->text(), QStringLiteral("102239"));
        EXPECT_TRUE(w.RBBh->isChecked());
        EXPECT_FALSE(w.PageControlRes->isVisible());
        EXPECT_EQ(w.ComboErg->currentText(), QStringLiteral("bestanden"));
        EXPECT_EQ(press(w.ButtonOK), QString());
        EXPECT_EQ(w.result(), TMLBitBtn::mrOk);
    });
    pick(form->BGridTeilInt, QStringLiteral("Lene vom Königsforst"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_TRUE(w.RBIgp1->isChecked());
        EXPECT_FALSE(w.PanelPruefart->isEnabled());
        EXPECT_TRUE(w.EditC->isVisible());
        // Each left box recalculates the result; with only A given, the result is still the
        // failing one.
        typeAndLeave(w.EditA, QStringLiteral("95"));
        // The box takes digits only, so "9x0" arrives as "90", which is what the stored PKTEB
        // column shows below.
        typeAndLeave(w.EditB, QStringLiteral("9x0"));
        EXPECT_EQ(w.ComboErg->currentText(), QStringLiteral("nicht bestanden")) << "C is still missing";
        // The user overrides the calculated result, but OK still refuses while C is empty and
        // keeps the window open.
        select(w.ComboErg, QStringLiteral("bestanden"));
        EXPECT_EQ(press(w.ButtonOK), QStringLiteral("Geben Sie eine Punktzahl an"));
        typeAndLeave(w.EditC, QStringLiteral("100"));
        EXPECT_EQ(w.ComboErg->currentText(), QStringLiteral("bestanden"));
        // "ausgeprägt" is stored as KTR_A, as the expected rows below show.
        select(w.ComboKampf, QStringLiteral("ausgeprägt"));
        EXPECT_EQ(press(w.ButtonOK), QString());
    });
    pick(form->BGridTeilInt, QStringLiteral("Öda von der Kühbachaue"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_TRUE(w.RBFh2->isChecked());
        // A tracking exam has only the EditFhA box; 96 is enough to pass and is stored as BEW_V.
        typeAndLeave(w.EditFhA, QStringLiteral("96"));
        EXPECT_EQ(w.ComboErg->currentText(), QStringLiteral("bestanden"));
        EXPECT_EQ(press(w.ButtonOK), QString());
    });
    pick(form->BGridTeilInt, QStringLiteral("Paco zum Fürstenhof"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_TRUE(w.RBIgpFH->isChecked());
        EXPECT_FALSE(w.EditC->isVisible());
        // With two sections C is hidden; B at 65 fails even though A passes, and the row is stored
        // as ERG_NB with BEW_MGH.
        typeAndLeave(w.EditA, QStringLiteral("80"));
        typeAndLeave(w.EditB, QStringLiteral("65"));
        EXPECT_EQ(w.ComboErg->currentText(), QStringLiteral("nicht bestanden"));
        EXPECT_EQ(press(w.ButtonOK), QString());
    });
    pick(form->BGridTeilInt, QStringLiteral("Rufus vom Drosselgrund"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_TRUE(w.RBIpo3->isChecked());
        // An aborted exam needs no points, so OK accepts it with every points box empty.
        select(w.ComboErg, QStringLiteral("abgebrochen wegen Verletzung"));
        EXPECT_EQ(press(w.ButtonOK), QString());
    });
    // Under time pressure the last points go in with Enter instead of a click on OK.
    pick(form->BGridTeilInt, QStringLiteral("Ole vom Schönbuch"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_TRUE(w.RBIgp3->isChecked());
        typeAndLeave(w.EditA, QStringLiteral("90"));
        typeAndLeave(w.EditB, QStringLiteral("90"));
        EXPECT_EQ(w.ComboErg->currentText(), QStringLiteral("nicht bestanden")) << "C is still missing";
        // C is typed but not left by Tab; Return on the default button must still recalculate the
        // result from 90/90/95 before storing it.
        type(w.EditC, QStringLiteral("95"));
        QTest::keyClick(w.EditC, Qt::Key_Return);
        EXPECT_EQ(w.result(), TMLBitBtn::mrOk);
    });
    // External participants, stored under their negated number.
    pick(form->DBGridTeilExt, QStringLiteral("Eros vom Haus Knöringer"));
    // Picking in the external grid switches the window to external mode, so the entry is keyed as
    // external.
    EXPECT_FALSE(form->bIntern);
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_EQ(w.EditDravon->text(), QStringLiteral("Eros vom Haus Knöringer"));
        EXPECT_TRUE(w.RBIgp3->isChecked());
        typeAndLeave(w.EditA, QStringLiteral("70"));
        typeAndLeave(w.EditB, QStringLiteral("70"));
        typeAndLeave(w.EditC, QStringLiteral("70"));
        // "vorhanden" is stored as KTR_V; with 70 in each section the row gets BEW_BEF.
        select(w.ComboKampf, QStringLiteral("vorhanden"));
        EXPECT_EQ(press(w.ButtonOK), QString());
    });
    pick(form->DBGridTeilExt, QStringLiteral("Grisu vom Bärenbrunnen"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_TRUE(w.RBIFh1->isChecked());
        typeAndLeave(w.EditFhA, QStringLiteral("69"));
        EXPECT_EQ(press(w.ButtonOK), QString());
    });
    pick(form->DBGridTeilExt, QStringLiteral("Fanny von der Donauleite"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        select(w.ComboErg, QStringLiteral("disqualifiziert"));
        EXPECT_EQ(press(w.ButtonOK), QString());
    });

    // One row per entered participant, in entry order: members keyed by their own ID with "I",
    // externals by the negated ID with "E". Lasse's BH exam stores a result only, and Rufus's
    // abort stores BEW_MGH without points.
    const QList<std::tuple<int, const char *, ExamRow>> expected = {
        {34041, "I", {"ERG_BST", "", "", "", "", ""}},
        {34042, "I", {"ERG_BST", "BEW_SG", "95", "90", "100", "KTR_A"}},
        {34045, "I", {"ERG_BST", "BEW_V", "96", "", "", ""}},
        {34048, "I", {"ERG_NB", "BEW_MGH", "80", "65", "", ""}},
        {34047, "I", {"ERG_ABV", "BEW_MGH", "", "", "", ""}},
        {34044, "I", {"ERG_BST", "BEW_SG", "90", "90", "95", ""}},
        {-21, "E", {"ERG_BST", "BEW_BEF", "70", "70", "70", "KTR_V"}},
        {-23, "E", {"ERG_NB", "BEW_MGH", "69", "", "", ""}},
        {-22, "E", {"ERG_DIS", "", "", "", "", ""}},
    };
    // Run now and again after the restart, so the same nine rows must come back from disk with
    // nothing added or lost.
    auto checkStored = [&] {
        // A count equal to the list also proves that no entry was written twice.
        EXPECT_EQ(main->CDSPruefErg.recordCount(), expected.size());
        for (const auto &[id, intExt, row] : expected)
            EXPECT_EQ(examRow(main->CDSPruefErg, id, QLatin1String(intExt)), row) << id;
    };
    checkStored();

    // Reopened, Lene's entry shows what was stored.
    pick(form->BGridTeilInt, QStringLiteral("Lene vom Königsforst"));
    // Reopening loads the stored row into the boxes; closing with ButtonClose must not add a row,
    // which the second checkStored run confirms.
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_EQ(w.EditA->text(), QStringLiteral("95"));
        EXPECT_EQ(w.EditB->text(), QStringLiteral("90"));
        EXPECT_EQ(w.EditC->text(), QStringLiteral("100"));
        EXPECT_EQ(w.ComboErg->currentText(), QStringLiteral("bestanden"));
        EXPECT_EQ(w.ComboKampf->currentText(), QStringLiteral("ausgeprägt"));
        click(w.ButtonClose);
    });

    // The performance report of every participant, members first.
    const Printout leist = printWith(form->ButtonPrint, true);
    EXPECT_EQ(leist.model.pageCount(), 2) << "nine rows fit on a page";
    {
        const QList<Row> rows = reportRows(leist.model, QStringLiteral("LabelLfdNr"));
        // Twelve rows: the 8 members and 4 externals of the imported event, including participants
        // who have no result yet.
        ASSERT_EQ(rows.size(), 12);
        for (int i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].value("LabelLfdNr"), QString::number(i + 1));
            // The members come first and carry the breed "Dravon"; the four externals bring their
            // own breed.
            EXPECT_EQ(rows[i].value("LabelRasse") == QLatin1String("Dravon"), i < 8) << i;
        }
        const Row lene = rowNamed(rows, "LabelName", "Lene");
        EXPECT_EQ(lene.value("LabelPruef"), QStringLiteral("IGP 1"));
        EXPECT_EQ(lene.value("LabelPktA") + "/" + lene.value("LabelPktB") + "/" + lene.value("LabelPktC"),
                  QStringLiteral("95/90/100"));
        // The total is the sum of the sections: 95 + 90 + 100 = 285.
        EXPECT_EQ(lene.value("LabelGes"), QStringLiteral("285"));
        EXPECT_EQ(lene.value("LabelBew"), QStringLiteral("sg"));
        EXPECT_EQ(lene.value("LabelTSB"), QStringLiteral("KTR_A"));
        EXPECT_EQ(rowNamed(rows, "LabelName", "Lasse").value("LabelBew"), QStringLiteral("bst"));
        const Row rufus = rowNamed(rows, "LabelName", "Rufus");
        EXPECT_EQ(rufus.value("LabelPktB"), QStringLiteral("BEW_MGH"));
        EXPECT_EQ(rufus.value("LabelBew"), QStringLiteral("mgh"));
        const Row eros = rowNamed(rows, "LabelName", "Eros");
        EXPECT_EQ(eros.value("LabelRasse"), QStringLiteral("Deutscher Schäferhund"));
        // 70 + 70 + 70 = 210, printed with the short grade "bef".
        EXPECT_EQ(eros.value("LabelGes"), QStringLiteral("210"));
        EXPECT_EQ(eros.value("LabelBew"), QStringLiteral("bef"));
        EXPECT_EQ(eros.value("LabelTSB"), QStringLiteral("KTR_V"));
        // A tracking exam has only section A, so its total is just the 69 points.
        EXPECT_EQ(rowNamed(rows, "LabelName", "Grisu").value("LabelGes"), QStringLiteral("69"));
        EXPECT_EQ(rowNamed(rows, "LabelName", "Fanny").value("LabelBew"), QStringLiteral("dis"));
        EXPECT_EQ(rowNamed(rows, "LabelName", "Ole").value("LabelBew"), QStringLiteral("sg"));
        EXPECT_EQ(rowNamed(rows, "LabelName", "Gero").value("LabelBew"), QString()) << "no result yet";
    }
    // The report moved both tables; the grids show where they stand, so "Erfassen" works on the dog
    // the user sees.
    for (TMLDBGrid *grid : {form->BGridTeilInt, form->DBGridTeilExt}) {
        // Each grid is compared with the table that backs it, so the check catches a table moved
        // by the report without the grid following it.
        const store::Table &table = grid == form->BGridTeilInt ? main->CDSTeilInt : main->CDSTeilExt;
        EXPECT_EQ(grid->currentIndex().siblingAtColumn(0).data().toString(), table.text("NAME"))
            << grid->objectName().toStdString();
    }
    // Picking a participant after the report must open the window for that dog and not for the row
    // the report left current.
    pick(form->BGridTeilInt, QStringLiteral("Sönke vom Mühlenbach"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_EQ(w.EditDravon->text(), QStringLiteral("Sönke vom Mühlenbach"));
        EXPECT_TRUE(w.RBFh1->isChecked());
        click(w.ButtonClose);
    });
    closeEventWindow(form);

    // "Ergebnisliste..." prints the same list once examination results are stored.
    main->MenuItemVeranstaltungClick();
    ASSERT_TRUE(main->MenuItemErgList->isEnabled());
    // printed records every printout; exactly one more must appear, sent to the printer, with the
    // same model as the report printed from the event window.
    const int before = printed.size();
    main->MenuItemErgList->trigger();
    ASSERT_EQ(printed.size(), before + 1);
    EXPECT_EQ(printed.last().how, QStringLiteral("print"));
    EXPECT_EQ(printed.last().model, leist.model);

    // The restart rebuilds the program from the data directory, so checkStored now reads the rows
    // back from disk.
    restart();
    checkStored();

    // ---- endurance test ----
    importEvent(
        QStringLiteral("Ausdauerpruefung.xml"),
        QStringLiteral("Veranstaltung mit 6 internen Teilnehmern und 4 externen Teilnehmern wurde geladen"));
    // Importing a new event leaves no results from the previous one in the table.
    EXPECT_TRUE(main->CDSPruefErg.isEmpty());
    main->MenuItemVeranstaltungClick();
    // With no results stored for this event the list entry is disabled again.
    EXPECT_FALSE(main->MenuItemErgList->isEnabled());
    main->MenuItemExportClick();
    EXPECT_FALSE(main->MenuItemExpErg->isEnabled());
    form = openEventWindow();
    ASSERT_NE(form, nullptr);
    pick(form->BGridTeilInt, QStringLiteral("Hektor zum Fürstenhof"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        // The endurance kind needs no points, and the preset result is taken as is with OK.
        EXPECT_TRUE(w.RBAd->isChecked());
        EXPECT_EQ(press(w.ButtonOK), QString());
    });
    pick(form->BGridTeilInt, QStringLiteral("Jörn vom Drosselgrund"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        select(w.ComboErg, QStringLiteral("nicht bestanden"));
        EXPECT_EQ(press(w.ButtonOK), QString());
    });
    pick(form->DBGridTeilExt, QStringLiteral("Arras von der Würmtalhöhe"));
    // Arras, an external, is accepted with the preset result and stored under -11 with "E".
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) { EXPECT_EQ(press(w.ButtonOK), QString()); });
    pick(form->DBGridTeilExt, QStringLiteral("Bonny vom Ölberg"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        select(w.ComboErg, QStringLiteral("abgebrochen"));
        EXPECT_EQ(press(w.ButtonOK), QString());
    });
    // Bonny's "abgebrochen" is stored as ERG_ABR under her negated number -12.
    EXPECT_EQ(examRow(main->CDSPruefErg, -12, "E"), (ExamRow{"ERG_ABR", "", "", "", "", ""}));

    const Printout ad = printWith(form->ButtonPrint, false);
    EXPECT_EQ(ad.how, QStringLiteral("print"));
    EXPECT_EQ(ad.model.pageCount(), 1) << "ten rows fit on a page";
    {
        const QList<Row> rows = reportRows(ad.model, QStringLiteral("LabelLfdNr"));
        // Ten rows: 6 members and 4 externals of the imported event.
        ASSERT_EQ(rows.size(), 10);
        // Gives the pass and fail columns of a participant as "pass|fail", each holding X or
        // nothing.
        auto marks = [&](const char *name) {
            const Row r = rowNamed(rows, "LabelName", QString::fromUtf8(name));
            return r.value("LabelBst") + "|" + r.value("LabelNB");
        };
        EXPECT_EQ(marks("Hektor"), QStringLiteral("X|"));
        EXPECT_EQ(marks("Jörn"), QStringLiteral("|X"));
        EXPECT_EQ(marks("Arras"), QStringLiteral("X|"));
        // An aborted exam marks neither column, and Kira, who has no entry, is blank as well.
        EXPECT_EQ(marks("Bonny"), QStringLiteral("|"));
        EXPECT_EQ(marks("Kira"), QStringLiteral("|"));
        // The owner column of an external begins with "E:" and two spaces.
        EXPECT_EQ(rowNamed(rows, "LabelName", "Arras").value("LabelBesitzer").left(4),
                  QStringLiteral("E:  "));
    }
    closeEventWindow(form);

    restart();
    // Four entries were made on the endurance day, and all four are read back after the restart.
    EXPECT_EQ(main->CDSPruefErg.recordCount(), 4);
    EXPECT_EQ(examRow(main->CDSPruefErg, 33031, "I"), (ExamRow{"ERG_BST", "", "", "", "", ""}));
    EXPECT_EQ(examRow(main->CDSPruefErg, 33032, "I"), (ExamRow{"ERG_NB", "", "", "", "", ""}));
    EXPECT_EQ(examRow(main->CDSPruefErg, -11, "E"), (ExamRow{"ERG_BST", "", "", "", "", ""}));
}
