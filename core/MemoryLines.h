#pragma once
// The in-memory line list: a text held as bytes whose lines are its hard lines (no wrapping).
// Used by the command-line companion and by tests in place of a window's text area.

#include "core/LineList.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class MemoryLines final : public LineList {
public:
    MemoryLines() = default;
    explicit MemoryLines(std::string_view text);

    int count() const override;
    std::string line(int index) const override;
    void append(std::string_view line) override;
    void clear() override;
    std::string text() const override;
    void setText(std::string_view text) override;
    bool hasLines() const override;

    // Raised once per append, after the line is in place; never by clear() or setText().
    std::function<void()> onChange;

private:
    struct Span {
        std::size_t offset;
        std::size_t length;
    };
    void indexFrom(std::size_t offset);

    std::string m_text;
    std::vector<Span> m_lines;
};
