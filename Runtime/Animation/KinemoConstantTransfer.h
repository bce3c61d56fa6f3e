#pragma once

#include <cstring>
#include <new>

#include "Runtime/Animation/ClipStreamReader.h"
#include "Runtime/Animation/KinemoData.h"
#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeBuilder.h"

// The three walks over a constant's records (write, checked read, type tree), so that each record lists its
// fields once, in stream order. Private to the animation module.
namespace kinemo::transfer
{

// Writes what is there; a missing record is made (default) in the allocator first, and a refused
// allocation writes a default record from the stack, so the stream is always whole.
class Writer
{
public:
    Writer(BinaryWriteTransfer& transfer, memory::Allocator& allocator)
        : m_Writer(transfer.GetCachedWriter()), m_Allocator(allocator)
    {
    }
    static constexpr bool kReading = false;
    static constexpr bool kTree = false;

    template <class T>
    void Value(T& value, const char*)
    {
        m_Writer.WriteValue(value);
    }
    void Bool(bool& value, const char*)
    {
        const uint8_t byte = value ? 1 : 0;
        m_Writer.WriteValue(byte);
    }
    // A bool kept as a flag byte in the record.
    void BoolByte(uint8_t& byte, const char*)
    {
        const uint8_t stored = byte != 0 ? 1 : 0;
        m_Writer.WriteValue(stored);
    }
    void Align() { m_Writer.Align(); }
    template <class F>
    void Record(const char*, const char*, F fields)
    {
        fields();
    }
    template <class T, class F>
    void Array(uint32_t& count, OffsetPtr<T>& data, const char*, uint32_t, F element)
    {
        m_Writer.WriteValue(count);
        for (uint32_t i = 0; i < count; ++i)
            element(data.Get()[i]);
    }
    template <class T, class F>
    void Array(BlobArray<T>& array, const char* name, uint32_t minBytes, F element)
    {
        Array(array.count, array.data, name, minBytes, element);
    }
    template <class T, class F>
    void Ptr(OffsetPtr<T>& pointer, const char*, const char*, F fields)
    {
        if (pointer.IsNull())
            pointer.Set(AllocateRecord<T>(m_Allocator));
        if (!pointer.IsNull())
        {
            fields(*pointer.Get());
            return;
        }
        T fallback;
        fields(fallback);
    }
    template <class T>
    void Fixed(T* values, uint32_t count, const char*)
    {
        m_Writer.WriteValue(count);
        for (uint32_t i = 0; i < count; ++i)
            m_Writer.WriteValue(values[i]);
    }
    void Version(int) {}
    bool Sound() const { return true; }
    void Fail() {}

private:
    CachedStreamWriter& m_Writer;
    memory::Allocator& m_Allocator;
};

// Every count is checked against the bytes left (each element takes at least minBytes of the stream) before
// anything is sized to it; after the first fault nothing more is read or allocated.
class Reader
{
public:
    Reader(BinaryReadTransfer& transfer, memory::Allocator& allocator) : m_Stream(transfer), m_Allocator(allocator)
    {
    }
    static constexpr bool kReading = true;
    static constexpr bool kTree = false;

    template <class T>
    void Value(T& value, const char*)
    {
        m_Stream.Value(value);
    }
    void Bool(bool& value, const char*) { m_Stream.Bool(value); }
    void BoolByte(uint8_t& byte, const char*)
    {
        bool value = false;
        m_Stream.Bool(value);
        byte = value ? 1 : 0;
    }
    void Align() { m_Stream.Align(); }
    template <class F>
    void Record(const char*, const char*, F fields)
    {
        fields();
    }
    template <class T, class F>
    void Array(uint32_t& count, OffsetPtr<T>& data, const char*, uint32_t minBytes, F element)
    {
        const uint32_t stored = m_Stream.Count(minBytes);
        count = 0;
        data.Set(nullptr);
        if (!Sound() || stored == 0)
            return;
        const uint64_t bytes = uint64_t(sizeof(T)) * stored;
        void* block = bytes <= UINT32_MAX ? m_Allocator.Allocate(uint32_t(bytes), uint32_t(alignof(T))) : nullptr;
        if (block == nullptr)
        {
            Fail();
            return;
        }
        T* elements = static_cast<T*>(block);
        for (uint32_t i = 0; i < stored; ++i)
            new (&elements[i]) T();
        data.Set(elements);
        count = stored;
        for (uint32_t i = 0; i < stored && Sound(); ++i)
            element(elements[i]);
    }
    template <class T, class F>
    void Array(BlobArray<T>& array, const char* name, uint32_t minBytes, F element)
    {
        Array(array.count, array.data, name, minBytes, element);
    }
    template <class T, class F>
    void Ptr(OffsetPtr<T>& pointer, const char*, const char*, F fields)
    {
        if (!Sound())
            return;
        if (pointer.IsNull())
            pointer.Set(AllocateRecord<T>(m_Allocator));
        if (pointer.IsNull())
        {
            Fail();
            return;
        }
        fields(*pointer.Get());
    }
    // A fixed array keeps its size; values a stream declares beyond it are skipped, so the fields after them
    // stay in step.
    template <class T>
    void Fixed(T* values, uint32_t count, const char*)
    {
        const uint32_t stored = m_Stream.Count(uint32_t(sizeof(T)));
        for (uint32_t i = 0; i < stored && i < count; ++i)
            m_Stream.Value(values[i]);
        if (stored > count)
            m_Stream.Skip((stored - count) * uint32_t(sizeof(T)));
    }
    void Version(int) {}
    bool Sound() const { return m_Stream.Sound(); }
    void Fail() { m_Stream.MarkDamaged(); }
    ClipStreamReader& GetStream() { return m_Stream; }

private:
    ClipStreamReader m_Stream;
    memory::Allocator& m_Allocator;
};

// Describes the fields; arrays and pointers describe one default element or record of their own.
class TreeBuilder
{
public:
    explicit TreeBuilder(TypeTreeBuilder& builder) : m_Builder(builder) {}
    static constexpr bool kReading = false;
    static constexpr bool kTree = true;

