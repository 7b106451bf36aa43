/*
 * Header-only helpers that fill a Tables object with a small show used by the judging tests. add()
 * appends one row from field/value pairs and posts it, and fill() builds show, classes and entries
 * in a fixed order. PrintTo lets GoogleTest print QString values as quoted text in failure
 * messages.
 */
#pragma once

// A small show for the judging tests: show 1 with ring 1 holding classes 11 (A) and 12 (B) whose
// catalogue numbers interleave, ring 2 with class 21, ring 3 with a class but no entries, and a
// class of another show placed in ring 1. Rings 4 to 8 have no classes.

#include "app/Tables.h"

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <ostream>
#include <utility>

// GoogleTest uses this overload when it prints a QString in an assertion message.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace judging_fixture
{

// Field names go through fromLatin1, so they must be Latin-1. Each call posts exactly one row.
inline void add(store::Table &t, std::initializer_list<std::pair<const char *, QVariant>> values)
{
    t.append();
    for (const auto &[field, value] : values)
        t.setValue(QString::fromLatin1(field), value);
    t.post();
}

// Every class gets gender "Rüden" and colour "gelb"; only id, show, ring, name and judge vary.
inline void addClass(Tables &t, int id, int show, int ring, const char *name, const char *judge)
{
    add(t.CDSAskl, {{"ASKL_ID", id},
                    {"ASKL_ASST_ID", show},
                    {"ASKL_NAME", name},
                    {"ASKL_RING", ring},
                    {"ASKL_RICHTER", judge},
                    {"ASKL_GESCHLECHT", "Rüden"},
                    {"ASKL_FARBE", "gelb"}});
}

// Most text fields are derived from the name, so the dog "Alma" gets "ZB Alma", "Vater Alma" and
// so on. The show is always 1.
inline void addEntry(Tables &t, int id, int klasse, int startNr, const QString &name)
{
    add(t.CDSAshu, {{"ASHU_ID", id},
                    {"ASHU_ASKL_ID", klasse},
                    {"ASHU_START_NR", startNr},
                    {"ASHU_NAME", name},
                    {"ASHU_ZBNR", "ZB " + name},
                    {"ASHU_WURFTAG", "01.02.2022"},
                    {"ASHU_PRUEFUNGEN", "ZTP"},
                    {"ASHU_VATER_NAME", "Vater " + name},
                    {"ASHU_VATER_ZBNR", "VZB"},
                    {"ASHU_VATER_PRUEF", "AD"},
                    {"ASHU_MUTTER_NAME", "Mutter " + name},
                    {"ASHU_MUTTER_ZBNR", "MZB"},
                    {"ASHU_MUTTER_PRUEF", "BH"},
                    {"ASHU_BESITZER_NAME", "Besitzer " + name},
                    {"ASHU_BESITZER_STRASSE", "Weg 1"},
                    {"ASHU_BESITZER_PLZORT", "12345 Ort"},
                    {"ASHU_ZUECHTER_NAME", "Z"},
                    {"ASHU_BESTAETIGT", "J"},
                    {"ASHU_BEZAHLT", "J"},
                    {"ASHU_ASST_ID", 1}});
}

inline void fill(Tables &t)
{
    add(t.CDSAst, {{"ASST_ID", 1},
                   {"ASST_ADR_ID", 1},
                   {"ASST_NAME", "Klubschau"},
                   {"ASST_ORT", "Kassel"},
                   {"ASST_DATUM", "01.06.2025"},
                   {"ASST_MS_NAME", "MS"},
                   {"ASST_MS_STRASSE", "Weg 2"},
                   {"ASST_MS_PLZORT", "34117 Kassel"}});
    // Class 12 is stored before class 11, so the stored order differs from the id order.
    addClass(t, 12, 1, 1, "Offene Klasse", "Richter B");
    addClass(t, 11, 1, 1, "Jugendklasse", "Richter A");
    addClass(t, 21, 1, 2, "Veteranenklasse", "Richter C");
    addClass(t, 31, 1, 3, "Ehrenklasse", "Richter D");
    addClass(t, 91, 2, 1, "Fremde Klasse", "Richter X");
    // Stored out of catalogue order: the table's index puts them in order.
    addEntry(t, 104, 12, 4, "Dina");
    // Start numbers 1 to 4 alternate between classes 11 and 12: Alma 1 and Cora 3 are in 11, Bero
    // 2 and Dina 4 in 12.
    addEntry(t, 101, 11, 1, "Alma");
    addEntry(t, 103, 11, 3, "Cora");
    addEntry(t, 102, 12, 2, "Bero");
    addEntry(t, 105, 21, 5, "Emil");
    addEntry(t, 901, 91, 6, "Fremd");
}

} // namespace judging_fixture
