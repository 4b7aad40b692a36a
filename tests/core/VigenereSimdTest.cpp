// Every transform path this processor runs, each forced in turn: the table loop is held to the
// one-byte step, and every vector target to the table loop, byte for byte, for both rings, both key
// origins, both directions, keys around the vector widths, texts around them, any cut into calls,
// in place or not, and CR LF lines with lone breaks at the block edges.
// Paths named in TITKOSITAS_REQUIRE_PATHS (e.g. "NEON,SVE"), as on a machine meant to have them,
// must be among those this processor runs.
#include "core/VigenereSimd.h"
#include "core/Vigenere.h"

#include "Switches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// Failures name the path.
void PrintTo(const TransformPath& path, std::ostream* out) {
    *out << path.name();
}

namespace {

class PathRestorer {
public:
    PathRestorer() : m_path(activeTransformPath()) {}
    ~PathRestorer() { setActiveTransformPath(m_path); }
    PathRestorer(const PathRestorer&) = delete;
    PathRestorer& operator=(const PathRestorer&) = delete;

private:
    TransformPath m_path;
};

const TransformPath kTable{};

// Mostly ring letters of both rings (accented ones too), with every other byte value mixed in.
std::string randomBytes(std::mt19937& rng, std::size_t size, bool lettersMostly) {
    static const std::string letters = "AaBbZzYy\xC1\xE1\xC9\xE9\xD6\xF6\xD5\xF5\xDB\xFB\xDC\xFC";
    std::string s(size, '\0');
    for (char& c : s) {
        if (lettersMostly && rng() % 4 != 0) {
            c = rng() % 2 ? letters[rng() % letters.size()] : static_cast<char>('A' + rng() % 58);
        } else {
            c = static_cast<char>(rng() % 256);
        }
    }
    return s;
}

// What KeyedTransform::apply and applyCrLfLines must give, with the key running on.
struct Expected {
    std::string bytes;
    std::size_t pairs = 0;
    std::size_t stops = 0; // lone CRs and LFs, which the caller passes on itself
};

// The one-byte step over a text whose CRs and LFs use no key character when `crLf` is set.
Expected oneByteStep(const std::string& key, int irany, const std::string& text, bool crLf) {
    Expected e;
    std::size_t k = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (crLf && (c == '\r' || c == '\n')) {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++e.pairs;
            } else if (!(c == '\n' && i > 0 && text[i - 1] == '\r')) {
                ++e.stops;
            }
            e.bytes += c;
            continue;
        }
        e.bytes += BetuKodol(c, key[k++ % key.size()], irany);
    }
    return e;
}

// Runs `text` through a fresh transform on the active path, cut into calls of the given sizes (the
// rest in one call), at `offset` into a buffer, in place when asked; with `crLf`, through
// applyCrLfLines, passing each lone break on as a caller does. Checks nothing around the text moves.
Expected run(const std::string& key, int irany, const std::string& text, const std::vector<std::size_t>& cuts,
             std::size_t offset, bool inPlace, bool crLf) {
    KeyedTransform t(CipherSettings::fromSwitches(), key, irany);
    std::string in = std::string(offset, '#') + text + "~~~~";
    std::string out = inPlace ? in : std::string(in.size(), '#');
    const char* src = in.data() + offset;
    char* dst = (inPlace ? in.data() : out.data()) + offset;
    Expected got;
    std::vector<std::size_t> calls = cuts;
    calls.push_back(text.size());
    std::size_t pos = 0;
    for (std::size_t want : calls) {
        want = std::min(want, text.size() - pos);
        const std::size_t end = pos + want;
        if (!crLf) {
            t.apply(src + pos, dst + pos, want);
            pos = end;
        }
        while (pos < end) {
            const std::size_t done = t.applyCrLfLines(src + pos, dst + pos, end - pos, got.pairs);
            EXPECT_LE(done, end - pos);
            pos += done;
            if (pos < end) {
                EXPECT_TRUE(text[pos] == '\r' || text[pos] == '\n') << "stopped at " << pos << " before a letter";
                dst[pos] = src[pos];
                ++pos;
                ++got.stops;
            }
        }
    }
    const std::string& result = inPlace ? in : out;
    EXPECT_EQ(result.substr(0, offset), std::string(offset, '#')) << "a byte before the text was written";
    EXPECT_EQ(result.substr(offset + text.size()), inPlace ? "~~~~" : "####") << "a byte after the text was written";
    got.bytes = result.substr(offset, text.size());
    return got;
}

