// The command-line companion's whole run, in process, for arbitrary arguments and standard input.
//
// Input layout: the bytes up to the first byte 0 are standard input; the rest, split at each byte 0,
// are the arguments (at most 16). Every "/" in an argument becomes "_", so the run can only name
// files inside its own scratch folder (its current folder while it runs), which holds two text
// files "a" and "b" and a folder "d".
//
// Properties: the run never crashes and ends with 0, 1 or 2; a failure prints one line
// "vigenere: ..." and leaves the folder exactly as it was; no run leaves a temporary file behind
// (every new entry is an output named by the arguments, which may well begin with a dot).

#include "cli/Companion.h"
#include "fuzz/targets/FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const kTextA = "Els\xF5 sor\r\nM\xE1sodik sor\r\n";
const char* const kTextB = "\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p";

char g_folder[64];

void removeFolder() {
    if (DIR* dir = ::opendir(g_folder)) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                const std::string path = std::string(g_folder) + "/" + name;
                if (::unlink(path.c_str()) != 0) {
                    ::rmdir(path.c_str());
                }
            }
        }
        ::closedir(dir);
    }
    ::rmdir(g_folder);
}

void writeFile(const char* name, std::string_view bytes) {
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

std::string readFile(const std::string& name) {
    std::string bytes;
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return "<directory or unreadable>";
    }
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// Every entry of the current folder with its contents.
std::map<std::string, std::string> folderState() {
    std::map<std::string, std::string> state;
    DIR* dir = ::opendir(".");
    FUZZ_CHECK(dir != nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            state[name] = readFile(name);
        }
    }
    ::closedir(dir);
    return state;
}

// The folder the process started in; libFuzzer reads its inputs relative to it.
int g_startFolder = -1;

// Makes the scratch folder; standard input reads a file in memory and standard output goes
// nowhere. Done once per process.
int prepare() {
    std::snprintf(g_folder, sizeof g_folder, "%s/fuzz-companion-XXXXXX",
                  ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    FUZZ_CHECK(::mkdtemp(g_folder) != nullptr);
    std::atexit(removeFolder);
    g_startFolder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    FUZZ_CHECK(g_startFolder >= 0);
    const int input = ::memfd_create("fuzz-stdin", MFD_CLOEXEC);
    FUZZ_CHECK(input >= 0 && ::dup2(input, STDIN_FILENO) == STDIN_FILENO);
    ::close(input);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    FUZZ_CHECK(nowhere >= 0 && ::dup2(nowhere, STDOUT_FILENO) == STDOUT_FILENO);
    ::close(nowhere);
    return 0;
}

void resetFolder() {
    for (const auto& [name, contents] : folderState()) {
        if (name != "d" && ::unlink(name.c_str()) != 0) {
            FUZZ_CHECK(::rmdir(name.c_str()) == 0);
        }
    }
    writeFile("a", kTextA);
    writeFile("b", kTextB);
    if (::mkdir("d", 0755) != 0) {
        struct stat st {};
        FUZZ_CHECK(::stat("d", &st) == 0 && S_ISDIR(st.st_mode));
    }
}

void setStandardInput(std::string_view bytes) {
    FUZZ_CHECK(::ftruncate(STDIN_FILENO, 0) == 0);
    FUZZ_CHECK(::pwrite(STDIN_FILENO, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
    FUZZ_CHECK(::lseek(STDIN_FILENO, 0, SEEK_SET) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const int prepared = prepare();
    (void)prepared;

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t inputEnd = std::min(bytes.find('\0'), bytes.size());
    std::vector<std::string> args;
    for (std::size_t at = inputEnd; at < bytes.size() && args.size() < 16;) {
        const std::size_t next = std::min(bytes.find('\0', at + 1), bytes.size());
        std::string arg(bytes.substr(at + 1, next - at - 1));
        std::replace(arg.begin(), arg.end(), '/', '_');
        args.push_back(std::move(arg));
        at = next;
    }

    // Each run happens inside the scratch folder.
    FUZZ_CHECK(::chdir(g_folder) == 0);
    resetFolder();
    setStandardInput(bytes.substr(0, inputEnd));
    const auto before = folderState();

    std::ostringstream out;
    std::ostringstream err;
    const int code = companion::run(args, out, err);
    FUZZ_CHECK(code == 0 || code == 1 || code == 2);

    const auto after = folderState();
    for (const auto& [name, contents] : after) {
        // A new entry can only be an output that the arguments name, never a temporary file left behind.
        FUZZ_CHECK(before.count(name) != 0 || std::find(args.begin(), args.end(), name) != args.end());
    }
    if (code != 0) {
        const std::string message = err.str();
        FUZZ_CHECK(message.rfind("vigenere: ", 0) == 0);
        FUZZ_CHECK(std::count(message.begin(), message.end(), '\n') == 1 && message.back() == '\n');
        FUZZ_CHECK(std::count(message.begin(), message.end(), '\r') == 0);
        FUZZ_CHECK(after == before);
    }
    FUZZ_CHECK(::fchdir(g_startFolder) == 0);
    return 0;
}
