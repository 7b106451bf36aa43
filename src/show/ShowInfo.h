#pragma once

// What the show information window shows and filters, on the tables themselves.

#include <QStringList>

namespace store
{
class Table;
}

namespace show
{

// The four header lines from the current CDSAst row, parts joined by " / ": name, place, date;
// entry office name, street, town; admission, start; telephone, fax, e-mail.
QStringList showHeaderLines(const store::Table &show);

// Narrows CDSAskl to the classes of the loaded show and moves to its first class.
void filterClassesToShow(store::Table &classes, const store::Table &show);

// The class link: narrows CDSAshu to the entries of the current class row. Does nothing without a
// current class.
void filterEntriesToClass(store::Table &entries, const store::Table &classes);

} // namespace show
