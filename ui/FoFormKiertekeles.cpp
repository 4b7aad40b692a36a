// The main window's evaluation commands: they count the texts and fill the evaluation window.

#include "core/Cp1250.h"
#include "stats/BetuGyakorisag.h"
#include "ui/KiertekelesUnit.h"
#include "ui/Unit1.h"
#include "ui/toolkit/BarChart.h"
#include "ui/toolkit/Memo.h"
#include "ui/toolkit/StringGrid.h"

#include <QAction>
#include <QColor>
#include <QTabWidget>
#include <QTextDocument>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Counts a text area's text as Szamlal counts its displayed lines, in one pass over the document's
// characters, with no layout: the displayed lines are the text without its breaks. A character
// counts under its Windows-1250 byte, "?" when it has none, a surrogate pair once.
void szamlal(TMemo& memo, TBetuGyakorisag& table) {
    {
        // Puts in place any appended lines that a batch still holds.
        const TMemo::AppendBatch inPlace(memo);
    }
    // The blocks (hard lines) as they stand, one paragraph separator between two.
    const QString text = memo.document()->toRawText();
    std::vector<uint32_t> perUnit(0x10000);
    const auto* const units = text.utf16();
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        ++perUnit[units[i]];
    perUnit[QChar::ParagraphSeparator] = 0;

    // Counters wrap like the 32-bit integers they are; unsigned arithmetic keeps that defined.
    std::array<uint32_t, 256> counts{};
    for (char32_t u = 0; u < 0x10000; ++u) {
        const bool highSurrogate = u >= 0xD800 && u < 0xDC00;
        const bool lowSurrogate = u >= 0xDC00 && u < 0xE000;
        if (perUnit[u] == 0 || lowSurrogate)
            continue;
        const std::optional<unsigned char> byte = highSurrogate ? std::nullopt : unicodeToCp1250(u);
        counts[byte ? *byte : '?'] += perUnit[u];
    }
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
