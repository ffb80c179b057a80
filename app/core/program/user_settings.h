// The user's settings file, our stand-in for the per-user registry:
// "$XDG_CONFIG_HOME/korvelgas/settings.ini" (else "~/.config/korvelgas/").
// Sections name keys by their registry path, lines "name=value" hold the
// values, "@=value" a key's default (unnamed) value:
//
//   [AppEvents\Schemes\Apps\RozezeZez\KorvelError\.current]
//   @=/usr/share/sounds/korvelgas/error.wav
//
// Key paths and value names compare case-insensitively (ASCII), as in the
// registry; a key exists when a section names it or one of its subkeys.
// Blanks around names and values are dropped.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace korvel::core {

inline constexpr const char* kUserSettingsFileName = "settings.ini";

// The folder of the user's settings with a trailing '/', from the
// environment; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string DefaultUserConfigDir();

class UserSettings {
public:
    // The settings of the file; a missing or unreadable file holds no key.
    static UserSettings Read(const std::filesystem::path& file);
    // The same, with `unreadable` telling why a file that is there could not
    // be read (a file that is not a regular file among them); cleared when
    // the file was read or does not exist.
    static UserSettings Read(const std::filesystem::path& file, std::error_code& unreadable);

    bool KeyExists(std::string_view key) const;
    // A value of a key; an empty name is the key's default value.
    std::optional<std::string> Value(std::string_view key, std::string_view name = {}) const;

private:
    std::map<std::string, std::map<std::string, std::string>> keys_;  // folded key -> folded name -> value
};

}  // namespace korvel::core
