#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorControllerSource.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/ControllerConstant.h"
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

// Name "C" (8 bytes), then the reserved size.
constexpr size_t kControllerConstantStart = 12;

// Two layers over the content compiler: a bool parameter array of five, a 1D blend and a state with no motion.
ControllerSource TwoLayers()
{
    ControllerSource source;
    for (const char* name : {"A", "B", "C", "D", "E"})
        source.parameters.push_back({name, kBoolType, 1});
    source.parameters.push_back({"Speed", kFloatType, 0.5f});
    ControllerSource::Layer base;
    base.name = "Base Layer";
    base.defaultState = "Run";
    ControllerSource::State idle;
    idle.name = "Idle";
    idle.transitions.push_back({"Run", 0.25f, 0, true, false, {{3, "Speed", 0.1f, 0}}});
    ControllerSource::State run;
    run.name = "Run";
    run.blendParameter = "Speed";
    run.children = {{0, 0, {}}, {1, 1, {}}};
    base.states = {idle, run};
    ControllerSource::Layer upper;
    upper.name = "Upper";
    upper.mask = {{"Hips/Spine", 1}};
    ControllerSource::State wave;
    wave.name = "Wave";
    wave.motion = 1;
    upper.states = {wave};
    upper.anyState.push_back({"Wave", 0, 0, true, false, {{1, "A", 0, 0}}});
    source.layers = {base, upper};
    return source;
}

std::vector<std::string> ClipNames(uint32_t count)
{
    std::vector<std::string> names;
    for (uint32_t i = 0; i < count; ++i)
        names.push_back("Clip" + std::to_string(i));
    return names;
}

class AnimatorControllerTest : public testing::Test
{
protected:
    void SetUp() override { EnsureEngineClassesRegistered(); }
    void TearDown() override
    {
        for (AnimatorController* controller : m_Controllers)
            DestroyObjectNow(controller);
    }
    AnimatorController* Make()
    {
        auto* controller = CreateObjectFromCode<AnimatorController>();
        controller->SetName("C");
        m_Controllers.push_back(controller);
        return controller;
    }
    AnimatorController* Compiled(const ControllerSource& source, uint32_t clips = 2)
    {
        AnimatorController* controller = Make();
        std::map<uint32_t, std::string> names;
        std::string error;
        ControllerConstant* constant = source.Compile(controller->GetAllocator(), ClipNames(clips), names, error);
        EXPECT_NE(constant, nullptr) << error;
        controller->AdoptConstant(constant, names);
        return controller;
    }
    static Bytes Write(AnimatorController& controller)
    {
        Bytes bytes;
        WriteObjectToBuffer(controller, bytes, 0);
        return bytes;
    }
    AnimatorController* Read(const Bytes& bytes)
    {
        AnimatorController* controller = Make();
        ReadObjectFromBuffer(*controller, bytes, 0);
        return controller;
    }
    std::vector<AnimatorController*> m_Controllers;
};

// A never-read controller writes a whole, empty constant: no layers, machines or values, six empty arrays.
TEST_F(AnimatorControllerTest, AnEmptyControllerWritesAnEmptyConstant)
{
    const Bytes bytes = Write(*Make());
    for (size_t i = 0; i < 3 + 6 + 2; ++i)
        EXPECT_EQ(StoredWord(bytes, kControllerConstantStart + 4 * i), 0u) << i;
    EXPECT_EQ(bytes.size(), kControllerConstantStart + 4 * 11);
    AnimatorController* read = Read(bytes);
    ASSERT_NE(read->GetControllerConstant(), nullptr);
    EXPECT_EQ(read->GetControllerConstant()->m_LayerArray.count, 0u);
    EXPECT_TRUE(read->GetControllerConstant()->m_LayerArray.data.IsNull());
    EXPECT_EQ(Write(*read), bytes);
}

