#include "Tools/DataBuilder/DataContent.h"

#include <string>

#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Utilities/PathUtilities.h"

namespace
{
// The shell's information dictionary: the status bar and the orientations the game supports.
constexpr char kInfoDictionary[] =
    "# Read by the shell at start-up.\n"
    "UIStatusBarHidden = yes\n"
    "UISupportedInterfaceOrientations = UIInterfaceOrientationPortrait\n";

// How the local ad provider answers; the shell reads it unless --ads names another file.
constexpr char kAdProviderSettings[] =
    "# Read by the shell at start-up: how the local ad provider answers requests.\n"
    "interstitial.fill = yes\n"
    "interstitial.delay = 0.5\n"
    "interstitial.showSeconds = 5\n"
    "banner.fill = yes\n"
    "banner.delay = 0.5\n";

bool WriteTextFile(const std::string& folder, const char* name, const char* text, size_t size)
{
    const std::string path = JoinPath(folder, name);
    const std::string temporary = path + ".tmp";
    return WriteBytesToFile(text, int32_t(size), temporary) && RenamePath(temporary, path);
}
}

bool WriteInfoDictionary(const std::string& folder)
{
    return WriteTextFile(folder, "Info.txt", kInfoDictionary, sizeof(kInfoDictionary) - 1) &&
           WriteTextFile(folder, "AdProvider.txt", kAdProviderSettings, sizeof(kAdProviderSettings) - 1);
}
