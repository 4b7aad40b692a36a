// Every transform path against the one-byte step: the same random texts, keys and switches must give
// the same bytes on the portable table loop and on the vector path, whatever the key length, the
// text's length and alignment, and however the text is cut into calls.
// A path this processor cannot run is reported as skipped; listed in TITKOSITAS_REQUIRE_PATHS
// ("avx512vbmi"), as on a machine that is meant to have it, it fails instead.
#include "core/VigenereSimd.h"
#include "core/Vigenere.h"

#include "Switches.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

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

const char* pathName(TransformPath path) {
    return path == TransformPath::Scalar ? "scalar" : "avx512vbmi";
}

bool pathRequired(TransformPath path) {
    const char* required = std::getenv("TITKOSITAS_REQUIRE_PATHS");
    return required != nullptr && std::string_view(required).find(pathName(path)) != std::string_view::npos;
}

class TransformPaths : public testing::TestWithParam<TransformPath> {
protected:
    void SetUp() override {
        if (transformPathSupported(GetParam())) {
            setActiveTransformPath(GetParam());
            return;
        }
        if (pathRequired(GetParam())) {
            FAIL() << "The " << pathName(GetParam()) << " path is required, but this processor cannot run it.";
        }
        GTEST_SKIP() << "This processor cannot run the " << pathName(GetParam()) << " path.";
    }

private:
    PathRestorer m_restore;
};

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

// The one-byte step with the key running on.
std::string reference(const std::string& key, int irany, const std::string& text) {
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[i] = BetuKodol(text[i], key[i % key.size()], irany);
    }
    return out;
}

// Runs `text` through a fresh transform on the active path, cut into the given call sizes (the rest in one
// call), writing at `offset` into a buffer, in place when asked.
std::string run(const std::string& key, int irany, const std::string& text, const std::vector<std::size_t>& cuts,
                std::size_t offset, bool inPlace) {
    KeyedTransform t(CipherSettings::fromSwitches(), key, irany);
    std::string in(offset, '#');
    in += text;
    in += "~~~~";
    std::string out = inPlace ? in : std::string(in.size(), '#');
    const char* src = in.data() + offset;
    char* dst = (inPlace ? in.data() : out.data()) + offset;
    std::size_t done = 0;
    for (std::size_t cut : cuts) {
        cut = std::min(cut, text.size() - done);
        t.apply(src + done, dst + done, cut);
        done += cut;
    }
    t.apply(src + done, dst + done, text.size() - done);
    const std::string& result = inPlace ? in : out;
    EXPECT_EQ(result.substr(0, offset), std::string(offset, '#')) << "a byte before the text was written";
    EXPECT_EQ(result.substr(offset + text.size()), inPlace ? "~~~~" : "####") << "a byte after the text was written";
    return result.substr(offset, text.size());
}

TEST_P(TransformPaths, GivesTheBytesOfTheOneByteStep) {
    std::mt19937 rng(20240611);
    const std::size_t keyLengths[] = {1, 2, 3, 5, 63, 64, 65, 127, 129, 300};
    for (const bool magyar : {true, false}) {
        for (const bool nullatol : {false, true}) {
            Switches switches(magyar, nullatol);
            for (const int irany : {+1, -1}) {
                for (const std::size_t keyLength : keyLengths) {
                    // Keys of ring letters and keys of any byte (many outside the ring).
                    const std::string key = randomBytes(rng, keyLength, rng() % 2 == 0);
                    const std::string text = randomBytes(rng, 1 + rng() % 1500, true);
                    std::vector<std::size_t> cuts;
                    cuts.reserve(12);
                    for (int i = 0; i < 12; ++i) {
                        cuts.push_back(rng() % 140);
                    }
                    const std::size_t offset = rng() % 64;
                    const bool inPlace = rng() % 2 == 0;
                    const std::string expected = reference(key, irany, text);
                    SCOPED_TRACE(testing::Message()
                                 << "magyar " << magyar << ", nullatol " << nullatol << ", irany " << irany
                                 << ", key length " << keyLength << ", text length " << text.size() << ", offset "
                                 << offset << ", in place " << inPlace);
                    EXPECT_EQ(run(key, irany, text, {}, offset, inPlace), expected);
                    EXPECT_EQ(run(key, irany, text, cuts, offset, inPlace), expected);
                }
            }
        }
    }
}