class TransformPaths : public testing::TestWithParam<TransformPath> {
protected:
    void SetUp() override {
        setActiveTransformPath(GetParam());
        ASSERT_EQ(activeTransformPath(), GetParam()) << "the transform still takes another path";
    }

    // The table loop is held to the one-byte step; a vector path to the table loop.
    Expected expected(const std::string& key, int irany, const std::string& text, bool crLf) {
        if (GetParam().isTable()) {
            return oneByteStep(key, irany, text, crLf);
        }
        setActiveTransformPath(kTable);
        Expected e = run(key, irany, text, {}, 0, false, crLf);
        setActiveTransformPath(GetParam());
        return e;
    }

    void expectSame(const std::string& key, int irany, const std::string& text, const std::vector<std::size_t>& cuts,
                    std::size_t offset, bool inPlace, bool crLf) {
        const Expected want = expected(key, irany, text, crLf);
        const Expected got = run(key, irany, text, cuts, offset, inPlace, crLf);
        EXPECT_EQ(got.bytes, want.bytes);
        EXPECT_EQ(got.pairs, want.pairs);
        EXPECT_EQ(got.stops, want.stops);
    }

private:
    PathRestorer m_restore;
};

std::string describe(bool magyar, bool nullatol, int irany, std::size_t keyLength) {
    std::ostringstream s;
    s << "magyar " << magyar << ", nullatol " << nullatol << ", irany " << irany << ", key length " << keyLength;
    return s.str();
}

// Key lengths below, at and above the vector widths (16, 32, 64 bytes) and one far above; texts of
// lengths around one and several blocks of each width.
TEST_P(TransformPaths, KeysAndLengthsAroundTheVectorWidths) {
    std::mt19937 rng(20240611);
    for (const bool magyar : {true, false}) {
        for (const bool nullatol : {false, true}) {
            Switches switches(magyar, nullatol);
            for (const int irany : {+1, -1}) {
                for (const std::size_t keyLength : {1, 3, 31, 32, 33, 64, 65, 1000}) {
                    // Keys of ring letters and keys of any byte (many outside the ring).
                    const std::string key = randomBytes(rng, keyLength, keyLength % 2 == 0);
                    SCOPED_TRACE(describe(magyar, nullatol, irany, keyLength));
                    for (const std::size_t size :
                         {0, 1, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 128, 129, 255, 256, 257, 300}) {
                        const std::string text = randomBytes(rng, size, true);
                        expectSame(key, irany, text, {}, size % 7, size % 3 == 0, false);
                    }
                }
            }
        }
    }
}

// Long texts cut into calls of random sizes, in place and not, at any alignment: the key index is
// carried from call to call.
TEST_P(TransformPaths, KeyRunsOnAcrossCalls) {
    std::mt19937 rng(77);
    for (const bool magyar : {true, false}) {
        for (const bool nullatol : {false, true}) {
            Switches switches(magyar, nullatol);
            for (const int irany : {+1, -1}) {
                for (const std::size_t keyLength : {1, 5, 33, 65, 300, 1000}) {
                    const std::string key = randomBytes(rng, keyLength, rng() % 2 == 0);
                    const std::string text = randomBytes(rng, 1 + rng() % 5000, true);
                    std::vector<std::size_t> cuts;
                    cuts.reserve(20);
                    for (int i = 0; i < 20; ++i) {
                        cuts.push_back(rng() % 300);
                    }
                    SCOPED_TRACE(describe(magyar, nullatol, irany, keyLength));
                    expectSame(key, irany, text, cuts, rng() % 64, rng() % 2 == 0, false);
                }
            }
        }
    }
}

// Every byte value under every shift of both rings: the place and wrap arithmetic at each edge
// (0, m - 1, m, n - 1, the high byte values, the bytes beside the capitals' rows).
TEST_P(TransformPaths, CoversEveryByteAndShift) {
    std::string text;
    for (int i = 0; i < 3 * 256; ++i) {
        text += static_cast<char>(i % 256);
    }
    for (const bool magyar : {true, false}) {
        for (const bool nullatol : {false, true}) {
            Switches switches(magyar, nullatol);
            for (const int irany : {+1, -1}) {
                for (int k = 0; k < 256; ++k) {
                    const std::string key(1, static_cast<char>(k));
                    ASSERT_EQ(run(key, irany, text, {}, 0, false, false).bytes,
                              oneByteStep(key, irany, text, false).bytes)
                        << describe(magyar, nullatol, irany, 1) << ", key byte " << k;
                }
            }
        }
    }
}

