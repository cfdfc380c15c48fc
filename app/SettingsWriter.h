// Keeps the stored choices up to date while the program runs: the settings record and the
// display options are written back (each whole, replaced atomically) as soon as they differ
// from what was last written, so that choices made in the menus survive a crash or SIGKILL.
// The main loop asks after every turn that handled events; a record that did not change costs
// a comparison of a few bytes. The write at process exit stays as it was. Main thread only.
#pragma once

#include "app/Settings.h"

#include <cstdint>
#include <vector>

namespace tarn {

class SettingsWriter {
public:
    // The records as they are now count as written: they were just loaded (or are the
    // defaults, which need not be written before they change).
    SettingsWriter();

    // Writes each record whose stored form differs from the one last written or tried; a
    // write that failed is tried again only once the record changes again.
    void writeChanges();

private:
    StoredSettings settings_;
    std::vector<std::uint8_t> options_;
};

}  // namespace tarn
