#include "show/MemoLengthLimit.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

MemoLengthLimit *MemoLengthLimit::install(QPlainTextEdit *memo, int maxLength)
{
    return new MemoLengthLimit(memo, maxLength);
}

MemoLengthLimit::MemoLengthLimit(QPlainTextEdit *memo, int maxLength)
    : QObject(memo), m_memo(memo), m_max(maxLength), m_accepted(memo->toPlainText())
{
    connect(memo, &QPlainTextEdit::textChanged, this, &MemoLengthLimit::textChanged);
    connect(memo, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        // A move that comes with a refused edit must not become the place to return to.
        if (!m_reverting && m_memo->document()->characterCount() - 1 <= m_max)
            m_acceptedCursor = m_memo->textCursor().position();
    });
}

void MemoLengthLimit::textChanged()
{
    if (m_reverting)
        return;
    const QString text = m_memo->toPlainText();
    if (text.size() <= m_max) {
        m_accepted = text;
        return;
    }
    m_reverting = true;
    // The cursor moved with the refused edit; put it back where the user had it.
    const int cursor = m_acceptedCursor;
    m_memo->setPlainText(m_accepted);
    QTextCursor c = m_memo->textCursor();
    c.setPosition(qBound(0, cursor, int(m_accepted.size())));
    m_memo->setTextCursor(c);
    m_reverting = false;
}
