// Safe replacement of kept files: temporary, fsync, rename, fsync of the folder.
#include "platform/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarn {

namespace {

// Replaces and reads whole files through POSIX calls, keeping no state between calls. A write
// first makes the missing folders, then fills a temporary file and renames it into place; a read
// collects blocks up to a limit. Failures come back as a result plus one line of text, which this
// helper builds from errno, so it has to run before another call can change errno.
std::string reason(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// write may accept only part of the data: if it takes 4 of 10 bytes, the next pass starts at the
// fifth. Empty data succeeds without a call.
bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

// "a/b.txt" gives "a", "/x" gives "/" and "x" gives ".".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool makeFolders(const std::string& folder, std::string& error) {
    if (folder.empty()) return true;
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        error = "cannot make folder " + folder + ": a file of that name is in the way";
        return false;
    }
    const std::string parent = folderOf(folder);
    // Parents come first: "/a/b/c" recurses to "/a", stops at "/", then makes "/a", "/a/b" and
    // "/a/b/c" on the way back.
    if (parent != folder && parent != "." && parent != "/" && !makeFolders(parent, error)) return false;
    // EEXIST counts as success because another thread or process may make the folder after the
    // stat above.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = reason("cannot make folder", folder);
        return false;
    }
    return true;
}

bool writeFileSafely(const std::string& path, std::string_view contents, std::string& error) {
    const std::string folder = folderOf(path);
    if (!makeFolders(folder, error)) return false;
    // 1. A temporary of our own in the same folder, so that the rename stays on one file system.
    std::string temporary = path + ".XXXXXX";
    // mkstemp overwrites the X's in place, so from here temporary holds the real name that rename
    // and unlink need.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = reason("cannot write", path);
        return false;
    }
    // 2. The whole text, on disk before the rename.
    const bool written = writeAll(fd, contents) && ::fchmod(fd, 0600) == 0 && ::fsync(fd) == 0;
    // close may change errno, so the cause of the failure is kept across it.
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        errno = savedErrno;
        error = reason("cannot write", path);
        ::unlink(temporary.c_str());
        return false;
    }
    // 3. The new copy replaces the old in one step.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // The message is built before unlink, which may set errno itself.
        error = reason("cannot replace", path);
        ::unlink(temporary.c_str());
        return false;
    }
    // 4. The rename itself on disk.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // Failing to open or flush the folder does not change the result: the new file is already in
    // place, and false would claim the old one is untouched.
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

ReadResult readWholeFile(const std::string& path, std::size_t limit, std::string& contents, std::string& error) {
    contents.clear();
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        // Missing leaves error unset, so callers can treat a first run as normal.
        if (errno == ENOENT) return ReadResult::Missing;
        error = reason("cannot read", path);
        return ReadResult::Failed;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = reason("cannot read", path);
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0) break;
        // Checked before appending, so contents never exceeds limit. A file of exactly limit bytes
        // passes; after a failure here contents still holds the earlier blocks.
        if (contents.size() + static_cast<std::size_t>(n) > limit) {
            error = path + " is larger than " + std::to_string(limit) + " bytes";
            ::close(fd);
            return ReadResult::Failed;
        }
        contents.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadResult::Read;
}

}  // namespace tarn
