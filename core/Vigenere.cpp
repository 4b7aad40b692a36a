#include "core/Vigenere.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

void checkIrany(int Irany) {
    if (Irany != 1 && Irany != -1) {
        throw TransformError("The direction of the transform must be +1 or -1, not " + std::to_string(Irany) + ".");
    }
}

void checkKey(std::string_view key) {
    if (key.empty()) {
        throw TransformError("The key is empty: the transform needs a key of at least one character.");
    }
}

} // namespace

CipherSettings CipherSettings::fromSwitches() {
    return {&AktivBetusor(), Nullatol};
}

char ringStep(const CipherSettings& settings, char c, char k, int Irany) {
    checkIrany(Irany);
    const Ring& ring = *settings.ring;
    if (!ring.contains(c)) {
        return c;
    }
    const int32_t n = ring.size();
    int32_t d = ring.position(k);
    if (settings.fromZero) {
        d -= 1;
    }
    int32_t e = ring.position(c) + Irany * d;
    while (e < 0) {
        e += n;
    }
    return ring.letterAt(e % n);
}

char BetuKodol(char c, char k, int Irany) {
    return ringStep(CipherSettings::fromSwitches(), c, k, Irany);
}

KeyedTransform::KeyedTransform(const CipherSettings& settings, std::string_view key, int Irany)
    : m_vectorRing(*settings.ring) {
    checkIrany(Irany);
    checkKey(key);
    const Ring& ring = *settings.ring;
    const std::string_view letters = ring.letters();

    // A key byte's shift depends on its ring position alone: one table per position the key uses.
    std::vector<int> tableOfPosition(static_cast<std::size_t>(ring.size()) + 1, -1);
    std::vector<int> tableOfKeyPos(key.size());
    std::vector<unsigned char> stepOfTable;
    for (std::size_t i = 0; i < key.size(); ++i) {
        int& slot = tableOfPosition[static_cast<std::size_t>(ring.position(key[i]))];
        if (slot < 0) {
            slot = static_cast<int>(m_tables.size());
            std::array<unsigned char, 256>& table = m_tables.emplace_back();
            for (int b = 0; b < 256; ++b) {
                table[b] = static_cast<unsigned char>(ringStep(settings, static_cast<char>(b), key[i], Irany));
            }
            // The vector path moves every letter forward by the places the first letter moves.
            stepOfTable.push_back(static_cast<unsigned char>(
                ring.position(static_cast<char>(table[static_cast<unsigned char>(letters[0])])) - 1));
        }
        tableOfKeyPos[i] = slot;
    }
    // Pointers are taken only now: m_tables no longer grows. The key is repeated to a period of at
    // least one vector, with more behind it (and before it, for the steps), so a block never wraps.
    m_period = key.size() * ((kStepLead + key.size() - 1) / key.size());
    m_tableOfKeyPos.reserve(m_period + kBlock);
    for (std::size_t i = 0; i < m_period + kBlock; ++i) {
        m_tableOfKeyPos.push_back(m_tables[static_cast<std::size_t>(tableOfKeyPos[i % key.size()])].data());
    }
    const auto perCase = static_cast<unsigned>(ring.lettersPerCase());
    m_steps.reserve(kStepLead + m_period + kStepLead);
    m_flips.reserve(kStepLead + m_period + kStepLead);
    for (std::size_t i = m_period - kStepLead; i < 2 * m_period + kStepLead; ++i) {
        const unsigned places = stepOfTable[static_cast<std::size_t>(tableOfKeyPos[i % key.size()])];
        m_steps.push_back(static_cast<unsigned char>(places % perCase));
        m_flips.push_back(places >= perCase ? 0x20 : 0);
    }
}

void KeyedTransform::apply(const char* in, char* out, std::size_t size) {
    if (!activeTransformPath().isTable()) {
        applyVector(m_vectorRing, {m_steps.data() + kStepLead, m_flips.data() + kStepLead, m_period}, m_keyIndex, in,
                    out, size);
        return;
    }
    const auto* src = reinterpret_cast<const unsigned char*>(in);
    auto* dst = reinterpret_cast<unsigned char*>(out);
    const unsigned char* const* tables = m_tableOfKeyPos.data();
    const std::size_t period = m_period;
    std::size_t k = m_keyIndex;
    // Each byte is read before its own place is written, so in == out works.
    for (; size >= kBlock; size -= kBlock, src += kBlock, dst += kBlock) {
        const unsigned char* const* t = tables + k;
#pragma GCC unroll 64
        for (std::size_t i = 0; i < kBlock; ++i) {
            dst[i] = t[i][src[i]];
        }
        k += kBlock;
        if (k >= period) {
            k -= period;
        }
    }
    for (std::size_t i = 0; i < size; ++i) {
        dst[i] = tables[k][src[i]];
        if (++k == period) {
            k = 0;
        }
    }
    m_keyIndex = k;
}

std::size_t KeyedTransform::applyCrLfLines(const char* in, char* out, std::size_t size, std::size_t& pairs) {
    if (!activeTransformPath().isTable()) {
        return applyCrLfLinesVector(m_vectorRing, {m_steps.data() + kStepLead, m_flips.data() + kStepLead, m_period},
                                    m_keyIndex, in, out, size, pairs);
    }
    // Line by line: the bytes up to the next CR go through the table loop, unless an LF comes first.
    std::size_t i = 0;
    while (i < size) {
        const void* cr = std::memchr(in + i, '\r', size - i);
        const std::size_t crAt = cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - in) : size;
        const void* lf = std::memchr(in + i, '\n', crAt - i);
        const std::size_t stop = lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - in) : crAt;
        apply(in + i, out + i, stop - i);
        i = stop;
        if (lf != nullptr || i + 1 >= size || in[i + 1] != '\n') {
            break;
        }
        out[i] = '\r';
        out[i + 1] = '\n';
        i += 2;
        ++pairs;
    }
    return i;
}

void SzovegKodol(const LineList& input, std::string_view key, int Irany, LineList& output,
                 const CipherSettings& settings) {
    KeyedTransform transform(settings, key, Irany);
    output.clear();
    const int lineCount = input.count();
    std::string line;
    for (int i = 0; i < lineCount; ++i) {
        input.lineInto(i, line);
        transform.apply(line.data(), line.data(), line.size());
        output.append(line);
    }
}
