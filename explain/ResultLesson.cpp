#include "explain/ResultLesson.h"

#include "explain/Fill.h"
#include "explain/Letters.h"
#include "explain/Numbers.h"

namespace {

// The preview is cut where a line of the page would end.
constexpr std::size_t PreviewCharacters = 60;

// A key and what the first preview line reads with it.
std::string keyWithPreview(std::string_view whose, const std::string& key, const std::vector<std::string>& previewLines,
                           const CipherSettings& settings) {
    return fill("%1: „%2”, vele a szöveg: „%3”", {whose, utf8Text(key), decodedPreview(previewLines, settings, key)});
}

} // namespace

std::string resultLead() {
    return "A kulcs az oszlopok kulcsbetűiből áll. A pontszám azt méri, mennyire hasonlít a kulccsal visszafejtett "
           "szöveg a nyelvre (betűnkénti átlag): minél nagyobb, vagyis minél közelebb van a nullához, annál jobb. Írj "
           "be saját kulcsot is, és hasonlítsd össze a talált kulccsal!";
}

std::string scoreText(double score) {
    return fill("pontszám: %1", {hungarianDecimal(score, 3)});
}

CandidateRowText candidateRow(const KeyCandidate& candidate) {
    return {utf8Text(candidate.key), std::to_string(candidate.key.size()), hungarianDecimal(candidate.score, 3)};
}

std::string printedKeyLine(const std::string& keyUtf8, const std::string& score) {
    std::string line = fill("Kulcs: „%1”", {keyUtf8});
    if (!score.empty())
        line += ", " + score;
    return line;
}

std::string decodedPreview(const std::vector<std::string>& previewLines, const CipherSettings& settings,
                           const std::string& key) {
    if (previewLines.empty())
        return {};
    std::string line = previewLines.front();
    KeyedTransform(settings, key, -1).apply(line.data(), line.data(), line.size());
    // One byte is one character in Windows-1250.
    if (line.size() > PreviewCharacters)
        return utf8Text(std::string_view(line).substr(0, PreviewCharacters)) + "…";
    return utf8Text(line);
}

std::string countsKeyLine(const Recovery& recovery, const std::vector<std::string>& previewLines,
                          const CipherSettings& settings) {
    return keyWithPreview("A betűszámlálás kulcsa", recovery.countsKey, previewLines, settings);
}

std::string wordsKeyLine(const Recovery& recovery, const std::vector<std::string>& previewLines,
                         const CipherSettings& settings) {
    return keyWithPreview("A szavak kulcsa", recovery.chosen.key, previewLines, settings);
}

std::string keyStepSentence(std::size_t index, const KeyStep& step) {
    return fill("%1. lépés: %2 %3. kulcsbetű „%4” helyett „%5”, a szöveg %6 egységgel jobban olvasható.",
                {std::to_string(index + 1), hungarianArticle(step.position + 1), std::to_string(step.position + 1),
                 letterText(step.from), letterText(step.to), hungarianDecimal(step.gain, 1)});
}

std::string unitExplanation() {
    return "Egy egység: a dekódolt szöveg valószínűségének természetes logaritmusa eggyel nő.\n"
           "2,3 egységgel a szöveg tízszer, 4,6 egységgel százszor valószínűbb.";
}

std::string lessonLead(const Recovery& recovery, const std::vector<std::string>& previewLines,
                       const CipherSettings& settings) {
    return countsKeyLine(recovery, previewLines, settings) + "\n" + wordsKeyLine(recovery, previewLines, settings) +
           "\nA szavak olvasása így javított a betűszámlálás kulcsán:";
}

std::string wordsLesson(const Recovery& recovery, const std::vector<std::string>& previewLines,
                        const CipherSettings& settings) {
    std::string lesson = countsKeyLine(recovery, previewLines, settings);
    for (std::size_t i = 0; i < recovery.steps.size(); ++i)
        lesson.append("\n").append(keyStepSentence(i, recovery.steps[i]));
    return lesson + "\n" + wordsKeyLine(recovery, previewLines, settings) + "\n" + unitExplanation();
}

KeyStepRowText keyStepRow(const KeyStep& step) {
    return {std::to_string(step.position + 1) + ".", quoted(letterText(step.from)), quoted(letterText(step.to)),
            hungarianDecimal(step.gain, 1)};
}