// Every byte value under every shift of both rings, in one long text per key byte: the vector
// path's position and wrap arithmetic at each edge (0, n - 1, n, the high byte values).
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
                    ASSERT_EQ(run(key, irany, text, {}, 0, false), reference(key, irany, text))
                        << "magyar " << magyar << ", nullatol " << nullatol << ", irany " << irany << ", key byte "
                        << k;
                }
            }
        }
    }
}

// The CR LF form: every CR and LF passes unchanged and uses no key character; the transform stops
// at each break that is not half of a CR LF pair, and the caller passes that byte on by itself.
TEST_P(TransformPaths, CrLfLinesGiveTheBytesOfTheOneByteStep) {
    std::mt19937 rng(1250);
    for (const bool magyar : {true, false}) {
        for (const bool nullatol : {false, true}) {
            Switches switches(magyar, nullatol);
            for (const int irany : {+1, -1}) {
                for (int round = 0; round < 12; ++round) {
                    const std::string key = randomBytes(rng, 1 + rng() % 100, rng() % 2 == 0);
                    // Lines of 0 to 150 bytes with CR LF ends; now and then a lone CR or LF, also at
                    // the very start and end and at 64-byte block edges.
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
                    std::string expected;
                    std::size_t expectedPairs = 0;
                    std::size_t expectedStops = 0;
                    std::size_t k = 0;
                    for (std::size_t i = 0; i < text.size(); ++i) {
                        const char c = text[i];
                        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                            ++expectedPairs;
                        } else if ((c == '\r' || c == '\n') && !(c == '\n' && i > 0 && text[i - 1] == '\r')) {
                            ++expectedStops;
                        }
                        expected += c == '\r' || c == '\n' ? c : BetuKodol(c, key[k++ % key.size()], irany);
                    }
                    SCOPED_TRACE(testing::Message() << "magyar " << magyar << ", nullatol " << nullatol << ", irany "
                                                    << irany << ", round " << round << ", text length " << text.size());
                    KeyedTransform t(CipherSettings::fromSwitches(), key, irany);
                    const bool inPlace = rng() % 2 == 0;
                    std::string out = inPlace ? text + "~" : std::string(text.size(), '#') + "~";
                    const char* src = inPlace ? out.data() : text.data();
                    std::size_t pairs = 0;
                    std::size_t stops = 0;
                    for (std::size_t pos = 0; pos < text.size();) {
                        // Calls of random length that never cut a CR LF pair in two.
                        std::size_t want = std::min<std::size_t>(1 + rng() % 200, text.size() - pos);
                        if (text[pos + want - 1] == '\r' && pos + want < text.size() && text[pos + want] == '\n') {
                            ++want;
                        }
                        const std::size_t done = t.applyCrLfLines(src + pos, out.data() + pos, want, pairs);
                        ASSERT_LE(done, want);
                        pos += done;
                        if (done < want) {
                            // A lone break: the caller passes it on.
                            ASSERT_TRUE(text[pos] == '\r' || text[pos] == '\n') << "stopped at " << pos;
                            out[pos] = text[pos];
                            ++pos;
                            ++stops;
                        }
                    }
                    EXPECT_EQ(out.substr(0, text.size()), expected);
                    EXPECT_EQ(out.back(), '~') << "a byte after the text was written";
                    EXPECT_EQ(pairs, expectedPairs);
                    EXPECT_EQ(stops, expectedStops);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, TransformPaths, testing::Values(TransformPath::Scalar, TransformPath::Avx512Vbmi),
                         [](const testing::TestParamInfo<TransformPath>& info) { return pathName(info.param); });

} // namespace
