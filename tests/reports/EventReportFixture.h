#pragma once

// A small test event: one member dog with sire, dam, owner and breeder, a decoy participant whose
// rows come first in every table, and the dog's stored ZTP result.

#include "app/Tables.h"
#include "reports/engine/PageModel.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace fixture
{

inline void addRow(store::Table &table, std::initializer_list<std::pair<const char *, QVariant>> values)
{
    table.append();
    for (const auto &[field, value] : values)
        table.setValue(QString::fromLatin1(field), value);
    table.post();
}

struct EventTables {
    Tables t;
    static constexpr int kDog = 5;
    static constexpr int kDecoy = 6;

    explicit EventTables(const char *artInt)
    {
        for (store::Table *table :
             {&t.CDSVer, &t.CDSTeilInt, &t.CDSAdr, &t.CDSVaeter, &t.CDSMuetter, &t.CDSZtpErg})
            table->createDataSet();
        addRow(t.CDSVer, {{"ID", 1},
                          {"ART_INT", QString::fromLatin1(artInt)},
                          {"DATUM", "14.03.2026"},
                          {"GRU", "OG Musterstadt"},
                          {"RICHTER", QString::fromUtf8("Karl Körmeister")}});
        // Insertion order: the member table sorts by KBEZ;STF;NAME, so the decoy sorts first.
        addRow(t.CDSTeilInt,
               {{"ID", kDecoy}, {"NAME", "Aaron vom Irrtum"}, {"GESCHL", "H"}, {"ZBNR", "SZ 1"}});
        addRow(t.CDSTeilInt, {{"ID", kDog},
                              {"NAME", "Bruno vom Wall"},
                              {"GESCHL", "R"},
                              {"ZBNR", "SZ 2345678"},
                              {"WTAG", "01.02.2023"},
                              {"HD", "a1"},
                              {"HZ", "o.B."},
                              {"SP", "frei"},
                              {"AK", "1"},
                              {"FARBE", "sg"},
                              {"AUGE", "dunkel"},
                              {"ZAHN", "vollz."},
                              {"CHIP", "276098100"},
                              {"TATOO", ""}});
        addRow(t.CDSAdr, {{"ID", kDecoy}, {"ROLE", "B"}, {"NAME", "Falsche Eignerin"}, {"NR", "9"}});
        addRow(t.CDSAdr, {{"ID", kDog}, {"ROLE", "F"}, {"NAME", "Hans Führer"}, {"NR", "7"}});
        addRow(t.CDSAdr, {{"ID", kDog}, {"ROLE", "B"}, {"NAME", "Eva Eigner"}, {"NR", "1001"}});
        addRow(t.CDSAdr,
               {{"ID", kDog}, {"ROLE", "Z"}, {"NAME", QString::fromUtf8("Zora Züchter")}, {"NR", "2002"}});
        addRow(t.CDSVaeter, {{"ID", kDecoy}, {"NAME", "Falscher Vater"}});
        addRow(t.CDSVaeter, {{"ID", kDog},
                             {"NAME", "Cito vom Berg"},
                             {"ZBNR", "SZ 111"},
                             {"AUGE", "braun"},
                             {"ZAHN", "vollz."},
                             {"HD", "a1"},
                             {"HZ", "o.B."},
                             {"SP", "frei"}});
        addRow(t.CDSMuetter, {{"ID", kDecoy}, {"NAME", "Falsche Mutter"}});
        addRow(t.CDSZtpErg, {{"ID", kDecoy}, {"INTEXT", "I"}, {"FORM", "T"}, {"N12", "T5_N12_W5"}});
        addRow(t.CDSZtpErg, {{"ID", kDog},
                             {"INTEXT", "I"},
                             {"HOEHE", ""},
                             {"LAENGE", "65"},
                             {"TIEFE", "28,5"},
                             {"FARBE", "sg"},
                             {"AUGE", "dunkel"},
                             {"GEBISS", "vollz."},
                             {"FORM", "V"},
                             {"WESEN", "T"},
                             {"BESCHREIBUNG", "Ruhig.\r\nSicher im Schuss."}});
        selectDog();
    }

    // The caller's contract: the member and its result are the current rows.
    void selectDog()
    {
        ASSERT_TRUE(t.CDSTeilInt.locate(QStringLiteral("ID"), kDog));
        ASSERT_TRUE(t.CDSZtpErg.locate({QStringLiteral("ID"), QStringLiteral("INTEXT")},
                                       {kDog, QStringLiteral("I")}));
    }

    void setResult(const char *field, const QString &value)
    {
        t.CDSZtpErg.edit();
        t.CDSZtpErg.setValue(QString::fromLatin1(field), value);
        t.CDSZtpErg.post();
    }

    void setDog(const char *field, const QString &value)
    {
        t.CDSTeilInt.edit();
        t.CDSTeilInt.setValue(QString::fromLatin1(field), value);
        t.CDSTeilInt.post();
        selectDog(); // the member table's order may have moved the row
    }
};

// Text of the one item of that element on the page, or a marker when there is none or several.
inline QString textOf(const reportengine::Page &page, const QString &name)
{
    const auto items = page.texts(name);
    if (items.size() != 1)
        return QStringLiteral("<%1 items>").arg(items.size());
    return items.front()->text();
}

// Every page's text items, in order.
inline std::vector<const reportengine::TextItem *> allTexts(const reportengine::PageModel &model)
{
    std::vector<const reportengine::TextItem *> result;
    for (const auto &page : model.pages)
        for (const auto *item : page.texts())
            result.push_back(item);
    return result;
}

// The first text item showing exactly that text, or nullptr.
inline const reportengine::TextItem *findText(const reportengine::Page &page, const QString &text)
{
    for (const auto *item : page.texts())
        if (item->text() == text)
            return item;
    return nullptr;
}

} // namespace fixture
