// SPDX-License-Identifier: MIT
#include "platform/rtl/classes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class FileStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char Template[] = "/tmp/rtl_streams_XXXXXX";
        ASSERT_NE(mkdtemp(Template), nullptr);
        Dir = Template;
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }
    std::string Path(const char* Name) const { return (Dir / Name).string(); }

    std::filesystem::path Dir;
};

} // namespace

TEST_F(FileStreamTest, MissingFileRaisesOpenErrorWithItsName)
{
    const std::string Name = Path("TAVENDOR.DAT");
    try {
        TFileStream S(Name, fmOpenRead);
        FAIL() << "opened a missing file";
    } catch (const EFOpenError& E) {
        EXPECT_EQ(E.Message(), "Cannot open file " + Name);
    }
    // The program opens it by a relative name with mode 0; the message names it as given.
    const auto Previous = std::filesystem::current_path();
    std::filesystem::current_path(Dir);
    try {
        TFileStream S("TAVENDOR.DAT", 0);
        ADD_FAILURE() << "opened a missing file";
    } catch (const EFOpenError& E) {
        EXPECT_STREQ(E.what(), "Cannot open file TAVENDOR.DAT");
    }
    std::filesystem::current_path(Previous);
    EXPECT_THROW(TFileStream(Path("no/such/dir/x"), fmCreate), EFCreateError);
}

// Only a regular file opens: anything else named like the data file fails as a missing one
// would, and at once (a FIFO without a writer must not block the open).
TEST_F(FileStreamTest, OnlyRegularFilesOpen)
{
    const std::string Dir_ = Path("dir"), Fifo = Path("fifo"), Sock = Path("sock");
    ASSERT_TRUE(std::filesystem::create_directory(Dir_));
    ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
    const int S = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(S, 0);
    sockaddr_un Addr{};
    Addr.sun_family = AF_UNIX;
    ASSERT_LT(Sock.size(), sizeof(Addr.sun_path));
    std::memcpy(Addr.sun_path, Sock.c_str(), Sock.size() + 1);
    ASSERT_EQ(bind(S, reinterpret_cast<sockaddr*>(&Addr), sizeof(Addr)), 0);
    for (const std::string& Name : {Dir_, Fifo, Sock, std::string("/dev/null"), std::string("/dev/zero")}) {
        for (uint16_t Mode : {uint16_t(fmOpenRead), uint16_t(fmOpenReadWrite)}) {
            try {
                TFileStream F(Name, Mode);
                ADD_FAILURE() << Name << " opened with mode " << Mode;
            } catch (const EFOpenError& E) {
                EXPECT_EQ(E.Message(), "Cannot open file " + Name);
            }
        }
    }
    close(S);

    // A symbolic link to a regular file reads as the file, and reads block as usual.
    const std::string Name = Path("real"), Link = Path("link");
    {
        TFileStream W(Name, fmCreate);
        W.WriteBuffer("abc", 3);
    }
    std::filesystem::create_symlink(Name, Link);
    TFileStream R(Link, fmOpenRead);
    char Buf[4] = {};
    EXPECT_EQ(R.Read(Buf, 3), 3);
    EXPECT_STREQ(Buf, "abc");
    EXPECT_EQ(fcntl(R.Handle(), F_GETFL) & O_NONBLOCK, 0);
}

TEST_F(FileStreamTest, CreateWriteReadAndSeek)
{
    const std::string Name = Path("data.bin");
    {
        TFileStream S(Name, fmCreate);
        S.WriteBuffer("hello world", 11);
        EXPECT_EQ(S.GetSize(), 11);
    }
    TFileStream S(Name, fmOpenRead | fmShareDenyNone);
    EXPECT_EQ(S.Seek(0, soFromEnd), 11);  // 0 from the end is the length
    EXPECT_EQ(S.GetPosition(), 11);
    EXPECT_EQ(S.Seek(-5, soFromEnd), 6);
    char Buf[8] = {};
    EXPECT_EQ(S.Read(Buf, 8), 5);
    EXPECT_STREQ(Buf, "world");
    EXPECT_EQ(S.Read(Buf, 8), 0);
    S.SetPosition(0);
    EXPECT_EQ(S.Seek(3, soFromCurrent), 3);
    S.ReadBuffer(Buf, 2);
    EXPECT_EQ(std::string(Buf, 2), "lo");
    EXPECT_THROW(S.ReadBuffer(Buf, 8), EReadError);
    EXPECT_EQ(S.Write("x", 1), 0);  // read-only
    EXPECT_THROW(S.WriteBuffer("x", 1), EWriteError);
    EXPECT_EQ(S.FileName(), Name);

    // fmCreate truncates an existing file.
    TFileStream T(Name, fmCreate);
    EXPECT_EQ(T.GetSize(), 0);
}

TEST(TMemoryStream, ReadsWritesAndSeeks)
{
    TMemoryStream M("abc");
    EXPECT_EQ(M.Seek(0, soFromEnd), 3);
    M.WriteBuffer("de", 2);
    EXPECT_EQ(M.GetSize(), 5);
    EXPECT_EQ(M.GetPosition(), 5);
    M.SetPosition(1);
    char Buf[4] = {};
    EXPECT_EQ(M.Read(Buf, 4), 4);
    EXPECT_EQ(std::string(Buf, 4), "bcde");
    EXPECT_EQ(M.Read(Buf, 4), 0);

    // Writing after a seek past the end leaves zeros in the gap.
    EXPECT_EQ(M.Seek(2, soFromEnd), 7);
    M.WriteBuffer("!", 1);
    EXPECT_EQ(std::string(M.Data().begin(), M.Data().end()), std::string("abcde\0\0!", 8));

    // A seek before the start fails and leaves the position alone.
    EXPECT_EQ(M.Seek(-100, soFromCurrent), -1);
    EXPECT_EQ(M.GetPosition(), 8);
    M.Clear();
    EXPECT_EQ(M.GetSize(), 0);
    EXPECT_THROW(M.ReadBuffer(Buf, 1), EReadError);
    M.ReadBuffer(Buf, 0);
}
