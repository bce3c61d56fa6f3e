/*
 * Interns tag strings in one process-wide map from spelling to integer, which registration,
 * reverse lookup and cleanup all share.
 */
#include "Runtime/Tintora/ShaderTags.h"

#include <map>

#include "Runtime/Utilities/WordUtilities.h"

namespace
{
struct TagLess
{
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return CompareStringIgnoreCase(a, b) < 0; }
};

std::map<std::string, int, TagLess>& Tags()
{
    static auto* tags = new std::map<std::string, int, TagLess>;
    return *tags;
}
} // namespace

int GetShaderTagID(std::string_view name)
{
    auto& tags = Tags();
    const auto found = tags.find(name);
    if (found != tags.end())
        return found->second;
    // The size before insertion is the next free number, because single entries are not erased:
    // with three tags stored, the new one gets 3.
    const int id = int(tags.size());
    tags.emplace(std::string(name), id);
    return id;
}

const std::string& GetShaderTagName(int id)
{
    static const std::string unknown = "<unknown tag>";
    for (const auto& entry : Tags())
        if (entry.second == id)
            return entry.first;
    return unknown;
}

void CleanupShaderTags()
{
    Tags().clear();
}
