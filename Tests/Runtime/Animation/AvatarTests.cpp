#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/KinemoData.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Animation/AnimatorAssetTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
using Bytes = std::vector<uint8_t>;
using namespace kinemo;

// Where the fields of a default (empty) constant sit in the stream of an avatar named "A".
constexpr size_t kAvatarConstantStart = 8 + 4;

class AvatarTest : public testing::Test
{
protected:
    void SetUp() override { EnsureEngineClassesRegistered(); }
    void TearDown() override
    {
        for (Avatar* avatar : m_Avatars)
            DestroyObjectNow(avatar);
    }
    Avatar* Make(const char* name = "A")
    {
        auto* avatar = CreateObjectFromCode<Avatar>();
        avatar->SetName(name);
        m_Avatars.push_back(avatar);
        return avatar;
    }
    Avatar* Skeleton3()
    {
        Avatar* avatar = Make();
        std::string error;
        std::vector<Avatar::SourceNode> nodes(3);
        nodes[0].path = "Hips/Spine";
        nodes[0].position = Vector3f(0, 1, 0);
        nodes[1].path = "";
        nodes[2].path = "Hips";
        EXPECT_TRUE(avatar->BuildGenericSkeleton(nodes, error)) << error;
        return avatar;
    }
    static Bytes Write(Avatar& avatar)
    {
        Bytes bytes;
        WriteObjectToBuffer(avatar, bytes, 0);
        return bytes;
    }
    Avatar* Read(const Bytes& bytes)
    {
        Avatar* avatar = Make("");
        ReadObjectFromBuffer(*avatar, bytes, 0);
        return avatar;
    }
    std::vector<Avatar*> m_Avatars;
};

// A never-read avatar still writes a whole default constant, and reads back as generic.
TEST_F(AvatarTest, AnAvatarWithoutAConstantWritesTheDefaults)
{
    const Bytes bytes = Write(*Make());
    // Avatar skeleton: node count 0, id count 0, axes 0; two poses of 0; name ids 0.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(StoredWord(bytes, kAvatarConstantStart + 4 * i), 0u) << i;
    // The human: identity root, empty skeleton and pose, then both hands of 15 entries of -1.
    const size_t human = kAvatarConstantStart + 24;
    EXPECT_EQ(StoredWord(bytes, human + 28), 0x3F800000u);
    const size_t leftHand = human + 48 + 12 + 4;
    EXPECT_EQ(StoredWord(bytes, leftHand), 15u);
    for (size_t i = 0; i < 15; ++i)
        EXPECT_EQ(int32_t(StoredWord(bytes, leftHand + 4 + 4 * i)), -1) << i;
    EXPECT_EQ(StoredWord(bytes, leftHand + 64), 15u);

    Avatar* read = Read(bytes);
    ASSERT_NE(read->GetAvatarConstant(), nullptr);
    EXPECT_FALSE(read->IsHuman());
    EXPECT_EQ(read->GetAvatarConstant()->m_RootMotionBoneIndex, -1);
    EXPECT_EQ(read->GetAvatarConstant()->m_RootMotionBoneX.q.w, 1.0f);
    EXPECT_EQ(Write(*read), bytes);
}

// The builder's skeleton: parents first, the count twice, path and name ids, and the names sorted by id.
TEST_F(AvatarTest, ABuiltSkeletonRoundTripsByteForByte)
{
    Avatar* avatar = Skeleton3();
    const AvatarConstant& c = *avatar->GetAvatarConstant();
    const Skeleton& skeleton = *c.m_AvatarSkeleton.Get();
    ASSERT_EQ(skeleton.m_Count, 3u);
    EXPECT_EQ(skeleton.m_ID.Get()[0], 0u);
    EXPECT_EQ(skeleton.m_ID.Get()[1], StringToHash("Hips"));
    EXPECT_EQ(skeleton.m_ID.Get()[2], StringToHash("Hips/Spine"));
    EXPECT_EQ(c.m_SkeletonNameIDArray[2], StringToHash("Spine"));
    EXPECT_EQ(skeleton.m_Node.Get()[2].m_ParentId, 1);
    EXPECT_EQ(c.m_DefaultPose->m_X[2].t.y, 1.0f);

    const Bytes bytes = Write(*avatar);
    EXPECT_EQ(StoredWord(bytes, kAvatarConstantStart), 3u);
    EXPECT_EQ(int32_t(StoredWord(bytes, kAvatarConstantStart + 4)), -1);
    EXPECT_EQ(StoredWord(bytes, kAvatarConstantStart + 4 + 24), 3u);
    Avatar* read = Read(bytes);
    EXPECT_EQ(read->GetTOS(), avatar->GetTOS());
    EXPECT_EQ(read->GetAvatarConstant()->m_AvatarSkeleton->m_Count, 3u);
    EXPECT_EQ(Write(*read), bytes);

    std::string error;
    std::vector<Avatar::SourceNode> orphan(2);
    orphan[1].path = "Hips/Spine";
    EXPECT_FALSE(Make()->BuildGenericSkeleton(orphan, error));
    EXPECT_NE(error.find("Hips/Spine"), std::string::npos);
}

