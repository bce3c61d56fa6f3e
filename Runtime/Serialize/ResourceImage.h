#pragma once

#include <cstdint>
#include <string>

// The bytes of one companion resource file of a serialized file: loaded whole into memory, or only its
// path kept for reading on demand. Offsets into it come from object data, so every lookup is checked.
class ResourceImage
{
public:
    // Path-only images keep the path and the file's length and hold no data; a loaded image reads the whole file
    // and logs "Resource image couldn't be loaded completely" when that fails.
    ResourceImage(const std::string& path, bool pathOnly);
    ~ResourceImage();
    ResourceImage(const ResourceImage&) = delete;
    ResourceImage& operator=(const ResourceImage&) = delete;

    // The address of [offset, offset + size) in the loaded data, or null when that range is not wholly
    // inside it.
    const uint8_t* GetData(uint32_t offset, uint32_t size) const;
    // Whether [offset, offset + size) lies wholly inside the file, loaded or not.
    bool Contains(uint32_t offset, uint32_t size) const;
    int32_t GetSize() const { return m_Size; }
    // Empty for a loaded image.
    const std::string& GetPath() const { return m_Path; }
    bool IsLoaded() const { return m_Data != nullptr; }
    // The file as messages name it: from the data folder on when it lies there.
    std::string GetDisplayName() const;

private:
    uint8_t* m_Data;
    int32_t m_Size;
    std::string m_Path;
    std::string m_FilePath;
};

// The images of one serialized file, for the extensions "resG", "res" and "resS" in that order; any may be null.
struct ResourceImageGroup
{
    static constexpr int kCount = 3;
    ResourceImage* images[kCount] = {nullptr, nullptr, nullptr};
};

// The extension of each group member.
const char* GetResourceImageExtension(int index);
