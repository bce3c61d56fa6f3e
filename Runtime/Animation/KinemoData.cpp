/*
 * Hashes names to 32-bit ids, and builds, copies, searches and frees the records that describe
 * typed values and hold them. A description lists values of mixed kinds; AssignValueIndices
 * numbers them per kind, and CreateValueArray counts them by the same grouping, so that a value's
 * index selects its slot in the storage array of its kind. Memory comes from the allocator the
 * caller passes, and the matching destroy function needs that same allocator.
 */
#include "Runtime/Animation/KinemoData.h"

#include <cstring>
#include <zlib.h>

#include "Runtime/Animation/KinemoMemory.h"

namespace kinemo
{

// Takes an explicit length, so part of a longer text can be hashed without a terminator.
uint32_t StringToHash(const char* bytes, uint32_t length)
{
    if (bytes == nullptr || length == 0)
        return 0;
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(bytes), uInt(length)));
}

uint32_t StringToHash(const char* name)
{
    return name == nullptr ? 0 : StringToHash(name, uint32_t(std::strlen(name)));
}

// Sets the record to empty first and fills in the count only once the block exists, so a failure
// never leaves a count without memory behind it. An array the record already held is dropped, not
// freed; the caller has to release it beforehand.
bool AllocateArray(memory::Allocator& allocator, void* arrayRecord, uint32_t count, uint32_t elementSize,
                   uint32_t alignment)
{
    // Every BlobArray is a count followed by its offset, whatever the element.
    auto& array = *static_cast<BlobArray<uint8_t>*>(arrayRecord);
    array.count = 0;
    array.data.Set(nullptr);
    if (count == 0)
        return true;
    // The product is taken in 64 bits: 268435456 elements of 16 bytes make 4294967296, which is
    // refused here, where 32 bits would wrap to 0 and allocate far too little.
    const uint64_t bytes = uint64_t(count) * elementSize;
    if (bytes > UINT32_MAX)
        return false;
    void* block = allocator.Allocate(uint32_t(bytes), alignment);
    if (block == nullptr)
        return false;
    std::memset(block, 0, size_t(bytes));
    array.count = count;
    array.data.Set(static_cast<uint8_t*>(block));
    return true;
}

// Clears the whole block, padding included, before the template wrapper constructs the record on
// top of it.
void* AllocateRecord(memory::Allocator& allocator, uint32_t size, uint32_t alignment)
{
    void* block = allocator.Allocate(size, alignment);
    if (block != nullptr)
        std::memset(block, 0, size);
    return block;
}

bool InitValueArrayConstant(ValueArrayConstant& constant, uint32_t type, uint32_t count, memory::Allocator& allocator)
{
    if (!AllocateArray(allocator, constant.m_ValueArray, count))
        return false;
    for (uint32_t i = 0; i < constant.m_ValueArray.count; ++i)
        constant.m_ValueArray[i] = ValueConstant{0, 0, type, i};
    return true;
}

ValueArrayConstant* CreateUniformValueArrayConstant(uint32_t type, uint32_t count, memory::Allocator& allocator)
{
    auto* constant = AllocateRecord<ValueArrayConstant>(allocator);
    if (constant == nullptr)
        return nullptr;
    if (!InitValueArrayConstant(*constant, type, count, allocator))
    {
        // Only the record needs freeing: a failed init leaves its array empty, with no block of
        // its own.
        allocator.Deallocate(constant);
        return nullptr;
    }
    return constant;
}

// Copies at most the first count values, so asking for 10 of a table of 4 gives 4. Each value's
// m_Index is carried over as it was, not renumbered for the shorter table.
ValueArrayConstant* CopyValueArrayConstant(const ValueArrayConstant& source, uint32_t count,
                                           memory::Allocator& allocator)
{
    if (count > source.m_ValueArray.count)
        count = source.m_ValueArray.count;
    // The placeholder type is overwritten by the copy below; this call is used for its allocation.
    ValueArrayConstant* copy = CreateUniformValueArrayConstant(kNoValueType, count, allocator);
    if (copy != nullptr && count > 0)
        std::memcpy(&copy->m_ValueArray[0], &source.m_ValueArray[0], sizeof(ValueConstant) * count);
    return copy;
}

