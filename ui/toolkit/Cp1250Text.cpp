#include "ui/toolkit/Cp1250Text.h"

#include "core/Cp1250.h"
#include "ui/toolkit/MemoryPages.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::uint16_t kNoByte = 0x100;

// Each UTF-16 unit's byte, kNoByte where it has none: the code page's own mapping, looked up once.
const std::array<std::uint16_t, 0x10000>& unitBytes() {
    static const auto table = [] {
        std::array<std::uint16_t, 0x10000> bytes{};
        for (char32_t u = 0; u < 0x10000; ++u) {
            const auto byte = unicodeToCp1250(u);
            bytes[u] = byte ? *byte : kNoByte;
        }
        return bytes;
    }();
    return table;
}

// Each byte's character, looked up once.
const std::array<char16_t, 256>& byteUnits() {
    static const auto table = [] {
        std::array<char16_t, 256> units{};
        for (unsigned b = 0; b < 256; ++b)
            units[b] = static_cast<char16_t>(cp1250ToUnicode(static_cast<unsigned char>(b)));
        return units;
    }();
    return table;
}

// Calls visit(byte or '?') once per character of text, a surrogate pair counting as one.
template <class Visit> void forEachCharacter(QStringView text, Visit&& visit) {
    const auto& bytes = unitBytes();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            visit(static_cast<unsigned char>(u), true);
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            visit('?', false);
            continue;
        }
        const std::uint16_t byte = bytes[u];
        visit(byte == kNoByte ? static_cast<unsigned char>('?') : static_cast<unsigned char>(byte), byte != kNoByte);
    }
}

} // namespace

QString cp1250ToQString(std::string_view bytes) {
    QString text;
    appendCp1250(text, bytes);
    return text;
}

void appendCp1250(QString& text, std::string_view bytes) {
    const qsizetype start = text.size();
    text.resize(start + static_cast<qsizetype>(bytes.size()));
    mapPagesAhead(text.data() + start, bytes.size() * sizeof(QChar));
    const auto& units = byteUnits();
    char16_t* out = reinterpret_cast<char16_t*>(text.data() + start);
    for (const char c : bytes)
        *out++ = units[static_cast<unsigned char>(c)];
}

bool unitsToCp1250(QStringView text, char* out) {
    const auto& bytes = unitBytes();
    for (const QChar c : text) {
        if (c.isSurrogate())
            return false;
        const std::uint16_t byte = bytes[c.unicode()];
        *out++ = static_cast<char>(byte == kNoByte ? '?' : byte);
    }
    return true;
}

std::string qStringToCp1250(QStringView text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    forEachCharacter(text, [&](unsigned char byte, bool) { bytes += static_cast<char>(byte); });
    return bytes;
}

QString keepCp1250(QStringView text) {
    if (isCp1250Text(text)) {
        return text.toString();
    }
    QString kept;
    kept.reserve(text.size());
    forEachCharacter(text, [&](unsigned char byte, bool mapped) {
        kept += mapped ? QChar(static_cast<char16_t>(cp1250ToUnicode(byte))) : QChar(u'?');
    });
    return kept;
}

bool isCp1250Text(QStringView text) {
    bool all = true;
    forEachCharacter(text, [&](unsigned char, bool mapped) { all = all && mapped; });
    return all;
}

QString insertableText(QStringView text) {
    QString kept = keepCp1250(text);
    kept.remove(QChar(u'\0'));
    return kept;
}
