// SPDX-License-Identifier: MIT
#include "platform/base/whole_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <thread>
#include <vector>

namespace {

// One scripted answer of the system call: bytes moved, or -1 with an errno.
struct Answer { ssize_t Result; int Error = 0; };

struct Script {
    const char* Name;
    size_t Count;
    std::vector<Answer> Answers;
    size_t Moved;                    // what MoveWhole reports
    std::vector<size_t> Offsets;     // the offset each call was given
};

TEST(WholeIo, GoesOnAfterShortMovesAndInterruptionsAndStopsAtEndOrError)
{
    const Script Cases[] = {
        {"all at once", 10, {{10}}, 10, {0}},
        {"short moves add up", 10, {{3}, {3}, {4}}, 10, {0, 3, 6}},
        {"interrupted calls are repeated", 10, {{-1, EINTR}, {4}, {-1, EINTR}, {-1, EINTR}, {6}}, 10, {0, 0, 4, 4, 4}},
        {"end of file stops", 10, {{4}, {0}}, 4, {0, 4}},
        {"another error stops", 10, {{4}, {-1, EIO}}, 4, {0, 4}},
        {"nothing asked, nothing called", 0, {}, 0, {}},
    };
    for (const Script& C : Cases) {
        SCOPED_TRACE(C.Name);
        std::vector<size_t> Offsets;
        const size_t Moved = base::MoveWhole(C.Count, [&](size_t Done) -> ssize_t {
            const Answer& A = C.Answers.at(Offsets.size());
            Offsets.push_back(Done);
            errno = A.Error;
            return A.Result;
        });
        EXPECT_EQ(Moved, C.Moved);
        EXPECT_EQ(Offsets, C.Offsets);
    }
}

std::vector<char> Pattern(size_t Size)
{
    std::vector<char> Bytes(Size);
    for (size_t I = 0; I < Size; ++I) Bytes[I] = char(I * 7 + I / 251);
    return Bytes;
}

// A pipe hands a reader only what is in it, and takes from a writer only what fits (64 KiB):
// both sides see short moves.
TEST(WholeIo, ReadWholeCollectsWhatAWriterSendsInPieces)
{
    int Pipe[2];
    ASSERT_EQ(pipe2(Pipe, O_CLOEXEC), 0);
    const std::vector<char> Sent = Pattern(200'000);
    std::thread Writer([&] {
        for (size_t At = 0; At < Sent.size(); At += 777) {
            const size_t Piece = std::min<size_t>(777, Sent.size() - At);
            if (write(Pipe[1], Sent.data() + At, Piece) != ssize_t(Piece)) break;
        }
        close(Pipe[1]);
    });
    std::vector<char> Got(Sent.size() + 10);
    const size_t N = base::ReadWhole(Pipe[0], Got.data(), Got.size());
    Writer.join();
    close(Pipe[0]);
    ASSERT_EQ(N, Sent.size());  // the writer's close ends it short of what was asked
    Got.resize(N);
    EXPECT_EQ(Got, Sent);
}

TEST(WholeIo, WriteWholeHandsOverMoreThanThePipeHolds)
{
    int Pipe[2];
    ASSERT_EQ(pipe2(Pipe, O_CLOEXEC), 0);
    const std::vector<char> Sent = Pattern(300'000);
    std::vector<char> Got;
    std::thread Reader([&] {
        char Buf[1000];
        ssize_t N;
        while ((N = read(Pipe[0], Buf, sizeof Buf)) > 0) Got.insert(Got.end(), Buf, Buf + N);
    });
    EXPECT_EQ(base::WriteWhole(Pipe[1], Sent.data(), Sent.size()), Sent.size());
    close(Pipe[1]);
    Reader.join();
    close(Pipe[0]);
    EXPECT_EQ(Got, Sent);
}

} // namespace
