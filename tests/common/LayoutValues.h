#pragma once
// The layout values the designed windows must have, as one table: each row names a window, a
// control in it (or none for the window itself), one of the control's properties and the value the
// window as designed gives it. A row whose control or property is missing fails.

#include <QDebug>
#include <QLatin1StringView>
#include <QObject>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

struct LayoutValue {
    const QObject* window;
    const char* control; // nullptr: the window itself
    const char* property;
    QVariant expected;
};

inline std::string layoutValueText(const QVariant& value) {
    QString text;
    QDebug(&text).nospace() << value;
    return text.toStdString();
}

inline void expectLayoutValues(std::initializer_list<LayoutValue> table) {
    for (const LayoutValue& row : table) {
        const std::string where = std::string(row.control != nullptr ? row.control : "the window") + "." + row.property;
        const QObject* object =
            row.control == nullptr ? row.window : row.window->findChild<QObject*>(QLatin1StringView(row.control));
        if (object == nullptr) {
            ADD_FAILURE() << where << ": no such control";
            continue;
        }
        const QVariant actual = object->property(row.property);
        EXPECT_TRUE(actual.isValid()) << where << ": no such property";
        EXPECT_TRUE(actual == row.expected)
            << where << " is " << layoutValueText(actual) << ", designed " << layoutValueText(row.expected);
    }
}
