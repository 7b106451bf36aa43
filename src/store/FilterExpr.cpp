/*
 * Parses a filter text into a tree of FilterExpr nodes, which Table evaluates against each stored
 * row's values. advance is a tokenizer that keeps one token of lookahead. parseOr, parseAnd and
 * parsePrimary form a recursive descent in which AND binds tighter than OR and parentheses
 * regroup. Each comparison resolves its field name to an index and fixes its literal's type at
 * parse time, so Compare only has to index the value vector and compare. Any syntax error or
 * unknown name throws TableError, with the whole expression in the message.
 */
#include "store/FilterExpr.h"

#include "store/Table.h"

namespace store
{

namespace
{

enum class Op { Eq, Ne, Lt, Gt, Le, Ge };

struct Token {
    enum Kind { End, Ident, Number, String, Operator, LParen, RParen } kind = End;
    QString text;
};

class Compare : public FilterExpr
{
public:
    Compare(int field, FieldType type, Op op, QVariant literal)
        : m_field(field), m_type(type), m_op(op), m_literal(std::move(literal))
    {
    }

    // values is the full row vector indexed by field position. An unset value fails every
    // operator, including <>.
    bool matches(const QVector<QVariant> &values) const override
    {
        const QVariant &v = values.at(m_field);
        if (!v.isValid())
            return false;
        int c;
        // A Double literal means a numeric comparison. For a text field the stored text is trimmed
        // and parsed first, so "= 5" matches a stored " 5 " but not "5a", which fails to parse.
        if (m_literal.typeId() == QMetaType::Double) {
            bool ok = true;
            const double d = (m_type == FieldType::Number || m_type == FieldType::Integer)
                                 ? v.toDouble()
                                 : v.toString().trimmed().toDouble(&ok);
            if (!ok)
                return false;
            const double l = m_literal.toDouble();
            c = d < l ? -1 : (d > l ? 1 : 0);
        } else {
            // Text literals compare case-sensitively, code unit by code unit, unlike the table's
            // sort order, which compares case-insensitively first.
            c = QString::compare(v.toString(), m_literal.toString(), Qt::CaseSensitive);
        }
        switch (m_op) {
        case Op::Eq:
            return c == 0;
        case Op::Ne:
            return c != 0;
        case Op::Lt:
            return c < 0;
        case Op::Gt:
            return c > 0;
        case Op::Le:
            return c <= 0;
        case Op::Ge:
            return c >= 0;
        }
        return false;
    }

private:
    int m_field;
    FieldType m_type;
    Op m_op;
    QVariant m_literal;
};

class Junction : public FilterExpr
{
public:
    Junction(bool isAnd, std::shared_ptr<FilterExpr> l, std::shared_ptr<FilterExpr> r)
        : m_and(isAnd), m_l(std::move(l)), m_r(std::move(r))
    {
    }
    bool matches(const QVector<QVariant> &values) const override
    {
        // && and || short-circuit, so the right side is skipped whenever the left side already
        // decides the result.
        return m_and ? (m_l->matches(values) && m_r->matches(values))
                     : (m_l->matches(values) || m_r->matches(values));
    }

private:
    bool m_and;
    std::shared_ptr<FilterExpr> m_l, m_r;
};

class Parser
{
public:
    Parser(const QString &text, const QVector<FieldDef> &fields) : m_text(text), m_fields(fields) {}

    std::shared_ptr<FilterExpr> parse()
    {
        // Loads the first token before the descent starts. Every parse function expects m_tok to
        // hold the next unread token.
        advance();
        auto e = parseOr();
        // Anything left after a complete expression is an error, for example a stray ")" or a
        // second comparison without AND or OR.
        if (m_tok.kind != Token::End)
            fail(QStringLiteral("unerwartetes \"%1\"").arg(m_tok.text));
        return e;
    }

private:
    [[noreturn]] void fail(const QString &why) const
    {
        throw TableError(QStringLiteral("Ungültiger Filterausdruck \"%1\": %2").arg(m_text, why));
    }

    bool isKeyword(const char *kw) const
    {
        return m_tok.kind == Token::Ident && m_tok.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }

    std::shared_ptr<FilterExpr> parseOr()
    {
        auto l = parseAnd();
        // AND and OR are identifiers recognised without regard to case, so a field named like them
        // cannot start a comparison. The loop folds to the left: "a OR b OR c" becomes (a OR b) OR
        // c.
        while (isKeyword("OR")) {
            advance();
            l = std::make_shared<Junction>(false, l, parseAnd());
        }
        return l;
    }

    std::shared_ptr<FilterExpr> parseAnd()
    {
        auto l = parsePrimary();
        while (isKeyword("AND")) {
            advance();
            // parseAnd consumes a whole AND chain before returning to parseOr, so "a OR b AND c"
            // parses as a OR (b AND c).
            l = std::make_shared<Junction>(true, l, parsePrimary());
        }
        return l;
    }

