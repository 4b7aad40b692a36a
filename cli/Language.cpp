#include "cli/Language.h"

#include <clocale>
#include <filesystem>
#include <libintl.h>
#include <system_error>
#include <vector>

namespace companion {

namespace {

const char* const Domain = "vigenere";
std::string g_decimalPoint = ".";

std::filesystem::path catalogueFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const std::filesystem::path beside = exe.parent_path();
    for (const auto& folder : {beside / "locale", beside.parent_path() / "share" / "locale"}) {
        if (std::filesystem::is_directory(folder, error))
            return folder;
    }
    return {};
}

} // namespace

void useUsersLanguage() {
    if (std::setlocale(LC_ALL, "") == nullptr)
        return; // a locale that is not installed: English, as without a catalogue
    if (const std::lconv* numbers = std::localeconv(); numbers != nullptr && *numbers->decimal_point != '\0')
        g_decimalPoint = numbers->decimal_point;
    // Numbers are read and written by the C rules everywhere else (the option parser among them).
    std::setlocale(LC_NUMERIC, "C");
    if (const std::filesystem::path folder = catalogueFolder(); !folder.empty())
        ::bindtextdomain(Domain, folder.c_str());
}

const char* tr(const char* message) {
    return ::dgettext(Domain, message);
}

const char* trPlural(const char* singular, const char* plural, unsigned long count) {
    return ::dngettext(Domain, singular, plural, count);
}

std::string format(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    const std::vector<std::string_view> args(arguments);
    std::string text;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            text += pattern[i];
            continue;
        }
        if (pattern[i + 1] == '%') {
            text += '%';
            ++i;
            continue;
        }
        std::size_t index = next++;
        std::size_t at = i + 1;
        if (const std::size_t dollar = pattern.find('$', at);
            dollar != std::string_view::npos && dollar > at && dollar - at <= 2 &&
            pattern.substr(at, dollar - at).find_first_not_of("0123456789") == std::string_view::npos) {
            index = std::stoul(std::string(pattern.substr(at, dollar - at))) - 1;
            at = dollar + 1;
        }
        if (at < pattern.size() && pattern[at] == 's' && index < args.size()) {
            text += args[index];
            i = at;
        } else {
            text += '%';
        }
    }
    return text;
}

std::string_view decimalPoint() {
    return g_decimalPoint;
}

} // namespace companion
