#pragma once
// The explanations' UTF-8 sentences (explain/) at the widget edge.

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

inline QString utf8ToQString(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QStringList utf8ToQStringList(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        list << utf8ToQString(text);
    return list;
}
