// Fuzz target for the disk cache's info files: any "__info" of a bundle folder or of the cache folder reads as
// valid or not without fault, and the names a bundle's file lists are checked before they become paths.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/Web/Caching.h"
#include "Runtime/Web/FileStreamDiskCache.h"
#include "Tests/Support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TempFolder folder("grum-fuzz-cacheinfo");
    if (!folder.Valid())
        return 0;
    static const std::string path = folder / "__info";
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    fwrite(data, 1, size, file);
    fclose(file);
    int32_t time = 0;
    std::vector<std::string> names;
    if (ReadBundleInfoFile(folder.Path(), &time, &names))
        for (const std::string& name : names)
            IsValidCacheEntryName(name);
    int32_t expiration = 0;
    int32_t oldest = 0;
    Caching::ReadInfoFile(folder.Path(), &expiration, &oldest);
    return 0;
}
