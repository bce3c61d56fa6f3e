/*
 * Saves linked GL program binaries on disk, one file for each pair of vertex and fragment texts,
 * so that a later run can load them instead of compiling. InitShaderBinaryCache comes first: it
 * decides whether the driver can be used and sets g_Folder, whose emptiness until then switches
 * writing off. SaveProgramBinary takes a binary from GL and hands it to WriteShaderBinary;
 * ReadShaderBinary checks a file and LoadProgramBinary gives its contents back to GL. A file that
 * fails a check is deleted and the caller gets false.
 */
#include "Runtime/GLES/ShaderBinaryCache.h"

#include <cstring>

#include "Platform/Host/HostUserFolders.h"
#include "Platform/System/PlatformAtomicFile.h"
#include "Platform/System/PlatformDigest.h"
#include "Platform/System/PlatformFile.h"
#include "Runtime/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Utilities/Logging.h"

// File layout, all numbers 32-bit little-endian:
//   "OSB2", renderer length + text, driver version length + text, MD5 of the program texts (16 bytes),
//   description length + bytes, MD5 of the description (16 bytes), binary format, binary length, MD5 of the
//   binary (16 bytes), the binary.
// The renderer and driver tie a binary to the driver that made it; the digests catch a name clash and damage.
// The description is what the program's user needs of it before it is linked (its uniforms).
namespace
{
constexpr char kMagic[4] = {'O', 'S', 'B', '2'};
constexpr char kOlderMagic[4] = {'O', 'S', 'B', '1'};
constexpr uint32_t kMaxDescriptionBytes = 1u << 20;
constexpr uint32_t kMaxBinaryBytes = 64u << 20;
std::string g_Folder;
std::string g_Base;
ShaderBinaryCacheStats g_Stats;

void Digest(const void* data, size_t size, uint8_t out[16])
{
    PlatformComputeDigest(PlatformDigestKind::MD5, data, size, out, 16);
}

// The vertex text's length goes in first to mark where one text ends: without it, "ab" with "c"
// and "a" with "bc" would give the same digest and share a file.
void SourceDigest(const std::string& vertex, const std::string& fragment, uint8_t out[16])
{
    PlatformDigest digest(PlatformDigestKind::MD5);
    const uint32_t vertexLength = uint32_t(vertex.size());
    digest.Update(&vertexLength, sizeof vertexLength);
    digest.Update(vertex.data(), vertex.size());
    digest.Update(fragment.data(), fragment.size());
    digest.Finish(out, 16);
}

void PutU32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

void PutText(std::string& out, const std::string& text)
{
    PutU32(out, uint32_t(text.size()));
    out += text;
}

// Reads from a whole file's bytes; every read is checked against the end.
class Reader
{
public:
    explicit Reader(const std::string& bytes) : m_Bytes(bytes) {}
    bool U32(uint32_t& value)
    {
        // m_At never passes the end, so this subtraction cannot wrap, whereas adding a size taken
        // from the file to m_At could overflow where size_t is 32 bits.
        if (m_Bytes.size() - m_At < 4)
            return false;
        value = 0;
        // The cast to uint8_t comes first because a signed char with its top bit set would
        // otherwise spread its sign over the higher bytes.
        for (int i = 0; i < 4; ++i)
            value |= uint32_t(uint8_t(m_Bytes[m_At + size_t(i)])) << (8 * i);
        m_At += 4;
        return true;
    }
    bool Bytes(void* out, size_t size)
    {
        if (m_Bytes.size() - m_At < size)
            return false;
        std::memcpy(out, m_Bytes.data() + m_At, size);
        m_At += size;
        return true;
    }
    // On failure the position may already be past the length field, so a caller has to give up the
    // whole file, as ReadCacheFile does.
    bool Text(std::string& out, uint32_t maxLength = 0xFFFFFFFFu)
    {
        uint32_t length = 0;
        if (!U32(length) || length > maxLength || m_Bytes.size() - m_At < length)
            return false;
        out.assign(m_Bytes, m_At, length);
        m_At += length;
        return true;
    }
    size_t Remaining() const { return m_Bytes.size() - m_At; }

private:
    const std::string& m_Bytes;
    size_t m_At = 0;
};

// The file name: the digest of the texts in hexadecimal.
std::string HexName(const uint8_t digest[16])
{
    static const char kHex[] = "0123456789abcdef";
    std::string name;
    for (int i = 0; i < 16; ++i)
    {
        // High half first: the byte 0x3F adds "3f", and sixteen bytes give the 32 characters.
        name.push_back(kHex[digest[i] >> 4]);
        name.push_back(kHex[digest[i] & 15]);
    }
    return name;
}

std::string FilePath(const std::string& vertex, const std::string& fragment)
{
    return g_Folder + ShaderBinaryCacheName(vertex, fragment);
}

// Silent: the program is compiled again and the file written anew, and the player's log names no cache path.
bool Discard(const std::string& path, const std::string& /*reason*/)
{
    PlatformRemoveFile(path.c_str());
    ++g_Stats.discarded;
    return false;
}
} // namespace

