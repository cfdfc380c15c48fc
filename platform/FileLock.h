// Advisory locks that two copies of the game take on a file, so that neither writes what the
// other holds: flock(2) on a file of its own name, opened close-on-exec, so that an engine
// started by the game never holds it. The kernel lets go of a lock when its process ends
// however it ends, SIGKILL and crashes included, so a lock left behind never blocks the next
// start. The lock files themselves stay, empty; the lock is what counts, not the file.
// Any thread; a FileLock is owned by one.
#pragma once

#include <string>

namespace tarn {

class FileLock {
public:
    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock on `path` (made, with its folder, if missing) if no other holder has it;
    // false at once if another has, or, with a one-line reason in `error`, if the file cannot
    // be opened.
    [[nodiscard]] bool tryLock(const std::string& path, std::string& error);
    // Takes the lock on `path`, waiting up to `seconds` for another holder to let go; false
    // with a reason in `error` if it could not.
    [[nodiscard]] bool lock(const std::string& path, double seconds, std::string& error);
    // Lets go (nothing if none is held).
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace tarn
