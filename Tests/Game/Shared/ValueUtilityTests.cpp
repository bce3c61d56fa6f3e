/*
 * Exercises small value helpers: box and rotation maths, a shuffle bag, an animated score, a
 * serialisable dictionary, typed JSON access, assertions and motion curves. Each test builds its
 * objects on the script heap and compares results with numbers worked out by hand. Where a helper
 * logs, a LogCapture is alive before the call so that the message can be found afterwards.
 */
#include "Game/Shared/Containers.h"
#include "Game/Shared/DebugUtilities.h"
#include "Game/Shared/Extensions/GeometryExtensions.h"
#include "Game/Shared/Json.h"
#include "Game/Shared/Motion.h"
#include "Game/Shared/SafeDeserialisation.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

// The shared value utilities on the engine's script classes and their bindings.

namespace
{
using OrrinEngine::Bounds;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;
using System::String;

class ValueUtilityTest : public BindingTest
{
};

void ExpectVector(Vector3 actual, Vector3 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(ValueUtilityTest, BoxCornersScaleAndTurns)
{
    // Bounds takes a centre and a full size, so the extents are half of it: (1, 2, 3).
    Bounds box(Vector3(0, 0, 0), Vector3(2, 4, 6));
    auto* points = Game::Bounds_ToPoints::ToPoints(box);
    // Corner order is part of what is checked: x changes fastest, then y, then z. Index 5 is
    // binary 101, giving high x, low y and high z: (1, -2, 3).
    const Vector3 expected[] = {{-1, -2, -3}, {1, -2, -3}, {-1, 2, -3}, {1, 2, -3},
                                {-1, -2, 3},  {1, -2, 3},  {-1, 2, 3},  {1, 2, 3}};
    for (int i = 0; i < 8; ++i)
        ExpectVector(points->Data()[i], expected[i]);

    Bounds scaled = Game::Bounds_ToPoints::Scale(box, Vector3(2, 2, -1), Vector3(0, 0, 0));
    // The extents are multiplied per axis, (1·2, 2·2, 3·-1), and a negative factor keeps its sign.
    ExpectVector(scaled.get_extents(), Vector3(2, 4, -3));

    Bounds same = Game::Bounds_Rotate::Rotate(box, Quaternion(0, 0, 0, 1), Vector3(5, 5, 5));
    ExpectVector(same.get_center(), box.get_center());
    ExpectVector(same.get_extents(), box.get_extents());
    Bounds moved = Game::Bounds_Rotate::Tranform(box, OrrinEngine::Matrix4x4::get_identity());
    ExpectVector(moved.get_extents(), box.get_extents());

    Bounds cube(Vector3(1, 1, 1), Vector3(1, 1, 1));
    Bounds turned = Game::Bounds_Rotate::Rotate(cube, Quaternion::Euler(0, 45, 0), Vector3(1, 1, 1));
    // The half size is 0.5. After 45 degrees about y, the enclosing box reaches 0.5·cos 45 +
    // 0.5·sin 45 = 0.7071 along x and z, while y is unaffected.
    ExpectVector(turned.get_extents(), Vector3(0.70710677f, 0.5f, 0.70710677f));
    ExpectVector(turned.get_center(), Vector3(1, 1, 1));
}

TEST_F(ValueUtilityTest, RotationDifferencesAndMirrors)
{
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_NEAR(Game::Matrix44_GetRotation::MaxDiff(q, q), 0.0f, 1e-6f);
    // q and -q describe the same rotation, yet they score 2 here, as 1 minus their dot product
    // would: 1 - (-1). Callers comparing rotations must mind the sign.
    EXPECT_NEAR(Game::Matrix44_GetRotation::MaxDiff(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 2.0f, 1e-5f);
    const Quaternion twice = Game::QuaternionExtenstions::MirrorXZPlane(Game::QuaternionExtenstions::MirrorXZPlane(q));
    // Exact equality holds because mirroring twice restores the components without rounding.
    EXPECT_EQ(twice.x, q.x);
    EXPECT_EQ(twice.w, q.w);
    const Quaternion mirrored = Game::QuaternionExtenstions::MirrorYZPlane(q);
    EXPECT_EQ(mirrored.x, -q.x);
    EXPECT_EQ(mirrored.w, -q.w);
}

TEST_F(ValueUtilityTest, ShuffleBagCycles)
{
    auto* one = ScriptRuntime::ArrayOf<int32_t>::New(1);
    one->Data()[0] = 7;
    // With a single item every draw gives that item, also after the bag has been used up.
    auto* single = ScriptRuntime::New<Game::ShuffleBag<int32_t>>(one);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(single->Next(), 7);

    auto* items = ScriptRuntime::ArrayOf<int32_t>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        items->Data()[i] = i;
    auto* bag = ScriptRuntime::New<Game::ShuffleBag<int32_t>>(items);
    // Three draws use up the bag exactly, so each cycle starts on a full one and must yield all
    // three items, in whatever order.
    for (int cycle = 0; cycle < 5; ++cycle)
    {
        std::set<int32_t> seen;
        for (int i = 0; i < 3; ++i)
            seen.insert(bag->Next());
        EXPECT_EQ(seen.size(), 3u);
    }
    auto* empty = ScriptRuntime::New<Game::ShuffleBag<int32_t>>(ScriptRuntime::ArrayOf<int32_t>::New(0));
    // An empty bag can be constructed; the error comes at the draw.
    EXPECT_THROW(empty->Next(), ScriptRuntime::ScriptException);
}

TEST_F(ValueUtilityTest, TimedScoreRuns)
{
    auto* score = ScriptRuntime::New<Game::TimedScoreUpdate>(0.5f, 0);
    // With no increment pending, a new score already counts as complete.
    EXPECT_TRUE(score->get_IsComplete());
    score->IncrementScore(100);
    int32_t shown[4];
    for (int i = 0; i < 4; ++i)
    {
        // Each step is a quarter of the 0.5 s run, so the shown value climbs by 25 of the 100.
        score->Advance(0.125f);
        shown[i] = score->GetCurrentValue();
    }
    EXPECT_EQ(std::vector<int32_t>(shown, shown + 4), (std::vector<int32_t>{25, 50, 75, 100}));
    EXPECT_TRUE(score->get_IsComplete());
    score->Reset();
    score->IncrementScore(100);
    score->Advance(0.25f);
    EXPECT_EQ(score->GetCurrentValue(), 50);
    // An increment during a run starts a new run from the shown value: from 50 towards 200, half
    // the time gives 50 + 150 / 2 = 125, and the other half gives 200.
    score->IncrementScore(100);
    score->Advance(0.25f);
    EXPECT_EQ(score->GetCurrentValue(), 125);
    score->Advance(0.25f);
    EXPECT_EQ(score->GetCurrentValue(), 200);
    // Setting the score drops any animation and shows the value at once.
    score->SetCurrentScore(50);
    EXPECT_TRUE(score->get_IsComplete());
    EXPECT_EQ(score->GetCurrentValue(), 50);
}

TEST_F(ValueUtilityTest, SerializableDictionaryLists)
{
    using Dictionary = Game::SerializableDictionary<String*, int32_t>;
    auto* table = ScriptRuntime::New<Dictionary>();
    table->Add(Str("a"), 1);
    table->Add(Str("b"), 2);
    LogCapture log;
    table->OnBeforeSerialize();
    ASSERT_EQ(table->keys->get_Count(), 2);
    // The key and value lists filled by OnBeforeSerialize outlive this Clear, and
    // OnAfterDeserialize rebuilds the table from them.
    table->Clear();
    table->OnAfterDeserialize();
    EXPECT_EQ(table->get_Count(), 2);
    EXPECT_EQ(table->get_Item(Str("b")), 2);
    EXPECT_TRUE(log.ContainsPart("SERIALIZE: Finished deserializing"));

    // A third key without a value makes the two lists disagree.
    table->keys->Add(Str("c"));
    try
    {
        table->OnAfterDeserialize();
        ADD_FAILURE() << "no mismatch error";
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        EXPECT_NE(std::string(e.what()).find("there are 3 keys and 2 values after deserialization"), std::string::npos);
    }
    // The two entries restored earlier are gone too: a failed rebuild leaves the table empty, not
    // with its old contents.
    EXPECT_EQ(table->get_Count(), 0);
}

TEST_F(ValueUtilityTest, TypedMembers)
{
    auto* tree = reinterpret_cast<Game::JsonObject*>(
        Game::Json::Deserialize(Str("{\"i\":5,\"d\":5.5,\"s\":null,\"b\":null,\"l\":[1,2]}")));
    using Game::SafeDeserialisation;
    // A whole number in the JSON may be read as a double, but not the reverse: 5.5 as int64_t
    // throws instead of being truncated.
    EXPECT_EQ(SafeDeserialisation::GetValueOrDefault<double>(tree, Str("i")), 5.0);
    EXPECT_THROW(SafeDeserialisation::GetValueOrDefault<int64_t>(tree, Str("d")), ScriptRuntime::ScriptException);
    // A null member is a valid value for a reference type, whereas a value type such as bool
    // cannot hold it and throws.
    EXPECT_EQ(SafeDeserialisation::GetValueOrDefault<String*>(tree, Str("s")), nullptr);
    EXPECT_THROW(SafeDeserialisation::GetValueOrDefault<bool>(tree, Str("b")), ScriptRuntime::ScriptException);
    // Whole numbers are reachable as int64_t; asking for int32_t throws even though 5 would fit.
    EXPECT_THROW(SafeDeserialisation::GetValueOrDefault<int32_t>(tree, Str("i")), ScriptRuntime::ScriptException);
    {
        LogCapture log;
        // A missing key, unlike a mistyped one, is no error: it logs a warning and returns the
        // type's default.
        EXPECT_EQ(SafeDeserialisation::GetValueOrDefault<int64_t>(tree, Str("gone")), 0);
        EXPECT_TRUE(log.ContainsPart("[Kelnet] Deserialisation warning, value not defined for 'gone', using default value."));
    }
    auto* list = SafeDeserialisation::GetValueOrDefault<Game::JsonArray*>(tree, Str("l"));
    auto* array = SafeDeserialisation::SafelyToArray(list);
    ASSERT_EQ(array->get_Length(), 2);
    // A null list passes through as null instead of becoming an empty array.
    EXPECT_EQ(SafeDeserialisation::SafelyToArray<System::Object*>(nullptr), nullptr);
}

TEST_F(ValueUtilityTest, AssertsAndTodo)
{
    auto* failure = ScriptRuntime::New<System::Exception>(Str("broken"));
    Game::DebugUtil::Assert(true, failure, nullptr);
    LogCapture log;
    // A failed assertion logs the exception's message before throwing, so both effects are
    // checked.
    EXPECT_THROW(Game::DebugUtil::Assert(false, failure, nullptr), ScriptRuntime::ScriptException);
    EXPECT_TRUE(log.ContainsPart("Assert Failed: broken"));
    try
    {
        Game::DebugUtil::Todo(Str("later"));
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        EXPECT_NE(std::string(e.what()).find("TODO later"), std::string::npos);
    }
    auto* inner = ScriptRuntime::New<Game::ValidationException>(Str("inner"), nullptr, nullptr);
    auto* outer = ScriptRuntime::New<Game::ValidationException>(Str("outer"), nullptr, inner);
    // The third constructor argument is the exception handed back here; the innermost one was
    // given null.
    EXPECT_EQ(outer->get_innerValidationException(), inner);
    EXPECT_EQ(inner->get_innerValidationException(), nullptr);
}

TEST_F(ValueUtilityTest, MotionCurves)
{
    // The cubic takes its end velocity as a parameter. For any of these values it must run from 0
    // to 1, leave and arrive at that velocity, and hold 1 past the end.
    for (float v : {0.0f, 0.5f, 2.0f})
    {
        Game::Motion* cubic = ScriptRuntime::New<Game::MotionCubic>(v);
        EXPECT_FLOAT_EQ(cubic->Get(0), 0);
        EXPECT_FLOAT_EQ(cubic->Get(1), 1);
        EXPECT_FLOAT_EQ(cubic->Get(2), 1);
        EXPECT_FLOAT_EQ(cubic->GetVelocity(0), v);
        EXPECT_FLOAT_EQ(cubic->GetVelocity(1), v);
    }
    Game::Motion* quadratic = ScriptRuntime::New<Game::MotionQuadratic>(0.5f);
    // With start velocity 0.5 the curve is 0.5t + 0.5t², so t = 0.5 gives 0.25 + 0.125 = 0.375.
    EXPECT_FLOAT_EQ(quadratic->Get(0.5f), 0.375f);
    Game::Motion* linear = ScriptRuntime::New<Game::Motion>();
    // The base class is the straight line: time before the start is clamped to 0, and the slope
    // inside is 1.
    EXPECT_FLOAT_EQ(linear->Get(-1), 0);
    EXPECT_FLOAT_EQ(linear->GetVelocity(0.3f), 1);
}

}
