#pragma once

#include <string>
#include <vector>

// The small text format of the host's own files (the information dictionary, the device profile):
//
//     # a comment line
//     key = value
//     key = "a value with  inner spaces or a leading #"
//
// Keys are letters, digits, '_', '.' and '-'. Values are trimmed; a value in double quotes keeps its spaces
// and understands \" and \\. A key appears once. Every line that breaks a rule is reported as
// "SOURCE:LINE: reason" and skipped; the others are kept.
struct HostConfigEntry
{
    std::string key;
    std::string value;
    int line = 0;
};

struct HostConfig
{
    std::vector<HostConfigEntry> entries;
    std::vector<std::string> errors;

    const HostConfigEntry* Find(const std::string& key) const;
};

HostConfig HostParseConfig(const std::string& text, const std::string& sourceName);

// The text of a settings file: a regular file of at most 1 MiB. False, with the reason alone (no path) in `reason`,
// when it cannot be read (missing included).
bool HostReadConfigText(const std::string& path, std::string& text, std::string* reason);
// False, with a message in `error`, when the file cannot be read (missing included); `out` is then empty.
bool HostReadConfigFile(const std::string& path, HostConfig& out, std::string* error);

// Strict value readers shared by the users of the format: the whole text must be the value.
bool HostParseConfigBool(const std::string& text, bool& out);   // true/false, yes/no, 1/0
bool HostParseConfigInt(const std::string& text, int& out);
bool HostParseConfigFloat(const std::string& text, float& out); // finite only
