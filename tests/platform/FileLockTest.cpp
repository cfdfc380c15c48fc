// Locks between copies of the game: a lock held by one process keeps out another, dies with
// its process however it ends (SIGKILL included), and is not held by a program it starts; and
// the output files of a second copy started in the same folder leave the first's whole.
#include "platform/FileLock.h"
#include "platform/StreamFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/TempFolder.h"

using namespace tarn;

namespace {

std::string wholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A child process that takes the lock, says so on a pipe, and waits to be killed.
pid_t holdInChild(const std::string& path) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        FileLock lock;
        std::string error;
        const char answer = lock.tryLock(path, error) ? 'y' : 'n';
        (void)!::write(ready[1], &answer, 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    (void)!::read(ready[0], &answer, 1);
    ::close(ready[0]);
    EXPECT_EQ(answer, 'y');
    return child;
}

TEST(FileLockTest, HeldByOneProcessUntilItDiesEvenBySigkill) {
    test::TempFolder folder;
    const std::string path = folder.file("state/tarnchess/unfinished.pgn.lock");
    const pid_t child = holdInChild(path);
    ASSERT_GT(child, 0);
    FileLock mine;
    std::string error;
    EXPECT_FALSE(mine.tryLock(path, error)) << "held by the other process";
    EXPECT_EQ(error, "") << "being held is no error";
    EXPECT_FALSE(mine.lock(path, 0.2, error));
    EXPECT_EQ(error, path + " is held by another copy of the game");
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    error.clear();
    EXPECT_TRUE(mine.tryLock(path, error)) << error;
    // Two holders in one process exclude each other as two processes do.
    FileLock second;
    EXPECT_FALSE(second.tryLock(path, error));
    mine.release();
    EXPECT_TRUE(second.tryLock(path, error)) << error;
}

TEST(FileLockTest, AProgramStartedByTheHolderDoesNotKeepTheLock) {
    test::TempFolder folder;
    const std::string path = folder.file("games.pgn.lock");
    FileLock lock;
    std::string error;
    ASSERT_TRUE(lock.tryLock(path, error)) << error;
    // The pipe closes at the child's exec: from then on it runs the other program.
    int execed[2];
    ASSERT_EQ(::pipe2(execed, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(execed[1]);
    char c;
    EXPECT_EQ(::read(execed[0], &c, 1), 0);
    ::close(execed[0]);
    lock.release();
    FileLock next;
    EXPECT_TRUE(next.tryLock(path, error)) << "the started program holds the lock";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

// Runs redirectStreams in a child in `folder` and writes `lines` numbered lines to standard
// output, each after the parent's go; answers the copy number, then each line's "written".
struct LoggingCopy {
    pid_t pid = -1;
    int go = -1, done = -1;
    void start(const std::string& folder, const char* tag, int lines) {
        int goPipe[2], donePipe[2];
        ASSERT_EQ(::pipe(goPipe), 0);
        ASSERT_EQ(::pipe(donePipe), 0);
        pid = ::fork();
        if (pid == 0) {
            if (::chdir(folder.c_str()) != 0) ::_exit(1);
            const char copy = static_cast<char>('0' + redirectStreams());
            (void)!::write(donePipe[1], &copy, 1);
            for (int i = 0; i < lines; ++i) {
                char c;
                if (::read(goPipe[0], &c, 1) != 1) break;
                std::printf("%s line %d\n", tag, i);
                std::fprintf(stderr, "%s diagnostic %d\n", tag, i);
                (void)!::write(donePipe[1], "w", 1);
            }
            ::_exit(0);
        }
        ::close(goPipe[0]);
        ::close(donePipe[1]);
        go = goPipe[1];
        done = donePipe[0];
    }
    char answer() {
        char c = 0;
        (void)!::read(done, &c, 1);
        return c;
    }
    void writeLine() {
        (void)!::write(go, "g", 1);
        EXPECT_EQ(answer(), 'w');
    }
    void end() {
        ::close(go);
        ::close(done);
        ::waitpid(pid, nullptr, 0);
    }
};

TEST(StreamFilesTest, ASecondCopyInTheSameFolderWritesFilesOfItsOwn) {
    test::TempFolder folder;
    // Left by an earlier run: emptied by the first copy.
    folder.write("stdout.txt", "1. e2 e4\n");
    LoggingCopy first, second;
    first.start(folder.path(), "first", 3);
    EXPECT_EQ(first.answer(), '1');
    first.writeLine();
    first.writeLine();
    second.start(folder.path(), "second", 1);
    EXPECT_EQ(second.answer(), '2');
    second.writeLine();
    first.writeLine();  // after the second copy's start
    first.end();
    second.end();
    EXPECT_EQ(wholeFile(folder.file("stdout.txt")), "first line 0\nfirst line 1\nfirst line 2\n");
    EXPECT_EQ(wholeFile(folder.file("stderr.txt")), "first diagnostic 0\nfirst diagnostic 1\nfirst diagnostic 2\n");
    EXPECT_EQ(wholeFile(folder.file("stdout-2.txt")), "second line 0\n");
    EXPECT_EQ(wholeFile(folder.file("stderr-2.txt")), "second diagnostic 0\n");

    // With no copy running, the next start takes the usual names again and empties them.
    LoggingCopy later;
    later.start(folder.path(), "later", 1);
    EXPECT_EQ(later.answer(), '1');
    later.writeLine();
    later.end();
    EXPECT_EQ(wholeFile(folder.file("stdout.txt")), "later line 0\n");
}

}  // namespace
