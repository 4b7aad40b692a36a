#pragma once
// What decides where a plain text area wraps its hard lines, and the toolkit's own wrap of one hard
// line with it: the same QTextLayout over the line with the area's font, text options and line width
// gives the same pieces the area shows, on any thread, without keeping the layout of every block.

#include <QFont>
#include <QPlainTextEdit>
#include <QTextLayout>
#include <QTextOption>
#include <vector>

struct WrapSettings {
    QFont font;
    QTextOption option;
    qreal lineWidth = 0; // the width a displayed line may take

    static WrapSettings of(const QPlainTextEdit& area);
    bool operator==(const WrapSettings& other) const;
};

class ToolkitWrap {
public:
    explicit ToolkitWrap(const WrapSettings& settings);

    // Appends where each displayed line of the hard line starts, the first at 0.
    void lineStarts(const QString& hardLine, std::vector<qsizetype>& starts);

private:
    QTextLayout m_layout;
    qreal m_lineWidth;
};
