/*
 * Keeps typed values in a sorted map and mirrors them to a text file, one escaped line per key.
 * Open binds the path and parses the file into the map; the setters go through Assign, which marks
 * the store dirty on a real change, and Flush writes the whole map back and clears the mark.
 * Beside a number, a value carries its text form, and that text is what gets compared and saved.
 * Open tries to move a damaged file aside before a fresh one takes its place. There is no locking
 * here, so threads sharing a store must serialise their calls.
 */
#include "Platform/Host/PreferencesStore.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "Platform/System/PlatformAtomicFile.h"
#include "Platform/System/PlatformFile.h"

namespace
{
// Line format: type letter, tab, escaped key, tab, escaped value. Escapes keep tabs and newlines out of the line.
std::string Escape(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s)
    {
        // The backslash itself is escaped too; otherwise a real backslash followed by the letter t
        // would come back from Unescape as a tab.
        switch (c)
        {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// Reverses Escape in one pass. False for a lone backslash at the end or a letter that Escape does
// not write; out then holds the part decoded so far, so the caller must drop it.
bool Unescape(const std::string& s, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] != '\\')
        {
            out += s[i];
            continue;
        }
        if (++i == s.size())
            return false;
        switch (s[i])
        {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return false;
        }
    }
    return true;
}

} // namespace

bool PreferencesStore::Open(const std::string& path, std::string* error)
{
    // Bound before the read, so after a failed Open the store still works and a later Flush writes
    // to this path.
    m_Path = path;
    m_Values.clear();
    m_Dirty = false;
    // Saves of runs killed part-way leave their temporaries; the file itself is whole either way.
    PlatformRemoveStaleTemporaries(path.c_str());
    std::string content;
    if (!PlatformReadWholeFile(path.c_str(), content, kMaxFileBytes))
    {
        // On a first run there is nothing to set aside, and the store stays clean, so no file
        // appears until a value is set.
        if (errno == ENOENT)
            return true;
        SetAside("cannot be read: " + PlatformReadFailureText(errno, kMaxFileBytes), error);
        return false;
    }

    int bad = 0;
    size_t pos = 0;
    while (pos < content.size())
    {
        size_t end = content.find('\n', pos);
        if (end == std::string::npos)
            end = content.size();
        std::string line = content.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty())
            continue;
        // For the line i, tab, lives, tab, 3 the tabs are at 1 and 7: the key is the 5 characters
        // from 2, the value starts at 8. Escaped keys hold no raw tab, so the second tab surely
        // ends the key.
        size_t t1 = line.find('\t');
        size_t t2 = t1 == std::string::npos ? std::string::npos : line.find('\t', t1 + 1);
        Value v;
        std::string key;
        bool ok = t1 == 1 && t2 != std::string::npos && Unescape(line.substr(2, t2 - 2), key) &&
                  Unescape(line.substr(t2 + 1), v.text);
        if (ok)
        {
            char* endp = nullptr;
            // strtol reports overflow through errno and does not reset it on success, so it is
            // cleared first. Where long has 64 bits, 3000000000 parses without an error and the
            // INT32 range test rejects it.
            errno = 0;
            switch (line[0])
            {
            case 's': v.type = kString; break;
            case 'i':
            {
                long l = strtol(v.text.c_str(), &endp, 10);
                ok = !v.text.empty() && *endp == '\0' && errno == 0 && l >= INT32_MIN && l <= INT32_MAX;
                v.type = kInt;
                v.intValue = (int)l;
                break;
            }
            case 'f':
                v.floatValue = strtof(v.text.c_str(), &endp);
                ok = !v.text.empty() && *endp == '\0';
                v.type = kFloat;
                break;
            default: ok = false;
            }
        }
        if (!ok)
        {
            ++bad;
            continue;
        }
        // When a key occurs twice, the later line wins.
        m_Values[key] = v;
    }
    if (bad)
    {
        const bool keptAside = SetAside("has " + std::to_string(bad) + " malformed line(s); they were skipped", error);
        // What could be read is written back at once: a run that never reaches its save must not leave the
        // store without a file and every value gone.
        m_Dirty = true;
        std::string failure;
        if (keptAside && !Flush(&failure) && error)
            *error += "; " + failure;
    }
    return true;
}

std::string PreferencesStore::GetSetAsidePath(const std::string& path)
{
    std::string candidate = path + ".unreadable";
    // With .unreadable and .unreadable-2 already taken, i reaches 3 and .unreadable-3 is returned.
    // Earlier originals are thus not overwritten by a new one.
    for (int i = 2; access(candidate.c_str(), F_OK) == 0 && i < 1000; ++i)
        candidate = path + ".unreadable-" + std::to_string(i);
    return candidate;
}