// A CR LF pair, a lone CR, a lone LF and two pairs in a row, each placed across every block edge
// (lines of width - 2 to width + 1 bytes before it) and at the very start and end of a call.
TEST_P(TransformPaths, BreaksAtBlockEdges) {
    std::mt19937 rng(1250);
    const std::string letters = randomBytes(rng, 600, true);
    std::string clean = letters;
    std::erase_if(clean, [](char c) { return c == '\r' || c == '\n'; });
    std::vector<std::string> texts;
    for (const std::string_view brk : {"\r\n", "\r", "\n", "\r\n\r\n", "\n\r"}) {
        texts.push_back(std::string(brk) + clean.substr(0, 40));
        texts.push_back(clean.substr(0, 40) + std::string(brk));
        for (const std::size_t edge : {16, 32, 64, 128, 256}) {
            for (std::size_t before = edge - 2; before <= edge + 1; ++before) {
                texts.push_back(clean.substr(0, before) + std::string(brk) + clean.substr(before, 70));
            }
        }
    }
    // The rings and directions are covered above: here two settings suffice.
    for (const auto& [magyar, nullatol, irany] : {std::tuple{true, false, +1}, std::tuple{false, true, -1}}) {
        Switches switches(magyar, nullatol);
        for (const std::size_t keyLength : {3, 33}) {
            const std::string key = randomBytes(rng, keyLength, true);
            SCOPED_TRACE(describe(magyar, nullatol, irany, keyLength));
            for (const std::string& text : texts) {
                SCOPED_TRACE(testing::Message() << "text length " << text.size());
                expectSame(key, irany, text, {}, 1, false, true);
                expectSame(key, irany, text, {}, 0, true, true);
            }
        }
    }
}

// Prose-like lines of 0 to 150 bytes with CR LF ends, now and then a lone CR or LF, also at the
// very start and end, cut into calls of random lengths that never split a pair.
TEST_P(TransformPaths, CrLfLinesInCalls) {
    std::mt19937 rng(1251);
    for (const bool magyar : {true, false}) {
        for (const bool nullatol : {false, true}) {
            Switches switches(magyar, nullatol);
            for (const int irany : {+1, -1}) {
                for (int round = 0; round < 12; ++round) {
                    const std::string key = randomBytes(rng, 1 + rng() % 100, rng() % 2 == 0);
                    std::string text;
                    const std::size_t size = 1 + rng() % 3000;
                    while (text.size() < size) {
                        std::string line = randomBytes(rng, rng() % 150, true);
                        std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
                        text += line;
                        text += round % 3 == 0 ? "\r\n" : rng() % 12 == 0 ? (rng() % 2 ? "\r" : "\n") : "\r\n";
                    }
                    if (round % 4 == 1) {
                        text.insert(0, 1, rng() % 2 ? '\r' : '\n');
                    }
                    if (round % 4 == 2) {
                        text.pop_back(); // ends on the CR of its last pair
                    }
                    std::vector<std::size_t> cuts;
                    for (std::size_t pos = 0; pos < text.size();) {
                        std::size_t want = std::min<std::size_t>(1 + rng() % 200, text.size() - pos);
                        if (text[pos + want - 1] == '\r' && pos + want < text.size() && text[pos + want] == '\n') {
                            ++want;
                        }
                        cuts.push_back(want);
                        pos += want;
                    }
                    SCOPED_TRACE(describe(magyar, nullatol, irany, key.size()) + ", round " + std::to_string(round));
                    expectSame(key, irany, text, cuts, rng() % 64, rng() % 2 == 0, true);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, TransformPaths, testing::ValuesIn(transformPaths()),
                         [](const testing::TestParamInfo<TransformPath>& info) { return info.param.name(); });

TEST(TransformPathChoice, BestPathByDefaultAndOnlyThoseThisProcessorRuns) {
    const std::vector<TransformPath>& paths = transformPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_TRUE(paths.front().isTable());
    EXPECT_EQ(activeTransformPath(), paths.size() > 1 ? paths[1] : paths[0]);

    PathRestorer restore;
    EXPECT_THROW(setActiveTransformPath(TransformPath{int64_t{1} << 40}), std::invalid_argument);

    const char* required = std::getenv("TITKOSITAS_REQUIRE_PATHS");
    std::istringstream names(required != nullptr ? required : "");
    for (std::string name; std::getline(names, name, ',');) {
        EXPECT_TRUE(std::any_of(paths.begin(), paths.end(), [&](const TransformPath& p) { return p.name() == name; }))
            << "The " << name << " path is required, but this processor or build cannot run it.";
    }
}

} // namespace
