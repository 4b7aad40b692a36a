#include "ui/toolkit/WordWrap.h"

#include "core/Cp1250.h"
#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/LineBreakRules.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <climits>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <span>
#include <string_view>

namespace {

// The layout's limit, in its units, on the width of a line, and on that of a word before it looks for
// a break inside it whatever the text says.
constexpr std::int64_t kLayoutLimit = std::int64_t{INT_MAX / 256} * 64;

constexpr unsigned char kSpace = 0x20;

using Bytes = std::vector<unsigned char>;

std::int64_t toFixed(qreal pixels) {
    return static_cast<std::int64_t>(std::min(pixels, qreal(INT_MAX / 256)) * qreal(64));
}

QString textOf(const std::vector<unsigned char>& bytes) {
    return cp1250ToQString(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The printable characters the font's tables know, a space aside.
Bytes knownBytes(const FontAdvances& advances) {
    Bytes known;
    for (int b = 0x21; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (advances.byteTable()[cp1250ToUnicode(byte)] != FontAdvances::kNoByte)
            known.push_back(byte);
    }
    return known;
}

// Lines of words made of the known characters, the same every time: small letters mostly, every other
// known character among them, single and repeated spaces, lengths up to a few shaped runs.
std::vector<Bytes> proseLines(const Bytes& known) {
    Bytes letters;
    std::copy_if(known.begin(), known.end(), std::back_inserter(letters),
                 [](unsigned char b) { return (b >= 'a' && b <= 'z') || b >= 0xDF; });
    std::vector<Bytes> lines;
    if (letters.empty())
        return lines;
    std::mt19937 random(1250);
    const auto pick = [&](const Bytes& from) { return from[random() % from.size()]; };
    for (std::size_t l = 0; l < 80; ++l) {
        const std::size_t length = l == 0 ? 3 * FontAdvances::kShapedRun + 123 : l * 37 % 420;
        Bytes line;
        while (line.size() < length) {
            for (unsigned n = 1 + random() % 9; n > 0; --n)
                line.push_back(random() % 4 == 0 ? pick(known) : pick(letters));
            const unsigned spaces = random() % 12;
            line.insert(line.end(), spaces == 0 ? 0 : spaces < 10 ? 1 : spaces - 8, kSpace);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Each pair of known characters side by side and across a space.
std::vector<Bytes> pairLines(const Bytes& known) {
    std::vector<Bytes> lines;
    for (const unsigned char x : known) {
        Bytes line;
        for (const unsigned char y : known)
            line.insert(line.end(), {x, y, x, kSpace, y, kSpace});
        lines.push_back(std::move(line));
    }
    return lines;
}

bool breaksAgree(const Bytes& line) {
    std::vector<std::uint8_t> breaks(line.size() + 1);
    findLineBreaks(line, breaks.data());
    const QString text = textOf(line);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype i = 1; i < text.size(); ++i) {
        finder.setPosition(i);
        if (finder.isAtBoundary() != (breaks[static_cast<std::size_t>(i)] != 0))
            return false;
    }
    return true;
}

} // namespace

WordWrap::WordWrap(std::shared_ptr<const FontAdvances> advances, std::int64_t width)
    : m_advances(std::move(advances)), m_width(width) {}

std::optional<WordWrap> WordWrap::forSettings(const WrapSettings& settings) {
    // Shown spaces or separators, trailing spaces counted in, capitals made by the font and right-to-left
    // text each change the layout's steps; they are the toolkit's.
    constexpr auto kOwnFlags = QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators |
                               QTextOption::IncludeTrailingSpaces | QTextOption::ShowDocumentTerminator;
    const QTextOption& option = settings.option;
    if (option.wrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere || (option.flags() & kOwnFlags) ||
        option.textDirection() == Qt::RightToLeft || settings.font.capitalization() != QFont::MixedCase ||
        !(settings.lineWidth > 0))
        return std::nullopt;
    std::shared_ptr<const FontAdvances> advances = checkedAdvances(settings.font);
    if (!advances)
        return std::nullopt;
    return WordWrap(std::move(advances), toFixed(settings.lineWidth));
}

std::shared_ptr<const FontAdvances> WordWrap::checkedAdvances(const QFont& font) {
    static std::mutex mutex;
    static std::map<QString, std::shared_ptr<const FontAdvances>> fonts;
    const std::lock_guard lock(mutex);
    const auto [known, added] = fonts.try_emplace(font.key());
    if (added) {
        std::shared_ptr<const FontAdvances> advances = FontAdvances::measure(font);
        if (advances && followsToolkit(advances, font))
            known->second = std::move(advances);
    }
    return known->second;
}

// Whether the rules and the measured widths give, over the sample, the breaks and the wraps that the
// toolkit itself gives: a font, or a toolkit, that behaves otherwise is left to the toolkit.
bool WordWrap::followsToolkit(const std::shared_ptr<const FontAdvances>& advances, const QFont& font) {
    const Bytes known = knownBytes(*advances);
    const std::vector<Bytes> prose = proseLines(known);
    const std::vector<Bytes> pairs = pairLines(known);
    if (!std::all_of(prose.begin(), prose.end(), breaksAgree) || !std::all_of(pairs.begin(), pairs.end(), breaksAgree))
        return false;
    WrapSettings settings;
    settings.font = font;
    settings.option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const qreal width : {48.0, 150.5, 400.0}) {
        settings.lineWidth = width;
        ToolkitWrap toolkit(settings);
        WordWrap ours(advances, toFixed(width));
        std::vector<qsizetype> expected;
        std::vector<qsizetype> starts;
        Bytes bytes;
        for (const Bytes& line : prose) {
            const QString text = textOf(line);
            starts.clear();
            bytes.resize(line.size());
            if (!ours.lineStarts(text, bytes.data(), starts))
                continue;
            expected.clear();
            toolkit.lineStarts(text, expected);
            if (starts != expected)
                return false;
        }
    }
    return true;
}

bool WordWrap::lineStarts(QStringView hardLine, unsigned char* bytes, std::vector<qsizetype>& starts) {
    const qsizetype size = hardLine.size();
    if (size == 0) {
        starts.push_back(0);
        return true;
    }
    const auto length = static_cast<std::size_t>(size);
    const FontAdvances& font = *m_advances;
    // Each character's byte, and the width of the one before it as the layout shapes it: kerned by
    // the next one within a shaped run, summed up as they come. (The tables are read through plain
    // pointers: a byte written would otherwise make the compiler fetch them again.)
    m_reach.resize(length + 1);
    const std::uint16_t* const byteOf = font.byteTable();
    const std::int32_t* const advance = font.advanceTable();
    std::int64_t* const reach = m_reach.data();
    const char16_t* const units = reinterpret_cast<const char16_t*>(hardLine.data());
    std::int64_t total = 0;
    std::int32_t narrowest = 0; // a negative width, or an unknown one, makes it negative
    unsigned before = byteOf[units[0]];
    if (before == FontAdvances::kNoByte)
        return false;
    bytes[0] = static_cast<unsigned char>(before);
    for (std::size_t i = 1; i <= length; ++i) {
        unsigned byte = FontAdvances::kRunEnd;
        if (i < length) {
            byte = byteOf[units[i]];
            if (byte == FontAdvances::kNoByte)
                return false;
            bytes[i] = static_cast<unsigned char>(byte);
        }
        const unsigned after = i % FontAdvances::kShapedRun != 0 ? byte : FontAdvances::kRunEnd;
        const std::int32_t width = advance[before * (FontAdvances::kRunEnd + 1) + after];
        reach[i - 1] = total;
        total += width;
        narrowest = std::min(narrowest, width);
        before = byte;
    }
    reach[length] = total;
    // An unknown pair leaves the line to the toolkit; with no negative width the sums only grow.
    if (narrowest == FontAdvances::kUnknown)
        return false;
    const bool forward = narrowest >= 0;
    // A line that fits whatever overhangs its last glyph is shown whole.
    if (total + font.largestOverhang() <= m_width) {
        starts.push_back(0);
        return true;
    }
    m_breaks.resize(length + 1);
    findLineBreaks(std::span<const unsigned char>(bytes, length), m_breaks.data());
    const std::size_t given = starts.size();
    if (wrap(bytes, size, forward, starts))
        return true;
    starts.resize(given);
    return false;
}

// The layout's filling of one displayed line after another, as it does it: the words (runs up to a
// break) and the spaces before them join the line while the line, with the overhang of the glyph it
// would end on, stays within the width. That overhang is looked at only near the edge, where the font's
// own bound on overhangs says it might matter, and a line that ends before a word takes the overhang
// of the glyph before that word.
bool WordWrap::wrap(const unsigned char* bytes, qsizetype size, bool forward, std::vector<qsizetype>& starts) {
    struct Run {
        std::int64_t width = 0;
        qsizetype length = 0;
    };
    constexpr std::int64_t kNotLookedAt = -1;
    constexpr qsizetype kShapedRun = FontAdvances::kShapedRun;
    const FontAdvances& font = *m_advances;
    const auto byteAt = [&](qsizetype i) { return bytes[i]; };
    const auto reach = [&](qsizetype i) { return m_reach[static_cast<std::size_t>(i)]; };
    const auto widthAt = [&](qsizetype i) { return reach(i + 1) - reach(i); };
    // Where a word ends: the layout checks the line there.
    const auto endsWord = [&](qsizetype i) {
        return byteAt(i - 1) != kSpace &&
               (i == size || byteAt(i) == kSpace || m_breaks[static_cast<std::size_t>(i)] != 0);
    };
    // Every word that ends this far from the line's start fits whatever overhangs it.
    const std::int64_t safeWidth = std::min(m_width - font.fontOverhang(), kLayoutLimit - 1);

    qsizetype from = 0;
    while (from < size) {
        Run line;
        Run word;
        Run spaces;
        std::int64_t overhang = kNotLookedAt;
        const auto counted = [&] { return overhang == kNotLookedAt ? 0 : overhang; };
        const auto fits = [&] {
            return line.length == 0 || line.width + word.width + spaces.width + counted() <= m_width;
        };
        const auto take = [&] {
            line.width += word.width + spaces.width;
            line.length += word.length + spaces.length;
            word = spaces = Run();
        };
        qsizetype glyphBefore = -1; // the glyph the layout takes for the one before the word, if any
        bool inSpaces = true;
        bool full = false;
        qsizetype p = from;
        if (forward) {
            // The words up to the last one that ends within the safe width join the line unchecked.
            const auto safeEnd = std::upper_bound(m_reach.begin() + from, m_reach.end(), reach(from) + safeWidth);
            qsizetype end = safeEnd - m_reach.begin() - 1;
            while (end > from && !endsWord(end))
                --end;
            if (end > from) {
                line.width = reach(end) - reach(from);
                line.length = end - from;
                inSpaces = false;
                p = end;
            }
        }
        while (p < size && !full) {
            overhang = kNotLookedAt;
            const qsizetype runEnd = std::min(size, (p / kShapedRun + 1) * kShapedRun);
            if (byteAt(p) == kSpace) {
                inSpaces = true;
                for (; p < runEnd && byteAt(p) == kSpace; ++p) {
                    spaces.width += widthAt(p);
                    ++spaces.length;
                }
                if (spaces.width > m_width)
                    return false; // the toolkit ends such a line in its spaces
                continue;
            }
            inSpaces = false;
            // At the start of a shaped run the layout finds "the glyph before" by its place in the
            // run before, among the glyphs of this one.
            if (p == 0)
                glyphBefore = -1;
            else if (p % kShapedRun != 0)
                glyphBefore = p - 1;
            else
                glyphBefore = p + kShapedRun - 1 < size ? p + kShapedRun - 1 : -1;
            bool atBreak = false;
            do {
                word.width += widthAt(p);
                ++word.length;
                ++p;
                if (word.width >= kLayoutLimit)
                    return false;
                atBreak = p >= size || byteAt(p) == kSpace || m_breaks[static_cast<std::size_t>(p)] != 0;
            } while (!atBreak && p < runEnd);
            if (!atBreak)
                continue;
            if (line.width + word.width + spaces.width + font.fontOverhang() > m_width)
                overhang = font.overhang(byteAt(p - 1));
            if (fits()) {
                take();
            } else {
                if (glyphBefore >= 0)
                    overhang = font.overhang(byteAt(glyphBefore));
                full = true;
            }
        }
        if (!full && fits())
            take();
        if (overhang == kNotLookedAt && !inSpaces)
            overhang = font.overhang(byteAt(p - 1));
        line.width += counted();
        if (line.length == 0) {
            line.width += word.width;
            line.length += word.length;
        }
        if (line.width > m_width)
            return false; // a word wider than the line: the toolkit breaks it anywhere
        starts.push_back(from);
        from += line.length + spaces.length;
    }
    return true;
}
