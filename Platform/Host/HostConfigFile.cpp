/*
 * Turns small "key = value" text into entries plus a list of error strings, and converts single
 * values to bool, int or float. HostReadConfigText fetches the bytes, HostReadConfigFile puts the
 * path into a failure message, and HostParseConfig does the splitting, also for text that never
 * was a file. A bad line costs only itself, so a true result from HostReadConfigFile does not mean
 * a faultless file: look at the config's errors too. Values stay strings here and are converted
 * later, by a caller that knows the type a key needs.
 */
#include "Platform/Host/HostConfigFile.h"

#include "Platform/System/PlatformFile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
bool IsKeyChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

std::string Trim(const std::string& s)
{
    // Only spaces and tabs count as blank; a carriage return or another control character stays.
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return std::string();
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// A quoted value: the quotes, \" and \\ are removed; anything after the closing quote is an error.
bool Unquote(const std::string& s, std::string& out, std::string& reason)
{
    out.clear();
    // Starts at 1 because the caller has already seen the opening quote at index 0. A value that
    // is just one quote skips the loop and ends at the missing-quote error.
    for (size_t i = 1; i < s.size(); ++i)
    {
        char c = s[i];
        if (c == '\\')
        {
            if (i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\'))
            {
                // The pre-increment takes the escaped character and steps over it, so an escaped
                // quote cannot close the value: "a\"b" gives a"b.
                out += s[++i];
                continue;
            }
            reason = "unknown escape in quoted value (only \\\" and \\\\)";
            return false;
        }
        if (c == '"')
        {
            if (i + 1 != s.size())
            {
                reason = "text after the closing quote";
                return false;
            }
            return true;
        }
        out += c;
    }
    reason = "quoted value has no closing quote";
    return false;
}
} // namespace

const HostConfigEntry* HostConfig::Find(const std::string& key) const
{
    // The result points into entries, so it must not be kept once another entry is added or the
    // config is gone.
    for (const HostConfigEntry& e : entries)
        if (e.key == key)
            return &e;
    return nullptr;
}

HostConfig HostParseConfig(const std::string& text, const std::string& sourceName)
{
    HostConfig config;
    int lineNumber = 0;
    size_t pos = 0;
    // The <= lets empty text, or text ending in a newline, give one last empty line, which is
    // skipped as blank. After the last line pos is size + 1, which ends the loop.
    while (pos <= text.size())
    {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Files with CRLF line ends work only because of this: Trim would leave the '\r' at the
        // end of the value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        auto fail = [&](const std::string& reason) {
            config.errors.push_back(sourceName + ":" + std::to_string(lineNumber) + ": " + reason);
        };
        // Checked on the raw line, so a NUL inside a comment is reported as well.
        if (line.find('\0') != std::string::npos)
        {
            fail("line holds a NUL byte");
            continue;
        }
        std::string trimmed = Trim(line);
        // A '#' starts a comment only as the first non-blank character; further along it belongs
        // to the key or value.
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        // The first '=' splits the line, so a value may hold more of them: "a = b=c" gives the key
        // "a" and the value "b=c".
        size_t eq = trimmed.find('=');
        if (eq == std::string::npos)
        {
            fail("expected 'key = value'");
            continue;
        }
        std::string key = Trim(trimmed.substr(0, eq));
        std::string value = Trim(trimmed.substr(eq + 1));
        if (key.empty())
        {
            fail("missing key before '='");
            continue;
        }
        bool goodKey = true;
        for (char c : key)
            goodKey = goodKey && IsKeyChar(c);
        if (!goodKey)
        {
            fail("key '" + key + "' may only hold letters, digits, '_', '.' and '-'");
            continue;
        }
        if (!value.empty() && value[0] == '"')
        {
            std::string unquoted, reason;
            if (!Unquote(value, unquoted, reason))
            {
                fail(reason);
                continue;
            }
            value = unquoted;
        }
        // The first accepted line wins. A line refused earlier was never stored, so a later good
        // line with the same key is not a repeat.
        if (const HostConfigEntry* first = config.Find(key))
        {
            fail("key '" + key + "' repeated (first on line " + std::to_string(first->line) + ")");
            continue;
        }
        config.entries.push_back(HostConfigEntry{key, value, lineNumber});
    }
    return config;
}

bool HostReadConfigText(const std::string& path, std::string& text, std::string* reason)
{
    // These files are a few lines; anything far larger is not one of them.
    constexpr size_t kLimit = size_t(1) << 20;
    if (PlatformReadWholeFile(path.c_str(), text, kLimit))
        return true;
    // errno still holds the reason of the failed read here; a call put in between could overwrite
    // it.
    if (reason)
        *reason = PlatformReadFailureText(errno, kLimit);
    return false;
}

bool HostReadConfigFile(const std::string& path, HostConfig& out, std::string* error)
{
    out = HostConfig();
    std::string text, reason;
    if (!HostReadConfigText(path, text, &reason))
    {
        if (error)
            *error = "cannot read '" + path + "': " + reason;
        return false;
    }
    out = HostParseConfig(text, path);
    return true;
}

bool HostParseConfigBool(const std::string& text, bool& out)
{
    // The match is case-sensitive, so "True" is refused, and a refused text leaves `out` as it
    // was.
    if (text == "true" || text == "yes" || text == "1")
        out = true;
    else if (text == "false" || text == "no" || text == "0")
        out = false;
    else
        return false;
    return true;
}

bool HostParseConfigInt(const std::string& text, int& out)
{
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes no leading blank or '+' and reports overflow in ec. It stops at the first
    // character that does not fit, so "12px" parses as 12 and is refused by the ptr check.
    auto result = std::from_chars(first, last, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != last)
        return false;
    out = value;
    return true;
}

bool HostParseConfigFloat(const std::string& text, float& out)
{
    float value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    auto result = std::from_chars(first, last, value);
    // from_chars also accepts "inf" and "nan", which the isfinite test turns away.
    if (text.empty() || result.ec != std::errc() || result.ptr != last || !std::isfinite(value))
        return false;
    out = value;
    return true;
}
