#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <vector>

#include "Runtime/Animation/BlendTree.h"
#include "Runtime/Animation/ClipEvaluation.h"
#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/ControllerConstant.h"
#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Animation/ValueArrayOps.h"

namespace kinemo
{
namespace
{
struct WeightCase
{
    const char* name;
    std::vector<float> inputs; // thresholds, or x/y pairs of positions
    float x, y;
    std::vector<float> weights;
};

// The 1D and simple directional weights, including equal neighbouring thresholds (equal shares, never the
// threshold value itself) and the centre rules of the directional blend.
TEST(KinemoBlendWeights, OneDimensionalAndSimpleDirectional)
{
    const WeightCase oneD[] = {
        {"between", {0, 1, 2}, 1.5f, 0, {0, 0.5f, 0.5f}},
        {"below", {0, 1, 2}, -3, 0, {1, 0, 0}},
        {"above", {0, 1, 2}, 7, 0, {0, 0, 1}},
        {"equal thresholds", {0.5f, 0.5f}, 3, 0, {0.5f, 0.5f}},
    };
    for (const WeightCase& c : oneD)
    {
        SCOPED_TRACE(c.name);
        std::vector<float> out(c.weights.size(), -1);
        Blend1dWeights(c.inputs.data(), uint32_t(c.inputs.size()), out.data(), c.x);
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(out[i], c.weights[i], 1e-6f) << i;
    }
    const WeightCase directional[] = {
        {"between two directions", {0, 0, 1, 0, 0, 1}, 0.5f, 0.5f, {0, 0.5f, 0.5f}},
        {"origin without a centre child", {1, 0, 0, 1, -1, 0}, 0, 0, {1 / 3.0f, 1 / 3.0f, 1 / 3.0f}},
        {"two centre children", {0, 0, 0, 0, 1, 0}, 0.5f, 0.5f, {0, 0, 0}},
    };
    for (const WeightCase& c : directional)
    {
        SCOPED_TRACE(c.name);
        std::vector<float> out(c.weights.size(), -1);
        BlendSimpleDirectionalWeights(c.inputs.data(), uint32_t(out.size()), out.data(), c.x, c.y);
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(out[i], c.weights[i], 1e-6f) << i;
    }
}

// A cartesian blend whose every child is cut to zero shares equally instead of dividing by zero.
TEST(KinemoBlendWeights, FreeformCartesianWithAZeroSumGivesNoNaN)
{
    memory::ChainedAllocator allocator(1 << 12);
    Blend2dDataConstant data;
    AllocateArray(allocator, data.m_ChildPositionArray, 2);
    AllocateArray(allocator, data.m_ChildPairVectorArray, 4);
    AllocateArray(allocator, data.m_ChildPairAvgMagInvArray, 4);
    AllocateArray(allocator, data.m_ChildNeighborListArray, 2);
    data.m_ChildPositionArray[0] = {0, 0};
    data.m_ChildPositionArray[1] = {1, 0};
    // Pair vectors that cut both children far from the segment between them.
    data.m_ChildPairVectorArray[2] = {1, 0}; // (0, 1)
    data.m_ChildPairVectorArray[1] = {1, 0}; // (1, 0), pointing the same way on purpose
    data.m_ChildPairAvgMagInvArray[1] = data.m_ChildPairAvgMagInvArray[2] = 1;
    for (uint32_t i = 0; i < 2; ++i)
    {
        AllocateArray(allocator, data.m_ChildNeighborListArray[i].m_NeighborArray, 1);
        data.m_ChildNeighborListArray[i].m_NeighborArray[0] = 1 - i;
    }
    float out[2] = {-1, -1};
    float vectors[4];
    BlendFreeformCartesianWeights(data, out, vectors, 5, 0);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
}

// A 1D root over three leaves, built as content sources build it: parameter "Speed".
struct Tree
{
    memory::ChainedAllocator allocator{1 << 14};
    BlendTreeConstant* tree = AllocateRecord<BlendTreeConstant>(allocator);

