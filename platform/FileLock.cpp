// Advisory file locks with flock(2).
#include "platform/FileLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include "platform/SafeFile.h"

namespace tarn {

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void FileLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor of the open file lets the lock go
    fd_ = -1;
}

bool FileLock::tryLock(const std::string& path, std::string& error) {
    release();
    if (!makeFolders(folderOf(path), error)) return false;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    int status;
    do status = ::flock(fd, LOCK_EX | LOCK_NB);
    while (status != 0 && errno == EINTR);
    if (status != 0) {
        const int failure = errno;
        ::close(fd);
        if (failure != EWOULDBLOCK) error = "cannot lock " + path + ": " + std::strerror(failure);
        return false;
    }
    fd_ = fd;
    return true;
}

bool FileLock::lock(const std::string& path, double seconds, std::string& error) {
    // Polled rather than a blocking flock, so that a holder that hangs costs a message after
    // the wait instead of a game that never answers again.
    timespec start{}, now{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        error.clear();
        if (tryLock(path, error)) return true;
        if (!error.empty()) return false;
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        if (double(now.tv_sec - start.tv_sec) + double(now.tv_nsec - start.tv_nsec) * 1e-9 >= seconds) {
            error = path + " is held by another copy of the game";
            return false;
        }
        const timespec pause{0, 5'000'000};
        ::nanosleep(&pause, nullptr);
    }
}

}  // namespace tarn
