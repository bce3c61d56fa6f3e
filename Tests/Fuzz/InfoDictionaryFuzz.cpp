// Fuzz target for the application's information file ("Info.txt", the host's config format): any text reads
// to keys whose typed reads fall back to their defaults.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Platform/Host/HostBundle.h"
#include "Platform/Host/HostConfigFile.h"
#include "Tests/Support/TempFolder.h"

namespace
{
// The dictionary reads files only; one scratch file per process, in a folder removed at exit.
const std::string& ScratchPath()
{
    static const TempFolder folder("grum-fuzz-info");
    static const std::string path = folder.Valid() ? folder / "Info.txt" : std::string();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    HostConfig config = HostParseConfig(text, "fuzz.info");
    (void)config;

    FILE* file = fopen(ScratchPath().c_str(), "wb");
    if (file == nullptr)
        return 0;
    fwrite(data, 1, size, file);
    fclose(file);
    HostInfoDictionary info;
    std::vector<std::string> messages;
    info.Load(ScratchPath(), &messages);
    for (const char* key : {"UIStatusBarHidden", "UISupportedInterfaceOrientations", "UIRequiresFullScreen"})
    {
        std::string message;
        info.GetBool(key, false, &message);
        info.GetInt(key, 0, &message);
        info.GetList(key);
    }
    return 0;
}
