#pragma once

#include <map>
#include <string>
#include <vector>

// The application's information dictionary: settings the shell reads at start-up ("UIStatusBarHidden",
// "UISupportedInterfaceOrientations", ...). Kept in the data folder as "Info.txt" in the host's config
// format (HostConfigFile.h). A missing or partly malformed file is reported and the absent keys take the
// reader's defaults.
class HostInfoDictionary
{
public:
    // Replaces the contents with the file's. Returns false when the file is missing or had bad lines; the
    // messages say which (the good lines are kept either way).
    bool Load(const std::string& path, std::vector<std::string>* messages = nullptr);
    void Set(const std::string& key, const std::string& value) { m_Values[key] = value; }
    void Clear() { m_Values.clear(); }

    bool Has(const std::string& key) const { return m_Values.count(key) != 0; }
    const std::string* GetString(const std::string& key) const;
    // Typed reads give the default for an absent key, and also, with a message, for a value of another type.
    bool GetBool(const std::string& key, bool defaultValue, std::string* message = nullptr) const;
    int GetInt(const std::string& key, int defaultValue, std::string* message = nullptr) const;
    // A comma-separated list, items trimmed, empty items dropped; empty for an absent key.
    std::vector<std::string> GetList(const std::string& key) const;

private:
    std::map<std::string, std::string> m_Values;
};

// The application bundle: its folder, the data folder inside it and the information dictionary.
class HostBundle
{
public:
    static constexpr const char* kInfoFileName = "Info.txt";

    // The process's bundle, empty until Open is called on it.
    static HostBundle& Main();

    // `dataPath` empty means "<bundlePath>/Data". Reads the information file from the data folder; returns
    // false when it was missing or had problems (see HostInfoDictionary::Load), with the bundle still usable.
    bool Open(const std::string& bundlePath, const std::string& dataPath = std::string(),
              std::vector<std::string>* messages = nullptr);

    const std::string& GetPath() const { return m_Path; }
    const std::string& GetDataPath() const { return m_DataPath; }
    const HostInfoDictionary& GetInfo() const { return m_Info; }
    HostInfoDictionary& GetInfo() { return m_Info; }

    // Path of "<name>.<type>" in the bundle folder, else in the data folder; empty when neither holds a
    // regular file of that name. Names that could leave the bundle ("..", "/") are never found.
    std::string PathForResource(const std::string& name, const std::string& type) const;

private:
    std::string m_Path;
    std::string m_DataPath;
    HostInfoDictionary m_Info;
};

// The main bundle's folder.
std::string GetBundlePath();
// The information dictionary's "UILaunchStoryboardName", read on the first call and kept; null when absent.
const char* GetLaunchStoryboardName();
