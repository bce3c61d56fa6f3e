/*
 * Holds the bytes of a resource file, or just its path and length, and hands out range-checked
 * addresses into it. GetData needs loaded bytes, while Contains relies on the length alone and so
 * also serves path-only images.
 */
#include "Runtime/Serialize/ResourceImage.h"

#include <algorithm>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Files/File.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Utilities/Logging.h"

ResourceImage::ResourceImage(const std::string& path, bool pathOnly) : m_Data(nullptr), m_Size(0), m_FilePath(path)
{
    m_Size = std::max<int32_t>(0, GetFileLength(path));
    if (pathOnly)
    {
        m_Path = path;
        return;
    }
    // The extra byte keeps the request above zero for an empty file.
    m_Data = static_cast<uint8_t*>(ORRIN_MALLOC_ALIGNED(kMemResource, size_t(m_Size) + 1, 16));
    if (!ReadFileBytes(path, m_Data, m_Size))
        ErrorString("Resource image couldn't be loaded completely");
}

ResourceImage::~ResourceImage()
{
    ORRIN_FREE(kMemResource, m_Data);
}

bool ResourceImage::Contains(uint32_t offset, uint32_t size) const
{
    // The sum is formed in 64 bits: 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits and pass.
    return uint64_t(offset) + size <= uint64_t(m_Size);
}

const uint8_t* ResourceImage::GetData(uint32_t offset, uint32_t size) const
{
    return m_Data != nullptr && Contains(offset, size) ? m_Data + offset : nullptr;
}

std::string ResourceImage::GetDisplayName() const
{
    return PathFromBaseDirectory(m_FilePath);
}

const char* GetResourceImageExtension(int index)
{
    static const char* const kExtensions[ResourceImageGroup::kCount] = {"resG", "res", "resS"};
    return index >= 0 && index < ResourceImageGroup::kCount ? kExtensions[index] : "";
}