void SetShaderBinaryCacheBase(const std::string& base)
{
    g_Base = base;
}

const std::string& GetShaderBinaryCacheFolder()
{
    return g_Folder;
}

ShaderBinaryCacheStats& GetShaderBinaryCacheStats()
{
    return g_Stats;
}

bool InitShaderBinaryCache()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.rendererString.find("Immersion") != std::string::npos ||
        caps.rendererString.find("GC1000") != std::string::npos)
        return false;
    const GLESEntryPoints& table = GetGLESEntryPoints();
    if (table.getProgramBinary == nullptr || table.programBinary == nullptr)
        return false;
    // Starts at zero so that a failed query counts as no formats; a driver may offer the functions
    // and still support none.
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &formats);
    if (formats <= 0)
        return false;
    const std::string base = g_Base.empty() ? HostCacheFolderFromEnvironment() : g_Base;
    if (base.empty())
        return false;
    g_Folder = base + "/OrrinShaderCache/";
    const std::string folder = g_Folder.substr(0, g_Folder.size() - 1);
    HostMakeFolders(folder);
    // What a killed process was writing when it died is of no use to anyone.
    PlatformRemoveStaleTemporariesIn(folder.c_str());
    return true;
}

std::string ShaderBinaryCacheName(const std::string& vertex, const std::string& fragment)
{
    uint8_t digest[16] = {};
    SourceDigest(vertex, fragment, digest);
    return HexName(digest);
}

namespace
{
// Reads the file of the texts into `out`; the binary (and its digest) only when asked for.
bool ReadCacheFile(const std::string& vertex, const std::string& fragment, ShaderBinary& out, bool withBinary)
{
    // The expected digest serves twice: as the file name and, below, to check the one stored in
    // the header.
    uint8_t expectedSource[16] = {};
    SourceDigest(vertex, fragment, expectedSource);
    const std::string path = g_Folder + HexName(expectedSource);
    std::string bytes;
    if (!PlatformReadWholeFile(path.c_str(), bytes))
        return false;
    Reader reader(bytes);
    char magic[4] = {};
    // A file shorter than four bytes leaves magic all zero, so it fails the second comparison and
    // is discarded too.
    if (reader.Bytes(magic, 4) && std::memcmp(magic, kOlderMagic, 4) == 0)
        return Discard(path, "an older layout");
    if (std::memcmp(magic, kMagic, 4) != 0)
        return Discard(path, "not a program cache file");
    std::string renderer, driver, description;
    uint8_t sourceDigest[16] = {};
    uint32_t format = 0, length = 0;
    uint8_t descriptionDigest[16] = {}, binaryDigest[16] = {};
    // The order must match WriteShaderBinary field for field. The first short read stops the
    // chain, and nothing read so far has reached out.
    if (!reader.Text(renderer) || !reader.Text(driver) || !reader.Bytes(sourceDigest, 16) ||
        !reader.Text(description, kMaxDescriptionBytes) || !reader.Bytes(descriptionDigest, 16) || !reader.U32(format) ||
        !reader.U32(length) || !reader.Bytes(binaryDigest, 16))
        return Discard(path, "truncated header");
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The name depends only on the texts, so after a driver update the old file is still found; it
    // is removed here, and a new binary can take its place.
    if (renderer != caps.rendererString || driver != caps.driverVersionString)
        return Discard(path, "made by another driver");
    if (std::memcmp(sourceDigest, expectedSource, 16) != 0)
        return Discard(path, "made from another program text");
    // An exact match refuses a cut-off binary as well as extra bytes at the end, and it ensures
    // that the read below cannot run short.
    if (length == 0 || length > kMaxBinaryBytes || reader.Remaining() != length)
        return Discard(path, "wrong length");
    uint8_t actual[16] = {};
    Digest(description.data(), description.size(), actual);
    if (std::memcmp(actual, descriptionDigest, 16) != 0)
        return Discard(path, "damaged");
    // Filled in before the binary is checked, so with a damaged binary out keeps the description
    // and format; callers have to go by the return value.
    out.description = std::move(description);
    if (!withBinary)
        return true;
    out.format = format;
    out.data.resize(length);
    reader.Bytes(out.data.data(), length);
    Digest(out.data.data(), length, actual);
    if (std::memcmp(actual, binaryDigest, 16) != 0)
    {
        out.data.clear();
        return Discard(path, "damaged");
    }
    return true;
}
} // namespace

