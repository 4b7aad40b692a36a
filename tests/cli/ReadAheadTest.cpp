// The input read ahead on a thread of its own: every piece once and in order, a read error in its
// place, and a prompt stop while the input still waits for its writer.
#include "cli/ReadAhead.h"
#include "tests/cli/TestInputs.h"
#include "tests/common/Files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <memory>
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

TEST(ReadAhead, StopsPromptlyWhileThePipesWriterKeepsItOpen) {
    // The reader waits for input that never comes, or for room in a full ring.
    constexpr std::size_t PieceSize = 100;
    struct Eset {
        std::size_t bytesWaiting;
        int piecesTaken;
    };
    for (const auto& c : {Eset{0, 0}, Eset{50, 0}, Eset{50, 1}, Eset{10 * PieceSize, 0}, Eset{10 * PieceSize, 2}}) {
        SCOPED_TRACE(std::to_string(c.bytesWaiting) + " bytes waiting, " + std::to_string(c.piecesTaken) + " taken");
        Pipe pipe;
        ASSERT_TRUE(writeAll(pipe.writeEnd(), std::string(c.bytesWaiting, 'a')));
        auto pieces = std::make_unique<ReadAhead>(pipe.readEnd(), "-", PieceSize);
        for (int i = 0; i < c.piecesTaken; ++i)
            EXPECT_FALSE(pieces->next().empty());

        auto stopped = std::async(std::launch::async, [&pieces] { pieces.reset(); });
        if (stopped.wait_for(10s) == std::future_status::timeout) {
            ADD_FAILURE() << "the reader does not stop while the pipe is open";
            pipe.closeWriteEnd(); // ends its wait, so the test can end
        }
        stopped.get();
    }
}

} // namespace
