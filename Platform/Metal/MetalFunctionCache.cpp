/*
 * Turns a shader stage and its source text into a file name, and reads or writes the compiled
 * words and compiler messages kept under that name. An entry is a magic tag, the source, the
 * messages and the words, with a 64-bit length ahead of each of the last three. Store and load
 * must agree on that order, and the length fields are in the machine's own byte order. Neither
 * reports why it failed: a load returns false and a store leaves without an entry.
 */
#include "Platform/Metal/MetalFunctionCache.h"

#include "Platform/Host/HostUserFolders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace
{
constexpr char kFunctionCacheMagic[8] = {'G', 'M', 'F', 'C', '0', '0', '0', '1'};

// Xors in one byte and multiplies, for the whole text. The stage alters the starting value, so the
// same text gives different names for different stages. The key just picks the file; the loader
// compares the full source, so a collision costs a miss.
uint64_t SourceKey(MetalShaderStage stage, const std::string& glsl)
{
    uint64_t hash = 1469598103934665603ull ^ uint64_t(stage);
    for (unsigned char c : glsl)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::string EntryPath(const std::string& folder, MetalShaderStage stage, const std::string& glsl)
{
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.spv", static_cast<unsigned long long>(SourceKey(stage, glsl)));
    return folder + "/" + name;
}

void AppendSize(std::string& out, uint64_t value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Needs `at` no greater than the size of `in`, or the unsigned subtraction wraps; `at` moves only
// on success.
bool ReadCachedSize(const std::string& in, size_t& at, uint64_t& value)
{
    if (in.size() - at < sizeof value)
        return false;
    std::memcpy(&value, in.data() + at, sizeof value);
    at += sizeof value;
    return true;
}

bool ReadText(const std::string& in, size_t& at, std::string& text)
{
    uint64_t size = 0;
    // The length is compared with what is left rather than added to `at`, so a huge damaged value
    // cannot overflow.
    if (!ReadCachedSize(in, at, size) || size > in.size() - at)
        return false;
    text.assign(in, at, size_t(size));
    at += size_t(size);
    return true;
}
} // namespace

std::string MetalFunctionCacheFolder()
{
    if (const char* named = std::getenv("GRUM_METAL_FUNCTION_CACHE"))
        return named;
    const std::string cache = HostCacheFolderFromEnvironment();
    // An empty folder stays empty, which load and store take as no cache, instead of becoming a
    // path at the root.
    return cache.empty() ? cache : cache + "/metal-functions";
}

bool LoadCachedMetalFunction(const std::string& folder, MetalShaderStage stage, const std::string& glsl,
                             std::vector<uint32_t>& spirv, std::string& messages)
{
    if (folder.empty())
        return false;
    std::ifstream file(EntryPath(folder, stage, glsl), std::ios::binary);
    if (!file)
        return false;
    const std::string in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t at = sizeof kFunctionCacheMagic;
    std::string source, text;
    uint64_t words = 0;
    // The words must fill the rest exactly: 20 bytes left needs a count of 5, and 22 fails on the
    // remainder. The outputs are untouched until all of this holds.
    if (in.size() < at || std::memcmp(in.data(), kFunctionCacheMagic, sizeof kFunctionCacheMagic) != 0 ||
        !ReadText(in, at, source) || source != glsl || !ReadText(in, at, text) || !ReadCachedSize(in, at, words) || words == 0 ||
        words != (in.size() - at) / sizeof(uint32_t) || (in.size() - at) % sizeof(uint32_t) != 0)
        return false;
    spirv.resize(size_t(words));
    std::memcpy(spirv.data(), in.data() + at, size_t(words) * sizeof(uint32_t));
    messages = std::move(text);
    return true;
}

void StoreCachedMetalFunction(const std::string& folder, MetalShaderStage stage, const std::string& glsl,
                              const std::vector<uint32_t>& spirv, const std::string& messages)
{
    if (folder.empty() || spirv.empty() || !HostMakeFolders(folder))
        return;
    std::string out(kFunctionCacheMagic, sizeof kFunctionCacheMagic);
    AppendSize(out, glsl.size());
    out += glsl;
    AppendSize(out, messages.size());
    out += messages;
    AppendSize(out, spirv.size());
    out.append(reinterpret_cast<const char*>(spirv.data()), spirv.size() * sizeof(uint32_t));
    // Written aside and renamed into place, so a process reading it beside this one sees all of it or none.
    const std::string path = EntryPath(folder, stage, glsl);
    // The process id keeps two processes storing the same entry from writing into one scratch
    // file.
    const std::string scratch = path + "." + std::to_string(getpid()) + ".new";
    {
        std::ofstream file(scratch, std::ios::binary | std::ios::trunc);
        file.write(out.data(), std::streamsize(out.size()));
        // A failed open or write shows up here too, as the stream keeps its error state. The block
        // closes the file before the rename.
        if (!file.flush())
        {
            std::remove(scratch.c_str());
            return;
        }
    }
    if (std::rename(scratch.c_str(), path.c_str()) != 0)
        std::remove(scratch.c_str());
}
