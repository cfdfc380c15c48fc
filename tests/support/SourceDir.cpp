/*
 * Turns the TARN_SOURCE_DIR macro into one string, built on first call.
 */
#include "tests/support/SourceDir.h"

namespace tarn::test {

const std::string& sourceDir() {
    static const std::string dir = TARN_SOURCE_DIR;
    return dir;
}

}  // namespace tarn::test
