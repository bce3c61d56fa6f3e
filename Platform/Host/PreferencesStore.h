#pragma once

#include <cstddef>
#include <map>
#include <string>

// The key-value preferences store: one file in the configuration directory, written atomically
// (a complete temporary file, synced, renamed over the old one, then the folder synced), so a kill or a
// power cut during a save loses nothing.
class PreferencesStore
{
public:
    enum ValueType { kNone, kString, kInt, kFloat };

    // Binds the store to a file and reads it; a missing file is an empty store. Temporaries that saves of killed
    // runs left beside it are removed first. A file that cannot be read starts the store empty and answers false;
    // a file with malformed lines keeps every readable value, which is written back at once. Either way the
    // original is kept aside under GetSetAsidePath's name before a save can replace it, and the error text says
    // what happened and where the original went.
    bool Open(const std::string& path, std::string* error = nullptr);
    const std::string& GetPath() const { return m_Path; }

    bool HasKey(const std::string& key) const;
    ValueType GetType(const std::string& key) const;
    // Typed reads answer the default when the key is absent or holds another type.
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    int GetInt(const std::string& key, int defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file when anything changed since the last flush; false with the reason when the file could
    // not be written and synced (the values stay in memory and dirty, so a later flush tries again).
    bool Flush(std::string* error = nullptr);
    bool IsDirty() const { return m_Dirty; }

    // The first free name "<path>.unreadable", "<path>.unreadable-2", ... for a file kept aside.
    static std::string GetSetAsidePath(const std::string& path);
    // A file larger than this is no preferences file of the game's (it keeps some tens of kilobytes) and is read
    // as an unreadable one.
    static constexpr size_t kMaxFileBytes = size_t(16) << 20;

private:
    // False when the file could not be moved aside.
    bool SetAside(const std::string& reason, std::string* error);

    struct Value
    {
        ValueType type = kNone;
        std::string text;
        int intValue = 0;
        float floatValue = 0;
    };
    void Assign(const std::string& key, Value value);
    std::map<std::string, Value> m_Values;
    std::string m_Path;
    bool m_Dirty = false;
};

// The process-wide store used by the engine; unbound (memory only) until Open is called on it.
PreferencesStore& GetPreferencesStore();
