#pragma once

#include <cstdint>
#include <cstring>
#include <string>

class CacheReaderBase;
class ResourceImage;
struct ResourceImageGroup;

// Where an array's data lies in a companion resource file, for classes that read it from there later.
struct ResourceImageLocation
{
    int32_t offset = 0;
    int32_t size = 0;
    std::string path;
};

// A read cursor over a block cache: one block is locked and exposed as a memory window, so reading a
// value is one compare, one copy and one pointer bump; block switches and bounds checks are out of line.
// Positions are offsets in the cache's whole storage. An out-of-range read is reported once per check,
// sets the error flag for good and delivers zeros.
class CachedStreamReader
{
public:
    CachedStreamReader();

    void InitRead(CacheReaderBase& cache, uint32_t position, uint32_t size);
    // Unlocks the block and returns the final position.
    uint32_t EndRead();

    template <class T>
    void ReadValue(T& value)
    {
        if (WindowHolds(sizeof(T)))
        {
            std::memcpy(&value, m_Cursor, sizeof(T));
            m_Cursor += sizeof(T);
        }
        else
            ReadAcrossBlocks(&value, sizeof(T));
    }
    void Read(void* destination, uint32_t size);
    // At most one block size.
    void ReadAcrossBlocks(void* destination, uint32_t size);
    void Skip(uint32_t size);
    void Align();
    void SetPosition(uint32_t position);
    uint32_t GetPosition() const;
    void CheckBounds(uint32_t position, uint32_t size);
    bool HasError() const { return m_Error; }
    // The first fault a check found in the data (a read out of bounds, a resource image range past the image's
    // end), naming the file; empty while there is none.
    const std::string& GetFault() const { return m_Fault; }
    uint32_t GetRangeEnd() const { return m_RangeEnd; }
    // The file the positions are offsets of; empty when the storage is not a file on disk.
    std::string GetFilePath() const;

    // The serialized file's companion images ("resG", "res", "resS"), handed to the reader of every object.
    void SetResourceImageGroup(const ResourceImageGroup& group);
    // Null for an index outside the group or an absent image.
    ResourceImage* GetResourceImage(int index) const;
    // The image the next array's data lies in; the array read clears it. Set by classes just before such an
    // array; null normally.
    void SetActiveResourceImage(ResourceImage* image) { m_ActiveResourceImage = image; }
    ResourceImage* GetActiveResourceImage() const { return m_ActiveResourceImage; }
    // [offset, offset + size) in the active image. Offsets come from file data, so a range outside a loaded
    // image, a path-only image and no active image all log an error and give null.
    const uint8_t* GetResourceImageData(uint32_t offset, uint32_t size);
    // Whether [offset, offset + size) lies inside the image, read whole or only named; a range past its end is
    // reported and kept as the reader's fault.
    bool CheckResourceImageRange(const ResourceImage& image, uint32_t offset, uint32_t size);
    // {offset, size, the active image's path}; false (out untouched) without an active image.
    bool GetResourceImageLocation(uint32_t offset, uint32_t size, ResourceImageLocation& out) const;

private:
    // Whether size bytes remain in the window. No pointer arithmetic past the window: before the first read the
    // window is null, and an alignment step may leave the cursor just beyond its end.
    bool WindowHolds(size_t size) const { return m_Cursor <= m_WindowEnd && size <= size_t(m_WindowEnd - m_Cursor); }

    uint8_t* m_Cursor;
    uint8_t* m_WindowBegin;
    uint8_t* m_WindowEnd;
    CacheReaderBase* m_Cache;
    int m_BlockIndex;
    int m_BlockSize;
    uint32_t m_RangeStart;
    uint32_t m_RangeEnd;
    bool m_Error;
    ResourceImage* m_ActiveResourceImage;
    ResourceImage* m_ResourceImages[3];
    std::string m_Fault;
};
