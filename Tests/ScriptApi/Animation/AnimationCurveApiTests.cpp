/*
 * Exercises the script-facing animation curve and animation event classes, from construction
 * through editing to finalisation. Curve tests build key arrays with a shared helper, pass them to
 * the script object and read the keys back through its accessors, so both directions of the
 * conversion are covered. Error tests run the call through RaisedMessage and RaisedClass, which
 * give the text and the class of the exception raised. Script objects here hold a native record in
 * m_Ptr, and several tests finalise the object by hand to see what later calls do without it.
 */
#include <cmath>
#include <limits>

#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Math/AnimationCurve.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "Tests/ScriptApi/BindingTestSupport.h"

using ScriptRuntime::Str;
using ScriptRuntime::ToUtf8;

namespace
{
using OrrinEngine::AnimationCurve;
using OrrinEngine::AnimationEvent;
using OrrinEngine::Keyframe;
using OrrinEngine::SendMessageOptions;
using OrrinEngine::WrapMode;

class AnimationCurveApiTest : public BindingTest
{
protected:
    // The event record's calls are the animation module's.
    void SetUp() override
    {
        BindingTest::SetUp();
        GetAnimationModule().registerInternalCalls();
    }
    // Copies the brace list, in the order given, into a new script array. Nothing is sorted here,
    // so a test can hand the curve keys that are out of order.
    static AnimationCurve::KeyArray* Keys(std::initializer_list<Keyframe> keys)
    {
        auto* array = AnimationCurve::KeyArray::New(int32_t(keys.size()));
        int32_t i = 0;
        for (const Keyframe& key : keys)
            (*array)[i++] = key;
        return array;
    }
};

TEST_F(AnimationCurveApiTest, KeysAreSortedAndCopiedBothWays)
{
    // The times go in as 3, 1, 2 and must come out as 1, 2, 3. After sorting, key i has time i + 1
    // and value 10 * (i + 1), which is what the loop checks.
    auto* curve = ScriptRuntime::New<AnimationCurve>(Keys({{3, 30}, {1, 10}, {2, 20}}));
    ASSERT_EQ(curve->get_length(), 3);
    auto* keys = curve->get_keys();
    ASSERT_EQ(keys->get_Length(), 3);
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ((*keys)[i].get_time(), float(i + 1));
        EXPECT_EQ(curve->get_Item(i).get_value(), float(10 * (i + 1)));
    }
    // The array handed out is a copy.
    (*keys)[0].set_value(99);
    EXPECT_EQ(curve->get_Item(0).get_value(), 10.0f);

    // A curve without keys still hands out an array, of length 0, and evaluates to 0 instead of
    // raising.
    auto* empty = ScriptRuntime::New<AnimationCurve>();
    EXPECT_EQ(empty->get_length(), 0);
    EXPECT_EQ(empty->GetKeys()->get_Length(), 0);
    EXPECT_EQ(empty->Evaluate(1.0f), 0.0f);
}

TEST_F(AnimationCurveApiTest, LinearEaseInOutAndEditing)
{
    // The slope is (1 - 0) / (2 - 0) = 0.5. It is set only on the sides that face the other key;
    // the outer tangents stay 0.
    AnimationCurve* linear = AnimationCurve::Linear(0, 0, 2, 1);
    const Keyframe first = linear->get_Item(0), second = linear->get_Item(1);
    EXPECT_EQ(first.get_outTangent(), 0.5f);
    EXPECT_EQ(first.get_inTangent(), 0.0f);
    EXPECT_EQ(second.get_inTangent(), 0.5f);
    EXPECT_EQ(second.get_outTangent(), 0.0f);
    EXPECT_FLOAT_EQ(linear->Evaluate(1.0f), 0.5f);

    AnimationCurve* ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    for (int32_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(ease->get_Item(i).get_inTangent(), 0.0f);
        EXPECT_EQ(ease->get_Item(i).get_outTangent(), 0.0f);
    }

    // A key at an existing time is refused and changes nothing.
    EXPECT_EQ(linear->AddKey(Keyframe(2, 5)), -1);
    // The last key is already at time 2, so the refused key leaves the count at two. A key at time
    // 1 falls between 0 and 2 and the call returns its sorted index, 1.
    EXPECT_EQ(linear->get_length(), 2);
    EXPECT_EQ(linear->AddKey(Keyframe(1, 5)), 1);
    EXPECT_EQ(linear->get_Item(1).get_value(), 5.0f);
    linear->RemoveKey(1);
    EXPECT_EQ(linear->get_length(), 2);
    // Removing the middle key moves the last one back from index 2 to index 1.
    EXPECT_EQ(linear->get_Item(1).get_time(), 2.0f);

    const Keyframe plain(1, 2);
    EXPECT_EQ(plain.get_inTangent(), 0.0f);
    EXPECT_EQ(plain.get_outTangent(), 0.0f);
}

