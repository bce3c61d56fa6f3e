/*
 * Hands out keyword indices from a table built on first use and holds the global keyword mask.
 * Lookups go through Keywords(), which creates the table with the built-ins already in it, so
 * names registered later come after them.
 */
#include "Runtime/Tintora/ShaderKeywords.h"

#include <map>
#include <string>

namespace
{
// The position here becomes the keyword's index and its mask bit, so reordering changes the
// meaning of every mask.
const char* const kBuiltinKeywords[] = {
    "SPOT",           "DIRECTIONAL",      "DIRECTIONAL_COOKIE",    "POINT",
    "POINT_COOKIE",   "SHADOWS_OFF",      "SHADOWS_DEPTH",         "SHADOWS_SCREEN",
    "SHADOWS_CUBE",   "SHADOWS_SOFT",     "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE",
    "LIGHTMAP_OFF",   "LIGHTMAP_ON",      "DIRLIGHTMAP_OFF",       "DIRLIGHTMAP_ON",
    "VERTEXLIGHT_ON", "SOFTPARTICLES_ON", "HDR_LIGHT_PREPASS_ON",
};

using KeywordTable = std::map<std::string, int, std::less<>>;

KeywordTable* gKeywords = nullptr;
ShaderKeywordSet gGlobalKeywords = 0;

KeywordTable& Keywords()
{
    if (gKeywords == nullptr)
    {
        gKeywords = new KeywordTable;
        // The size is read before the insertion, so "SPOT" gets 0 and "DIRECTIONAL" 1.
        for (const char* name : kBuiltinKeywords)
            gKeywords->emplace(name, int(gKeywords->size()));
    }
    return *gKeywords;
}
} // namespace

int GetShaderKeywordIndex(std::string_view name)
{
    KeywordTable& table = Keywords();
    const auto found = table.find(name);
    if (found != table.end())
        return found->second;
    // Tested after the lookup, so a full table still finds the names it knows.
    if (table.size() >= size_t(kMaxShaderKeywords))
        return kMaxShaderKeywords;
    const int index = int(table.size());
    table.emplace(std::string(name), index);
    return index;
}

void CleanupShaderKeywords()
{
    delete gKeywords;
    gKeywords = nullptr;
}

ShaderKeywordSet GetGlobalShaderKeywords()
{
    return gGlobalKeywords;
}

void SetGlobalShaderKeywords(ShaderKeywordSet keywords)
{
    gGlobalKeywords = keywords;
}

void EnableGlobalShaderKeyword(std::string_view name)
{
    gGlobalKeywords |= ShaderKeywordMask(GetShaderKeywordIndex(name));
}

void DisableGlobalShaderKeyword(std::string_view name)
{
    // A name that did not fit has mask 0, whose complement keeps every bit, so the set is
    // unchanged.
    gGlobalKeywords &= ~ShaderKeywordMask(GetShaderKeywordIndex(name));
}
