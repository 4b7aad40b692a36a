// The main window's evaluation commands: they count the texts and fill the evaluation window.

#include "stats/BetuGyakorisag.h"
#include "ui/KiertekelesUnit.h"
#include "ui/Unit1.h"
#include "ui/toolkit/BarChart.h"
#include "ui/toolkit/Memo.h"
#include "ui/toolkit/StringGrid.h"

#include <QAction>
#include <QColor>
#include <QTabWidget>
#include <string>

namespace {

// Counts the text as Szamlal counts its displayed lines, from the whole text in one pass: the lines
// are the text without its breaks, so the text need not be laid out to find them.
void szamlal(const LineList& lines, TBetuGyakorisag& table) {
    SzamlalSzoveg(lines.text(), table);
}

void fillChart(TMemo& memo, TBetuGyakorisag& table, TBarChart& chart, const QColor& colour) {
    const LineList& lines = memo.lines();
    if (!lines.hasLines()) {
        chart.setVisible(false);
        return;
    }
    chart.setVisible(true);
    szamlal(lines, table);
    chart.clear();
    for (const BetuSor& sor : BetuSorok(table))
        chart.addBar(std::string(1, sor.jel), sor.osszDb, colour);
}

void fillTable(TMemo& memo, TBetuGyakorisag& table, TStringGrid& grid) {
    const LineList& lines = memo.lines();
    if (!lines.hasLines()) {
        grid.setVisible(false);
        return;
    }
    TGridColumns columns = grid.columns();
    for (int i = 0; i <= 2; ++i)
        columns.items(i).setTitleStyle(TitleStyle::Plain);
    grid.setVisible(true);
    szamlal(lines, table);
    int row = 1;
    for (const BetuSor& sor : BetuSorok(table)) {
        grid.setCell(0, row, std::string(1, sor.jel));
        grid.setCell(1, row, std::to_string(sor.nagyDb));
        grid.setCell(2, row, std::to_string(sor.kisDb));
        grid.setCell(3, row, std::to_string(sor.osszDb));
        ++row;
    }
}

} // namespace

void TFoForm::miBetugyakorisagClick() {
    KiertekelesForm->makeVisible();
    KiertekelesForm->pcKiertekeles()->setCurrentWidget(KiertekelesForm->tsGyakorisag());
    miBetugyakorisag()->setEnabled(false);
    fillChart(*mmInput(), InputGyakorisag, *KiertekelesForm->bcInputGyakorisag(), QColor(255, 0, 0));
    fillChart(*mmOutput(), OutputGyakorisag, *KiertekelesForm->bcOutputGyakorisag(), QColor(0, 0, 255));
}

void TFoForm::miEgyebekClick() {
    KiertekelesForm->InputCsokkeno = true;
    KiertekelesForm->OutputCsokkeno = true;
    KiertekelesForm->makeVisible();
    KiertekelesForm->pcKiertekeles()->setCurrentWidget(KiertekelesForm->tsEgyebek());
    miBetugyakorisag()->setEnabled(false);
    fillTable(*mmInput(), InputGyakorisag, *KiertekelesForm->sgInputGyakorisag());
    fillTable(*mmOutput(), OutputGyakorisag, *KiertekelesForm->sgOutputGyakorisag());
}
