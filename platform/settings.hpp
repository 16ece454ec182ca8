// Application settings: compiled-in defaults, overridable by a settings file of
// "key = value" lines ('#' starts a comment line).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace platform {

// s for a message line: control bytes as \xHH, and a text over kPrintableBytes cut after its
// first kPrintableBytes (at a character's start) with "... (<size> bytes)".
constexpr size_t kPrintableBytes = 200;
std::string printable(const std::string& s);

// The longest value a setting takes (a path of PATH_MAX bytes).
constexpr size_t kMaxSettingBytes = 4096;

class Settings {
public:
    Settings();  // the defaults

    // Applies a settings file. A missing file is no error; a directory, device, FIFO or a file
    // over 1 MiB is refused unread. Any bad line (unknown key, bad value,
    // repeated key, no '=') rejects the whole file: the message names the key and the line, and
    // every setting keeps its previous value.
    bool loadFile(const std::string& path, std::string& error);
    bool loadText(const std::string& text, std::string& error, const std::string& source = "settings");
    // One setting; false with a message naming the key when the key or value is refused.
    bool set(const std::string& key, const std::string& value, std::string& error);

    const std::string& get(const std::string& key) const;  // empty for an unknown key
    std::vector<std::string> keys() const;

    // $XDG_CONFIG_HOME/vandrel/settings.conf, else ~/.config/vandrel/settings.conf.
    static std::string defaultFile();

private:
    std::map<std::string, std::string> values_;
};

}  // namespace platform
