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
}

bool WriteInfoDictionary(const std::string& folder)
{
    const std::string path = JoinPath(folder, "Info.txt");
    const std::string temporary = path + ".tmp";
    return WriteBytesToFile(kInfoDictionary, int32_t(sizeof(kInfoDictionary) - 1), temporary) &&
           RenamePath(temporary, path);
}
