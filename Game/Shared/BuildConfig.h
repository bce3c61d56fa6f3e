#pragma once

#include <string>
#include <vector>

namespace System
{
class String;
}

// The build's fixed settings, read by key. The outside services' identifiers and keys are not in the source:
// they come from the build's settings file ("BuildConfig.txt" in the data folder, one `key = value` a line,
// "#" starts a comment), read once at start-up. Their values are never logged.

namespace Game
{

class BuildConfig
{
public:
    static constexpr const char* Version = "0.09.00.3543";
    static constexpr const char* ConfigName = "iOS";

    // The value under the key; the empty text for a key that is not in the table or was not supplied.
    static System::String* GetData(System::String* key);
    static std::string GetValue(const std::string& key);

    // Replaces the service values with those of the file, in the host's config format (HostConfigFile.h). Lines
    // it cannot use are reported in `messages` by line number (and key, for unknown or repeated keys), never by
    // value. False when the file cannot be read.
    static bool LoadSettings(const std::string& path, std::vector<std::string>* messages);
    // Whether the key is one the settings file supplies.
    static bool IsServiceKey(const std::string& key);
};

}