// The array goes first, because the offset that leads to it is stored inside the record.
void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    if (!constant->m_ValueArray.data.IsNull())
        allocator.Deallocate(constant->m_ValueArray.data.Get());
    allocator.Deallocate(constant);
}

// Keeps one running count per storage kind. The types float, bool, float, trigger get the indices
// 0, 0, 1, 1: the trigger follows the bool because both live in the bool array. A type without
// storage, such as kNoValueType, keeps the index it had. The grouping has to match the one in
// CreateValueArray, or indices would point past their arrays or at the wrong value.
void AssignValueIndices(ValueArrayConstant& constant)
{
    uint32_t bools = 0, ints = 0, floats = 0, positions = 0, quaternions = 0, scales = 0;
    for (uint32_t i = 0; i < constant.m_ValueArray.count; ++i)
    {
        ValueConstant& value = constant.m_ValueArray[i];
        switch (value.m_Type)
        {
        case kBoolType:
        case kTriggerType: value.m_Index = bools++; break;
        case kIntType: value.m_Index = ints++; break;
        case kFloatType: value.m_Index = floats++; break;
        case kPositionType: value.m_Index = positions++; break;
        case kQuaternionType: value.m_Index = quaternions++; break;
        case kScaleType: value.m_Index = scales++; break;
        default: break;
        }
    }
}

// A linear search in table order. The result is a position in the description, not the m_Index
// that addresses a ValueArray.
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id)
{
    if (constant == nullptr)
        return -1;
    for (uint32_t i = 0; i < constant->m_ValueArray.count; ++i)
        if (constant->m_ValueArray[i].m_ID == id)
            return int32_t(i);
    return -1;
}

// Works in two passes: count the values of each kind, then allocate one array per kind. The types
// float, bool, float, trigger give two bools and two floats, and the other four arrays stay empty.
ValueArray* CreateValueArray(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    uint32_t counts[6] = {};
    for (uint32_t i = 0; i < constant.m_ValueArray.count; ++i)
    {
        switch (constant.m_ValueArray[i].m_Type)
        {
        case kBoolType:
        case kTriggerType: ++counts[0]; break;
        case kIntType: ++counts[1]; break;
        case kFloatType: ++counts[2]; break;
        case kPositionType: ++counts[3]; break;
        case kQuaternionType: ++counts[4]; break;
        case kScaleType: ++counts[5]; break;
        default: break;
        }
    }
    auto* values = AllocateRecord<ValueArray>(allocator);
    if (values == nullptr)
        return nullptr;
    // Passing the address of a count works because each count in ValueArray is directly followed
    // by its offset pointer, the layout of a BlobArray. Reordering those fields would break this.
    // The first refusal stops the chain, and the arrays not reached are still null from the zeroed
    // record, so DestroyValueArray can clean up a partial result.
    bool ok = AllocateArray(allocator, &values->m_BoolCount, counts[0], 1, 1) &&
              AllocateArray(allocator, &values->m_IntCount, counts[1], 4, 4) &&
              AllocateArray(allocator, &values->m_FloatCount, counts[2], 4, 4) &&
              AllocateArray(allocator, &values->m_PositionCount, counts[3], 16, 16) &&
              AllocateArray(allocator, &values->m_QuaternionCount, counts[4], 16, 16) &&
              AllocateArray(allocator, &values->m_ScaleCount, counts[5], 16, 16);
    if (!ok)
    {
        DestroyValueArray(values, allocator);
        return nullptr;
    }
    // An unanimated rotation is the identity and an unanimated scale is one, never zero.
    for (uint32_t i = 0; i < values->m_QuaternionCount; ++i)
        values->m_QuaternionValues.Get()[i] = float4{0, 0, 0, 1};
    for (uint32_t i = 0; i < values->m_ScaleCount; ++i)
        values->m_ScaleValues.Get()[i] = float4{1, 1, 1, 1};
    return values;
}

