// The command-line companion `vigenere`; everything but the process edge is in Companion.cpp.
#include "cli/Companion.h"
#include "cli/Language.h"

#include <iostream>

int main(int argc, char** argv) {
    companion::useUsersLanguage();
    return companion::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
