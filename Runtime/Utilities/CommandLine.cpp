#include "Runtime/Utilities/CommandLine.h"

#include "Platform/Host/PreferencesStore.h"

#include <strings.h>

namespace
{
struct CommandLineRecord
{
    bool batchMode = false;
    bool automated = false;
    int argc = 0;
    const char** argv = nullptr;
};
CommandLineRecord g_CommandLine;

bool IsFlag(const char* arg, const std::string& dashed)
{
    return arg != nullptr && strcasecmp(arg, dashed.c_str()) == 0;
}
} // namespace

void SetupArgv(int argc, const char** argv)
{
    g_CommandLine.argc = argv ? argc : 0;
    g_CommandLine.argv = argv;
    g_CommandLine.batchMode = HasArgument("batchmode");
    g_CommandLine.automated = HasArgument("automated");
}

bool HasArgument(const std::string& name)
{
    const std::string dashed = "-" + name;
    for (int i = 0; i < g_CommandLine.argc; ++i)
        if (IsFlag(g_CommandLine.argv[i], dashed))
            return true;
    return false;
}

std::vector<std::string> GetArgumentValues(const std::string& name)
{
    const std::string dashed = "-" + name;
    std::vector<std::string> values;
    values.reserve(g_CommandLine.argc);
    bool seen = false;
    for (int i = 0; i < g_CommandLine.argc; ++i)
    {
        const char* arg = g_CommandLine.argv[i];
        if (arg == nullptr)
            continue;
        if (!seen)
        {
            seen = IsFlag(arg, dashed);
            continue;
        }
        if (arg[0] == '-')
            break;
        values.push_back(arg);
    }
    return values;
}

std::string GetFirstArgumentValue(const std::string& name)
{
    std::vector<std::string> values = GetArgumentValues(name);
    return values.empty() ? std::string() : values.front();
}

int GetArgc() { return g_CommandLine.argc; }
const char** GetArgv() { return g_CommandLine.argv; }
bool IsInteractiveSession() { return !g_CommandLine.batchMode && !g_CommandLine.automated; }

std::string GetPrefString(const std::string& key) { return GetPreferencesStore().GetString(key, ""); }
void SetPrefString(const std::string& key, const std::string& value) { GetPreferencesStore().SetString(key, value); }

bool GetPrefYesNo(const std::string& key, bool defaultValue)
{
    std::string text = GetPrefString(key);
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    return defaultValue;
}

void SetPrefYesNo(const std::string& key, bool value) { SetPrefString(key, value ? "yes" : "no"); }
