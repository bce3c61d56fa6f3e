/*
 * Backs the script Application calls for opening URLs, screenshot paths, system language, network
 * reachability, log callbacks and level loading. Device facts come from the script platform
 * services, and the deciding functions take plain arguments, so they work apart from the code that
 * fetches those facts. Two things last between calls: the level load starter and the system
 * language, which is worked out once.
 */
#include "Runtime/ScriptBindings/ScriptApplication.h"

#include <cctype>
#include <sstream>

#include "Platform/Net/NetReachability.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Misc/SystemInformation.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// Null until a starter is set, and handed out as it is, so a caller has to check it.
ScriptLevelLoadStarter g_LevelLoadStarter = nullptr;

std::string Lower(std::string text)
{
    // The cast matters because tolower is undefined for negative values, which a plain char above
    // 0x7F can have.
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}

bool IsOpenableURL(const std::string& url)
{
    size_t colon = url.find(':');
    if (colon == std::string::npos)
        return false;
    std::string scheme = Lower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https")
        return false;
    if (url.compare(colon, 3, "://") != 0 || url.size() <= colon + 3)
        return false;
    // Refuses spaces, control characters and delete anywhere in the URL; bytes of 0x80 and above
    // pass.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f)
            return false;
    char first = url[colon + 3];
    return first != '/' && first != '?' && first != '#';
}

void PlatformOpenURL(const std::string& url)
{
    if (!IsOpenableURL(url))
    {
        ErrorString("Application.OpenURL only opens http and https URLs; refused \"" + url + "\"");
        return;
    }
    if (auto opener = GetScriptPlatformServices().openURL)
        opener(url);
    else
        LogString("Application.OpenURL: no URL opener on this device for " + url);
}

// Writes to path only on success; on failure it logs the reason and leaves path unchanged.
bool ScriptScreenshotPath(const std::string& fileName, std::string& path)
{
    const std::string documents = GetDocumentsDirectory();
    if (documents.empty())
    {
        ErrorString("Application.CaptureScreenshot: the player has no documents folder");
        return false;
    }
    bool ok = !fileName.empty() && fileName[0] != '/' && fileName[0] != '\\';
    std::string component;
    std::istringstream parts(fileName);
    // Only a whole ".." component is refused: "a/../b.png" fails, while "a..b.png" passes. A
    // backslash is refused wherever it stands.
    while (ok && std::getline(parts, component, '/'))
        if (component == ".." || component.find('\\') != std::string::npos)
            ok = false;
    for (unsigned char c : fileName)
        if (c < 0x20)
            ok = false;
    if (!ok)
    {
        ErrorString("Application.CaptureScreenshot: \"" + fileName + "\" is not a file name inside the documents folder");
        return false;
    }
    path = documents + (documents.back() == '/' ? "" : "/") + fileName;
    return true;
}

int32_t LanguageCodeToSystemLanguage(const std::string& code)
{
    static const struct
    {
        const char* prefix;
        int32_t language;
    } kLanguages[] = {
        {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},  {"hr", 31}, {"cs", 7},
        {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15}, {"el", 16},
        {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21}, {"ja", 22}, {"ko", 23},
        {"lv", 24}, {"lt", 25}, {"no", 26}, {"nb", 26}, {"pl", 27}, {"pt", 28}, {"ro", 29}, {"ru", 30}, {"sr", 31},
        {"sk", 32}, {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39},
    };
    // Only the first entry of a colon-separated list counts, and only its first two letters:
    // "pt_BR:en" becomes "pt" and gives 28. A shorter entry or an unlisted prefix gives 40.
    std::string first = code.substr(0, code.find(':'));
    if (first.size() < 2)
        return 40;
    std::string prefix = Lower(first.substr(0, 2));
    for (const auto& entry : kLanguages)
        if (prefix == entry.prefix)
            return entry.language;
    return 40;
}

int32_t GetSystemLanguage()
{
    // Worked out on the first call and then kept, so the preferred language has to be set in the
    // services before that.
    static const int32_t language = LanguageCodeToSystemLanguage(GetScriptPlatformServices().preferredLanguage);
    return language;
}

int32_t ReachabilityFromFlags(const NetReachabilityFlags& flags)
{
    if (!flags.readable || !flags.reachable)
        return 0;
    // A connection that must first be set up counts as none, except on cellular, which still gives
    // 1.
    if (flags.connectionRequired && !flags.cellular)
        return 0;
    return flags.cellular ? 1 : 2;
}

int32_t GetInternetReachability()
{
    const ScriptPlatformServices& services = GetScriptPlatformServices();
    NetReachabilityFlags flags;
    // The fullest source wins: a flags reader first, then a plain yes or no on having a route, and
    // the network layer's own reading only when the services offer neither.
    if (services.readReachability)
        flags = services.readReachability();
    else if (services.hasNetworkRoute)
    {
        flags.readable = true;
        flags.reachable = services.hasNetworkRoute();
    }
    else
        flags = NetReadReachabilityFlags();
    return ReachabilityFromFlags(flags);
}

namespace
{
void ForwardLogToScripts(const std::string& message, const std::string& stackTrace, LogType type)
{
    ScriptingClassPtr application = GetScriptingClassByName("Application", true);
    if (!application)
        return;
    ScriptingMethodPtr method = ScriptingClassFindMethod(application, "CallLogCallback", 3);
    if (!method)
        return;
    // The integer is passed by address while the strings are passed as objects, and the count of 3
    // has to match both the lookup and this array.
    int32_t typeValue = int32_t(type);
    void* arguments[] = {ScriptingStringNewLength(message.data(), message.size()),
                         ScriptingStringNewLength(stackTrace.data(), stackTrace.size()), &typeValue};
    // Receives what the callback throws; it is not read, so a failing callback is not reported
    // from here.
    ScriptingExceptionPtr exception = nullptr;
    ScriptingInvokeMethod(method, nullptr, arguments, &exception, 3);
}
}

void SetScriptLogCallbackDefined(bool defined, bool threaded)
{
    SetLogMessageCallback(defined ? &ForwardLogToScripts : nullptr, threaded);
}

void SetScriptLevelLoadStarter(ScriptLevelLoadStarter starter)
{
    g_LevelLoadStarter = starter;
}

ScriptLevelLoadStarter GetScriptLevelLoadStarter()
{
    return g_LevelLoadStarter;
}
