// Folders of a test's own for its fixture files, so that two test runs on one machine never
// read or remove each other's files: each is made with mkdtemp under $TEST_TMPDIR (else
// $TMPDIR, else /tmp) and removed with everything in it when it goes away. A fixture keeps a
// TempFolder per test; free helpers use runFolder(), one folder for the whole test program
// (CTest starts every test in a process of its own, so that is one per test run as well).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace tarn::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = base() + "/tarn-test-XXXXXX";
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
        else
            ADD_FAILURE() << "cannot make a temporary folder under " << base();
    }
    ~TempFolder() {
        if (path_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, without a trailing slash; empty if it could not be made.
    const std::string& path() const { return path_; }
    // The path of `name` inside the folder.
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes `bytes` to `name` inside the folder and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string p = file(name);
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

private:
    static std::string base() {
        for (const char* variable : {"TEST_TMPDIR", "TMPDIR"}) {
            const char* value = std::getenv(variable);
            if (value && value[0] == '/') return value;
        }
        return "/tmp";
    }

    std::string path_;
};

// One folder for the whole test program, made on first use and removed at exit.
inline const TempFolder& runFolder() {
    static const TempFolder folder;
    return folder;
}

}  // namespace tarn::test
