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
#include <array>
#include <cstdint>
#include <string>

namespace {

// Counts a text area as Szamlal counts its displayed lines, without laying the text out.
void szamlal(const TMemo& memo, TBetuGyakorisag& table) {
    const std::array<uint32_t, 256> counts = memo.byteCounts();
    for (std::size_t c = 0; c < 256; ++c)
        table[c] = static_cast<int32_t>(counts[c]);
}

void fillChart(TMemo& memo, TBetuGyakorisag& table, TBarChart& chart, const QColor& colour) {
    const LineList& lines = memo.lines();
    if (!lines.hasLines()) {
        chart.setVisible(false);
        return;
    }
    chart.setVisible(true);
    szamlal(memo, table);
    chart.clear();
    for (const BetuSor& sor : BetuSorok(table))
        chart.addBar(std::string(1, sor.jel), sor.osszDb, colour);
    // Drawn from the new bars by the time the command returns.
    chart.flush();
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
    szamlal(memo, table);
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