// Weight 0 takes the mean of the neighbouring slopes, 1 the incoming, -1 the outgoing; ends take their one slope.
TEST_F(AnimationCurveApiTest, SmoothTangents)
{
    // The keys (0,0), (1,1), (2,4) have slopes 1 and 3. For the middle key weight 0 gives (1 + 3)
    // / 2 = 2, and the extremes give 1 or 3 alone. Index 0 has only slope 1 and index 2 only slope
    // 3.
    const struct
    {
        int32_t index;
        float weight;
        float slope;
    } cases[] = {{1, 0.0f, 2.0f}, {1, 1.0f, 1.0f}, {1, -1.0f, 3.0f}, {0, 0.0f, 1.0f}, {2, 0.0f, 3.0f}};
    for (const auto& c : cases)
    {
        // Smoothing rewrites the tangents of the key, so each case starts from a fresh curve.
        auto* curve = ScriptRuntime::New<AnimationCurve>(Keys({{0, 0}, {1, 1}, {2, 4}}));
        curve->SmoothTangents(c.index, c.weight);
        const Keyframe key = curve->get_Item(c.index);
        EXPECT_FLOAT_EQ(key.get_inTangent(), c.slope) << c.index << " " << c.weight;
        EXPECT_FLOAT_EQ(key.get_outTangent(), c.slope) << c.index << " " << c.weight;
    }
    // Keys at one time give a flat end instead of an undefined slope.
    ::AnimationCurve same;
    ::AnimationCurve::Keyframe keys[2] = {{1.0f, 0.0f}, {1.0f, 5.0f}};
    // The script AddKey refuses a second key at the same time, so the pair is assigned to the
    // native curve directly. Its slope would be (5 - 0) / (1 - 1).
    same.Assign(keys, keys + 2);
    SmoothTangents(same, 0, 0.0f);
    EXPECT_EQ(same.GetKey(0).outSlope, 0.0f);
}

TEST_F(AnimationCurveApiTest, WrapModesMapToThreeModes)
{
    auto* curve = ScriptRuntime::New<AnimationCurve>();
    EXPECT_EQ(curve->get_preWrapMode(), WrapMode::ClampForever);
    EXPECT_EQ(curve->get_postWrapMode(), WrapMode::ClampForever);
    const struct
    {
        // The mode read back can differ from the one set: Once and Default both come back as
        // ClampForever.
        WrapMode set;
        WrapMode read;
    } cases[] = {{WrapMode::Loop, WrapMode::Loop},
                 {WrapMode::PingPong, WrapMode::PingPong},
                 {WrapMode::Once, WrapMode::ClampForever},
                 {WrapMode::Default, WrapMode::ClampForever},
                 {WrapMode::ClampForever, WrapMode::ClampForever}};
    for (const auto& c : cases)
    {
        curve->set_preWrapMode(c.set);
        curve->set_postWrapMode(c.set);
        EXPECT_EQ(curve->get_preWrapMode(), c.read) << int(c.set);
        EXPECT_EQ(curve->get_postWrapMode(), c.read) << int(c.set);
    }
}

