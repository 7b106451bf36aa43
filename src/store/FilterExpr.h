#pragma once

#include "store/Field.h"

#include <QVector>
#include <memory>

namespace store
{

// A parsed filter: comparisons of a stored field with a number or quoted text, joined by AND / OR,
// grouped by parentheses. A comparison with a value never set is false.
class FilterExpr
{
public:
    virtual ~FilterExpr() = default;
    virtual bool matches(const QVector<QVariant> &values) const = 0;

    // Throws TableError naming the expression when it cannot be parsed against `fields`.
    static std::shared_ptr<FilterExpr> parse(const QString &expression, const QVector<FieldDef> &fields);
};

} // namespace store
