#include "ui/toolkit/Cp1250Text.h"

#include "core/Cp1250.h"

namespace {

// Calls visit(byte or '?') once per character of text, a surrogate pair counting as one.
template <class Visit> void forEachCharacter(QStringView text, Visit&& visit) {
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
        const auto byte = unicodeToCp1250(u);
        visit(byte ? *byte : static_cast<unsigned char>('?'), byte.has_value());
    }
}

} // namespace

QString cp1250ToQString(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        *out++ = QChar(static_cast<char16_t>(cp1250ToUnicode(static_cast<unsigned char>(c))));
    }
    return text;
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
