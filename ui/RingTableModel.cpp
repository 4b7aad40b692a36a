#include "ui/RingTableModel.h"

#include "ui/toolkit/Cp1250Text.h"

#include <QColor>
#include <QFont>
#include <algorithm>

RingTableModel::RingTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void RingTableModel::setSettings(const CipherSettings& settings) {
    if (settings == m_settings)
        return;
    beginResetModel();
    m_settings = settings;
    m_row = -1;
    m_column = -1;
    endResetModel();
}

void RingTableModel::mark(int row, int column) {
    if (row == m_row && column == m_column)
        return;
    m_row = row;
    m_column = column;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole, Qt::FontRole});
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

QModelIndex RingTableModel::marked() const {
    if (m_row < 0 && m_column < 0)
        return {};
    return index(std::max(m_row, 0), std::max(m_column, 0));
}

int RingTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_settings.ring->size();
}

int RingTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_settings.ring->size();
}

QVariant RingTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const std::string_view letters = m_settings.ring->letters();
    const bool inRow = index.row() == m_row;
    const bool inColumn = index.column() == m_column;
    switch (role) {
    case Qt::DisplayRole:
        return cp1250Char(ringStep(m_settings, letters[static_cast<std::size_t>(index.column())],
                                   letters[static_cast<std::size_t>(index.row())], +1));
    case Qt::TextAlignmentRole:
        return Qt::AlignCenter;
    case Qt::BackgroundRole:
        if (inRow && inColumn)
            return QColor(255, 200, 60);
        if (inRow || inColumn)
            return QColor(255, 240, 190);
        return {};
    case Qt::FontRole:
        if (inRow && inColumn) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant RingTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section < 0 || section >= m_settings.ring->size())
        return {};
    if (role == Qt::DisplayRole)
        return cp1250Char(m_settings.ring->letters()[static_cast<std::size_t>(section)]);
    if (role == Qt::FontRole && section == (orientation == Qt::Horizontal ? m_column : m_row)) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}