bool PreferencesStore::SetAside(const std::string& reason, std::string* error)
{
    // The original goes out of the way before a save can replace it: whatever it held stays for the user.
    const std::string aside = GetSetAsidePath(m_Path);
    std::string text = "preferences file '" + m_Path + "' " + reason;
    const bool keptAside = PlatformRenamePath(m_Path.c_str(), aside.c_str());
    if (keptAside)
        text += "; the original was kept as '" + aside + "'";
    else
        text += "; it could not be kept aside (" + std::string(strerror(errno)) + ")";
    if (error)
        *error = text;
    return keptAside;
}

bool PreferencesStore::HasKey(const std::string& key) const { return m_Values.count(key) != 0; }

PreferencesStore::ValueType PreferencesStore::GetType(const std::string& key) const
{
    auto it = m_Values.find(key);
    return it == m_Values.end() ? kNone : it->second.type;
}

std::string PreferencesStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    auto it = m_Values.find(key);
    return it != m_Values.end() && it->second.type == kString ? it->second.text : defaultValue;
}

int PreferencesStore::GetInt(const std::string& key, int defaultValue) const
{
    auto it = m_Values.find(key);
    return it != m_Values.end() && it->second.type == kInt ? it->second.intValue : defaultValue;
}

float PreferencesStore::GetFloat(const std::string& key, float defaultValue) const
{
    auto it = m_Values.find(key);
    return it != m_Values.end() && it->second.type == kFloat ? it->second.floatValue : defaultValue;
}

void PreferencesStore::Assign(const std::string& key, Value value)
{
    // A value set again as it stands leaves the store clean: the game sets many keys at every start, and
    // rewriting and syncing an unchanged file would cost each start a disk flush.
    auto [it, added] = m_Values.try_emplace(key);
    // Comparing the text is enough because the setters derive it from the number. The type counts
    // as well: the string 5 and the integer 5 share a text but are different values. A new key
    // starts as kNone and is stored in any case.
    if (!added && it->second.type == value.type && it->second.text == value.text)
        return;
    it->second = std::move(value);
    m_Dirty = true;
}

void PreferencesStore::SetString(const std::string& key, const std::string& value)
{
    Assign(key, Value{kString, value, 0, 0});
}

void PreferencesStore::SetInt(const std::string& key, int value)
{
    Assign(key, Value{kInt, std::to_string(value), value, 0});
}

void PreferencesStore::SetFloat(const std::string& key, float value)
{
    char buf[64];
    // Nine significant digits are enough for a float to survive the trip through text unchanged.
    snprintf(buf, sizeof buf, "%.9g", value);
    Assign(key, Value{kFloat, buf, 0, value});
}

// The |= keeps an earlier unsaved change marked when this key was absent.
void PreferencesStore::DeleteKey(const std::string& key) { m_Dirty |= m_Values.erase(key) != 0; }

void PreferencesStore::DeleteAll()
{
    m_Dirty |= !m_Values.empty();
    m_Values.clear();
}

bool PreferencesStore::Flush(std::string* error)
{
    // A store without a path lives in memory only, so there is nothing to write and that counts as
    // success.
    if (!m_Dirty || m_Path.empty())
        return true;
    std::string data;
    for (const auto& [key, v] : m_Values)
    {
        // Stored values have one of three types, so what is neither string nor integer is a float.
        // These letters must match the switch in Open.
        data += v.type == kString ? 's' : v.type == kInt ? 'i' : 'f';
        data += '\t';
        data += Escape(key);
        data += '\t';
        data += Escape(v.text);
        data += '\n';
    }
    // Only the user reads the file: the device identifier is in it.
    switch (PlatformReplaceFile(m_Path.c_str(), data.data(), data.size(), PlatformReplaceSync::Durable, 0600))
    {
    case PlatformReplaceResult::Failed:
        if (error)
            *error = "cannot write preferences file '" + m_Path + "': " + strerror(errno);
        return false;
    case PlatformReplaceResult::NotDurable:
        if (error)
            *error = "cannot sync the folder of preferences file '" + m_Path + "': " + strerror(errno);
        return false;
    case PlatformReplaceResult::Replaced:
        break;
    }
    // Reached only after a full, synced replacement; both failure cases return earlier and leave
    // the store dirty for another try.
    m_Dirty = false;
    return true;
}

PreferencesStore& GetPreferencesStore()
{
    static PreferencesStore store;
    return store;
}
