#pragma once

#include <cstdint>
#include <new>

#include "Runtime/Animation/ClipMuscleConstant.h"

// The shared records of the animator runtime: typed value storage and its description, masks, name ids and
// the well-known value names. Every record is plain data in an allocator, linked by offsets.
namespace kinemo
{

// The CRC-32 that names everything the animator compares (zlib's crc32; 0 for an empty or missing name).
uint32_t StringToHash(const char* name);
uint32_t StringToHash(const char* bytes, uint32_t length);

struct Vector2f
{
    float x, y;
};

// The value kinds of a ValueConstant's m_Type.
enum ValueType : uint32_t
{
    kFloatType = 1,
    kIntType = 3,
    kBoolType = 4,
    kPositionType = 6,
    kQuaternionType = 7,
    kScaleType = 8,
    kTriggerType = 9,
    kNoValueType = 10,
};

struct ValueArray
{
    uint32_t m_BoolCount = 0;
    OffsetPtr<uint8_t> m_BoolValues;
    uint32_t m_IntCount = 0;
    OffsetPtr<int32_t> m_IntValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<float> m_FloatValues;
    uint32_t m_PositionCount = 0;
    OffsetPtr<float4> m_PositionValues;
    uint32_t m_QuaternionCount = 0;
    OffsetPtr<float4> m_QuaternionValues;
    uint32_t m_ScaleCount = 0;
    OffsetPtr<float4> m_ScaleValues;
};

// One flag byte per value, in the same six sections as a ValueArray.
struct ValueMask
{
    uint32_t m_BoolCount = 0;
    OffsetPtr<uint8_t> m_BoolValues;
    uint32_t m_IntCount = 0;
    OffsetPtr<uint8_t> m_IntValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<uint8_t> m_FloatValues;
    uint32_t m_PositionCount = 0;
    OffsetPtr<uint8_t> m_PositionValues;
    uint32_t m_QuaternionCount = 0;
    OffsetPtr<uint8_t> m_QuaternionValues;
    uint32_t m_ScaleCount = 0;
    OffsetPtr<uint8_t> m_ScaleValues;
};

struct HumanPoseMask
{
    uint32_t word0 = 0;
    uint32_t word1 = 0;
};

struct SkeletonMaskElement
{
    uint32_t m_PathHash = 0;
    float m_Weight = 0.0f;
};

struct SkeletonMask
{
    BlobArray<SkeletonMaskElement> m_Data;
};

// Count elements of T in the allocator, zero-filled, with T's alignment; count 0 leaves the array empty.
// False when the allocator refused (the array is then empty).
bool AllocateArray(memory::Allocator& allocator, void* arrayRecord, uint32_t count, uint32_t elementSize,
                   uint32_t alignment);
template <class T>
bool AllocateArray(memory::Allocator& allocator, BlobArray<T>& array, uint32_t count)
{
    return AllocateArray(allocator, &array, count, uint32_t(sizeof(T)), uint32_t(alignof(T)));
}
// A zeroed, default-constructed record; null when the allocator refused.
void* AllocateRecord(memory::Allocator& allocator, uint32_t size, uint32_t alignment);
template <class T>
T* AllocateRecord(memory::Allocator& allocator)
{
    void* block = AllocateRecord(allocator, uint32_t(sizeof(T)), uint32_t(alignof(T)));
    return block != nullptr ? new (block) T() : nullptr;
}

// Count values, each (0, 0, type, its position); Init fills a record the caller holds, false when out of memory.
ValueArrayConstant* CreateUniformValueArrayConstant(uint32_t type, uint32_t count, memory::Allocator& allocator);
bool InitValueArrayConstant(ValueArrayConstant& constant, uint32_t type, uint32_t count, memory::Allocator& allocator);
ValueArrayConstant* CopyValueArrayConstant(const ValueArrayConstant& source, uint32_t count,
                                           memory::Allocator& allocator);
void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator);
// Numbers each value within the storage array of its kind, in table order (bools and triggers share one count).
void AssignValueIndices(ValueArrayConstant& constant);
// The position of the first value with that id; -1 when absent or the description is null or empty.
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id);

// Storage for every value a description lists: zeros, identity rotations and unit scales.
ValueArray* CreateValueArray(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueArray(ValueArray* values, memory::Allocator& allocator);

// The well-known value names, by index; the order is fixed (callers address entries by index).
constexpr int kPlugNameCount = 103;
struct PlugName
{
    uint32_t id;
    const char* name;
};
const PlugName* GetPlugNameTable();
uint32_t GetPlugNameID(int index);
constexpr int kGravityWeightPlug = 43;

} // namespace kinemo
