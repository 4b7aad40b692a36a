#include "ui/toolkit/WrapSettings.h"

#include <QFontMetrics>
#include <QTextDocument>
#include <climits>

WrapSettings WrapSettings::of(const QPlainTextEdit& area) {
    // The plain text layout's own arithmetic: the viewport's width (the area sets it as the text
    // width) less the document's margins and the room kept for shown separators.
    const QTextDocument* document = area.document();
    WrapSettings settings;
    settings.font = document->defaultFont();
    settings.option = document->defaultTextOption();
    qreal width = area.viewport()->width();
    if (width <= 0)
        width = qreal(INT_MAX);
    width -= 2 * document->documentMargin();
    if (settings.option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        width -= QFontMetrics(settings.font).horizontalAdvance(QChar(0x21B5));
    settings.lineWidth = width;
    return settings;
}

bool WrapSettings::operator==(const WrapSettings& other) const {
    return font == other.font && lineWidth == other.lineWidth && option.wrapMode() == other.option.wrapMode() &&
           option.flags() == other.option.flags() && option.tabStopDistance() == other.option.tabStopDistance() &&
           option.tabs() == other.option.tabs() && option.alignment() == other.option.alignment() &&
           option.textDirection() == other.option.textDirection();
}

ToolkitWrap::ToolkitWrap(const WrapSettings& settings)
    : m_layout(QString(), settings.font), m_lineWidth(settings.lineWidth) {
    m_layout.setTextOption(settings.option);
    m_layout.setCacheEnabled(false);
}

void ToolkitWrap::lineStarts(const QString& hardLine, std::vector<qsizetype>& starts) {
    m_layout.setText(hardLine);
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(m_lineWidth);
    }
    m_layout.endLayout();
    if (m_layout.lineCount() == 0) {
        starts.push_back(0);
        return;
    }
    for (int l = 0; l < m_layout.lineCount(); ++l)
        starts.push_back(m_layout.lineAt(l).textStart());
}