    Tree(uint32_t blendType, std::vector<float> durations)
    {
        const uint32_t leaves = uint32_t(durations.size());
        AllocateArray(allocator, tree->m_NodeArray, leaves + 1);
        auto* root = AllocateRecord<BlendTreeNodeConstant>(allocator);
        tree->m_NodeArray[0].Set(root);
        root->m_BlendType = blendType;
        root->m_BlendEventID = StringToHash("Speed");
        AllocateArray(allocator, root->m_ChildIndices, leaves);
        root->m_Blend1dData.Set(AllocateRecord<Blend1dDataConstant>(allocator));
        AllocateArray(allocator, root->m_Blend1dData->m_ChildThresholdArray, leaves);
        for (uint32_t i = 0; i < leaves; ++i)
        {
            root->m_ChildIndices[i] = i + 1;
            root->m_Blend1dData->m_ChildThresholdArray[i] = float(i);
            auto* leaf = AllocateRecord<BlendTreeNodeConstant>(allocator);
            leaf->m_ClipID = i;
            leaf->m_Duration = durations[i];
            tree->m_NodeArray[i + 1].Set(leaf);
        }
    }
};

// The walk: weights from the parameter, the blended duration, a negative duration played in reverse, a missing
// parameter blending as its default 0 instead of the weights of the tree evaluated before.
TEST(KinemoBlendTree, LeavesDurationsAndAMissingParameter)
{
    Tree t(0, {1, -1, 1});
    const uint32_t types[] = {kFloatType};
    ValueArrayConstant* constant = CreateValueArrayConstant(types, 1, t.allocator);
    constant->m_ValueArray[0].m_ID = StringToHash("Speed");
    ValueArray* values = CreateValueArray(*constant, t.allocator);
    values->m_FloatValues.Get()[0] = 0.5f;

    ClipMuscleConstant clips[3];
    std::vector<AnimationSetClip> records(3);
    int32_t motions[3] = {0, 1, 2};
    for (int i = 0; i < 3; ++i)
    {
        clips[i].m_StopTime = 2;
        records[size_t(i)].m_Clip = &clips[i];
    }
    AnimationSet set{};
    set.m_ClipCount = 3;
    set.m_Entries = records.data();
    set.m_MotionCount = 3;
    set.m_MotionClips = motions;

    BlendTreeOutput* output = CreateBlendTreeOutput(3, t.allocator);
    BlendTreeWorkspace* workspace = CreateBlendTreeWorkspace(4, t.allocator);
    BlendTreeInput input{constant, values};
    EvaluateBlendTree(*t.tree, input, *output, *workspace, &set, 0);
    ASSERT_EQ(output->m_Leaves[2].m_ClipID, kNoClip);
    EXPECT_EQ(output->m_Leaves[0].m_ClipID, 0u);
    EXPECT_EQ(output->m_Leaves[1].m_ClipID, 1u);
    EXPECT_FALSE(output->m_Leaves[0].m_Reverse);
    EXPECT_TRUE(output->m_Leaves[1].m_Reverse);
    EXPECT_FLOAT_EQ(output->m_Duration, 2.0f);

    values->m_FloatValues.Get()[0] = 1.5f;
    EvaluateBlendTree(*t.tree, input, *output, *workspace, &set, 0);
    constant->m_ValueArray[0].m_ID = StringToHash("Other");
    EvaluateBlendTree(*t.tree, input, *output, *workspace, &set, 0);
    EXPECT_EQ(output->m_Leaves[0].m_ClipID, 0u);
    EXPECT_FLOAT_EQ(output->m_Leaves[0].m_Weight, 1.0f);
    EXPECT_EQ(output->m_Leaves[1].m_ClipID, kNoClip);
}

// How many leaves can be weighted at once sizes the blend slots: 2 for a 1D blend of three, 3 for a 2D one, 1
// for a single clip; the slot count is twice the most (the two sides of a transition).
TEST(KinemoBlendTree, MaxBlendedLeavesAndSlotCounts)
{
    EXPECT_EQ(GetMaxBlendedLeaves(*Tree(0, {1, 1, 1}).tree), 2u);
    EXPECT_EQ(GetMaxBlendedLeaves(*Tree(1, {1, 1, 1}).tree), 3u);
    memory::ChainedAllocator allocator(1 << 12);
    EXPECT_EQ(GetMaxBlendedLeaves(*CreateSingleClipBlendTree(0, allocator)), 1u);
    EXPECT_EQ(GetMaxBlendedLeaves(*AllocateRecord<BlendTreeConstant>(allocator)), 0u);
}

void PushFloat(std::vector<uint32_t>& words, float value)
{
    uint32_t word;
    std::memcpy(&word, &value, 4);
    words.push_back(word);
}

void PushKey(std::vector<uint32_t>& words, uint32_t curve, float a, float b, float c, float d)
{
    words.push_back(curve);
    for (float v : {a, b, c, d})
        PushFloat(words, v);
}

// 3 streamed curves (value = curve + t until 0.6 s, then curve 0 holds 10), 5 dense ones (frame f, curve c:
// 10 f + c, 30 frames a second) and 2 constants (7, 8).
struct TestClip
{
    std::vector<uint32_t> words;
    std::vector<float> samples;
    std::vector<float> constants{7, 8};
    Clip clip{};

