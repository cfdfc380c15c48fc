// The loaded table of openings.
#include "app/Openings.h"

#include "platform/SafeFile.h"

namespace tarn {

namespace {

// Holds one table, built on the first call, which loadOpenings replaces and the lookups read.
EcoTable& table() {
    static EcoTable loaded;
    return loaded;
}

}  // namespace

void loadOpenings(const std::string& path) {
    std::string text, error;
    EcoTable read;
    if (readWholeFile(path, std::size_t(16) << 20, text, error) == ReadResult::Read) (void)read.read(text, error);
    // Replaces the table even when the file could not be read, so no entries of an earlier load
    // remain.
    table() = std::move(read);
}

const EcoTable& openings() { return table(); }

std::optional<EcoEntry> openingOf(const std::vector<Move>& moves) { return table().classify(moves); }

}  // namespace tarn
