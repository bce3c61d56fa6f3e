/*
 * Locates the bundle's files and answers typed lookups in its key/value information file. Open
 * comes first: it fixes the two folders that PathForResource searches and loads the dictionary
 * behind the getters. Main holds one bundle for the process, and the free functions at the end
 * read from it.
 */
#include "Platform/Host/HostBundle.h"

#include "Platform/Host/HostConfigFile.h"

#include <sys/stat.h>

bool HostInfoDictionary::Load(const std::string& path, std::vector<std::string>* messages)
{
    // Cleared first, so a failed load leaves an empty dictionary instead of the previous values.
    m_Values.clear();
    HostConfig config;
    std::string error;
    if (!HostReadConfigFile(path, config, &error))
    {
        if (messages)
            messages->push_back(error + "; the information dictionary is empty, defaults apply");
        return false;
    }
    // When a key is repeated, the later entry wins.
    for (const HostConfigEntry& entry : config.entries)
        m_Values[entry.key] = entry.value;
    if (messages)
        for (const std::string& e : config.errors)
            messages->push_back(e + " (line ignored)");
    // False here does not mean empty: the entries that could be read are kept.
    return config.errors.empty();
}

const std::string* HostInfoDictionary::GetString(const std::string& key) const
{
    auto it = m_Values.find(key);
    return it == m_Values.end() ? nullptr : &it->second;
}

bool HostInfoDictionary::GetBool(const std::string& key, bool defaultValue, std::string* message) const
{
    const std::string* text = GetString(key);
    bool value = defaultValue;
    if (text && !HostParseConfigBool(*text, value))
    {
        if (message)
            *message = "information key '" + key + "' = '" + *text + "' is not a boolean (true/false, yes/no, " +
                       "1/0); using " + (defaultValue ? "true" : "false");
        // Returns the default itself, so the result does not depend on what the failed parse left
        // in value.
        return defaultValue;
    }
    return value;
}

int HostInfoDictionary::GetInt(const std::string& key, int defaultValue, std::string* message) const
{
    const std::string* text = GetString(key);
    int value = defaultValue;
    if (text && !HostParseConfigInt(*text, value))
    {
        if (message)
            *message = "information key '" + key + "' = '" + *text + "' is not an integer; using " +
                       std::to_string(defaultValue);
        return defaultValue;
    }
    return value;
}

std::vector<std::string> HostInfoDictionary::GetList(const std::string& key) const
{
    std::vector<std::string> items;
    const std::string* text = GetString(key);
    if (!text)
        return items;
    // " a, ,b" gives "a" and "b": items are trimmed and blank ones dropped. The last item sets
    // comma to the text's size, so pos passes it and the loop ends.
    size_t pos = 0;
    while (pos <= text->size())
    {
        size_t comma = text->find(',', pos);
        if (comma == std::string::npos)
            comma = text->size();
        std::string item = text->substr(pos, comma - pos);
        size_t b = item.find_first_not_of(" \t");
        if (b != std::string::npos)
            items.push_back(item.substr(b, item.find_last_not_of(" \t") - b + 1));
        pos = comma + 1;
    }
    return items;
}

HostBundle& HostBundle::Main()
{
    static HostBundle bundle;
    return bundle;
}

bool HostBundle::Open(const std::string& bundlePath, const std::string& dataPath, std::vector<std::string>* messages)
{
    m_Path = bundlePath;
    // An empty dataPath gives "app/Data" for the bundle "app", and plain "Data" when both are
    // empty.
    m_DataPath = dataPath.empty() ? (bundlePath.empty() ? std::string("Data") : bundlePath + "/Data") : dataPath;
    return m_Info.Load(m_DataPath + "/" + kInfoFileName, messages);
}

std::string HostBundle::PathForResource(const std::string& name, const std::string& type) const
{
    std::string file = type.empty() ? name : name + "." + type;
    // Only plain file names are accepted, so a name cannot lead into another folder.
    if (name.empty() || file.find('/') != std::string::npos || file == "." || file == "..")
        return std::string();
    for (const std::string* folder : {&m_Path, &m_DataPath})
    {
        // An empty folder would turn the path into "/file", at the file system's root.
        if (folder->empty())
            continue;
        std::string path = *folder + "/" + file;
        struct stat st;
        if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            return path;
    }
    return std::string();
}

std::string GetBundlePath()
{
    return HostBundle::Main().GetPath();
}

const char* GetLaunchStoryboardName()
{
    // The first call settles the answer for good, even a null one, so the main bundle must be
    // opened before it. The copy keeps the returned pointer valid if the dictionary is loaded
    // again.
    static bool s_Read = false;
    static std::string s_Name;
    static bool s_Present = false;
    if (!s_Read)
    {
        const std::string* name = HostBundle::Main().GetInfo().GetString("UILaunchStoryboardName");
        s_Present = name != nullptr;
        if (s_Present)
            s_Name = *name;
        s_Read = true;
    }
    return s_Present ? s_Name.c_str() : nullptr;
}
