/*
 * Keeps a private copy of the process's arguments and answers flag and value queries from it.
 * SetupArgv replaces the copy and works out the two session flags once, so IsInteractiveSession
 * needs no search. The queries scan the same global record, which has no lock here. Below them,
 * the preference helpers pass strings through to PlayerPrefs and store booleans as words.
 */
#include "Runtime/Utilities/CommandLine.h"

#include "Runtime/Utilities/PlayerPrefs.h"

#include <strings.h>

namespace
{
// The arguments are copied: a caller's array (a test's, a run that has ended) may go before the last reader.
struct CommandLineRecord
{
    bool batchMode = false;
    bool automated = false;
    int argc = 0;
    const char** argv = nullptr;
    std::vector<std::string> texts;
    // Points into the strings of texts, so it must be rebuilt whenever texts is replaced.
    std::vector<const char*> pointers;
};
CommandLineRecord g_CommandLine;

bool IsFlag(const char* arg, const std::string& dashed)
{
    return arg != nullptr && strcasecmp(arg, dashed.c_str()) == 0;
}
} // namespace

void SetupArgv(int argc, const char** argv)
{
    const size_t count = argv && argc > 0 ? size_t(argc) : 0;
    // Copied before the old copy goes: the caller may pass what GetArgv returned.
    std::vector<std::string> texts(count);
    // Tells a null argument from an empty one, so GetArgv gives back null in the same place.
    std::vector<bool> missing(count);
    for (size_t i = 0; i < count; ++i)
    {
        missing[i] = argv[i] == nullptr;
        if (!missing[i])
            texts[i] = argv[i];
    }
    // The old strings go here, so pointers obtained earlier from GetArgv must not be used
    // afterwards.
    g_CommandLine.texts = std::move(texts);
    // One entry more than the arguments, so the array ends in a null as a C argv does.
    g_CommandLine.pointers.assign(count + 1, nullptr);
    for (size_t i = 0; i < count; ++i)
        if (!missing[i])
            g_CommandLine.pointers[i] = g_CommandLine.texts[i].c_str();
    g_CommandLine.argc = int(count);
    g_CommandLine.argv = argv ? g_CommandLine.pointers.data() : nullptr;
    // HasArgument reads argc and argv from the record, so both must be set before these two lines.
    g_CommandLine.batchMode = HasArgument("batchmode");
    g_CommandLine.automated = HasArgument("automated");
}

void CleanupArgv()
{
    g_CommandLine = CommandLineRecord();
}

bool HasArgument(const std::string& name)
{
    const std::string dashed = "-" + name;
    for (int i = 0; i < g_CommandLine.argc; ++i)
        if (IsFlag(g_CommandLine.argv[i], dashed))
            return true;
    return false;
}

// Collects the arguments after the first match of the flag up to the next one that starts with a
// dash. With "-scene a b -log c", the name "scene" gives a and b. A negative number such as -5
// also ends the list, and a repeated flag adds nothing.
std::vector<std::string> GetArgumentValues(const std::string& name)
{
    const std::string dashed = "-" + name;
    std::vector<std::string> values;
    values.reserve(g_CommandLine.argc);
    bool seen = false;
    for (int i = 0; i < g_CommandLine.argc; ++i)
    {
        const char* arg = g_CommandLine.argv[i];
        // Nulls are passed over before arg[0] is read below.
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

std::string GetPrefString(const std::string& key) { return PlayerPrefs::GetString(key, ""); }
void SetPrefString(const std::string& key, const std::string& value) { PlayerPrefs::SetString(key, value); }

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
