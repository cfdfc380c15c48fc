// The kept standard error and the lines written to it.
#include "platform/Terminal.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarn {
namespace {

std::atomic<int> kept{-1};

bool sameFile(int a, int b) {
    struct stat sa {}, sb {};
    if (::fstat(a, &sa) != 0 || ::fstat(b, &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

void keepTerminal() {
    if (kept.load() >= 0) return;
    kept.store(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3));
}

void tellUser(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    const int fd = kept.load();
    if (fd < 0 || sameFile(fd, STDERR_FILENO)) return;
    // A pipe whose reader has gone (the program started as `tarnchess | less`, then quit) must
    // not end the game with SIGPIPE: the signal is held back on this thread for the write and
    // taken from the pending set if the write raised it.
    sigset_t pipeSignal, before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EPIPE) {
            const timespec now{};
            (void)sigtimedwait(&pipeSignal, nullptr, &now);
        }
        if (n <= 0) break;  // a closed terminal takes nothing, and needs nothing
        done += static_cast<std::size_t>(n);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace tarn