TEST_F(AnimationCurveApiTest, IndexAndRecordErrors)
{
    // With a single key, index 1 is the first one out of range. The message carries the name
    // GetKey, although the script called get_Item.
    auto* curve = ScriptRuntime::New<AnimationCurve>(Keys({{0, 0}}));
    EXPECT_EQ(RaisedMessage([&] { curve->get_Item(1); }), "GetKey");
    EXPECT_EQ(RaisedClass([&] { curve->get_Item(1); }), "System.IndexOutOfRangeException");
    EXPECT_EQ(RaisedMessage([&] { curve->SmoothTangents(-1, 0); }), "SmoothTangents");

    curve->FinalizeOverride();
    EXPECT_EQ(curve->m_Ptr, nullptr);
    // A negative index is refused before the missing record is noticed.
    EXPECT_EQ(RaisedMessage([&] { curve->RemoveKey(-1); }), "RemoveKey");
    EXPECT_EQ(RaisedClass([&] { curve->RemoveKey(-1); }), "System.IndexOutOfRangeException");
    // Index 0 passes the sign check, so this call gets as far as the missing record and raises the
    // null reference error instead.
    EXPECT_EQ(RaisedMessage([&] { curve->RemoveKey(0); }), "GetRef");
    EXPECT_EQ(RaisedClass([&] { curve->Evaluate(0); }), "System.NullReferenceException");
    // The second finalise meets a null m_Ptr and has to get through without raising.
    curve->FinalizeOverride();
}

TEST_F(AnimationCurveApiTest, EventFields)
{
    auto* event = ScriptRuntime::New<AnimationEvent>();
    EXPECT_EQ(event->m_OwnsData, 1);
    EXPECT_EQ(event->get_time(), 0.0f);
    EXPECT_EQ(ToUtf8(event->get_functionName()), "");
    EXPECT_EQ(ToUtf8(event->get_stringParameter()), "");
    EXPECT_EQ(event->get_objectReferenceParameter(), nullptr);
    EXPECT_EQ(event->get_intParameter(), 0);
    EXPECT_EQ(event->get_floatParameter(), 0.0f);
    EXPECT_EQ(event->get_messageOptions(), SendMessageOptions::RequireReceiver);
    EXPECT_EQ(event->get_animationState(), nullptr);

    // The data and string parameter accessors share one string: what is set through one is read
    // through the other. A null string reads back as empty.
    event->set_data(Str("hop"));
    EXPECT_EQ(ToUtf8(event->get_stringParameter()), "hop");
    event->set_stringParameter(nullptr);
    EXPECT_EQ(ToUtf8(event->get_data()), "");
    event->set_functionName(Str("OnStep"));
    event->set_time(1.5f);
    event->set_intParameter(7);
    event->set_floatParameter(0.25f);
    event->set_messageOptions(SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(ToUtf8(event->get_functionName()), "OnStep");
    EXPECT_EQ(event->get_time(), 1.5f);
    EXPECT_EQ(event->get_intParameter(), 7);
    EXPECT_EQ(event->get_floatParameter(), 0.25f);
    EXPECT_EQ(event->get_messageOptions(), SendMessageOptions::DontRequireReceiver);
    event->set_objectReferenceParameter(nullptr);
    EXPECT_EQ(event->get_objectReferenceParameter(), nullptr);

    // Finalising releases the record this event owns; from then on an accessor raises an error
    // instead of reading it.
    event->FinalizeOverride();
    EXPECT_EQ(RaisedMessage([&] { event->get_time(); }), "Animation Event is out of scope");
    EXPECT_EQ(RaisedClass([&] { event->get_time(); }), "System.NullReferenceException");
}

// An event the engine hands over while it fires is not the script's: its finaliser frees nothing.
TEST_F(AnimationCurveApiTest, AnEngineEventIsNotFreedByItsScriptObject)
{
    auto* event = ScriptRuntime::New<AnimationEvent>();
    void* record = event->m_Ptr;
    event->m_OwnsData = 0;
    event->FinalizeOverride();
    EXPECT_EQ(event->m_Ptr, record);
    // Ownership is given back so that the last finalise releases the record which the constructor
    // made.
    event->m_OwnsData = 1;
    event->FinalizeOverride();
}
}
