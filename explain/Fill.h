#pragma once
// Sentences are written whole with numbered places, %1 to %9, so each reads as one sentence in the
// source; fill puts the texts into their places in one pass, so a text holding "%2" stays as it is.

#include <initializer_list>
#include <string>
#include <string_view>

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> texts);
