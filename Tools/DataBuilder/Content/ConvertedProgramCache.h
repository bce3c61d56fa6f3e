#pragma once

#include <string>
#include <vector>

#include "Tools/DataBuilder/Content/MetalProgramConversion.h"

// Shader sources with their Metal programs added, kept between builds in a folder. Converting the programs is most
// of a build's time and depends only on the source and the builder, so each result is a file named by the digest of
// both; builds side by side share the folder (each file is replaced in one step, and one that cannot be read back
// whole is converted again). Without a folder every source is converted, each distinct program once a build.
class ConvertedProgramCache
{
public:
    ConvertedProgramCache() = default;
    ConvertedProgramCache(std::string folder, std::string builderIdentity);

    // AddMetalProgramsToShaderSource, or what it answered for the same source before.
    std::string AddMetalPrograms(const std::string& source, std::vector<std::string>& failures) const;

private:
    bool Read(const std::string& path, std::string& text, std::vector<std::string>& failures) const;
    void Write(const std::string& path, const std::string& text, const std::vector<std::string>& failures) const;

    std::string m_Folder;
    std::string m_BuilderIdentity;
    // What this build converted so far; it goes with the cache object, which lives for one build.
    mutable MetalProgramConversions m_Conversions;
};
