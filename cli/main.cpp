// The command-line companion `vigenere`; everything but the process edge is in Companion.cpp.
#include "cli/Companion.h"
#include "cli/Language.h"

#include <cerrno>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace {

// A standard descriptor the caller left closed keeps its number: the null device, opened the other
// way round, fails every read or write as the closed descriptor did, and no file the run opens can
// take the number (an output file then read as standard input, reported as an empty success).
void holdClosedStandardDescriptors() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int held = ::open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
        if (held >= 0 && held != fd) // the lowest free number: another is already taken
            ::close(held);
    }
}

} // namespace

int main(int argc, char** argv) {
    holdClosedStandardDescriptors();
    companion::useUsersLanguage();
    return companion::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