bool ReadShaderBinary(const std::string& vertex, const std::string& fragment, ShaderBinary& out)
{
    return ReadCacheFile(vertex, fragment, out, true);
}

bool ReadShaderDescription(const std::string& vertex, const std::string& fragment, std::string& description)
{
    ShaderBinary header;
    if (!ReadCacheFile(vertex, fragment, header, false))
        return false;
    description = std::move(header.description);
    return true;
}

// Does nothing when the cache was not set up or the binary is empty; a file with an empty one
// would be discarded on reading for its zero length.
void WriteShaderBinary(const std::string& vertex, const std::string& fragment, const ShaderBinary& binary)
{
    if (g_Folder.empty() || binary.data.empty())
        return;
    const GraphicsCaps& caps = GetGraphicsCaps();
    std::string bytes(kMagic, 4);
    PutText(bytes, caps.rendererString);
    PutText(bytes, caps.driverVersionString);
    uint8_t digest[16] = {};
    SourceDigest(vertex, fragment, digest);
    bytes.append(reinterpret_cast<const char*>(digest), 16);
    PutText(bytes, binary.description);
    // digest is one buffer used three times, so each value has to be appended before the next is
    // computed.
    Digest(binary.description.data(), binary.description.size(), digest);
    bytes.append(reinterpret_cast<const char*>(digest), 16);
    PutU32(bytes, binary.format);
    PutU32(bytes, uint32_t(binary.data.size()));
    Digest(binary.data.data(), binary.data.size(), digest);
    bytes.append(reinterpret_cast<const char*>(digest), 16);
    bytes.append(reinterpret_cast<const char*>(binary.data.data()), binary.data.size());
    // Replaced in one step, so a reader never sees half a file. Not synced: a file a power cut damaged fails
    // its digest and is made again.
    if (PlatformReplaceFile(FilePath(vertex, fragment).c_str(), bytes.data(), bytes.size(),
                            PlatformReplaceSync::AtomicOnly) != PlatformReplaceResult::Failed)
        ++g_Stats.written;
}

void DiscardShaderBinary(const std::string& vertex, const std::string& fragment, const char* reason)
{
    Discard(FilePath(vertex, fragment), reason);
}

// A file can pass its digests and still be refused, since only the driver can judge the contents.
// It reports this through the link status, as for a normal link.
bool LoadProgramBinary(unsigned program, const ShaderBinary& binary, const std::string& vertex,
                       const std::string& fragment)
{
    GetGLESEntryPoints().programBinary(program, binary.format, binary.data.data(), GLint(binary.data.size()));
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked)
    {
        ++g_Stats.loaded;
        return true;
    }
    DiscardShaderBinary(vertex, fragment, "refused by the driver");
    return false;
}

// The program must already be linked: GL reports a length of zero for one without a binary, and
// then nothing is written.
void SaveProgramBinary(unsigned program, const std::string& vertex, const std::string& fragment,
                       const std::string& description)
{
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH_OES, &length);
    if (length <= 0)
        return;
    ShaderBinary binary;
    binary.data.resize(size_t(length));
    GLenum format = 0;
    GetGLESEntryPoints().getProgramBinary(program, length, nullptr, &format, binary.data.data());
    binary.format = format;
    binary.description = description;
    WriteShaderBinary(vertex, fragment, binary);
}
