#pragma once
// The step-by-step view in UTF-8: the headline over the strip, the strip's cells, the step sentence
// under the rings (with why a capital became a small letter or the other way round), the lead over
// the Vigenère table, the rings' caption. The numbers of a step come from describeStep
// (core/CipherStep.h); these only put them into words.

#include "core/CipherStep.h"
#include "core/Vigenere.h"

#include <cstddef>
#include <string>
#include <string_view>

// Without a text or a key: "Nincs mit léptetni: …".
std::string nothingToStep();
// "„KEY” kulccsal, a magyar ábécé 70 betűs gyűrűjén, „Nullától-e?” nincs bejelölve; a szöveg 1 234 karakter."
std::string stepsHeadline(std::string_view key, const CipherSettings& settings, std::size_t characters);
// Beside the place box: "/ 1 234".
std::string stepsLength(std::size_t characters);

// A character in a strip cell: a space as "␣", a control character as "·", else the character.
std::string stripCell(char c);
// A line break's cells and their tooltip.
std::string lineBreakCell();
std::string lineBreakTip();
// A character named in a sentence: quoted, a space or a control character by its name
// ("a szóköz", "a 9-es kódú vezérlőkarakter").
std::string namedCharacter(char c);

// The step of character `index` (from 0) on hard line `line` (from 0), which takes key letter
// `keyPlace` (from 1): where the character and the key letter stand, the sum, going round the ring,
// the result; a case change's reason after an empty line. settings: those the step was described under.
std::string cipherStepSentence(std::size_t index, std::size_t line, std::size_t keyPlace, const CipherStep& step,
                               const CipherSettings& settings);
// Why a capital became a small letter or the other way round (step.caseChanged()): where the step
// crossed between them.
std::string caseChangeReason(const CipherStep& step);

// The lead over the Vigenère table: where in the table the step is read (the key letter's row, the
// text letter's column), or why the step has no row or column there.
std::string tableLead(const CipherStep& step, const CipherSettings& settings);

// The caption across the middle of the rings.
std::string ringCaption();

// "Hely: 5 / 1 234, kódolás." as printed; place and length as shown beside the place box.
std::string printedPlace(const std::string& place, const std::string& length, bool decoding);
