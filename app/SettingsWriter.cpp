// Writing the settings and the display options when they change.
#include "app/SettingsWriter.h"

#include "app/Options.h"

namespace tarn {

SettingsWriter::SettingsWriter() : settings_(packSettings(settings())), options_(packOptions(options())) {}

void SettingsWriter::writeChanges() {
    if (StoredSettings now = packSettings(settings()); now != settings_) {
        settings_ = now;
        saveSettings();
    }
    if (std::vector<std::uint8_t> now = packOptions(options()); now != options_) {
        options_ = std::move(now);
        (void)saveOptions();
    }
}

}  // namespace tarn
