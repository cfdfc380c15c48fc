// Per-user storage of small typed values, kept as files under the user's configuration
// folder ($XDG_CONFIG_HOME, else ~/.config): key "A\B\C" and value "v" live in the file
// A/B/C/v. Each file holds an 8-byte header (magic "TRV1", then the value's type as a
// little-endian uint32) followed by the value's bytes. Writes replace the file atomically.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarn {

// Type tags of stored values; the numbers are the ones the settings format has always used.
enum class ValueType : std::uint32_t { None = 0, Text = 1, Binary = 3, Dword = 4 };

struct StoredValue {
    ValueType type = ValueType::None;
    std::vector<std::uint8_t> bytes;
};

// Largest value accepted on reading; anything bigger is not one of ours.
inline constexpr std::size_t maxStoredValueSize = 64 * 1024;

// The folder under which keys are stored, without a trailing slash; empty if neither
// XDG_CONFIG_HOME (absolute) nor a home folder is known.
std::string configRoot();

// The file that holds value `name` of `key` (parts separated by '\'), or empty when a
// key part or the name is unsafe as a path component ("", ".", "..", '/', NUL).
std::string valueFilePath(const std::string& key, const std::string& name);

// The stored value, or nothing if it is missing, unreadable, too big or malformed.
std::optional<StoredValue> readValue(const std::string& key, const std::string& name);

// Creates the key's folders as needed and replaces the value atomically (temporary file
// in the same folder, flushed and synced, then renamed). True when the new value is in place.
bool writeValue(const std::string& key, const std::string& name, ValueType type,
                const std::vector<std::uint8_t>& bytes);

// Whether value `name` of `key` has a file, readable or not.
bool valueExists(const std::string& key, const std::string& name);

// A value kept under a key of an earlier version: when value `name` of `newKey` has no file yet
// and the one of `oldKey` reads as a stored value, it is written under `newKey` with the same
// type and bytes (the old file stays as it was). True when it was copied.
bool adoptOldValue(const std::string& oldKey, const std::string& newKey, const std::string& name);

}  // namespace tarn