    std::shared_ptr<FilterExpr> parsePrimary()
    {
        if (m_tok.kind == Token::LParen) {
            advance();
            auto e = parseOr();
            if (m_tok.kind != Token::RParen)
                fail(QStringLiteral("\")\" fehlt"));
            advance();
            return e;
        }
        if (m_tok.kind != Token::Ident || isKeyword("AND") || isKeyword("OR"))
            fail(m_tok.kind == Token::End ? QStringLiteral("Feldname fehlt")
                                          : QStringLiteral("Feldname erwartet statt \"%1\"").arg(m_tok.text));
        int field = -1;
        // Field names match without regard to case. If several definitions match, the last one
        // wins.
        for (int i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].name.compare(m_tok.text, Qt::CaseInsensitive) == 0)
                field = i;
        // Calculated fields have no stored value in the row vector, and binary values have no
        // comparison here, so both are refused as unknown.
        if (field < 0 || m_fields[field].calculated() || m_fields[field].type == FieldType::Binary)
            fail(QStringLiteral("unbekanntes Feld \"%1\"").arg(m_tok.text));
        advance();
        if (m_tok.kind != Token::Operator)
            fail(QStringLiteral("Vergleichsoperator fehlt"));
        static const QHash<QString, Op> ops{{"=", Op::Eq}, {"<>", Op::Ne}, {"<", Op::Lt},
                                            {">", Op::Gt}, {"<=", Op::Le}, {">=", Op::Ge}};
        // The tokenizer only produces the six spellings in this table, so the lookup always finds
        // one.
        const Op op = ops.value(m_tok.text);
        advance();
        QVariant literal;
        const FieldType type = m_fields[field].type;
        const bool numericField = type == FieldType::Number || type == FieldType::Integer;
        // A number literal stays numeric even on a text field, which is then compared by its
        // parsed value. A quoted literal on a numeric field must itself parse as a number, so "ID
        // = '12'" becomes 12.0.
        if (m_tok.kind == Token::Number) {
            literal = m_tok.text.toDouble();
        } else if (m_tok.kind == Token::String) {
            if (numericField) {
                bool ok = false;
                const double d = m_tok.text.trimmed().toDouble(&ok);
                if (!ok)
                    fail(QStringLiteral("\"%1\" ist keine Zahl").arg(m_tok.text));
                literal = d;
            } else {
                literal = m_tok.text;
            }
        } else {
            fail(QStringLiteral("Wert fehlt"));
        }
        advance();
        return std::make_shared<Compare>(field, type, op, literal);
    }

    void advance()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
        m_tok = Token{};
        if (m_pos >= m_text.size())
            return;
        const QChar c = m_text[m_pos];
        const int start = m_pos;
        // Identifiers start with a letter or underscore and continue with letters, digits and
        // underscores. QChar::isLetter also accepts non-ASCII letters.
        if (c.isLetter() || c == u'_') {
            while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_'))
                ++m_pos;
            m_tok = {Token::Ident, m_text.mid(start, m_pos - start)};
        } else if (c.isDigit() || ((c == u'-' || c == u'+' || c == u'.') && m_pos + 1 < m_text.size() &&
                                   (m_text[m_pos + 1].isDigit() || m_text[m_pos + 1] == u'.'))) {
            // A sign or dot starts a number only when a digit or dot follows, as in "-5" or ".5".
            // The body takes only digits and dots, so "1.2.3" is read whole and then rejected. An
            // exponent such as "1e5" leaves "e5" as a separate identifier, which the parser then
            // rejects.
            ++m_pos;
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.'))
                ++m_pos;
            m_tok = {Token::Number, m_text.mid(start, m_pos - start)};
            bool ok = false;
            m_tok.text.toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("\"%1\" ist keine Zahl").arg(m_tok.text));
        } else if (c == u'\'' || c == u'"') {
            // Either quote kind delimits a string, and that same quote doubled inside stands for
            // one, so 'it''s' gives it's.
            QString s;
            ++m_pos;
            for (;;) {
                if (m_pos >= m_text.size())
                    fail(QStringLiteral("Anführungszeichen nicht geschlossen"));
                if (m_text[m_pos] == c) {
                    if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == c) { // doubled quote
                        s += c;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                s += m_text[m_pos++];
            }
            m_tok = {Token::String, s};
        } else if (c == u'(') {
            ++m_pos;
            m_tok = {Token::LParen, QStringLiteral("(")};
        } else if (c == u')') {
            ++m_pos;
            m_tok = {Token::RParen, QStringLiteral(")")};
        } else if (c == u'=' || c == u'<' || c == u'>') {
            ++m_pos;
            // A second character is joined only after < or >, giving "<=", "<>" or ">=". "==" is
            // read as "=" followed by another "=", which then fails as a missing value.
            if (m_pos < m_text.size() && c != u'=' &&
                (m_text[m_pos] == u'=' || (c == u'<' && m_text[m_pos] == u'>')))
                ++m_pos;
            m_tok = {Token::Operator, m_text.mid(start, m_pos - start)};
        } else {
            fail(QStringLiteral("unerwartetes Zeichen \"%1\"").arg(c));
        }
    }

    // m_text and m_fields are references, so a Parser must not outlive its arguments.
    // FilterExpr::parse uses it only within the call.
    const QString &m_text;
    const QVector<FieldDef> &m_fields;
    int m_pos = 0;
    Token m_tok;
};

} // namespace

std::shared_ptr<FilterExpr> FilterExpr::parse(const QString &expression, const QVector<FieldDef> &fields)
{
    // A blank expression yields nullptr, which Table treats as no filter at all.
    if (expression.trimmed().isEmpty())
        return nullptr;
    return Parser(expression, fields).parse();
}

} // namespace store
