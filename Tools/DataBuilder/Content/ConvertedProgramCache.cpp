/*
 * Keeps the results of shader conversion in files, so that an unchanged source is not converted
 * again by the same builder. AddMetalPrograms looks for the file named by the digest of builder
 * identity and source, and on a miss converts the source and writes the file. A file holds a
 * header, the number of failures, each failure and then the text; Read and Write must agree on
 * that order.
 */
#include "Tools/DataBuilder/Content/ConvertedProgramCache.h"

#include "Platform/System/PlatformAtomicFile.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/DataFileSet.h"
#include "Runtime/Utilities/PathUtilities.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ShaderMetalPrograms.h"

#include <cstdlib>
#include <utility>

namespace
{
constexpr const char kConvertedProgramsHeader[] = "converted-programs 1\n";

// "<length>\n<bytes>": failures and the text may hold any character.
void AppendCounted(std::string& out, const std::string& bytes)
{
    out += std::to_string(bytes.size());
    out += '\n';
    out += bytes;
}

// Reads "17\n" as 17 and moves at past the line end. The limit of 12 digits keeps the sum far from
// overflowing a 64-bit size; on failure at does not move.
bool TakeNumber(const std::string& in, size_t& at, size_t& number)
{
    const size_t end = in.find('\n', at);
    if (end == std::string::npos || end == at || end - at > 12)
        return false;
    number = 0;
    for (size_t i = at; i < end; ++i)
    {
        if (in[i] < '0' || in[i] > '9')
            return false;
        number = number * 10 + size_t(in[i] - '0');
    }
    at = end + 1;
    return true;
}

bool TakeCounted(const std::string& in, size_t& at, std::string& bytes)
{
    size_t length = 0;
    // Comparing with the bytes left, instead of adding length to at, cannot overflow on a damaged
    // length.
    if (!TakeNumber(in, at, length) || length > in.size() - at)
        return false;
    bytes = in.substr(at, length);
    at += length;
    return true;
}
} // namespace

ConvertedProgramCache::ConvertedProgramCache(std::string folder, std::string builderIdentity)
    : m_Folder(std::move(folder)), m_BuilderIdentity(std::move(builderIdentity))
{
}

std::string ConvertedProgramCache::AddMetalPrograms(const std::string& source, std::vector<std::string>& failures) const
{
    if (m_Folder.empty())
        return AddMetalProgramsToShaderSource(source, failures, m_Conversions);
    const std::string path = JoinPath(m_Folder, ContentDigest(m_BuilderIdentity + "\n" + source) + ".programs");
    std::string text;
    std::vector<std::string> kept;
    if (Read(path, text, kept))
    {
        // Stored failures are reported again, so a build that finds the file gives the same
        // messages as the one that converted.
        failures.insert(failures.end(), kept.begin(), kept.end());
        return text;
    }
    // A list of its own keeps failures the caller already had out of the file.
    std::vector<std::string> found;
    text = AddMetalProgramsToShaderSource(source, found, m_Conversions);
    Write(path, text, found);
    failures.insert(failures.end(), found.begin(), found.end());
    return text;
}

bool ConvertedProgramCache::Read(const std::string& path, std::string& text, std::vector<std::string>& failures) const
{
    if (!FileExists(path))
        return false;
    std::string bytes;
    if (!ReadFileToString(bytes, path))
        return false;
    const size_t header = sizeof(kConvertedProgramsHeader) - 1;
    if (bytes.compare(0, header, kConvertedProgramsHeader) != 0)
        return false;
    size_t at = header;
    size_t count = 0;
    // Every stored failure takes at least two bytes ("0\n"), so a count above the file size is
    // damage, and it is refused before a vector of that size is made.
    if (!TakeNumber(bytes, at, count) || count > bytes.size())
        return false;
    std::vector<std::string> read(count);
    for (std::string& failure : read)
        if (!TakeCounted(bytes, at, failure))
            return false;
    // Bytes left over after the text also make the file unusable. The text may have been changed
    // by then, which does no harm since AddMetalPrograms overwrites it after a failed read;
    // failures are handed over only on success.
    if (!TakeCounted(bytes, at, text) || at != bytes.size())
        return false;
    failures = std::move(read);
    return true;
}

void ConvertedProgramCache::Write(const std::string& path, const std::string& text,
                                  const std::vector<std::string>& failures) const
{
    // A cache that cannot be written only costs the next build the conversion again.
    if (!DirectoryExists(m_Folder) && !MakeFolders(m_Folder))
        return;
    std::string bytes = kConvertedProgramsHeader;
    bytes += std::to_string(failures.size());
    bytes += '\n';
    for (const std::string& failure : failures)
        AppendCounted(bytes, failure);
    AppendCounted(bytes, text);
    PlatformReplaceFile(path.c_str(), bytes.data(), bytes.size(), PlatformReplaceSync::AtomicOnly);
}
