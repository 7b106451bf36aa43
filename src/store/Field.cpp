/*
 * Maps field types to the names used for them in text form and back again. It also reduces text to
 * the characters the windows-1252 code page can hold, which Table applies to Text8 fields both
 * when storing and when computing calculated values.
 */
#include "store/Field.h"

namespace store
{

QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Number:
        return QStringLiteral("number");
    case FieldType::Integer:
        return QStringLiteral("integer");
    case FieldType::Text:
        return QStringLiteral("text");
    case FieldType::Text8:
        return QStringLiteral("text8");
    case FieldType::Binary:
        return QStringLiteral("binary");
    }
    return {};
}

bool fieldTypeFromName(const QString &name, FieldType *type)
{
    // The reverse lookup reuses fieldTypeName for each type, so the two directions always agree.
    // When no name matches, false is returned and *type is left untouched.
    for (FieldType t :
         {FieldType::Number, FieldType::Integer, FieldType::Text, FieldType::Text8, FieldType::Binary}) {
        if (fieldTypeName(t) == name) {
            *type = t;
            return true;
        }
    }
    return false;
}

QString toCodePage1252(const QString &text)
{
    // 0x80..0x9F of windows-1252; the five unassigned positions are absent.
    static const char16_t high[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                    0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        // The accepted characters are ASCII, 0xA0..0xFF and the code points listed in the table.
        // Everything else becomes "?", including the code units 0x80..0x9F themselves.
        bool ok = u < 0x80 || (u >= 0xA0 && u <= 0xFF);
        for (char16_t h : high)
            ok = ok || u == h;
        // A surrogate pair counts as one character. The low half is skipped, and the high half,
        // which no accepted range contains, yields a single "?".
        if (c.isHighSurrogate() && i + 1 < text.size())
            ++i; // one character outside the basic plane becomes one "?"
        out += ok ? c : QChar(u'?');
    }
    return out;
}

} // namespace store
