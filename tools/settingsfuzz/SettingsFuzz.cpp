// Fuzz target for the settings store's reader: any bytes put where the settings value lives
// must be read or refused without a crash, a hang or a read outside the buffer. Checks that
// a value handed back is exactly the bytes after the 8-byte header, that loading leaves every
// field inside its table (the program makes players and a window from them), and that the
// loaded record packs and unpacks to itself. Files live in a folder of this run's own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/Settings.h"
#include "platform/ValueStore.h"

namespace {

std::string root;
std::string valueFile;

void removeRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "settingsfuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/tarn-settingsfuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("settingsfuzz: mkdtemp");
        std::exit(1);
    }
    root = pattern;
    std::atexit(removeRoot);
    ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    valueFile = tarn::valueFilePath(tarn::settingsKey, tarn::settingsValueName);
    std::filesystem::create_directories(std::filesystem::path(valueFile).parent_path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarn;
    std::FILE* file = std::fopen(valueFile.c_str(), "wb");
    check(file != nullptr, "cannot write the value file");
    if (size) check(std::fwrite(data, 1, size, file) == size, "short write");
    std::fclose(file);

    // 1. The reader hands back the bytes after the header, or nothing.
    const auto value = readValue(settingsKey, settingsValueName);
    if (value) {
        check(size >= 8 && std::memcmp(data, "TRV1", 4) == 0, "a value without the header was accepted");
        check(value->bytes.size() == size - 8, "the value's size is not the file's size less the header");
        check(size == 8 || std::memcmp(value->bytes.data(), data + 8, size - 8) == 0,
              "the value's bytes differ from the file's");
        check(value->bytes.size() <= maxStoredValueSize, "a value above the limit was accepted");
    }

    // 2. Whatever was read, the record stays inside its tables.
    loadSettings();
    const Settings& s = settings();
    // Kind codes: 0 a person, 1 an outside engine, 2 the computer.
    check(s.whitePlayer >= 0 && s.whitePlayer <= 2, "whitePlayer outside 0..2");
    check(s.blackPlayer >= 0 && s.blackPlayer <= 2, "blackPlayer outside 0..2");
    check(s.resolution >= 0 && s.resolution < static_cast<int>(resolutions.size()), "resolution outside the table");
    check(s.whiteStrength >= 1 && s.whiteStrength <= 4, "whiteStrength outside 1..4");
    check(s.blackStrength >= 1 && s.blackStrength <= 4, "blackStrength outside 1..4");

    // 3. A value of the right type and size is what was loaded, and the record survives a
    //    pack and unpack unchanged; anything else left the defaults.
    const StoredSettings packed = packSettings(s);
    const bool accepted = value && value->type == ValueType::Binary && value->bytes.size() == storedSettingsSize;
    if (accepted) {
        for (std::size_t i : {0u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u})
            check(packed[i] == value->bytes[i], "a byte stored as read came back changed");
    } else {
        check(packed == packSettings(Settings{}), "a refused value changed the defaults");
    }
    check(packSettings(unpackSettings(packed)) == packed, "pack and unpack do not round-trip");
    return 0;
}
