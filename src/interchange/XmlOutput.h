#pragma once

// Small pieces shared by every file the terminal writes for other programs: the error the interchange
// commands report, the atomic file write and the text rules of XML 1.0.

#include <QByteArray>
#include <QString>
#include <exception>

class QXmlStreamWriter;

namespace interchange
{

// A failure of a file or of its XML; the commands show text() after their fixed prefix.
class InterchangeError : public std::exception
{
public:
    explicit InterchangeError(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}
    const QString &text() const { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};

// Writes `data` to a temporary file beside `path` and renames it over `path` only when complete, so a
// failure leaves an existing file as it was. Throws InterchangeError with the system's reason.
void writeFileAtomically(const QString &path, const QByteArray &data);

// XML 1.0 cannot carry most control characters (not even as references); they are left out rather
// than letting one stray character from a paste make a whole export fail.
QString xmlSafe(const QString &text);

// Writes text as element content so that a reader gets it back unchanged: a carriage return would
// otherwise be folded into the following line feed by every parser.
void writeElementText(QXmlStreamWriter &writer, const QString &text);

} // namespace interchange
