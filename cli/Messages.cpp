#include "cli/Messages.h"

#include "analysis/KeyRecovery.h"
#include "cli/Language.h"
#include "core/FileIo.h"

#include <CLI/CLI.hpp>

#include <array>
#include <regex>

namespace companion {

std::string oneLine(std::string message) {
    for (char& c : message)
        if (c == '\n' || c == '\r')
            c = ' ';
    while (!message.empty() && message.back() == ' ')
        message.pop_back();
    return message;
}

std::string fileErrorMessage(const FileError& error) {
    const char* pattern = "";
    switch (error.failure()) {
    case FileFailure::Open:
        pattern = tr("Unable to open file \"%s\"");
        break;
    case FileFailure::Read:
        pattern = tr("Unable to read file \"%s\"");
        break;
    case FileFailure::Create:
        pattern = tr("Unable to create file \"%s\"");
        break;
    case FileFailure::Write:
        pattern = tr("Unable to write file \"%s\"");
        break;
    }
    return format(pattern, {error.fileName()});
}

std::string inputErrorMessage(uint64_t line, uint64_t column) {
    return format(tr("Character %2$s of line %1$s of the input is invalid or cannot be written in Windows-1250."),
                  {std::to_string(line), std::to_string(column)});
}

std::string tooFewLettersMessage(uint64_t letters) {
    const std::string minimum = std::to_string(MinimumLetters);
    if (letters == 0)
        return format(tr("The text has no letters; finding the key needs at least %s."), {minimum});
    return format(trPlural("The text has only %1$s letter; finding the key needs at least %2$s.",
                           "The text has only %1$s letters; finding the key needs at least %2$s.",
                           static_cast<unsigned long>(letters)),
                  {std::to_string(letters), minimum});
}

namespace {

// CLI11's wordings (version 2.1) of the errors our options can give, most particular first; the
// groups fill the translation's places in order.
struct Wording {
    const char* pattern;
    const char* message;
};
const std::array<Wording, 9> Wordings = {{
    {R"(A subcommand is required)", translatable("A command is needed: encode, decode, stats or crack.")},
    {R"((\S+) is required)", translatable("The option %s is needed.")},
    {R"(The following argument was not expected: (.*))", translatable("Unexpected argument: %s.")},
    {R"(The following arguments were not expected: (.*))", translatable("Unexpected arguments: %s.")},
    {R"((\S+): Value (.*) not in range (\S+) to (\S+))",
     translatable("%1$s: the value %2$s is not between %3$s and %4$s.")},
    {R"((\S+): (.*) not in \{(.*)\})", translatable("%1$s: the value %2$s is not one of %3$s.")},
    {R"((\S+) requires (\S+))", translatable("%1$s can only be given with %2$s.")},
    {R"((\S+): \d+ required \S+ missing)", translatable("%s needs a value.")},
    {R"((\S+): (\S*))", translatable("%1$s: the value %2$s is not valid.")},
}};

} // namespace

std::string usageErrorMessage(const CLI::ParseError& error) {
    std::string said = oneLine(error.what());
    for (const Wording& wording : Wordings) {
        std::smatch match;
        if (!std::regex_match(said, match, std::regex(wording.pattern)))
            continue;
        std::array<std::string, 4> parts;
        for (std::size_t i = 1; i < match.size() && i <= parts.size(); ++i)
            parts[i - 1] = match[i].str();
        return format(tr(wording.message), {parts[0], parts[1], parts[2], parts[3]});
    }
    return said;
}

} // namespace companion
