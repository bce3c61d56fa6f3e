// Fuzz target for the preferences store's file: any file opens or is refused with a message, and what opens can
// be read, changed and saved again.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "Platform/Host/PreferencesStore.h"
#include "Tests/Support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One scratch folder per process, removed at exit with whatever a save left in it.
    static const TempFolder folder("grum-fuzz-prefs");
    if (!folder.Valid())
        return 0;
    static const std::string path = folder / "prefs";
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    fwrite(data, 1, size, file);
    fclose(file);
    PreferencesStore store;
    std::string error;
    if (store.Open(path, &error))
    {
        store.GetString("key", "");
        store.GetInt("key", 0);
        store.GetFloat("key", 0.0f);
        store.SetString("fuzz", "value\twith\ttabs");
        store.Flush(&error);
    }
    unlink(path.c_str());
    // A file that did not read cleanly was kept aside under this name.
    unlink((path + ".unreadable").c_str());
    return 0;
}
