// The output streams' files, one pair per running copy.
#include "platform/StreamFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace tarn {

namespace {

constexpr int maxCopies = 64;

std::string streamName(const char* stream, int copy) {
    return copy == 1 ? std::string(stream) + ".txt" : std::string(stream) + "-" + std::to_string(copy) + ".txt";
}

// Sends `stream` (descriptor `target`) to the open file `fd`, which it then owns.
void pointAt(std::FILE* stream, int target, int fd) {
    std::fflush(stream);
    ::dup2(fd, target);  // the copy keeps the lock of the open file; it is not close-on-exec
    ::close(fd);
    std::setvbuf(stream, nullptr, _IOLBF, 0);  // a line is on disk as soon as it is written
}

}  // namespace

int redirectStreams() {
    // 1. Standard output: the first file of the series that no running copy holds.
    int copy = 1, out = -1;
    for (; copy <= maxCopies; ++copy) {
        const std::string name = streamName("stdout", copy);
        out = ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (out < 0) break;
        int status;
        do status = ::flock(out, LOCK_EX | LOCK_NB);
        while (status != 0 && errno == EINTR);
        // Held by a running copy: the next name. Any other failure (a file system without
        // locks) keeps this file, as a single copy would.
        if (status == 0 || errno != EWOULDBLOCK) break;
        ::close(out);
        out = -1;
    }
    if (out < 0) {
        // Standard error stays too: its file of that number may be another copy's.
        std::fprintf(stderr, "Cannot open %s; output stays on the terminal\n", streamName("stdout", copy).c_str());
        return 0;
    }
    // Emptied only once held, so that a second copy never empties the first's.
    (void)!::ftruncate(out, 0);
    pointAt(stdout, STDOUT_FILENO, out);
    // 2. Standard error, with the same number.
    const std::string errName = streamName("stderr", copy);
    const int err = ::open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (err < 0) {
        std::fprintf(stderr, "Cannot open %s; output stays on the terminal\n", errName.c_str());
        return copy;
    }
    if (copy > 1)
        std::fprintf(stderr, "Another copy of the game runs in this folder: this one writes %s and %s\n",
                     streamName("stdout", copy).c_str(), errName.c_str());
    pointAt(stderr, STDERR_FILENO, err);
    return copy;
}

}  // namespace tarn
