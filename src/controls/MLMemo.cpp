#include "controls/MLMemo.h"

TMLMemo::TMLMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    // A memo of the original toolkit leaves Tab to the dialog's focus chain.
    setTabChangesFocus(true);
}