// The compiled constant round-trips exactly, with every layer given a mask and every node both blend records.
TEST_F(AnimatorControllerTest, ACompiledControllerRoundTripsByteForByte)
{
    AnimatorController* controller = Compiled(TwoLayers());
    const Bytes bytes = Write(*controller);
    AnimatorController* read = Read(bytes);
    const ControllerConstant* c = read->GetControllerConstant();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Write(*read), bytes);
    ASSERT_EQ(c->m_LayerArray.count, 2u);
    for (uint32_t l = 0; l < 2; ++l)
        EXPECT_FALSE(c->m_LayerArray[l]->m_SkeletonMask.IsNull());
    const StateConstant& run = *c->m_StateMachineArray[0]->m_StateConstantArray[1].Get();
    EXPECT_EQ(run.m_PathID, StringToHash("Base Layer.Run"));
    EXPECT_EQ(read->StringFromID(run.m_PathID), "Base Layer.Run");
    EXPECT_EQ(read->StringFromID(12345), "");
    EXPECT_EQ(c->m_StateMachineArray[0]->m_DefaultState, 1u);
    const BlendTreeConstant& tree = *run.m_BlendTreeConstantArray[0].Get();
    ASSERT_EQ(tree.m_NodeArray.count, 3u);
    for (uint32_t n = 0; n < 3; ++n)
    {
        EXPECT_FALSE(tree.m_NodeArray[n]->m_Blend1dData.IsNull());
        EXPECT_FALSE(tree.m_NodeArray[n]->m_Blend2dData.IsNull());
    }
    EXPECT_EQ(tree.m_NodeArray[0]->m_Blend1dData->m_ChildThresholdArray[1], 1.0f);
    // Leaves name their clips by the hash of the clip's name, and keep the clip's place in the list.
    for (uint32_t n = 1; n < 3; ++n)
    {
        EXPECT_EQ(tree.m_NodeArray[n]->m_ClipID, StringToHash(("Clip" + std::to_string(n - 1)).c_str()));
        EXPECT_EQ(tree.m_NodeArray[n]->m_ClipIndex, n - 1);
        EXPECT_EQ(run.m_LeafInfoArray.Get()[0].m_IDArray[n - 1], tree.m_NodeArray[n]->m_ClipID);
    }
    EXPECT_EQ(read->StringFromID(tree.m_NodeArray[2]->m_ClipID), "Clip1");
    const ValueArray& defaults = *c->m_DefaultValues.Get();
    EXPECT_EQ(defaults.m_BoolCount, 5u);
    EXPECT_EQ(defaults.m_FloatValues.Get()[0], 0.5f);
}

// The bool defaults are one byte each and padded; the layer record ends on its two bools and two pad bytes.
TEST_F(AnimatorControllerTest, BoolArraysAndLayersArePadded)
{
    ControllerSource source;
    for (const char* name : {"A", "B", "C", "D", "E"})
        source.parameters.push_back({name, kBoolType, 1});
    source.layers.push_back({});
    source.layers[0].name = "L";
    const Bytes bytes = Write(*Compiled(source));
    // One layer: index, motion set, mask words, empty mask, binding, mode, weight, two bools and padding.
    const size_t layer = kControllerConstantStart + 4;
    EXPECT_EQ(bytes[layer + 32], 0);
    EXPECT_EQ(bytes[layer + 33], 0);
    EXPECT_EQ(StoredWord(bytes, layer + 32) & 0xFFFF0000u, 0u);
    // The value table is followed by the bool count, the five bools, three pad bytes and five empty arrays.
    std::vector<uint8_t> values = {5, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0};
    values.resize(values.size() + 20, 0);
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), values.begin(), values.end()), bytes.end());
}