    template <class T>
    void Value(T& value, const char* name)
    {
        m_Builder.Transfer(value, name);
    }
    void Bool(bool& value, const char* name) { m_Builder.Transfer(value, name); }
    void BoolByte(uint8_t& byte, const char* name)
    {
        bool value = byte != 0;
        m_Builder.Transfer(value, name);
    }
    void Align() { m_Builder.Align(); }
    template <class F>
    void Record(const char* name, const char* type, F fields)
    {
        m_Builder.BeginField(name, type, nullptr, 0);
        fields();
        m_Builder.EndField();
    }
    template <class T, class F>
    void Array(uint32_t&, OffsetPtr<T>&, const char* name, uint32_t, F element)
    {
        int32_t count = 0;
        m_Builder.BeginField(name, "vector", nullptr, 0);
        m_Builder.BeginArray("Array", "Array", &count, 0);
        T described{};
        element(described);
        m_Builder.EndArray();
        m_Builder.EndField();
    }
    template <class T, class F>
    void Array(BlobArray<T>& array, const char* name, uint32_t minBytes, F element)
    {
        Array(array.count, array.data, name, minBytes, element);
    }
    template <class T, class F>
    void Ptr(OffsetPtr<T>&, const char* name, const char* type, F fields)
    {
        T described{};
        m_Builder.BeginField(name, "OffsetPtr", nullptr, 0);
        m_Builder.BeginField("data", type, nullptr, 0);
        fields(described);
        m_Builder.EndField();
        m_Builder.EndField();
    }
    template <class T>
    void Fixed(T* values, uint32_t, const char* name)
    {
        int32_t count = 0;
        m_Builder.BeginField(name, "staticvector", nullptr, 0);
        m_Builder.BeginArray("Array", "Array", &count, 0);
        m_Builder.Transfer(values[0], "data");
        m_Builder.EndArray();
        m_Builder.EndField();
    }
    void Version(int version) { m_Builder.SetVersion(version); }
    bool Sound() const { return true; }
    void Fail() {}
    TypeTreeBuilder& GetBuilder() { return m_Builder; }

private:
    TypeTreeBuilder& m_Builder;
};

template <class V>
void Float4(V& v, float4& value, const char* name)
{
    v.Record(name, "float4", [&] {
        v.Value(value.x, "x");
        v.Value(value.y, "y");
        v.Value(value.z, "z");
        v.Value(value.w, "w");
    });
}

template <class V>
void Xform(V& v, xform& value, const char* name)
{
    v.Record(name, "xform", [&] {
        Float4(v, value.t, "t");
        Float4(v, value.q, "q");
        Float4(v, value.s, "s");
    });
}

template <class V, class T>
void ScalarArray(V& v, BlobArray<T>& array, const char* name)
{
    v.Array(array, name, uint32_t(sizeof(T)), [&](T& element) { v.Value(element, "data"); });
}

} // namespace kinemo::transfer

#include <map>
#include <string>

namespace kinemo::transfer
{
// An asset's name: length, bytes, align.
void WriteName(BinaryWriteTransfer& transfer, const char* name);
// The table of strings behind the ids: count, then by ascending id the id and the string, each padded to 4.
void WriteStringTable(BinaryWriteTransfer& transfer, const std::map<uint32_t, std::string>& table);
// An id met twice keeps its first string.
void ReadStringTable(ClipStreamReader& stream, std::map<uint32_t, std::string>& table);
void BuildStringTableTypeTree(TypeTreeBuilder& builder);
} // namespace kinemo::transfer
