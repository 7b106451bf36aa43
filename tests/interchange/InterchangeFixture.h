#pragma once

// Small shows and events built in code, on real table files in a temporary data directory.

#include "app/Tables.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Readable failure output for Qt texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

class InterchangeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        dataDir = m_dir.path() + QLatin1Char('/');
        ASSERT_EQ(tables.openAll(dataDir), QString());
    }

    void TearDown() override
    {
        // Every command restores the normal cursor, whichever way it ended.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    QString path(const QString &name) const { return dataDir + name; }

    static QByteArray readAll(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void writeAll(const QString &file, const QByteArray &data)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    // Compares a written file with its golden copy in the test data; a mismatch leaves the actual file in
    // golden-actual/ of the working directory for a diff.
    static void expectGolden(const QString &name, const QByteArray &actual)
    {
        // The sources are compiled by absolute path, so the data folder is found beside this header.
        const QString data = QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/data/");
        const QByteArray golden = readAll(data + name);
        EXPECT_EQ(QString::fromUtf8(actual), QString::fromUtf8(golden)) << qPrintable(name);
        if (actual != golden) {
            QDir().mkpath(QStringLiteral("golden-actual"));
            writeAll(QStringLiteral("golden-actual/") + name, actual);
        }
    }

    void addShow(int id = 1)
    {
        store::Table &t = tables.CDSAst;
        t.append();
        t.setValue("ASST_ID", id);
        t.setValue("ASST_ADR_ID", 77);
        t.setValue("ASST_NAME", "Landesgruppenschau Süd");
        t.setValue("ASST_ORT", "Bad Tölz");
        t.setValue("ASST_DATUM", "12.05.2024");
        t.setValue("ASST_MS_NAME", "Müller & Söhne");
        t.setValue("ASST_MS_STRASSE", "Hauptstr. 1");
        t.setValue("ASST_MS_PLZORT", "83646 Bad Tölz");
        t.setValue("ASST_BEGINN", "09:00");
        t.post();
    }

    void addClass(int id, int ring, const QString &name, int show = 1)
    {
        store::Table &t = tables.CDSAskl;
        t.append();
        t.setValue("ASKL_ID", id);
        t.setValue("ASKL_ASST_ID", show);
        t.setValue("ASKL_NAME", name);
        t.setValue("ASKL_RING", ring);
        t.setValue("ASKL_RICHTER", "Dr. Weiß");
        t.post();
    }

    void addDog(int id, int klass, int startNr, const QString &name, int show = 1)
    {
        store::Table &t = tables.CDSAshu;
        t.append();
        t.setValue("ASHU_ID", id);
        t.setValue("ASHU_ASKL_ID", klass);
        t.setValue("ASHU_NAME", name);
        t.setValue("ASHU_WURFTAG", "01.02.2022");
        t.setValue("ASHU_VATER_NAME", "Arko");
        t.setValue("ASHU_MUTTER_NAME", "Bella");
        t.setValue("ASHU_BESITZER_NAME", "Hans Huber");
        t.setValue("ASHU_BESITZER_STRASSE", "Weg 2");
        t.setValue("ASHU_BESITZER_PLZORT", "80331 München");
        t.setValue("ASHU_ZUECHTER_NAME", "Zucht \"vom Berg\"");
        t.setValue("ASHU_BESTAETIGT", "J");
        t.setValue("ASHU_BEZAHLT", "N");
        t.setValue("ASHU_START_NR", startNr);
        t.setValue("ASHU_ASST_ID", show);
        t.post();
    }

    // A result row; a null QVariant leaves the field without a value.
    void addResult(int id, const QVariant &bewertung, const QVariant &titel1, const QVariant &titel2 = {},
                   const QVariant &bemerkung = {})
    {
        store::Table &t = tables.CDSRes;
        t.append();
        t.setValue("ASHU_ID", id);
        t.setValue("ASHU_BEWERTUNG", bewertung);
        t.setValue("ASHU_TITEL1", titel1);
        t.setValue("ASHU_TITEL2", titel2);
        t.setValue("ASHU_BEMERKUNG", bemerkung);
        t.post();
    }

    // Rows of a table as "field=value" lines in its current visible order; "-" marks no value.
    static QStringList dump(store::Table &t)
    {
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList cells;
            for (const store::FieldDef &f : t.fields())
                cells << f.name + QLatin1Char('=') +
                             (t.isNull(f.name) ? QStringLiteral("-") : t.text(f.name));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    QTemporaryDir m_dir;
    QString dataDir;
    Tables tables;
    ScriptedDialogs dialogs;
};
