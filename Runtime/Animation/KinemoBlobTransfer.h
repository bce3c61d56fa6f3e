#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Animation/KinemoData.h"
#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Serialize/BlobWriter.h"

// The fourth walk over a constant's records: packs a record tree built record by record into one block of
// offset-linked records, so the constant moves and copies as raw bytes. Private to the animation module.
namespace kinemo::transfer
{

// Writes each field at its place in its record's own layout (the running system's, target -2), pushing a
// record for every pointee and array. A field that the walk meets behind the cursor means the walk and the
// record's layout disagree: the packing is then refused rather than giving a blob with fields out of place.
class Packer
{
public:
    explicit Packer(BlobWriter& writer) : m_Writer(writer) {}
    static constexpr bool kReading = false;
    static constexpr bool kTree = false;

    template <class T>
    void Value(T& value, const char*)
    {
        if (PlaceAt(&value))
            m_Writer.TransferScalar(value, int32_t(alignof(T)));
    }
    void Bool(bool& value, const char*)
    {
        if (PlaceAt(&value))
            m_Writer.TransferScalar(uint8_t(value ? 1 : 0), 1);
    }
    void BoolByte(uint8_t& byte, const char* name) { Value(byte, name); }
    void Align() {}
    template <class F>
    void Record(const char*, const char*, F fields)
    {
        fields();
    }
    template <class T, class F>
    void Array(uint32_t& count, OffsetPtr<T>& data, const char* name, uint32_t, F element)
    {
        // Two arrays may share one count: the second finds it written already.
        if (!Written(&count))
            Value(count, name);
        const bool nonNull = count != 0 && !data.IsNull();
        Pointee(data, int32_t(sizeof(T)) * int32_t(nonNull ? count : 0), nonNull, [&] {
            for (uint32_t i = 0; i < count && m_Sound; ++i)
                element(data.Get()[i]);
        });
    }
    template <class T, class F>
    void Array(BlobArray<T>& array, const char* name, uint32_t minBytes, F element)
    {
        Array(array.count, array.data, name, minBytes, element);
    }
    template <class T, class F>
    void Ptr(OffsetPtr<T>& pointer, const char*, const char*, F fields)
    {
        Pointee(pointer, int32_t(sizeof(T)), !pointer.IsNull(), [&] { fields(*pointer.Get()); });
    }
    template <class T>
    void Fixed(T* values, uint32_t count, const char* name)
    {
        for (uint32_t i = 0; i < count && m_Sound; ++i)
            Value(values[i], name);
    }
    void Version(int) {}
    bool Sound() const { return m_Sound; }
    void Fail() { m_Sound = false; }

private:
    template <class T, class F>
    void Pointee(OffsetPtr<T>& pointer, int32_t size, bool nonNull, F fields)
    {
        if (!PlaceAt(&pointer))
            return;
        BlobOffsetPtrRecord record;
        m_Writer.WriteOffsetPtr(nonNull, &record, int32_t(alignof(T)));
        if (m_Writer.IsPushPending())
        {
            m_Writer.PushData(size, pointer.Get(), int32_t(alignof(T)));
            fields();
            m_Writer.PopData();
        }
        m_Writer.DeduplicateLast(record, int32_t(sizeof(T)));
    }
    // The field's offset in the innermost record; -1 outside it.
    int64_t FieldOffset(const void* field) const;
    bool Written(const void* field) const;
    // Moves the cursor to the field's offset (the bytes between stay zero).
    bool PlaceAt(const void* field);

    BlobWriter& m_Writer;
    bool m_Sound = true;
};

// Packs the tree below root (its alignment at most 16) into blob; false when the walk disagrees with the
// records' layout.
template <class T, class Walk>
bool PackBlob(T& root, std::vector<uint8_t>& blob, Walk walk)
{
    blob.clear();
    BlobWriter writer(blob, 0, -2);
    Packer packer(writer);
    // The root is pushed because a fresh writer has a push pending.
    if (writer.IsPushPending())
        writer.PushData(int32_t(sizeof(T)), &root, int32_t(alignof(T)));
    walk(packer, root);
    writer.PopData();
    return packer.Sound();
}

// One allocation of the blob's size, 16-aligned, holding a copy of it; null when the allocator refuses.
void* CopyBlob(const std::vector<uint8_t>& blob, memory::ChainedAllocator& allocator);
template <class T>
T* CopyBlobAs(const std::vector<uint8_t>& blob, memory::ChainedAllocator& allocator)
{
    return static_cast<T*>(CopyBlob(blob, allocator));
}

// A stored constant read record by record into scratch memory (reserve bytes first), then packed and kept as
// one block in the owner's allocator; null when the read or the packing fails.
template <class T, class Read, class Pack>
T* ReadPackedConstant(uint32_t reserve, memory::ChainedAllocator& owner, Read read, Pack pack)
{
    memory::ChainedAllocator scratch(owner.GetBlockSize());
    scratch.Reserve(reserve);
    T* tree = AllocateRecord<T>(scratch);
    std::vector<uint8_t> blob;
    if (tree == nullptr || !read(*tree, scratch) || !pack(*tree, blob))
        return nullptr;
    return CopyBlobAs<T>(blob, owner);
}

} // namespace kinemo::transfer
