#pragma once

// A data-source link: what a grid of another window binds to instead of naming a table itself.

#include "store/Table.h"

#include <QObject>

class DataSource : public QObject
{
    Q_OBJECT
public:
    DataSource(const QString &name, store::Table *dataSet, QObject *parent = nullptr)
        : QObject(parent), m_dataSet(dataSet)
    {
        setObjectName(name);
    }

    store::Table *dataSet() const { return m_dataSet; }

private:
    store::Table *m_dataSet;
};
