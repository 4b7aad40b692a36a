// The step-by-step view's side of the module: the text, key and settings the view steps through,
// held here once per text so that any place of a long text is described at once, and each step
// with its strip, its rings and its sentences, all from the core's step and the explanations'
// words. The worker writes the text into the buffer once, sets the key and the switches (again
// whenever only they change), then takes the steps one by one.
#include "core/CipherStep.h"
#include "core/Vigenere.h"
#include "explain/Letters.h"
#include "explain/Numbers.h"
#include "explain/StepSentences.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace {

using emscripten::val;

struct Steps {
    std::string buffer; // the next text, as the worker writes it
    std::optional<StepText> text;
    std::string key;
    CipherSettings settings;

    bool canStep() const { return text && text->characters() > 0 && !key.empty(); }
};

Steps g_steps;

CipherSettings settingsOf(bool hungarian, bool fromZero) {
    return {hungarian ? &Ring::hungarian() : &Ring::english(), fromZero};
}

// Room for the next text of `size` bytes (Windows-1250, line breaks as the text has them).
val stepTextBuffer(std::size_t size) {
    g_steps.buffer.resize(size);
    return val(emscripten::typed_memory_view(g_steps.buffer.size(), reinterpret_cast<uint8_t*>(g_steps.buffer.data())));
}

// The ring's letters, one UTF-8 letter each, in ring order.
std::string ringLetters(const Ring& ring) {
    return utf8Text(ring.letters());
}

// Takes the text written into the buffer: the numbering of its characters is made here once, so a
// step anywhere in it costs no walk over the text.
void takeStepText() {
    g_steps.text.emplace(std::move(g_steps.buffer));
    g_steps.buffer = {};
}

// Steps through the text taken with `key` under the settings. Gives what the view shows whatever
// the place: the headline, the length beside the place box, the ring's letters, the caption inside
// the rings and the whole Vigenère table (row by row, "\n" after each).
val setStepKey(const std::string& key, bool hungarian, bool fromZero) {
    if (!g_steps.text)
        g_steps.text.emplace(std::string());
    g_steps.key = key;
    g_steps.settings = settingsOf(hungarian, fromZero);
    const Ring& ring = *g_steps.settings.ring;
    const std::size_t characters = g_steps.canStep() ? g_steps.text->characters() : 0;

    val taken = val::object();
    taken.set("characters", static_cast<double>(characters));
    taken.set("headline", g_steps.canStep() ? stepsHeadline(key, g_steps.settings, characters) : nothingToStep());
    taken.set("length", g_steps.canStep() ? stepsLength(characters) : std::string());
    taken.set("ringLetters", ringLetters(ring));
    taken.set("ringCaption", ringCaption());
    std::string table;
    for (const char row : ring.letters()) {
        for (const char column : ring.letters())
            table += letterText(ringStep(g_steps.settings, column, row, +1));
        table += '\n';
    }
    taken.set("table", table);
    return taken;
}

// One cell of the strip: a line break, or a character with its key character and its result.
val stripCellOf(const StepText::Cell& cell, int Irany) {
    val shown = val::object();
    shown.set("lineBreak", cell.lineBreak);
    if (cell.lineBreak) {
        shown.set("text", lineBreakCell());
        shown.set("tip", lineBreakTip());
        return shown;
    }
    const char key = StepText::keyFor(g_steps.key, cell.index);
    shown.set("index", static_cast<double>(cell.index));
    shown.set("place", hungarianCount(cell.index + 1));
    shown.set("text", stripCell(cell.byte));
    shown.set("key", stripCell(key));
    shown.set("result", stripCell(ringStep(g_steps.settings, cell.byte, key, Irany)));
    shown.set("inRing", g_steps.settings.ring->contains(cell.byte));
    return shown;
}

// The step at character `index` (from 0; beyond the end: the last) in direction `Irany`, with up
// to `side` strip cells on each side: the strip, the place in words, the inner ring (each ring
// letter's result under the current key character), the marks on the rings and in the table, and
// the sentences. Null when there is nothing to step.
val stepAt(double index, int Irany, int side) {
    if (!g_steps.canStep())
        return val::null();
    const StepText& text = *g_steps.text;
    const auto at = std::min(static_cast<std::size_t>(std::max(index, 0.0)), text.characters() - 1);
    const CipherSettings& settings = g_steps.settings;
    const Ring& ring = *settings.ring;
    const char key = StepText::keyFor(g_steps.key, at);
    const CipherStep step = describeStep(settings, text.character(at), key, Irany);

    val shown = val::object();
    shown.set("index", static_cast<double>(at));
    shown.set("place", hungarianCount(at + 1));
    val strip = val::array();
    const auto cells = text.around(at, static_cast<std::size_t>(side), static_cast<std::size_t>(side));
    for (const StepText::Cell& cell : cells)
        strip.call<void>("push", stripCellOf(cell, Irany));
    shown.set("strip", strip);

    std::string inner;
    for (const char letter : ring.letters())
        inner += letterText(ringStep(settings, letter, key, Irany));
    shown.set("innerLetters", inner);
    shown.set("ringMark", step.inRing ? step.textPosition - 1 : -1);
    shown.set("tableRow", ring.position(key) - 1);
    shown.set("tableColumn", step.inRing ? (Irany > 0 ? step.textPosition : step.resultPosition) - 1 : -1);

    const std::size_t keyPlace = at % g_steps.key.size() + 1;
    shown.set("sentence", cipherStepSentence(at, text.lineOf(at), keyPlace, step, settings));
    shown.set("caseChanged", step.caseChanged());
    shown.set("tableLead", tableLead(step, settings));
    shown.set("printedPlace", printedPlace(hungarianCount(at + 1), stepsLength(text.characters()), Irany < 0));
    return shown;
}

} // namespace

EMSCRIPTEN_BINDINGS(titkositas_steps) {
    emscripten::function("stepTextBuffer", &stepTextBuffer);
    emscripten::function("takeStepText", &takeStepText);
    emscripten::function("setStepKey", &setStepKey);
    emscripten::function("stepAt", &stepAt);
}
