#include "explain/StepSentences.h"

#include "explain/Fill.h"
#include "explain/Letters.h"
#include "explain/Numbers.h"

namespace {

std::string number(std::size_t value) {
    return hungarianNumber(static_cast<long long>(value));
}

// A sentence that begins with a character's name ("a szóköz ...") begins with a capital; a quoted
// character begins with the quote.
std::string capitalized(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// The key-origin switch, named as the main window names it.
std::string keyOrigin(bool fromZero) {
    return fromZero ? "„Nullától-e?” bejelölve" : "„Nullától-e?” nincs bejelölve";
}

std::string shiftOrigin(bool fromZero) {
    return keyOrigin(fromZero) + (fromZero ? ": a helye mínusz egy" : ": a helye");
}

} // namespace

std::string nothingToStep() {
    return "Nincs mit léptetni: a lépésekhez szöveg és kulcs kell.";
}

std::string stepsHeadline(std::string_view key, const CipherSettings& settings, std::size_t characters) {
    return fill("„%1” kulccsal, %2 ábécé %3 betűs gyűrűjén, %4; a szöveg %5 karakter.",
                {utf8Text(key), settings.ring == &Ring::hungarian() ? "a magyar" : "az angol",
                 hungarianNumber(settings.ring->size()), keyOrigin(settings.fromZero), number(characters)});
}

std::string stepsLength(std::size_t characters) {
    return "/ " + number(characters);
}

std::string stripCell(char c) {
    if (c == ' ')
        return "␣";
    if (static_cast<unsigned char>(c) < 0x20)
        return "·";
    return letterText(c);
}

std::string lineBreakCell() {
    return "↵";
}

std::string lineBreakTip() {
    return "sortörés: nem használ kulcsbetűt";
}

std::string namedCharacter(char c) {
    if (c == ' ')
        return "a szóköz";
    if (static_cast<unsigned char>(c) < 0x20)
        return fill("%1 %2 kódú vezérlőkarakter",
                    {hungarianArticle(static_cast<unsigned char>(c)), numberAdjective(static_cast<unsigned char>(c))});
    return quoted(letterText(c));
}

std::string cipherStepSentence(std::size_t index, std::size_t line, std::size_t keyPlace, const CipherStep& step,
                               const CipherSettings& settings) {
    std::string sentence = fill("%1. karakter (%2. sor), a kulcs %3. betűjével.\n\n",
                                {number(index + 1), number(line + 1), number(keyPlace)});
    if (!step.inRing)
        return sentence +
               capitalized(fill("%1 nem betűje a gyűrűnek, ezért változatlanul marad; a kulcsbetűt (%2) mégis "
                                "elhasználja, a következő karakter a kulcs következő betűjét kapja.",
                                {namedCharacter(step.text), namedCharacter(step.key)}));
    sentence += capitalized(
        fill("%1 a gyűrű %2. helyén áll. ", {namedCharacter(step.text), std::to_string(step.textPosition)}));
    if (step.keyPosition == 0)
        sentence += fill("A kulcsbetű (%1) nincs a gyűrűn, helye 0, ezért eltolása %2 (%3). ",
                         {namedCharacter(step.key), hungarianNumber(step.shift), shiftOrigin(settings.fromZero)});
    else
        sentence += fill("A kulcsbetű (%1) a gyűrű %2. helyén áll, eltolása %3 (%4). ",
                         {namedCharacter(step.key), std::to_string(step.keyPosition), hungarianNumber(step.shift),
                          shiftOrigin(settings.fromZero)});
    const std::string shift =
        step.shift < 0 ? fill("(%1)", {hungarianNumber(step.shift)}) : hungarianNumber(step.shift);
    if (step.Irany < 0)
        sentence += "Dekódoláskor az eltolást levonjuk: ";
    sentence += fill("%1 %2 %3 = %4",
                     {std::to_string(step.textPosition), step.Irany > 0 ? "+" : "−", shift, hungarianNumber(step.sum)});
    if (step.sum > step.ringSize)
        sentence +=
            fill(", ami túlmegy a gyűrű végén (%1 betű); körbeérve %2 − %1 = %3",
                 {std::to_string(step.ringSize), std::to_string(step.sum), std::to_string(step.resultPosition)});
    else if (step.sum < 1)
        sentence +=
            fill(", ami a gyűrű eleje elé esik; körbeérve %1 + %2 = %3",
                 {hungarianNumber(step.sum), std::to_string(step.ringSize), std::to_string(step.resultPosition)});
    sentence += fill(". Ez a gyűrű %1. helye: %2.", {std::to_string(step.resultPosition), namedCharacter(step.result)});
    if (step.caseChanged())
        sentence += "\n\n" + caseChangeReason(step);
    return sentence;
}

std::string caseChangeReason(const CipherStep& step) {
    const Ring& ring = step.ringSize == Ring::hungarian().size() ? Ring::hungarian() : Ring::english();
    const int32_t half = step.ringSize / 2;
    const std::string lastCapital = fill("„%1”, %2. hely", {letterText(ring.letterAt(half)), std::to_string(half)});
    const std::string lastSmall =
        fill("„%1”, %2. hely", {letterText(ring.letterAt(step.ringSize)), std::to_string(step.ringSize)});
    const bool fromCapital = step.textPosition <= half;
    if (fromCapital && !step.wentRound())
        return fill("Nagybetűből kisbetű lett: a lépés túlment a nagybetűk végén (%1), ahol a kisbetűk kezdődnek.",
                    {lastCapital});
    if (fromCapital)
        return fill("Nagybetűből kisbetű lett: a lépés visszafelé túlment a gyűrű elején, és a végén, a kisbetűk "
                    "között folytatódott (%1).",
                    {lastSmall});
    if (step.wentRound())
        return fill("Kisbetűből nagybetű lett: a lépés túlment a gyűrű végén (%1), és elölről, a nagybetűknél "
                    "folytatódott.",
                    {lastSmall});
    return fill("Kisbetűből nagybetű lett: a lépés visszafelé túlment a kisbetűk elején, és a nagybetűk végére ért "
                "(%1).",
                {lastCapital});
}

std::string tableLead(const CipherStep& step, const CipherSettings& settings) {
    const bool keyRow = settings.ring->position(step.key) > 0;
    std::string lead;
    if (!keyRow)
        lead = fill("A kulcsbetű (%1) nincs a gyűrűn, ezért nincs sora a táblában: eltolása %2. ",
                    {namedCharacter(step.key), hungarianNumber(settings.fromZero ? -1 : 0)});
    if (!step.inRing)
        return lead + fill("A szöveg karaktere (%1) nincs a gyűrűn: változatlanul marad.", {namedCharacter(step.text)});
    if (keyRow && step.Irany > 0)
        return lead + fill("Kódoláskor a kulcsbetű (%1) sorában a szöveg betűje (%2) alatt áll az eredmény (%3).",
                           {namedCharacter(step.key), namedCharacter(step.text), namedCharacter(step.result)});
    if (keyRow)
        return lead + fill("Dekódoláskor a kulcsbetű (%1) sorában megkeressük a titkos betűt (%2); fölötte, a "
                           "fejlécben áll az eredmény (%3).",
                           {namedCharacter(step.key), namedCharacter(step.text), namedCharacter(step.result)});
    return lead +
           fill("Így a szöveg betűjéből (%1) ez lesz: %2.", {namedCharacter(step.text), namedCharacter(step.result)});
}

std::string ringCaption() {
    return "kívül: a szöveg betűje\nbelül: amivé válik";
}

std::string printedPlace(const std::string& place, const std::string& length, bool decoding) {
    return fill("Hely: %1 %2, %3.", {place, length, decoding ? "dekódolás" : "kódolás"});
}
