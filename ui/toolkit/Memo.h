#pragma once
// A multi-line text area holding Windows-1250 text, with the line list of its displayed lines
// (word wrap at its width; the pieces of a wrapped hard line concatenate exactly to it).
// change() is emitted after every user edit and once per appended line; clear and setText
// (a load) emit nothing. A typed or pasted character that Windows-1250 cannot hold becomes "?".

#include <QPlainTextEdit>
#include <memory>

#include "core/LineList.h"

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);
    ~TMemo() override;

    LineList& lines();
    const LineList& lines() const;

signals:
    void change();

private:
    class DisplayedLines;
    std::unique_ptr<DisplayedLines> m_lines;
};
