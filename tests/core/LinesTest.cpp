#include "tests/common/Lines.h"
#include "core/MemoryLines.h"
#include "core/TextFile.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> split(std::string_view text) {
    const auto views = splitHardLines(text);
    return {views.begin(), views.end()};
}

using Lines = std::vector<std::string>;

TEST(SplitHardLines, EveryKindOfBreakAndTheDroppedLastLine) {
    const struct {
        std::string text;
        Lines expected;
    } cases[] = {
        {"", {}},
        {"t", {"t"}},
        {"t\r\n", {"t"}},
        {"t\r\n\r\n", {"t", ""}},
        {"\r\n", {""}},
        {"\r\n\r\n\r\n", {"", "", ""}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"a\n\rb", {"a", "", "b"}}, // LF CR is two breaks, not one
        {"a\r\r\nb\n", {"a", "", "b"}},
        {"\xEF\xBB\xBFx y\t", {"\xEF\xBB\xBFx y\t"}},
    };
    for (const auto& tc : cases) {
        EXPECT_EQ(split(tc.text), tc.expected) << '"' << tc.text << '"';
    }
}

TEST(SplitHardLines, ViewsPointIntoTheText) {
    const std::string text = "ab\r\ncd";
    const auto views = splitHardLines(text);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].data(), text.data());
    EXPECT_EQ(views[1].data(), text.data() + 4);
}

TEST(MemoryLines, AppendRuleAndCount) {
    const struct {
        std::string before;
        std::string appended;
        std::string after;
        Lines lines;
    } cases[] = {
        {"", "s", "s\r\n", {"s"}},
        {"", "", "\r\n", {""}},
        {"t", "s", "t\r\ns\r\n", {"t", "s"}},
        {"t\r\n", "s", "t\r\ns\r\n", {"t", "s"}},
        {"t\r\n", "", "t\r\n\r\n", {"t", ""}},
        {"t\r\n\r\n", "s", "t\r\n\r\ns\r\n", {"t", "", "s"}},
        // A loaded text ending in a lone break gets a full break first, which shows as an empty line.
        {"t\n", "s", "t\n\r\ns\r\n", {"t", "", "s"}},
        {"t\r", "s", "t\r\r\ns\r\n", {"t", "", "s"}},
    };
    for (const auto& tc : cases) {
        MemoryLines m(tc.before);
        m.append(tc.appended);
        EXPECT_EQ(m.text(), tc.after) << '"' << tc.before << "\" + \"" << tc.appended << '"';
        EXPECT_EQ(linesOf(m), tc.lines) << '"' << tc.before << "\" + \"" << tc.appended << '"';
        EXPECT_TRUE(m.hasLines());
    }
}

TEST(MemoryLines, ManyAppendsKeepTheIndexRight) {
    MemoryLines m("first line without break");
    Lines expected = {"first line without break"};
    for (int i = 0; i < 50; ++i) {
        const std::string s = i % 7 == 0 ? "" : "line " + std::to_string(i);
        m.append(s);
        expected.push_back(s);
    }
    EXPECT_EQ(linesOf(m), expected);
    EXPECT_EQ(linesOf(MemoryLines(m.text())), expected);
}

TEST(MemoryLines, CountOfSetText) {
    const struct {
        std::string text;
        int count;
    } cases[] = {{"", 0}, {"t", 1}, {"t\r\n", 1}, {"t\r\n\r\n", 2}, {"\r\n", 1}, {"a\r\nb", 2}};
    for (const auto& tc : cases) {
        MemoryLines m;
        m.setText(tc.text);
        EXPECT_EQ(m.count(), tc.count) << '"' << tc.text << '"';
        EXPECT_EQ(m.hasLines(), tc.count > 0) << '"' << tc.text << '"';
        EXPECT_EQ(m.text(), tc.text);
    }
}

TEST(MemoryLines, ChangeEventOncePerAppendAfterTheLineIsIn) {
    MemoryLines m;
    std::vector<std::pair<int, std::string>> seen;
    m.onChange = [&] { seen.emplace_back(m.count(), m.line(m.count() - 1)); };
    m.append("a");
    m.append("");
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{1, "a"}, {2, ""}}));

    seen.clear();
    m.setText("x\r\ny");
    m.clear();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(m.count(), 0);
    EXPECT_FALSE(m.hasLines());
    EXPECT_EQ(m.text(), "");
}

TEST(MemoryLines, LineOutsideTheListIsAnError) {
    MemoryLines m("a\r\nb\r\n");
    EXPECT_EQ(m.line(1), "b");
    EXPECT_THROW(m.line(2), std::out_of_range);
    EXPECT_THROW(m.line(-1), std::out_of_range);
}

} // namespace
