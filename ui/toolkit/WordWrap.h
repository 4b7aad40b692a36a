#pragma once
// Wraps hard lines where the toolkit's text layout wraps them, from the font's measured widths
// (FontAdvances) and the line break rules (LineBreakRules), without laying them out: the layout's own
// filling of a line, step by step, over numbers instead of glyphs, some twenty times faster. It takes
// the lines it can follow exactly, whatever their length: printable Windows-1250 text in a font whose
// widths it has measured and checked against the layout, wrapped at word boundaries. Anything else
// (a control character, a ligature, a word wider than the line, a run of spaces wider than the line)
// it leaves to ToolkitWrap.

#include "ui/toolkit/FontAdvances.h"
#include "ui/toolkit/WrapSettings.h"

#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class WordWrap {
public:
    // The wrap for these settings, when they are ones it can follow. The font is measured and checked
    // the first time it is asked for (some tens of milliseconds), then known for the process.
    static std::optional<WordWrap> forSettings(const WrapSettings& settings);

    // Appends where each displayed line of the hard line starts, the first at 0, as ToolkitWrap does;
    // returns false, `starts` left as it was, for a line it leaves to the toolkit. Writes the line's
    // Windows-1250 bytes to `bytes` (room for one per character) as it reads them: they are the
    // line's when it returns true. Keeps its working space between calls: one object for each thread.
    bool lineStarts(QStringView hardLine, unsigned char* bytes, std::vector<qsizetype>& starts);

private:
    WordWrap(std::shared_ptr<const FontAdvances> advances, std::int64_t width);

    // The font's measured widths once they are checked against the toolkit's own wrap, or nullptr.
    static std::shared_ptr<const FontAdvances> checkedAdvances(const QFont& font);
    static bool followsToolkit(const std::shared_ptr<const FontAdvances>& advances, const QFont& font);

    bool wrap(const unsigned char* bytes, qsizetype size, bool forward, std::vector<qsizetype>& starts);

    std::shared_ptr<const FontAdvances> m_advances;
    std::int64_t m_width; // in the layout's units, 1/64 pixel
    // The widths of the characters before each place, summed, each as the character after it kerns it.
    std::vector<std::int64_t> m_reach;
    std::vector<std::uint8_t> m_breaks;
};