void DestroyValueArray(ValueArray* values, memory::Allocator& allocator)
{
    if (values == nullptr)
        return;
    // The addresses are resolved while the record is still alive, since its offsets lead to them.
    // Null entries are kinds without values, or arrays that a failed CreateValueArray did not
    // reach.
    void* arrays[] = {values->m_BoolValues.Get(),     values->m_IntValues.Get(),
                      values->m_FloatValues.Get(),    values->m_PositionValues.Get(),
                      values->m_QuaternionValues.Get(), values->m_ScaleValues.Get()};
    for (void* array : arrays)
        if (array != nullptr)
            allocator.Deallocate(array);
    allocator.Deallocate(values);
}

namespace
{
// The position of a name is its public index: kGravityWeightPlug, 43, addresses "GravityWeight".
// Inserting or moving a name shifts the indices after it, so a new one belongs at the end, with
// kPlugNameCount raised to match. With too few names the remaining entries would be null and hash
// to 0.
const char* const kPlugNames[kPlugNameCount] = {
    "T", "Q", "S", "A", "B", "C", "D", "E", "X", "Y", "Z", "W", "Result", "Min", "Max", "Value", "MinMin",
    "MinMax", "MaxMin", "MaxMax", "In", "Out", "RangeA", "RangeB", "RangeC", "RangeD", "RangeE", "WeightA",
    "WeightB", "WeightC", "WeightD", "WeightE", "OutA", "OutB", "OutC", "OutD", "OutE", "Num", "Den", "Rem",
    "DampTime", "DeltaTime", "PreviousValue", "GravityWeight", "SrcRefX", "DstRefX", "SrcPivotX", "DstPivotX",
    "RefWeight", "PivotWeight", "XI", "XO", "Condition", "StateTime", "StateSpeed", "StateExitTime",
    "DoTransition", "NextStateStartTime", "TransitionDuration", "TransitionOffset", "TransitionStartTime",
    "StateMachineWeight", "TransitionTime", "BlendWeight", "StateWeight", "StabilizeFeet", "RootX",
    "LeftFoot.WeightT", "LeftFoot.WeightR", "RightFoot.WeightT", "RightFoot.WeightR", "ComputeSource", "LookAt",
    "LeftFootX", "RightFootX", "LeftFootSpeedT", "LeftFootSpeedQ", "RightFootSpeedT", "RightFootSpeedQ",
    "LeftFootStableT", "LeftFootStableQ", "RightFootStableT", "RightFootStableQ", "RootSpeedT", "RootSpeedQ",
    "RootStableT", "RootStableQ", "LeftFootProjX", "RightFootProjX", "PlantFeet", "LeftFootSafeX",
    "RightFootSafeX", "PositionX", "PositionY", "PositionZ", "QuaternionX", "QuaternionY", "QuaternionZ",
    "QuaternionW", "ScaleX", "ScaleY", "ScaleZ", "DynamicCurve",
};

// Computes the ids once, on construction, so that lookups by index do no hashing.
struct PlugNameStorage
{
    PlugName entries[kPlugNameCount];
    PlugNameStorage()
    {
        for (int i = 0; i < kPlugNameCount; ++i)
            entries[i] = PlugName{StringToHash(kPlugNames[i]), kPlugNames[i]};
    }
};
} // namespace

const PlugName* GetPlugNameTable()
{
    // A function-local static: concurrent first calls build it once.
    static const PlugNameStorage storage;
    return storage.entries;
}

// The index is not checked; it has to lie in 0 to kPlugNameCount - 1.
uint32_t GetPlugNameID(int index)
{
    return GetPlugNameTable()[index].id;
}

} // namespace kinemo
