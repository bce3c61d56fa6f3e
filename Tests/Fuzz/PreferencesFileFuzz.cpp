// Fuzz target for the preferences store's file: any file opens or is refused with a message, and what opens can
// be read, changed and saved again.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "Platform/Host/PreferencesStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/grum-fuzz-prefs-" + std::to_string(getpid());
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
    return 0;
}
