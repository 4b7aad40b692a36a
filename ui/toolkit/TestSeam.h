#pragma once
// The seam of a modal box or dialog: while an answerer is set, the box is not shown and the
// answerer gives its answer instead, so a test can script it. One answerer slot per seam type.

#include <utility>

template <class AnswererType> class TestSeam {
public:
    using Answerer = AnswererType;
    static void setAnswerer(Answerer answerer) { slot() = std::move(answerer); }
    static void clearAnswerer() { slot() = nullptr; }
    // The answerer set; empty while the box is to be shown.
    static const Answerer& answerer() { return slot(); }

private:
    static Answerer& slot() {
        static Answerer instance;
        return instance;
    }
};
