// The module's bridge: the cipher, the letter table and its sort, and the Windows-1250 table, as
// the page's worker calls them. It only converts: a text is written as bytes into the input buffer
// (a view over the module's memory, filled with one copy) and results leave as views over the
// module's memory, valid until the next call.
#include "cli/LineStream.h"
#include "core/Cp1250.h"
#include "core/Vigenere.h"
#include "stats/BetuGyakorisag.h"
#include "stats/LetterTable.h"
#include "stats/RacsRendez.h"

#include <emscripten/bind.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

using emscripten::val;

struct TransformOptions {
    bool hungarian = true;
    bool fromZero = false;
    int direction = 1; // +1 encode, -1 decode
};

std::string g_input;
std::string g_result; // grown only: filling it afresh for each text costs as much as the transform
std::size_t g_resultSize = 0;

// Room for the next text of `size` bytes, for the worker to fill.
val inputBuffer(std::size_t size) {
    g_input.resize(size);
    return val(emscripten::typed_memory_view(g_input.size(), reinterpret_cast<uint8_t*>(g_input.data())));
}

val resultView() {
    return val(emscripten::typed_memory_view(g_resultSize, reinterpret_cast<const uint8_t*>(g_result.data())));
}

// The hard lines of the input, transformed with the key running on across them, each ended by CR LF:
// the bytes the companion writes and a save stores.
val transformInput(const std::string& key, const TransformOptions& options) {
    const std::string& text = g_input;
    KeyedTransform transform({options.hungarian ? &Ring::hungarian() : &Ring::english(), options.fromZero}, key,
                             options.direction);
    LineStream lines(&transform, "\r\n");
    if (g_result.size() < lines.maxOutput(text.size()))
        g_result.resize(lines.maxOutput(text.size()));
    g_resultSize = lines.feed(text, g_result.data());
    g_resultSize += lines.finish(g_result.data() + g_resultSize);
    return resultView();
}

// A letter table in memory, carried to and from the page as lines of tab-separated cells.
class TsvGrid final : public TextGrid {
public:
    TsvGrid() = default;
    explicit TsvGrid(const std::string& tsv) {
        std::size_t start = 0;
        for (auto& row : m_cells) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                const std::size_t end = tsv.find(c + 1 < row.size() ? '\t' : '\n', start);
                if (end == std::string::npos)
                    throw std::invalid_argument("letter table has too few cells");
                row[c] = tsv.substr(start, end - start);
                start = end + 1;
            }
        }
    }
    std::string cell(int column, int row) const override { return m_cells.at(row).at(column); }
    void setCell(int column, int row, const std::string& text) override { m_cells.at(row).at(column) = text; }
    std::string tsv() const {
        std::string text;
        for (const auto& row : m_cells)
            text += row[0] + '\t' + row[1] + '\t' + row[2] + '\t' + row[3] + '\n';
        return text;
    }

private:
    std::array<std::array<std::string, 4>, 27> m_cells;
};

// The letter table of the input's hard lines (line breaks are not counted), rows "A" to "Z".
std::string letterTableOfInput() {
    TBetuGyakorisag counts{};
    LineStream lines(nullptr, "");
    std::string joined;
    lines.feed(g_input, joined);
    lines.finish(joined);
    SzamlalHozza(joined, counts);
    TsvGrid grid;
    writeLetterTitles(grid);
    writeLetterRows(grid, counts);
    return grid.tsv();
}

// One sort of the table's letter rows by `column`, from the order they are in.
std::string sortLetterTable(const std::string& table, int column, bool descending) {
    TsvGrid grid(table);
    RacsRendez(
        grid, column, [descending] { return descending; },
        [](const std::string& cells) { throw std::invalid_argument("letter table cell is not a number: " + cells); });
    return grid.tsv();
}

// The Unicode code point of each Windows-1250 byte, for the page's encoder.
val cp1250CodePoints() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> points{};
        for (std::size_t b = 0; b < points.size(); ++b)
            points[b] = cp1250ToUnicode(static_cast<unsigned char>(b));
        return points;
    }();
    return val(emscripten::typed_memory_view(table.size(), table.data()));
}

} // namespace

EMSCRIPTEN_BINDINGS(titkositas) {
    emscripten::value_object<TransformOptions>("TransformOptions")
        .field("hungarian", &TransformOptions::hungarian)
        .field("fromZero", &TransformOptions::fromZero)
        .field("direction", &TransformOptions::direction);
    emscripten::function("inputBuffer", &inputBuffer);
    emscripten::function("transformInput", &transformInput);
    emscripten::function("letterTableOfInput", &letterTableOfInput);
    emscripten::function("sortLetterTable", &sortLetterTable);
    emscripten::function("cp1250CodePoints", &cp1250CodePoints);
}