// Indices a stream points with are checked at load: a damaged controller loads empty with one error.
TEST_F(AnimatorControllerTest, DamagedStreamsLeaveTheControllerEmpty)
{
    ControllerSource source = TwoLayers();
    const Bytes good = Write(*Compiled(source));
    const auto find = [&](uint32_t value, size_t from) {
        for (size_t i = from; i + 4 <= good.size(); i += 4)
            if (StoredWord(good, i) == value)
                return i;
        return good.size();
    };
    const auto patched = [&](size_t offset, uint32_t value) {
        Bytes bytes = good;
        if (offset + 4 <= bytes.size())
            std::memcpy(bytes.data() + offset, &value, 4);
        return bytes;
    };
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"layer count beyond the data", patched(kControllerConstantStart, 0x40000000u)},
        {"state machine index out of range", patched(kControllerConstantStart + 4, 7u)},
        {"transition to a missing state", patched(find(0x3E800000u, kControllerConstantStart) - 12, 9u)},
        {"truncated", Bytes(good.begin(), good.begin() + long(good.size() - 9))},
    };
    for (const auto& [name, bytes] : cases)
    {
        LogCapture log;
        AnimatorController* controller = Read(bytes);
        EXPECT_EQ(controller->GetControllerConstant(), nullptr) << name;
        EXPECT_EQ(controller->GetAnimationSetBindings(), nullptr) << name;
        // Data that ends early is reported by the reader itself; the other faults by the controller, once.
        if (std::string(name) != "truncated")
            EXPECT_EQ(log.Errors().size(), 1u) << name << testing::PrintToString(log.Errors());
        else
            EXPECT_FALSE(log.Errors().empty());
    }
}

// A second read replaces the constant; the bindings of the first must not survive it.
TEST_F(AnimatorControllerTest, BindingsAreRebuiltWhenTheControllerIsReadAgain)
{
    AnimatorController* controller = Read(Write(*Compiled(TwoLayers(), 2)));
    controller->AwakeFromLoad(kDidLoadFromDisk);
    ControllerBindingSet* first = controller->GetAnimationSetBindings();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_EvaluationSet->m_LayerCount, 2u);
    ReadObjectFromBuffer(*controller, Write(*Make()), 0);
    controller->AwakeFromLoad(kDidLoadFromDisk);
    ControllerBindingSet* second = controller->GetAnimationSetBindings();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->m_EvaluationSet->m_LayerCount, 0u);
}

// Sources that name what does not exist are refused with the name in the message.
TEST_F(AnimatorControllerTest, CompilingRefusesUnknownNames)
{
    struct Case
    {
        const char* expected;
        void (*damage)(ControllerSource&);
    };
    const Case cases[] = {
        {"'Nowhere'", [](ControllerSource& s) { s.layers[0].states[0].transitions[0].to = "Nowhere"; }},
        {"'Sleep'", [](ControllerSource& s) { s.layers[0].defaultState = "Sleep"; }},
        {"clip 5", [](ControllerSource& s) { s.layers[1].states[0].motion = 5; }},
        {"mode 8", [](ControllerSource& s) { s.layers[0].states[0].transitions[0].conditions[0].mode = 8; }},
        {"type 2", [](ControllerSource& s) { s.parameters[0].type = 2; }},
    };
    for (const Case& c : cases)
    {
        ControllerSource source = TwoLayers();
        c.damage(source);
        memory::ChainedAllocator chained(4096);
        std::map<uint32_t, std::string> names;
        std::string error;
        EXPECT_EQ(source.Compile(chained, ClipNames(2), names, error), nullptr) << c.expected;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}
// Typed readers find the records by these names; the 1D data carries the 2D data's type name.
TEST_F(AnimatorControllerTest, TypeTreeNamesTheRecords)
{
    TypeTree tree;
    BuildObjectTypeTree(*Make(), tree, 0);
    EXPECT_EQ(tree.m_Type, "AnimatorController");
    EXPECT_EQ(tree.m_Version, 2);
    const TypeTree* layers = tree.FindChildByPath("m_Controller.m_LayerArray");
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->m_Type, "vector");
    const TypeTree* node = tree.FindChildByPath(
        "m_Controller.m_StateMachineArray.Array.data.data.m_StateConstantArray.Array.data.data."
        "m_BlendTreeConstantArray.Array.data.data.m_NodeArray.Array.data.data");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_Type, "BlendTreeNodeConstant");
    EXPECT_EQ(node->m_Version, 2);
    const TypeTree* blend1d = node->FindChildByPath("m_Blend1dData.data");
    ASSERT_NE(blend1d, nullptr);
    EXPECT_EQ(blend1d->m_Type, "Blend2dDataConstant");
    EXPECT_NE(tree.FindChildByPath("m_Controller.m_DefaultValues.data.m_BoolValues"), nullptr);
    EXPECT_NE(tree.FindChildByPath("m_AnimationClips"), nullptr);
}
} // namespace
