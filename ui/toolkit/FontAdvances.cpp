#include "ui/toolkit/FontAdvances.h"

#include "core/Cp1250.h"
#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/LineBreakRules.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <string_view>

namespace {

// The layout's own conversion of a width to its fixed-point units: truncated, not rounded.
std::int32_t toFixed(qreal pixels) {
    return static_cast<std::int32_t>(pixels * qreal(64));
}

char16_t unitOf(unsigned char byte) {
    return static_cast<char16_t>(cp1250ToUnicode(byte));
}

} // namespace

std::shared_ptr<const FontAdvances> FontAdvances::measure(const QFont& font) {
    auto advances = std::make_shared<FontAdvances>();
    const QRawFont raw = QRawFont::fromFont(font);
    std::vector<unsigned char> bytes;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (hasLineBreakClass(byte) && raw.supportsCharacter(QChar(unitOf(byte))))
            bytes.push_back(byte);
    }

    // One line per character x: x y x y' x ... x over every y, so that each pair stands in it once in
    // each order. Where the layout's glyph is not the character's own, a ligature begins: the pairs it
    // takes in stay unknown.
    for (const unsigned char x : bytes) {
        std::vector<unsigned char> line;
        for (const unsigned char y : bytes) {
            line.push_back(x);
            line.push_back(y);
        }
        line.push_back(x);
        const QString text = cp1250ToQString(std::string_view(reinterpret_cast<const char*>(line.data()), line.size()));

        QTextLayout layout(text, font);
        layout.beginLayout();
        QTextLine textLine = layout.createLine();
        textLine.setLineWidth(1e6);
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (runs.size() != 1)
            return nullptr; // a character from another font
        const QList<quint32> glyphs = runs[0].glyphIndexes();
        const QList<QPointF> positions = runs[0].positions();
        const QList<quint32> own = raw.glyphIndexesForString(text);
        const auto ownAt = [&](qsizetype c, qsizetype g) {
            return c < text.size() && g < glyphs.size() && glyphs[g] == own[c];
        };
        qsizetype g = 0;
        for (qsizetype c = 0; c < text.size();) {
            if (!ownAt(c, g)) {
                // A ligature: skip to where the glyphs are the characters' own again.
                ++g;
                for (++c; c < text.size() && !ownAt(c, g); ++c) {
                }
                continue;
            }
            const bool last = c + 1 == text.size();
            if (last || ownAt(c + 1, g + 1)) {
                const qreal end = last ? textLine.cursorToX(static_cast<int>(text.size())) : positions[g + 1].x();
                const auto advance = static_cast<std::int32_t>(qRound((end - positions[g].x()) * 64));
                std::int32_t& slot =
                    advances->m_advances[static_cast<std::size_t>(line[static_cast<std::size_t>(c)]) * (kRunEnd + 1) +
                                         (last ? kRunEnd : line[static_cast<std::size_t>(c + 1)])];
                if (slot != kUnknown && slot != advance)
                    return nullptr; // the same pair measured two ways
                slot = advance;
            }
            ++c;
            ++g;
        }
    }

    const QFontMetricsF metrics(font);
    for (const unsigned char b : bytes) {
        advances->m_bytes[unitOf(b)] = b;
        advances->m_overhangs[b] = std::max(0, -toFixed(metrics.rightBearing(QChar(unitOf(b)))));
        advances->m_largestOverhang = std::max(advances->m_largestOverhang, advances->m_overhangs[b]);
    }
    advances->m_fontOverhang = std::max(0, -toFixed(metrics.minRightBearing()));
    return advances;
}
