#pragma once
// The whole Vigenère table of a ring for the step-by-step window: one row per key letter and one
// column per text letter, both in ring order, each cell the ring step's encoding of its column's
// letter by its row's key letter. One row and one column can be marked (the current step's).

#include "core/Vigenere.h"

#include <QAbstractTableModel>

class RingTableModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RingTableModel)
public:
    explicit RingTableModel(QObject* parent = nullptr);

    void setSettings(const CipherSettings& settings);
    // -1 marks nothing.
    void mark(int row, int column);
    // The marked cell, or as much of it as is marked; invalid when nothing is.
    QModelIndex marked() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    CipherSettings m_settings;
    int m_row = -1;
    int m_column = -1;
};
