// The input read ahead on a thread of its own: every piece once and in order, a read error in its
// place, and a stop while the reader waits for room in the ring.
#include "cli/ReadAhead.h"
#include "tests/cli/TestInputs.h"
#include "tests/common/Files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng());
    return bytes;
}

TEST(ReadAhead, PiecesArriveWholeAndInOrder) {
    // Pieces not a divisor of the writes, many times around the ring; the slow caller reads its piece
    // only after a pause, when a reader that reused a held buffer would have overwritten it.
    constexpr std::size_t PieceSize = 1000;
    const std::string input = randomBytes(300 * PieceSize + 123, 20);
    TemporaryFolder folder("read-ahead");
    writeFile(folder / "in.bin", input);

    for (const bool fromPipe : {false, true}) {
        for (const bool slowCaller : {false, true}) {
            SCOPED_TRACE(std::string(fromPipe ? "pipe" : "file") + (slowCaller ? ", slow caller" : ""));
            Pipe pipe;
            FileDescriptor file(::open((folder / "in.bin").c_str(), O_RDONLY | O_CLOEXEC));
            ASSERT_TRUE(pipe.readEnd() >= 0 && file.isOpen());
            // The writer sends uneven bursts with pauses, so reads return short pieces too.
            std::thread writer;
            if (fromPipe) {
                writer = std::thread([&pipe, &input] {
                    std::mt19937 rng(21);
                    for (std::size_t sent = 0; sent < input.size();) {
                        const std::size_t size = std::min<std::size_t>(1 + rng() % 3000, input.size() - sent);
                        if (!writeAll(pipe.writeEnd(), std::string_view(input).substr(sent, size)))
                            break;
                        sent += size;
                        if (rng() % 8 == 0)
                            std::this_thread::sleep_for(100us);
                    }
                    pipe.closeWriteEnd();
                });
            }
            std::string received;
            {
                ReadAhead pieces(fromPipe ? pipe.readEnd() : file.get(), "in.bin", PieceSize);
                for (std::string_view piece; !(piece = pieces.next()).empty();) {
                    EXPECT_LE(piece.size(), PieceSize);
                    if (slowCaller)
                        std::this_thread::sleep_for(200us);
                    received.append(piece);
                }
                EXPECT_TRUE(pieces.next().empty()) << "the end stays the end";
            }
            if (writer.joinable())
                writer.join();
            EXPECT_EQ(received.size(), input.size());
            EXPECT_TRUE(received == input) << "the pieces differ from the input";
        }
    }
}

TEST(ReadAhead, ReadErrorComesAfterThePiecesReadBeforeIt) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const ReadFault fault(2 * page);
    if (fault.descriptor() < 0)
        GTEST_SKIP() << "no /proc/self/mem to read a fault from";
    ReadAhead pieces(fault.descriptor(), "faulty.txt", page);
    // By now the reader has met the error, with both pieces before it still waiting in the ring.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(pieces.next(), std::string_view(fault.text()).substr(0, page));
    EXPECT_EQ(pieces.next(), std::string_view(fault.text()).substr(page));
    EXPECT_EQ(errorOf([&] { pieces.next(); }), "Unable to read file \"faulty.txt\"");
}

TEST(ReadAhead, CallerThatStopsEarlyEndsTheReader) {
    // The reader waits for room in the full ring when the caller stops: stopping must wake it (a
    // reader left waiting hangs the test until its time limit).
    constexpr std::size_t PieceSize = 100;
    const std::string input = randomBytes(10 * PieceSize, 22);
    TemporaryFolder folder("read-ahead");
    writeFile(folder / "in.bin", input);
    for (const std::size_t taken : {0, 1, 2, 5}) {
        SCOPED_TRACE(std::to_string(taken) + " pieces taken");
        FileDescriptor file(::open((folder / "in.bin").c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(file.isOpen());
        ReadAhead pieces(file.get(), "in.bin", PieceSize);
        for (std::size_t i = 0; i < taken; ++i)
            EXPECT_EQ(pieces.next(), std::string_view(input).substr(i * PieceSize, PieceSize));
        std::this_thread::sleep_for(10ms); // the reader fills the ring meanwhile
    }
}

} // namespace