// The table of strings comes out in ascending id order, each string padded to four bytes.
TEST_F(AvatarTest, StringTableIsSortedAndPadded)
{
    Avatar* avatar = Make();
    Bytes bytes = Write(*avatar);
    // Splice a table of ids 7, 3, 5 in place of the empty one at the end.
    bytes.resize(bytes.size() - 4);
    const auto put = [&](uint32_t v) { bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); };
    put(3);
    for (auto [id, text] : {std::pair{7u, "seven"}, std::pair{3u, ""}, std::pair{5u, "five"}})
    {
        put(id);
        put(uint32_t(std::strlen(text)));
        bytes.insert(bytes.end(), text, text + std::strlen(text));
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    }
    const Bytes written = Write(*Read(bytes));
    const size_t table = written.size() - (4 + 8 + 12 + 16);
    EXPECT_EQ(StoredWord(written, table), 3u);
    EXPECT_EQ(StoredWord(written, table + 4), 3u);
    EXPECT_EQ(StoredWord(written, table + 8), 0u);
    EXPECT_EQ(StoredWord(written, table + 12), 5u);
    EXPECT_EQ(StoredWord(written, table + 16), 4u);
    EXPECT_EQ(StoredWord(written, table + 24), 7u);
    EXPECT_EQ(StoredWord(written, table + 28), 5u);
    EXPECT_EQ(std::memcmp(written.data() + table + 32, "seven\0\0\0", 8), 0);
}

// Damaged data loads as an empty avatar with one error, never reads or allocates past its bytes.
TEST_F(AvatarTest, DamagedStreamsLeaveTheAvatarEmpty)
{
    const Bytes good = Write(*Skeleton3());
    const auto patched = [&](size_t offset, uint32_t value) {
        Bytes bytes = good;
        std::memcpy(bytes.data() + offset, &value, 4);
        return bytes;
    };
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"node count beyond the data", patched(kAvatarConstantStart, 0x10000000u)},
        {"parent after its child", patched(kAvatarConstantStart + 4 + 8, 2u)},
        {"second node count differs", patched(kAvatarConstantStart + 4 + 24, 2u)},
        {"truncated", Bytes(good.begin(), good.begin() + long(good.size() / 2))},
    };
    for (const auto& [name, bytes] : cases)
    {
        LogCapture log;
        Avatar* avatar = Read(bytes);
        EXPECT_EQ(avatar->GetAvatarConstant(), nullptr) << name;
        EXPECT_TRUE(avatar->GetTOS().empty()) << name;
        EXPECT_EQ(log.Errors().size(), 1u) << name;
    }
}

// A stored fixed array longer than its 24 entries is cut to 24 and the stream stays in step.
TEST_F(AvatarTest, FixedArraysSkipSurplusEntries)
{
    Bytes bytes = Write(*Make());
    const size_t human = kAvatarConstantStart + 24;
    const size_t boneIndex = human + 48 + 12 + 4 + 64 * 2 + 8;
    ASSERT_EQ(StoredWord(bytes, boneIndex), 24u);
    const uint32_t more = 26;
    std::memcpy(bytes.data() + boneIndex, &more, 4);
    const int32_t extra[2] = {5, 6};
    bytes.insert(bytes.begin() + long(boneIndex + 4 + 96), reinterpret_cast<const uint8_t*>(extra),
                 reinterpret_cast<const uint8_t*>(extra) + 8);
    Avatar* avatar = Read(bytes);
    ASSERT_NE(avatar->GetAvatarConstant(), nullptr);
    const Human& h = *avatar->GetAvatarConstant()->m_Human.Get();
    EXPECT_EQ(h.m_HumanBoneIndex[23], -1);
    EXPECT_FLOAT_EQ(h.m_HumanBoneMass[0], 12.0f / 82.5f);
    EXPECT_EQ(h.m_Scale, 1.0f);
}

TEST_F(AvatarTest, TypeTreeNamesTheConstantsRecords)
{
    TypeTree tree;
    BuildObjectTypeTree(*Make(), tree, 0);
    ASSERT_EQ(tree.m_Type, "Avatar");
    const TypeTree* constant = tree.FindChildByPath("m_Avatar");
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->m_Version, 3);
    const TypeTree* skeleton = constant->FindChildByPath("m_AvatarSkeleton");
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->m_Type, "OffsetPtr");
    EXPECT_NE(tree.FindChildByPath("m_TOS"), nullptr);
}
// A human map of the wrong length is rebuilt from the ids, -1 where the avatar lacks the node; the right length
// is left alone.
TEST_F(AvatarTest, ConsistencyRebuildsTheHumanMapOfTheWrongLength)
{
    Avatar* avatar = Skeleton3();
    auto& constant = const_cast<AvatarConstant&>(*avatar->GetAvatarConstant());
    Human& human = *constant.m_Human.Get();
    uint32_t ids[2] = {StringToHash("Hips/Spine"), StringToHash("Tail")};
    Node nodes[2] = {{-1, -1}, {0, -1}};
    Skeleton skeleton;
    skeleton.m_Count = 2;
    skeleton.m_Node.Set(nodes);
    skeleton.m_ID.Set(ids);
    human.m_Skeleton.Set(&skeleton);
    ASSERT_TRUE(avatar->HasHumanSkeleton());
    avatar->CheckConsistency();
    ASSERT_EQ(constant.m_HumanSkeletonIndexArray.count, 2u);
    EXPECT_EQ(constant.m_HumanSkeletonIndexArray[0], 2);
    EXPECT_EQ(constant.m_HumanSkeletonIndexArray[1], -1);
    constant.m_HumanSkeletonIndexArray[1] = 7;
    avatar->CheckConsistency();
    EXPECT_EQ(constant.m_HumanSkeletonIndexArray[1], 7);
    human.m_Skeleton.Set(nullptr);
}
} // namespace