    TestClip()
    {
        PushFloat(words, 0);
        words.push_back(3);
        for (uint32_t c = 0; c < 3; ++c)
            PushKey(words, c, 0, 0, 1, float(c));
        PushFloat(words, 0.6f);
        words.push_back(1);
        PushKey(words, 0, 0, 0, 0, 10);
        PushFloat(words, FLT_MAX);
        words.push_back(0);
        for (int f = 0; f < 10; ++f)
            for (int c = 0; c < 5; ++c)
                samples.push_back(float(10 * f + c));
        clip.m_StreamedClip.curveCount = 3;
        clip.m_StreamedClip.data.count = uint32_t(words.size());
        clip.m_StreamedClip.data.data.Set(words.data());
        clip.m_DenseClip.m_FrameCount = 10;
        clip.m_DenseClip.m_CurveCount = 5;
        clip.m_DenseClip.m_SampleRate = 30;
        clip.m_DenseClip.m_BeginTime = 0;
        clip.m_DenseClip.m_SampleArray.count = uint32_t(samples.size());
        clip.m_DenseClip.m_SampleArray.data.Set(samples.data());
        clip.m_ConstantClip.data.count = 2;
        clip.m_ConstantClip.data.data.Set(constants.data());
    }
};

// The three stores fill the buffer in order; seeking on continues, seeking back restarts, the same time twice
// does no work.
TEST(KinemoClipSampling, StoresInOrderAndTheStreamedSeek)
{
    TestClip c;
    memory::ChainedAllocator allocator(1 << 12);
    ClipMemory* memory = CreateClipMemory(c.clip, 10, allocator);
    ClipOutput* output = CreateClipOutput(10, allocator);
    EvaluateClip(c.clip, 0.05f, *memory, *output);
    const float expected[10] = {0.05f, 1.05f, 2.05f, 15, 16, 17, 18, 19, 7, 8};
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(output->m_Values[i], expected[i], 1e-4f) << i;
    EXPECT_FLOAT_EQ(EvaluateClipCurve(c.clip, 0.05f, *memory, 8), 7.0f);

    EvaluateClip(c.clip, 0.5f, *memory, *output);
    const uint32_t atHalf = memory->m_ReadPosition;
    EvaluateClip(c.clip, 0.7f, *memory, *output);
    EXPECT_GT(memory->m_ReadPosition, atHalf);
    EXPECT_NEAR(output->m_Values[0], 10.0f, 1e-5f);
    const uint32_t atSeven = memory->m_ReadPosition;
    EvaluateClip(c.clip, 0.7f, *memory, *output);
    EXPECT_EQ(memory->m_ReadPosition, atSeven);
    EvaluateClip(c.clip, 0.2f, *memory, *output);
    EXPECT_EQ(memory->m_ReadPosition, atHalf);
    EXPECT_NEAR(output->m_Values[0], 0.2f, 1e-5f);

    // Dense frames clamp at both ends.
    EXPECT_FLOAT_EQ(EvaluateClipCurve(c.clip, 10, *memory, 3), 90.0f);
    EXPECT_FLOAT_EQ(EvaluateClipCurve(c.clip, -1, *memory, 3), 0.0f);
}

// Damaged streamed data: a key of a curve beyond the cache is skipped, a frame whose keys do not fit and data
// without the closing frame stop the scan at the end, whatever the time asked.
TEST(KinemoClipSampling, DamagedStreamedDataStaysInItsArrays)
{
    std::vector<uint32_t> words;
    PushFloat(words, 0);
    words.push_back(2);
    PushKey(words, 0, 0, 0, 0, 4);
    PushKey(words, 999, 0, 0, 0, 5);
    PushFloat(words, 0.5f);
    words.push_back(1000000);
    Clip clip{};
    clip.m_StreamedClip.curveCount = 1;
    clip.m_StreamedClip.data.count = uint32_t(words.size());
    clip.m_StreamedClip.data.data.Set(words.data());
    memory::ChainedAllocator allocator(1 << 12);
    ClipMemory* memory = CreateClipMemory(clip, 1, allocator);
    EXPECT_FLOAT_EQ(EvaluateClipCurve(clip, 1e30f, *memory, 0), 4.0f);
    EXPECT_LE(memory->m_ReadPosition, words.size() * 4);
}

struct ClipTimeCase
{
    const char* name;
    float t, cycleOffset;
    bool loop, reverse;
    float position, cycles, time;
};

// Normalized time to clip time over a clip of 1 to 3 s.
TEST(KinemoClipTime, LoopReverseAndCycles)
{
    const ClipTimeCase cases[] = {
        {"past the end, not looping", 1.7f, 0, false, false, 1, 1, 3},
        {"looping, two cycles in", 2.25f, 0, true, false, 0.25f, 2, 1.5f},
        {"looping, before the start", -0.25f, 0, true, false, -0.25f, 0, 0.5f},
        {"reverse", 0.2f, 0, false, true, 0.8f, 0, 2.6f},
        {"the offset only moves loops", 0.2f, 0.5f, false, false, 0.2f, 0, 1.4f},
    };
    for (const ClipTimeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        float position = -9, cycles = -9;
        const float time = ComputeClipTime(c.t, 1, 3, c.cycleOffset, c.loop, c.reverse, position, cycles);
        EXPECT_NEAR(position, c.position, 1e-5f);
        EXPECT_NEAR(cycles, c.cycles, 1e-5f);
        EXPECT_NEAR(time, c.time, 1e-5f);
    }
}

// Indices per section, the sections' sizes and the blends: the default fills missing weight, opposite
// quaternions do not cancel, ints follow the first of equal weights, and a layer starts from the default of an
// entry no layer wrote yet.
TEST(KinemoValues, ConstantsArraysAndBlends)
{
    memory::ChainedAllocator allocator(1 << 14);
    const uint32_t types[] = {1, 4, 9, 3, 6, 7, 8, 1};
    ValueArrayConstant* constant = CreateValueArrayConstant(types, 8, allocator);
    const uint32_t indices[] = {0, 0, 1, 0, 0, 0, 0, 1};
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(constant->m_ValueArray[i].m_Index, indices[i]) << i;
    ValueArray* a = CreateValueArray(*constant, allocator);
    EXPECT_EQ(a->m_BoolCount, 2u);
    EXPECT_EQ(a->m_FloatCount, 2u);
    EXPECT_EQ(a->m_QuaternionValues.Get()[0].w, 1.0f);
    EXPECT_EQ(a->m_ScaleValues.Get()[0].x, 1.0f);
    ValueMask* mask = CreateValueMask(*constant, allocator);
    EXPECT_EQ(mask->m_BoolCount, 0u);
    FillValueMask(*mask, 1);
    EXPECT_EQ(IndexOfValueId(nullptr, 5), -1);

    ValueArray* b = CreateValueArray(*constant, allocator);
    ValueArray* defaults = CreateValueArray(*constant, allocator);
    ValueArray* out = CreateValueArray(*constant, allocator);
    a->m_FloatValues.Get()[0] = 4;
    defaults->m_FloatValues.Get()[0] = 8;
    a->m_PositionValues.Get()[0] = {4, 0, 0, 0};
    defaults->m_PositionValues.Get()[0] = {8, 0, 0, 0};
    const ValueArray* one[] = {a};
    const float quarter[] = {0.25f};
    BlendValues(defaults, *out, one, quarter, 1, *mask);
    EXPECT_FLOAT_EQ(out->m_FloatValues.Get()[0], 0.25f * 4 + 0.75f * 8);
    EXPECT_FLOAT_EQ(out->m_PositionValues.Get()[0].x, 7.0f);
    BlendValues(nullptr, *out, one, quarter, 1, *mask);
    EXPECT_FLOAT_EQ(out->m_FloatValues.Get()[0], 1.0f);

    a->m_QuaternionValues.Get()[0] = {0, 0, 0, 1};
    b->m_QuaternionValues.Get()[0] = {0, 0, 0, -1};
    a->m_IntValues.Get()[0] = 3;
    b->m_IntValues.Get()[0] = 9;
    const ValueArray* two[] = {a, b};
    const float halves[] = {0.5f, 0.5f};
    BlendValues(nullptr, *out, two, halves, 2, *mask);
    EXPECT_FLOAT_EQ(out->m_QuaternionValues.Get()[0].w, 1.0f);
    EXPECT_EQ(out->m_IntValues.Get()[0], 3);

    ValueMask* unwritten = CreateValueMask(*constant, allocator);
    FillValueMask(*unwritten, 1);
    out->m_FloatValues.Get()[0] = 1000; // stale
    LayerBlendValues(*defaults, *a, *mask, 0.5f, false, *out, *unwritten);
    EXPECT_FLOAT_EQ(out->m_FloatValues.Get()[0], 8 + 0.5f * (4 - 8));
    EXPECT_EQ(unwritten->m_FloatValues.Get()[0], 0);
    LayerBlendValues(*defaults, *a, *mask, 0.5f, true, *out, *unwritten);
    EXPECT_FLOAT_EQ(out->m_FloatValues.Get()[0], 6 + 0.5f * 4);
}

} // namespace
} // namespace kinemo
