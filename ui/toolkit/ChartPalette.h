#pragma once
// The colours of the program's charts, written once: the input text's red and the output text's
// blue (the evaluation window), a measure's bars in that blue with the chosen one in that red, and
// the reference lines of the language and of random letters.

#include <QColor>

namespace ChartPalette {
inline QColor input() {
    return {255, 0, 0};
}
inline QColor output() {
    return {0, 0, 255};
}
inline QColor bars() {
    return output();
}
inline QColor chosen() {
    return input();
}
inline QColor language() {
    return {0, 128, 0};
}
inline QColor random() {
    return {128, 128, 128};
}
} // namespace ChartPalette
