/*
 * Pins down the base data the animation runtime rests on: name hashes and the plug name table,
 * self-relative pointers, value arrays with their per-type indices, and the human body tables with
 * their defaults. The value array test follows the life of such data: a constant describes the
 * values, indices are assigned from their types, and storage is then sized from that constant.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>
#include <zlib.h>

#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/HumanTables.h"
#include "Runtime/Animation/KinemoData.h"
#include "Runtime/Animation/KinemoMemory.h"

namespace
{
using namespace kinemo;

uint32_t ZlibCrc(const char* text)
{
    // The length leaves out the terminating zero, so only the visible characters enter the
    // checksum.
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(text), uInt(std::strlen(text))));
}

// Ids computed at run time must equal the ids the builder stored, and the table's order is its interface.
TEST(KinemoIds, NameIdsAreZlibCrcAndThePlugTableKeepsItsOrder)
{
    for (const char* name : {"T", "GravityWeight", "Base Layer.Run", "Hips/Spine"})
        EXPECT_EQ(StringToHash(name), ZlibCrc(name)) << name;
    // A CRC over no bytes from seed 0 is 0, and a null name must give the same id.
    EXPECT_EQ(StringToHash(""), 0u);
    EXPECT_EQ(StringToHash(nullptr), 0u);
    EXPECT_EQ(GetPlugNameID(0), ZlibCrc("T"));
    EXPECT_EQ(GetPlugNameID(kGravityWeightPlug), StringToHash("GravityWeight"));
    EXPECT_STREQ(GetPlugNameTable()[102].name, "DynamicCurve");
    // Two calls must return the same address, so callers may compare or keep the pointer.
    EXPECT_EQ(GetPlugNameTable(), GetPlugNameTable());
}

// Relative pointers let a record tree move as one block; a copy of both records must still resolve.
TEST(KinemoRecords, AnOffsetPointerSurvivesCopyingBothRecordsTogether)
{
    struct Pair
    {
        OffsetPtr<float> pointer;
        float target;
    };
    std::vector<uint8_t> first(sizeof(Pair)), second(sizeof(Pair));
    auto* a = new (first.data()) Pair();
    a->target = 2.5f;
    a->pointer.Set(&a->target);
    std::memcpy(second.data(), first.data(), sizeof(Pair));
    auto* b = reinterpret_cast<Pair*>(second.data());
    // The first block is still alive and also holds 2.5, so the value alone would not reveal a
    // pointer that still led there; the address does.
    ASSERT_EQ(b->pointer.Get(), &b->target);
    EXPECT_EQ(*b->pointer.Get(), 2.5f);
    EXPECT_EQ(sizeof(OffsetPtr<float>), 8u);
}

// Bools and triggers share one storage array, so their indices count together.
TEST(KinemoRecords, ValueIndicesCountPerStorageArray)
{
    memory::KinemoAllocator allocator(kMemAnimation);
    ValueArrayConstant* values = CreateUniformValueArrayConstant(kFloatType, 5, allocator);
    ASSERT_NE(values, nullptr);
    const uint32_t types[] = {kFloatType, kBoolType, kTriggerType, kFloatType, kIntType};
    // Ids run from 100 to 104. The 99 matches no expected index, so an entry that
    // AssignValueIndices skipped would show.
    for (uint32_t i = 0; i < 5; ++i)
        values->m_ValueArray[i] = ValueConstant{100 + i, 0, types[i], 99};
    AssignValueIndices(*values);
    const uint32_t expected[] = {0, 0, 1, 1, 0};
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(values->m_ValueArray[i].m_Index, expected[i]) << i;
    // The result is the position in m_ValueArray, not m_Index: id 103 sits at position 3 while its
    // m_Index is 1.
    EXPECT_EQ(FindValueIndex(values, 103), 3);
    EXPECT_EQ(FindValueIndex(values, 7), -1);
    EXPECT_EQ(FindValueIndex(nullptr, 100), -1);

    ValueArray* storage = CreateValueArray(*values, allocator);
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->m_BoolCount, 2u);
    EXPECT_EQ(storage->m_FloatCount, 2u);
    EXPECT_EQ(storage->m_IntCount, 1u);
    // No value of a position type was declared, so that section has no storage.
    EXPECT_TRUE(storage->m_PositionValues.IsNull());
    DestroyValueArray(storage, allocator);
    DestroyValueArrayConstant(values, allocator);
}

TEST(HumanTables, NamesMassesAndDefaults)
{
    EXPECT_STREQ(MuscleName(0), "Spine Front-Back");
    EXPECT_STREQ(MuscleName(51), "Right Hand In-Out");
    EXPECT_STREQ(HumanBoneName(23), "Jaw");
    EXPECT_STREQ(FingerMuscleName(1), "Spread");
    EXPECT_STREQ(FingerName(4), "Little");
    EXPECT_STREQ(PhalanxName(2), "Distal");

    Human human;
    float total = 0;
    for (int i = 0; i < kHumanBoneCount; ++i)
    {
        total += human.m_HumanBoneMass[i];
        // Unmapped bones must hold -1, because 0 is itself a valid index.
        EXPECT_EQ(human.m_HumanBoneIndex[i], -1);
        EXPECT_EQ(human.m_ColliderIndex[i], -1);
    }
    // Masses are fractions of the whole body, so changing one means rebalancing the others to keep
    // the sum at 1.
    EXPECT_NEAR(total, 1.0f, 1e-6f);
    for (int bone : {21, 22, 23})
        EXPECT_EQ(human.m_HumanBoneMass[bone], 0.0f);
    EXPECT_FLOAT_EQ(human.m_HumanBoneMass[8], 24.0f / 82.5f);
    EXPECT_EQ(human.m_ArmStretch, 0.05f);
    EXPECT_EQ(human.m_UpperLegTwist, 0.5f);
    EXPECT_FALSE(human.m_HasLeftHand);
    EXPECT_TRUE(human.m_Skeleton.IsNull());

    // The hips have no muscle; the toes only bend on z.
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(kBoneMuscleAxes[0][axis], -1);
    EXPECT_EQ(kBoneMuscleAxes[19][2], 25);
    EXPECT_EQ(kBoneMuscleAxes[20][0], -1);
    EXPECT_EQ(kBoneMuscleAxes[20][1], -1);

    Hand hand;
    for (int32_t index : hand.m_HandBoneIndex)
        EXPECT_EQ(index, -1);
}
} // namespace
