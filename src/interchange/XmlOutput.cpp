#include "interchange/XmlOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace interchange
{

void writeFileAtomically(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    // Never fall back to writing the target in place when the folder refuses the temporary file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw InterchangeError(QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden: %2")
                                   .arg(QDir::toNativeSeparators(path), file.errorString()));
    // QSaveFile::commit() misses a write that fails only when its buffer goes to disk (a full disk)
    // and would report success over an empty file, so the buffer is flushed and checked here.
    if (file.write(data) != data.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw InterchangeError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                                   .arg(QDir::toNativeSeparators(path), reason));
    }
    if (!file.commit())
        throw InterchangeError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                                   .arg(QDir::toNativeSeparators(path), file.errorString()));
}

QString xmlSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append(c);
            out.append(text[++i]);
            continue;
        }
        const char16_t u = c.unicode();
        if (u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD))
            out.append(c);
    }
    return out;
}

void writeElementText(QXmlStreamWriter &writer, const QString &text)
{
    const QStringList parts = xmlSafe(text).split(QLatin1Char('\r'));
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            writer.writeEntityReference(QStringLiteral("#13"));
        if (!parts[i].isEmpty())
            writer.writeCharacters(parts[i]);
    }
}

} // namespace interchange
