#include "ui/toolkit/TableCopy.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>

namespace {

// A cell's text as one spreadsheet cell: no tab or line break inside.
QString cellText(QString text) {
    for (QChar& c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return text;
}

bool shown(const QHeaderView* header) {
    return header != nullptr && !header->isHidden();
}

} // namespace

QString selectionAsText(const QAbstractItemView* table) {
    const QItemSelectionModel* selection = table->selectionModel();
    const QAbstractItemModel* model = table->model();
    if (selection == nullptr || model == nullptr || !selection->hasSelection())
        return {};
    const QModelIndexList cells = selection->selectedIndexes();
    if (cells.isEmpty())
        return {};
    int top = cells.front().row(), bottom = top, left = cells.front().column(), right = left;
    for (const QModelIndex& cell : cells) {
        top = std::min(top, cell.row());
        bottom = std::max(bottom, cell.row());
        left = std::min(left, cell.column());
        right = std::max(right, cell.column());
    }
    const auto* view = qobject_cast<const QTableView*>(table);
    const bool columnTitles = view != nullptr && shown(view->horizontalHeader());
    const bool rowTitles = view != nullptr && shown(view->verticalHeader());
    QStringList lines;
    if (columnTitles) {
        QStringList titles;
        if (rowTitles)
            titles << QString();
        for (int column = left; column <= right; ++column)
            titles << cellText(model->headerData(column, Qt::Horizontal).toString());
        lines << titles.join(u'\t');
    }
    for (int row = top; row <= bottom; ++row) {
        QStringList line;
        if (rowTitles)
            line << cellText(model->headerData(row, Qt::Vertical).toString());
        for (int column = left; column <= right; ++column) {
            const QModelIndex cell = model->index(row, column);
            line << (selection->isSelected(cell) ? cellText(cell.data().toString()) : QString());
        }
        lines << line.join(u'\t');
    }
    return lines.join(u'\n') + u'\n';
}

void attachTableCopy(QAbstractItemView* table) {
    if (table->selectionMode() == QAbstractItemView::NoSelection ||
        table->selectionMode() == QAbstractItemView::SingleSelection)
        table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* copy = new QAction(QStringLiteral("Másolás"), table);
    copy->setObjectName(QStringLiteral("miMasolas"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(copy, &QAction::triggered, table, [table] {
        const QString text = selectionAsText(table);
        if (!text.isEmpty())
            QApplication::clipboard()->setText(text);
    });
    auto* all = new QAction(QStringLiteral("Mind kijelölése"), table);
    all->setObjectName(QStringLiteral("miMindKijelolese"));
    all->setShortcut(QKeySequence::SelectAll);
    all->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(all, &QAction::triggered, table, &QAbstractItemView::selectAll);
    table->addAction(copy);
    table->addAction(all);
    table->setContextMenuPolicy(Qt::ActionsContextMenu);
}
