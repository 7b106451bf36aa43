#pragma once

// The fourteen local tables of the terminal, defined in one place and owned by the main window.

#include "store/Table.h"

#include <QString>
#include <vector>

class Tables
{
public:
    Tables();
    Tables(const Tables &) = delete;
    Tables &operator=(const Tables &) = delete;

    // Show tables
    store::Table CDSAst{QStringLiteral("CDSAst")};
    store::Table CDSAskl{QStringLiteral("CDSAskl")};
    store::Table CDSAshu{QStringLiteral("CDSAshu")};
    store::Table CDSRes{QStringLiteral("CDSRes")};
    // Test-event tables
    store::Table CDSVer{QStringLiteral("CDSVer")};
    store::Table CDSTeilInt{QStringLiteral("CDSTeilInt")};
    store::Table CDSTeilExt{QStringLiteral("CDSTeilExt")};
    store::Table CDSAdr{QStringLiteral("CDSAdr")};
    store::Table CDSVaeter{QStringLiteral("CDSVaeter")};
    store::Table CDSMuetter{QStringLiteral("CDSMuetter")};
    store::Table CDSZtpErg{QStringLiteral("CDSZtpErg")};
    store::Table CDSPruefErg{QStringLiteral("CDSPruefErg")};
    // Transient
    store::Table CDSImpRing{QStringLiteral("CDSImpRing")};
    store::Table CDSBlob{QStringLiteral("CDSBlob")};

    // The twelve persistent tables in the order the open-tables step visits them, with their files.
    struct Persistent {
        store::Table *table;
        const char *file;
    };
    const std::vector<Persistent> &persistent() const { return m_persistent; }

    // "Ashu.cds" etc.; empty for the transient tables.
    QString fileName(const store::Table &table) const;

    // Creates every missing file empty, then loads all twelve tables from `dataDir` (ending in a
    // separator). Returns "" or the message of the first failure; that table and those after it stay
    // closed.
    QString openAll(const QString &dataDir);
    // What a failure to create or read the table files at start is reported with.
    static inline const QString kOpenErrorPrefix =
        QStringLiteral("Fehler beim Erzeugen/Einlesen der Daten: ");

    // Closes the persistent tables in the fixed order; saves nothing.
    void closeAll();

    // Saves one persistent table to its file in `dataDir`; throws store::TableError.
    void save(store::Table &table, const QString &dataDir);

    // Defines the fields of CDSImpRing/CDSRes on any table (the ring file reader uses this too).
    static void defineResultFields(store::Table &table);

private:
    void define();
    std::vector<Persistent> m_persistent;
};
