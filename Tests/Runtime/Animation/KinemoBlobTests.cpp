#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorControllerSource.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Animation/ControllerConstant.h"
#include "Runtime/Animation/KinemoBlobTransfer.h"
#include "Runtime/Animation/KinemoConstantTransfer.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Tests/Runtime/Animation/AnimatorAssetTestSupport.h"
#include "Tests/Runtime/Animation/HumanoidTestSupport.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
using Bytes = std::vector<uint8_t>;
using namespace kinemo;

struct Sample
{
    uint32_t n = 0;
    BlobArray<uint32_t> values;
    bool flag = false;
};

void WalkSample(transfer::Packer& v, Sample& s)
{
    v.Value(s.n, "n");
    transfer::ScalarArray(v, s.values, "values");
    v.Bool(s.flag, "flag");
}

// The record's own layout, padding included, with the array behind it and an offset from the pointer field.
TEST(KinemoBlobTest, ARecordPacksInItsOwnLayout)
{
    uint32_t values[2] = {7, 9};
    Sample sample;
    sample.n = 3;
    sample.values.count = 2;
    sample.values.data.Set(values);
    sample.flag = true;
    Bytes blob;
    ASSERT_TRUE(transfer::PackBlob(sample, blob, WalkSample));
    ASSERT_EQ(blob.size(), sizeof(Sample) + 8);
    EXPECT_EQ(blob[0], 3);
    EXPECT_EQ(blob[8], 2);
    // The pointer field at 16, the elements at 32: a distance of 16, the reserved word behind it zero.
    EXPECT_EQ(blob[16], 16);
    EXPECT_EQ(blob[20] | blob[21] | blob[22] | blob[23], 0);
    EXPECT_EQ(blob[24], 1);
    EXPECT_EQ(blob[sizeof(Sample)], 7);
    EXPECT_EQ(blob[sizeof(Sample) + 4], 9);

    // Moved as raw bytes, the copy reads its own elements.
    alignas(16) uint8_t moved[64] = {};
    std::memcpy(moved, blob.data(), blob.size());
    std::memset(values, 0, sizeof values);
    const Sample& copy = *reinterpret_cast<const Sample*>(moved);
    EXPECT_EQ(copy.values[1], 9u);
}

// A walk that meets a field behind the cursor (fields out of order) is refused, not packed out of place.
TEST(KinemoBlobTest, AWalkAgainstTheLayoutIsRefused)
{
    Sample sample;
    Bytes blob;
    EXPECT_FALSE(transfer::PackBlob(sample, blob, [](transfer::Packer& v, Sample& s) {
        v.Bool(s.flag, "flag");
        v.Value(s.n, "n");
    }));
}

class KinemoBlobAssetTest : public testing::Test
{
protected:
    void SetUp() override { EnsureEngineClassesRegistered(); }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroyObjectNow(object);
    }
    template <class T>
    T* ReadBack(T& written)
    {
        Bytes bytes;
        WriteObjectToBuffer(written, bytes, 0);
        auto* read = CreateObjectFromCode<T>();
        m_Objects.push_back(read);
        ReadObjectFromBuffer(*read, bytes, 0);
        Bytes again;
        WriteObjectToBuffer(*read, again, 0);
        EXPECT_EQ(again, bytes);
        return read;
    }
    // What a read keeps is one packed block: packing it again gives its own bytes back (a record left outside
    // the block, or freed with the read's scratch memory, would not).
    template <class T, class Pack>
    static void ExpectOneBlock(const T* constant, Pack pack)
    {
        ASSERT_NE(constant, nullptr);
        Bytes blob;
        ASSERT_TRUE(pack(const_cast<T&>(*constant), blob));
        EXPECT_EQ(std::memcmp(constant, blob.data(), blob.size()), 0);
    }
    std::vector<Object*> m_Objects;
};

TEST_F(KinemoBlobAssetTest, ReadConstantsAreOnePackedBlock)
{
    std::string error;
    Avatar* human = HumanoidTestSupport::MakeHumanoidAvatar("Runner", &error);
    ASSERT_NE(human, nullptr) << error;
    m_Objects.push_back(human);
    Avatar* avatar = ReadBack(*human);
    EXPECT_TRUE(avatar->IsHuman());
    ExpectOneBlock(avatar->GetAvatarConstant(), PackAvatarConstant);

    auto* compiled = CreateObjectFromCode<AnimatorController>();
    m_Objects.push_back(compiled);
    ControllerSource source;
    source.parameters.push_back({"Jump", kBoolType, 1});
    source.parameters.push_back({"Speed", kFloatType, 0.5f});
    ControllerSource::Layer layer;
    layer.name = "Base Layer";
    layer.defaultState = "Run";
    ControllerSource::State run;
    run.name = "Run";
    run.blendParameter = "Speed";
    run.children = {{0, 0, {}}, {1, 1, {}}};
    run.transitions.push_back({"Run", 0.25f, 0, true, false, {{1, "Jump", 0, 0}}});
    layer.states = {run};
    source.layers = {layer};
    std::map<uint32_t, std::string> names;
    compiled->AdoptConstant(source.Compile(compiled->GetAllocator(), {"A", "B"}, names, error), names);
    ASSERT_NE(compiled->GetControllerConstant(), nullptr) << error;
    AnimatorController* controller = ReadBack(*compiled);
    ExpectOneBlock(controller->GetControllerConstant(), PackControllerConstant);
    EXPECT_EQ(controller->GetControllerConstant()->m_DefaultValues->m_FloatValues.Get()[0], 0.5f);

    AnimatorClipMaker clips;
    AnimationClip* clip = clips.Make({}, 0, {});
    ExpectOneBlock(clip->GetMuscleClip(), PackClipMuscleConstant);
    EXPECT_EQ(clip->GetMuscleClip()->m_IndexArray[kClipMuscleIndexCount - 1], -1);
}

} // namespace
