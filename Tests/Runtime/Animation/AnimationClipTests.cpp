/*
 * These tests check an animation clip's time range, the events it fires between two times, its
 * type correction and its stored bytes. Most build a clip in code; the storage tests write it to a
 * byte buffer, look at fixed offsets or damage the buffer, and read it into a second clip. Offsets
 * are those of an unnamed clip and move by the padded length of the name, so a test that patches
 * bytes depends on the name it gave its clip.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Tests/Runtime/Animation/AnimationTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Bytes = std::vector<uint8_t>;
using StringList = std::vector<std::string>;

// Copying the bytes avoids alignment and aliasing trouble. The offset is not checked, so the
// caller must keep offset + 4 within the buffer.
uint32_t U32(const Bytes& bytes, size_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

float F32(const Bytes& bytes, size_t offset)
{
    float value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

class AnimationClipTest : public AnimationTest
{
protected:
    AnimationClip* Empty(const char* name = "")
    {
        auto* clip = CreateObjectFromCode<AnimationClip>();
        m_Clips.push_back(clip->GetInstanceID());
        clip->SetName(name);
        return clip;
    }
    static Bytes Write(AnimationClip& clip)
    {
        Bytes bytes;
        WriteObjectToBuffer(clip, bytes, 0);
        return bytes;
    }
    // Loading replaces the name "Read" with the stored one, which the byte-for-byte round trip of
    // an unnamed clip relies on.
    AnimationClip* Read(const Bytes& bytes)
    {
        AnimationClip* clip = Empty("Read");
        ReadObjectFromBuffer(*clip, bytes, 0);
        return clip;
    }
    // Every key holds the identity rotation, so only the times matter. The record is pushed
    // straight into the clip's vector, so the clip has to be told of the change afterwards.
    static void AddRotationCurve(AnimationClip& clip, std::initializer_list<float> times)
    {
        AnimationClip::QuaternionCurve record;
        record.path = "Body";
        for (float time : times)
            record.curve.AddKey(KeyframeTpl<Quaternionf>(time, Quaternionf(0, 0, 0, 1)));
        clip.GetRotationCurves().push_back(record);
        clip.ClipWasModified(false);
    }
};

// A clip with nothing in it reports 0 to 1 second, while one with a single key reports that key's
// time twice and so has length zero.
TEST_F(AnimationClipTest, RangesCoverCurvesObjectKeysAndEvents)
{
    AnimationClip* empty = Empty();
    EXPECT_EQ(empty->GetRange(), std::make_pair(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(empty->GetLength(), 1.0f);

    AnimationClip* keys = Empty();
    keys->SetSampleRate(60.0f);
    AnimationClip::PPtrCurve curve;
    // Key 0 keeps time 0. The last object key is held for one more sample, so at 60 samples per
    // second the range ends at 1 + 1/60.
    curve.curve.resize(2);
    curve.curve[1].time = 1.0f;
    keys->GetPPtrCurves().push_back(curve);
    keys->ClipWasModified(false);
    EXPECT_FLOAT_EQ(keys->GetRange().first, 0.0f);
    EXPECT_FLOAT_EQ(keys->GetRange().second, 1.0f + 1.0f / 60.0f);

    AnimationClip* single = Empty();
    AddRotationCurve(*single, {0.5f});
    EXPECT_EQ(single->GetRange(), std::make_pair(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(single->GetLength(), 0.0f);

    AnimationClip* events = MakeClip("Events");
    AddEvents(*events, {{2.0f, 1}});
    EXPECT_FLOAT_EQ(events->GetRange().second, 2.0f);
    // Without curves the range comes from the events alone, computed again after the change.
    events->ClearCurves();
    EXPECT_EQ(events->GetRange(), std::make_pair(2.0f, 2.0f));

    // A clip the animator plays without its blob measures its range.
    AnimationClip* generic = MakeClip("Generic", 0.0f, 3.0f);
    generic->SetAnimationType(AnimationClip::kGeneric);
    EXPECT_FLOAT_EQ(generic->GetLength(), 3.0f);
}

// Each row gives the two times, the events as time and value, and the values expected to fire, in
// firing order.
TEST_F(AnimationClipTest, FiringBetweenTwoTimesCrossesTheEventsOnce)
{
    struct Case
    {
        float from, to;
        std::vector<std::pair<float, int>> events;
        StringList fired;
    };
    // The start time is left out and the end time included: 0.2 to 0.4 fires 40 but not 20. A
    // start of 0 does include events at 0, though only the first of two sharing that time. When
    // the end lies before the start, playback has wrapped, so 0.9 to 0.1 fires 95, then 5, and
    // skips 50. Equal times fire nothing.
    const Case cases[] = {
        {0.0f, 0.5f, {{0.0f, 1}, {0.0f, 2}, {0.5f, 3}}, {"1", "3"}},
        {0.9f, 0.1f, {{0.05f, 5}, {0.5f, 50}, {0.95f, 95}}, {"95", "5"}},
        {0.3f, 0.3f, {{0.3f, 30}}, {}},
        {0.2f, 0.4f, {{0.2f, 20}, {0.4f, 40}}, {"40"}},
    };
    Orrin::GameObject* target = Make("Target");
    AddBehaviour("Target", ScriptRuntime::ClassOf<Game::LifecycleProbe>(), true, target);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        AnimationClip* clip = Empty();
        for (const auto& [time, value] : c.events)
            AddEvents(*clip, {{time, value}});
        // The log is shared by all rows, so it is emptied before each one fires.
        BehaviourLog().clear();
        clip->FireAnimationEvents(c.from, c.to, *target->GetTransformComponent());
        EXPECT_EQ(Fired("Target"), c.fired);
    }
}

// Types 2 and 3 count as animator motion and survive the consistency check; 0 and 4 turn into 1.
TEST_F(AnimationClipTest, UnknownAnimationTypesBecomeLegacy)
{
    struct Case
    {
        int type;
        int after;
        bool animatorMotion;
    };
    for (const Case& c : {Case{0, 1, false}, Case{1, 1, false}, Case{2, 2, true}, Case{3, 3, true},
                          Case{4, 1, false}})
    {
        SCOPED_TRACE(c.type);
        AnimationClip* clip = Empty();
        // The two bindings are a marker: they survive when the type stays and are dropped when the
        // check changes it.
        clip->GetBindingConstant().genericBindings.resize(2);
        clip->SetAnimationType(c.type);
        EXPECT_EQ(clip->IsAnimatorMotion(), c.type == 2 || c.type == 3);
        clip->CheckConsistency();
        EXPECT_EQ(clip->GetAnimationType(), c.after);
        EXPECT_EQ(clip->IsAnimatorMotion(), c.animatorMotion);
        EXPECT_EQ(clip->GetBindingConstant().genericBindings.size(), c.type == c.after ? 2u : 0u);
    }
}

// Layout of an unnamed clip: name length at 0, type at 4, the compressed flag and the curve
// quality flag at 8 and 9, two padding bytes, six curve counts from 12, sample rate at 36, wrap
// mode at 40 and six floats of bounds from 44.
TEST_F(AnimationClipTest, AnEmptyClipStoresItsFieldsInOrder)
{
    AnimationClip* clip = Empty();
    const Bytes bytes = Write(*clip);
    ASSERT_GT(bytes.size(), 84u);
    EXPECT_EQ(U32(bytes, 0), 0u);
    EXPECT_EQ(int(U32(bytes, 4)), clip->GetAnimationType());
    EXPECT_EQ(bytes[8], 0);
    EXPECT_EQ(bytes[9], clip->GetUseHighQualityCurve() ? 1 : 0);
    EXPECT_EQ(bytes[10] | bytes[11], 0);
    for (size_t count = 12; count < 36; count += 4)
        EXPECT_EQ(U32(bytes, count), 0u) << count;
    EXPECT_FLOAT_EQ(F32(bytes, 36), clip->GetSampleRate());
    EXPECT_EQ(int(U32(bytes, 40)), clip->GetWrapMode());
    for (size_t bound = 44; bound < 68; bound += 4)
        EXPECT_FLOAT_EQ(F32(bytes, bound), 0.0f);
    for (size_t tail = bytes.size() - 12; tail < bytes.size(); tail += 4)
        EXPECT_EQ(U32(bytes, tail), 0u);
    // The default blob record: its static vectors' counts in the fixed head, 134 indices of -1 after the clip.
    constexpr size_t kMuscle = 72;
    EXPECT_EQ(U32(bytes, kMuscle + 80), 4u);
    EXPECT_EQ(U32(bytes, kMuscle + 308 + 48), 20u);
    EXPECT_EQ(U32(bytes, kMuscle + 456 + 48), 20u);
    EXPECT_EQ(U32(bytes, kMuscle + 604), 52u);
    size_t indices = 0;
    // The index array has no fixed offset, so the scan starts behind the fixed head and takes the
    // first word equal to 134 as its count; the entries follow that word.
    for (size_t at = kMuscle + 1072; at + 4 <= bytes.size() && indices == 0; at += 4)
        if (U32(bytes, at) == 134u)
            indices = at + 4;
    ASSERT_NE(indices, 0u);
    for (size_t i = 0; i < 134; ++i)
        EXPECT_EQ(int32_t(U32(bytes, indices + 4 * i)), -1) << i;
    // Read back, the clip writes the same bytes again, the blob's record included.
    EXPECT_EQ(Write(*Read(bytes)), bytes);

    // A name is padded to four bytes.
    EXPECT_EQ(Write(*Empty("abc")).size(), bytes.size() + 4);
    EXPECT_EQ(Write(*Empty("abcd")).size(), bytes.size() + 4);
    // Five characters take eight bytes, where three or four take four.
    EXPECT_EQ(Write(*Empty("abcde")).size(), bytes.size() + 8);
}

// Sizes are compared with the empty clip's, so each check sees only what was added: 20 bytes for a
// binding and 32 for an event with empty strings.
TEST_F(AnimationClipTest, BindingsEventsAndReferencesHaveTheirStoredSizes)
{
    AnimationClip* clip = Empty();
    const size_t empty = Write(*clip).size();
    clip->GetBindingConstant().genericBindings.resize(1);
    EXPECT_EQ(Write(*clip).size(), empty + 20);
    AnimationEvent event;
    // The clip refers to itself, which gives the event a valid instance ID without another object.
    event.objectReferenceParameter.SetInstanceID(clip->GetInstanceID());
    clip->GetEvents().push_back(event);
    const Bytes bytes = Write(*clip);
    // Events are stored at the very end, which is why the reference can be found by counting back
    // from the last byte.
    ASSERT_EQ(bytes.size(), empty + 20 + 32);
    // time, two empty strings, then the reference: the instance ID and a zero word.
    const size_t at = bytes.size() - 32 + 12;
    EXPECT_EQ(int(U32(bytes, at)), clip->GetInstanceID());
    EXPECT_EQ(U32(bytes, at + 4), 0u);
    AnimationClip* read = Read(bytes);
    ASSERT_EQ(read->GetEvents().size(), 1u);
    EXPECT_EQ(read->GetEvents()[0].objectReferenceParameter.GetInstanceID(), clip->GetInstanceID());
}

// The name "Rot" takes four bytes with its padding, so the compressed flag moves from offset 8 to
// 12.
TEST_F(AnimationClipTest, OnlyTheRotationSetTheFlagNamesLoads)
{
    AnimationClip* plain = Empty("Rot");
    AddRotationCurve(*plain, {0.0f, 1.0f});
    Bytes bytes = Write(*plain);
    EXPECT_EQ(Read(bytes)->GetRotationCurves().size(), 1u);
    // The flag set on stored plain curves: no compressed records, so no rotation curves.
    bytes[12] = 1;
    EXPECT_TRUE(Read(bytes)->GetRotationCurves().empty());

    plain->SetCompressed(true);
    bytes = Write(*plain);
    AnimationClip* decompressed = Read(bytes);
    ASSERT_EQ(decompressed->GetRotationCurves().size(), 1u);
    EXPECT_EQ(decompressed->GetRotationCurves()[0].path, "Body");
    EXPECT_EQ(decompressed->GetRotationCurves()[0].curve.GetKeyCount(), 2);
    // The opposite mismatch: the keys are in the compressed records, but the cleared flag makes
    // the loader use the plain list, which is empty.
    bytes[12] = 0;
    EXPECT_TRUE(Read(bytes)->GetRotationCurves().empty());
}

TEST_F(AnimationClipTest, NegativeKeysOfACompressedClipAreReportedOnce)
{
    AnimationClip* clip = Empty("Early");
    AddRotationCurve(*clip, {0.0f, 1.0f});
    AddRotationCurve(*clip, {-0.5f, 1.0f});
    AddRotationCurve(*clip, {-1.0f, 1.0f});
    clip->SetCompressed(true);
    // Capturing starts after the clip was marked compressed, so the message has to come from
    // writing. Two curves have negative keys, yet one message is expected.
    LogCapture log;
    Write(*clip);
    EXPECT_EQ(log.Count("Animation Clip Early contains negative time keys. This may cause your animation to look "
                        "wrong, as negative time keys are not supported in compressed animation clips!"),
              1);
}

// Whatever the damage, the load must drop everything read so far, report one error and leave a
// clip that can still be measured and written.
TEST_F(AnimationClipTest, ADamagedClipLoadsEmptyWithOneError)
{
    AnimationClip* source = MakeClip("Source");
    AddEvents(*source, {{0.5f, 1}});
    AddRotationCurve(*source, {0.0f, 1.0f});
    const Bytes good = Write(*source);
    struct Case
    {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // The name "Source" takes eight bytes, which puts the rotation count at 20. The event count
    // lies 44 bytes from the end, ahead of one 40-byte event. Four bytes of 0x7F make a count of
    // 2,139,062,143, positive even when signed and far past the data.
    const Case cases[] = {
        {"cut in the curves", [](Bytes& b) { b.resize(40); }},
        {"cut in the blob", [](Bytes& b) { b.resize(b.size() - 40); }},
        {"a rotation count past the data", [](Bytes& b) { std::memset(b.data() + 20, 0x7F, 4); }},
        {"an event count past the data", [](Bytes& b) { std::memset(b.data() + b.size() - 44, 0x7F, 4); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh copy, so the damage does not add up.
        Bytes bytes = good;
        c.damage(bytes);
        LogCapture log;
        AnimationClip* clip = Read(bytes);
        EXPECT_EQ(log.Errors().size(), 1u) << testing::PrintToString(log.Errors());
        EXPECT_TRUE(clip->GetRotationCurves().empty());
        EXPECT_TRUE(clip->GetFloatCurves().empty());
        EXPECT_TRUE(clip->GetEvents().empty());
        EXPECT_TRUE(clip->IsLegacy());
        // Still usable.
        EXPECT_EQ(clip->GetRange(), std::make_pair(0.0f, 1.0f));
        Write(*clip);
    }
}

} // namespace
