/*
 * Tests blankforms::openDocument, which copies a built-in blank form from the :/forms/ resources
 * into a private per-user folder under XDG_RUNTIME_DIR and hands the copy's path to an open
 * action. The fixture swaps in a scratch runtime folder and a recording action, and restores both
 * afterwards, so no real viewer starts. The cases check the copied bytes and the folder's
 * permissions, that an existing copy is reused rather than rewritten, and that a folder open to
 * others is refused. The last case goes through the main window's menu and checks that the copy is
 * removed when the window closes.
 */
#include "app/BlankForms.h"
#include "app/MainWindow.h"
#include "app/Tables.h"
#include "app/WindowHooks.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{

// Points the private folder at a scratch runtime folder and records the shell's open actions.
struct BlankFormsTest : ::testing::Test {
    // Stands in for the user's runtime folder and is removed together with the fixture.
    QTemporaryDir runtime;
    // Read when the fixture is built, before SetUp changes it, so TearDown can put it back.
    QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    QStringList opened;
    // Saved before SetUp replaces it, so TearDown can put it back.
    std::function<void(const QString &)> oldAction = blankforms::openAction();
    // Handed to openDocument; one test checks that its CDSBlob table is closed again after each
    // call.
    Tables tables;

    void SetUp() override
    {
        ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        // Each opened path is recorded instead of being shown.
        blankforms::openAction() = [this](const QString &path) { opened << path; };
    }
    void TearDown() override
    {
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        blankforms::openAction() = oldAction;
    }
};

} // namespace

TEST_F(BlankFormsTest, EachFormIsWrittenByteForByteIntoAPrivateFolder)
{
    const std::pair<const char *, const char *> forms[] = {
        {"ZTP", "ZTP_Arbeitsbogen_Koermeister.pdf"},           {"AD", "Pruefungsbericht_AD.pdf"},
        {"ALLE", "Richterbuch_2019_alle_Pruefungsarten.xlsx"}, {"BH", "Richterbuch__BH.pdf"},
        {"FAEHRTE", "RichterbuchFaehrtemitSkizze.pdf"},
    };
    // For each form, the copy keeps the given file name and matches the resource byte for byte.
    for (const auto &[resource, file] : forms) {
        QString error;
        const QString path = blankforms::openDocument(tables, resource, file, &error);
        ASSERT_EQ(error, "") << resource;
        EXPECT_EQ(QFileInfo(path).fileName(), QString::fromLatin1(file));
        QFile written(path), original(QStringLiteral(":/forms/") + resource);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        EXPECT_EQ(bytes, original.readAll()) << resource;
        // PDFs start with %PDF; the .xlsx is a zip archive, which starts with PK.
        EXPECT_TRUE(bytes.startsWith(QString::fromLatin1(file).endsWith(".pdf") ? "%PDF" : "PK")) << resource;
        struct stat st {
        };
        // The mode checked is that of the folder holding the copy, not of the copy itself.
        ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 077, 0u); // nobody else may plant or read files there
    }
    // One open per form, five in all.
    EXPECT_EQ(opened.size(), 5);
    EXPECT_FALSE(tables.CDSBlob.active()); // the transient table is closed again
}

TEST_F(BlankFormsTest, AnExistingFileIsReusedUnchanged)
{
    QString error;
    const QString path = blankforms::openDocument(tables, "BH", "Richterbuch__BH.pdf", &error);
    QFile edit(path);
    // Simulates the user editing the opened copy.
    ASSERT_TRUE(edit.open(QIODevice::WriteOnly | QIODevice::Truncate));
    edit.write("edited by the user");
    edit.close();
    // The same path is returned and opened again, while the content stays the user's edit.
    EXPECT_EQ(blankforms::openDocument(tables, "BH", "Richterbuch__BH.pdf", &error), path);
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "edited by the user");
    EXPECT_EQ(opened, (QStringList{path, path}));
}

TEST_F(BlankFormsTest, AFolderOpenToOthersIsRefused)
{
    QString error;
    const QString folder = blankforms::privateFolder(&error);
    ASSERT_FALSE(folder.isEmpty());
    ::chmod(QFile::encodeName(folder).constData(), 0777);
    EXPECT_EQ(blankforms::openDocument(tables, "AD", "Pruefungsbericht_AD.pdf", &error), "");
    EXPECT_TRUE(error.contains("gehört nicht allein diesem Benutzer")) << error.toStdString();
    EXPECT_TRUE(opened.isEmpty());
}

// Through the menu: written once, opened twice, gone after a normal end of the program.
TEST_F(BlankFormsTest, MenuOpensTheFormAndClosingTheProgramRemovesIt)
{
    QTemporaryDir data;
    installWindowHooks();
    QString path;
    {
        // A trailing slash is added because file names are joined directly onto the data folder.
        MainWindow w(data.path() + QLatin1Char('/'));
        w.MenuItemRichterbuchBH->trigger();
        path = w.sTempFileBH;
        ASSERT_TRUE(QFileInfo::exists(path));
        QFile mark(path);
        // A marker appended after the first opening shows whether the second trigger writes the
        // file again.
        ASSERT_TRUE(mark.open(QIODevice::Append));
        mark.write("notiert");
        mark.close();
        w.MenuItemRichterbuchBH->trigger();
        QFile again(path);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_TRUE(again.readAll().endsWith("notiert")); // the copy of the first opening, not rewritten
        EXPECT_EQ(opened, (QStringList{path, path}));
        // close() must succeed; leaving the scope destroys the window, after which the copy must
        // be gone.
        EXPECT_TRUE(w.close());
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}
