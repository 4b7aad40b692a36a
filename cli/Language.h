#pragma once
// The companion's messages in the user's language through GNU gettext (domain "vigenere"): the
// message ids are English, the catalogues are built from po/, and the locale (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG) picks the language, as command-line programs on Debian do. Before
// useUsersLanguage() runs (the tests calling the library), every message stays English.

#include <initializer_list>
#include <string>
#include <string_view>

namespace companion {

// Takes the language and the decimal separator from the locale and binds the catalogue: found in
// `locale/` beside the executable (the build tree) or in `../share/locale` from it (installed).
void useUsersLanguage();

// The translation of `message`, or `message` itself.
const char* tr(const char* message);
// The translation of the form for `count`.
const char* trPlural(const char* singular, const char* plural, unsigned long count);
// Marks a message stored for translating later; gives it unchanged.
constexpr const char* translatable(const char* message) {
    return message;
}

// `pattern` with its printf-style string places filled in order (%s) or by number (%1$s, as
// translations reorder them); %% is a percent sign.
std::string format(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// The user's decimal separator: "," under a Hungarian locale, "." before useUsersLanguage().
std::string_view decimalPoint();

} // namespace companion
