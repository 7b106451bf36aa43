#pragma once

// Keeps a memo within the width of the field it is stored in: an edit (typing or pasting) that would
// make the text longer is taken back whole, so nothing is ever cut without the user seeing it.

#include <QObject>
#include <QString>

class QPlainTextEdit;

class MemoLengthLimit : public QObject
{
    Q_OBJECT
public:
    // Owned by the memo.
    static MemoLengthLimit *install(QPlainTextEdit *memo, int maxLength);

    int maxLength() const { return m_max; }

private:
    MemoLengthLimit(QPlainTextEdit *memo, int maxLength);
    void textChanged();

    QPlainTextEdit *m_memo;
    int m_max;
    QString m_accepted;
    int m_acceptedCursor = 0;
    bool m_reverting = false;
};
