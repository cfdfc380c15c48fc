// What the user must hear of goes to standard error and to the standard error the program
// was started with, once only when both are the same, and never ends the program when that
// one is a pipe with no reader.
#include "platform/Terminal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "tests/support/TempFolder.h"

using namespace tarn;

namespace {

std::string readAll(int fd) {
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

TEST(TerminalTest, ALineReachesTheFileAndTheKeptTerminalAndAGonePipeIsHarmless) {
    std::fflush(stderr);
    const int savedStderr = ::dup(STDERR_FILENO);
    int terminal[2];
    ASSERT_EQ(::pipe(terminal), 0);
    ::fcntl(terminal[0], F_SETFL, O_NONBLOCK);
    ASSERT_GE(::dup2(terminal[1], STDERR_FILENO), 0);  // the "terminal" the program starts with
    keepTerminal();
    keepTerminal();  // a second call keeps the first

    // 1. Still the same: said once.
    tellUser("first");
    // 2. Standard error sent to a file, as the program sends it to stderr.txt: said in both.
    const std::string file = test::runFolder().file("stderr.txt");
    const int fileFd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fileFd, 0);
    ASSERT_GE(::dup2(fileFd, STDERR_FILENO), 0);
    ::close(fileFd);
    tellUser("second");
    EXPECT_EQ(readAll(terminal[0]), "first\nsecond\n");
    const int readBack = ::open(file.c_str(), O_RDONLY);
    EXPECT_EQ(readAll(readBack), "second\n");
    ::close(readBack);

    // 3. No reader left: the line is lost, the process lives on and no SIGPIPE stays pending.
    ::close(terminal[0]);
    ::close(terminal[1]);
    tellUser("third");
    sigset_t pending;
    sigemptyset(&pending);
    ASSERT_EQ(sigpending(&pending), 0);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE));

    std::fflush(stderr);
    ::dup2(savedStderr, STDERR_FILENO);
    ::close(savedStderr);
}

}  // namespace
