#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace store
{

class Table;

enum class FieldType {
    Number,  // double; identifiers are whole numbers read as 32-bit integers
    Integer, // 32-bit signed
    Text,    // Unicode text of at most `size` characters
    Text8,   // text held in the windows-1252 code page, at most `size` characters
    Binary,  // unbounded byte string
};

// Works out a calculated field for the stored row `row` of `table`.
using CalcFn = std::function<QVariant(const Table &table, int row)>;

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0; // characters for texts, 0 otherwise
    bool required = false;
    CalcFn calc; // set for calculated fields, which are never stored

    bool calculated() const { return bool(calc); }
};

QString fieldTypeName(FieldType type);
bool fieldTypeFromName(const QString &name, FieldType *type);

// Text as the 8-bit code page holds it: every character windows-1252 cannot hold becomes "?".
QString toCodePage1252(const QString &text);

} // namespace store
