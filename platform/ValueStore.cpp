// File-backed value store: see ValueStore.h for the layout on disk.
#include "platform/ValueStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarn {
namespace {

constexpr char magic[4] = {'T', 'R', 'V', '1'};
constexpr std::size_t headerSize = 8;

// A NUL is refused because the paths go to the system through c_str(), which would cut them off at
// that byte.
bool safeComponent(const std::string& part) {
    if (part.empty() || part == "." || part == "..") return false;
    return part.find('/') == std::string::npos && part.find('\0') == std::string::npos;
}

// Empty parts are kept, so "A\\B" gives "A", "", "B", and an empty key gives one empty part;
// valueFilePath then refuses the whole key.
std::vector<std::string> splitKey(const std::string& key) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : key) {
        if (c == '\\') {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

// mkdir -p for the folders of `path` below the root, which must exist or be creatable.
bool makeFolders(const std::string& folder) {
    std::string sofar;
    std::size_t start = 0;
    // For "/a/b" the prefixes are "" (skipped), "/a" and "/a/b"; the last sets start to size + 1,
    // which ends the loop.
    while (start <= folder.size()) {
        std::size_t slash = folder.find('/', start);
        if (slash == std::string::npos) slash = folder.size();
        sofar = folder.substr(0, slash);
        if (!sofar.empty() && ::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST) return false;
        start = slash + 1;
    }
    struct stat st {};
    // EEXIST is also what mkdir reports when a plain file has the name, so the result must be
    // checked to be a folder.
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // One write may take fewer bytes than asked, so the loop goes on from where it stopped.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string configRoot() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return xdg;  // relative values are ignored, as XDG asks
    const char* home = std::getenv("HOME");
    // An unset, empty or relative HOME falls back to the password database, whose folder must be
    // absolute too.
    if (!home || home[0] != '/') {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || home[0] != '/') return {};
    return std::string(home) + "/.config";
}

std::string valueFilePath(const std::string& key, const std::string& name) {
    std::string root = configRoot();
    if (root.empty() || !safeComponent(name)) return {};
    std::string path = root;
    for (const std::string& part : splitKey(key)) {
        if (!safeComponent(part)) return {};
        path += '/';
        path += part;
    }
    return path + '/' + name;
}

std::optional<StoredValue> readValue(const std::string& key, const std::string& name) {
    std::string path = valueFilePath(key, name);
    if (path.empty()) return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    // The one byte beyond the largest valid file shows up an oversized one: 8 + 65536 bytes pass,
    // while a read that fills all 65545 is refused below.
    std::vector<std::uint8_t> data(headerSize + maxStoredValueSize + 1);
    std::size_t got = std::fread(data.data(), 1, data.size(), file);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || got < headerSize || got > headerSize + maxStoredValueSize) return std::nullopt;
    if (std::memcmp(data.data(), magic, sizeof magic) != 0) return std::nullopt;
    StoredValue value;
    // Little-endian, so 04 00 00 00 reads as 4, Dword. The top byte is widened first, since
    // shifting it as an int could reach the sign bit. The number is not checked against ValueType,
    // so a caller may get a type without an enumerator.
    std::uint32_t type = data[4] | data[5] << 8 | data[6] << 16 | static_cast<std::uint32_t>(data[7]) << 24;
    value.type = static_cast<ValueType>(type);
    value.bytes.assign(data.begin() + headerSize, data.begin() + static_cast<std::ptrdiff_t>(got));
    return value;
}

bool writeValue(const std::string& key, const std::string& name, ValueType type,
                const std::vector<std::uint8_t>& bytes) {
    std::string path = valueFilePath(key, name);
    // The same limit as in readValue, so that what is written can be read back.
    if (path.empty() || bytes.size() > maxStoredValueSize) return false;
    std::string folder = path.substr(0, path.rfind('/'));
    if (!makeFolders(folder)) return false;

    std::vector<std::uint8_t> data(magic, magic + sizeof magic);
    auto t = static_cast<std::uint32_t>(type);
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(t >> (8 * i)));
    data.insert(data.end(), bytes.begin(), bytes.end());

    // The temporary file lies beside the target because rename cannot cross file systems.
    std::string temp = path + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    // The data is synced before the rename; otherwise a crash could leave the new name on a file
    // whose contents never reached the disk.
    bool ok = writeAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    // Close comes first in the expression so that the descriptor is released even when writing
    // failed.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // A failure here does not change the result, since the new value is already in place.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool valueExists(const std::string& key, const std::string& name) {
    const std::string path = valueFilePath(key, name);
    struct stat st {};
    // lstat does not follow links, so a symbolic link with a missing target counts as existing.
    return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

bool adoptOldValue(const std::string& oldKey, const std::string& newKey, const std::string& name) {
    // Any file under the new key stops the copy, even one readValue would reject, so repeated
    // calls never overwrite a newer value with the old one.
    if (valueExists(newKey, name)) return false;
    const std::optional<StoredValue> old = readValue(oldKey, name);
    return old && writeValue(newKey, name, old->type, old->bytes);
}

}  // namespace tarn
