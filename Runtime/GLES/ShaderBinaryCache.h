#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Linked program binaries on disk, one file per program text, in the user's cache folder. A file is used only
// when its header matches this driver and the text; anything else is thrown away and compiled anew.

// Sets the cache up for the current context; false when program binaries are not to be used.
bool InitShaderBinaryCache();
const std::string& GetShaderBinaryCacheFolder();
// The folder under which "OrrinShaderCache/" is made; empty for the user's cache folder (tests point it into a
// temporary folder through XDG_CACHE_HOME or here).
void SetShaderBinaryCacheBase(const std::string& base);

// A 32-character name for the texts of one compile.
std::string ShaderBinaryCacheName(const std::string& vertex, const std::string& fragment);

struct ShaderBinary
{
    uint32_t format = 0;
    std::vector<uint8_t> data;
    // What the caller kept beside the binary (empty when nothing).
    std::string description;
};

// The binary cached for the texts, checked against the header; false when there is none or it was discarded.
bool ReadShaderBinary(const std::string& vertex, const std::string& fragment, ShaderBinary& out);
// Only the description kept beside the binary, with every check but the binary's digest (the binary is checked
// when it is read to be loaded).
bool ReadShaderDescription(const std::string& vertex, const std::string& fragment, std::string& description);
void WriteShaderBinary(const std::string& vertex, const std::string& fragment, const ShaderBinary& binary);
// Removes the cached file of the texts (the driver refused it).
void DiscardShaderBinary(const std::string& vertex, const std::string& fragment, const char* reason);

// Gives the program a binary read for the texts; true when the driver linked it. A binary it refuses is
// discarded. The program's attribute bindings are the caller's, made before.
bool LoadProgramBinary(unsigned program, const ShaderBinary& binary, const std::string& vertex,
                       const std::string& fragment);
// Keeps the binary of a program just linked from the texts, for the next run, with the caller's description.
void SaveProgramBinary(unsigned program, const std::string& vertex, const std::string& fragment,
                       const std::string& description = std::string());

// Counters for the tests: binaries loaded from files, and files discarded.
struct ShaderBinaryCacheStats
{
    int loaded = 0;
    int discarded = 0;
    int written = 0;
};
ShaderBinaryCacheStats& GetShaderBinaryCacheStats();
