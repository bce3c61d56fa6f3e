#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Shared/Extensions/CollectionExtensions.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/Endless/EndlessTrackData.h"
#include "Game/Track/Endless/SpeedTimeCurve.h"
#include "Game/Track/Endless/TrackQueue.h"
#include "Game/Track/Pools/Context.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "Tests/Game/Shared/CurveTestSupport.h"

#include <limits>
#include <string>
#include <vector>

// The ring of chosen pieces ahead of the track, the speed ramp and the records that steer the endless track.

namespace
{
using TrackQueueTest = GameSceneTest;

// Each element named by its prefab path, one letter a piece.
std::string TrackQueueLetters(Game::TrackQueue* queue)
{
    std::string letters;
    for (int32_t i = 0; i < queue->get_count(); ++i)
        letters += ScriptRuntime::ToUtf8(queue->get_Item(i)->trackPrefabPath);
    return letters;
}

void TrackQueueFill(Game::TrackQueue* queue, const char* letters)
{
    for (const char* c = letters; *c != '\0'; ++c)
        queue->PushBack()->trackPrefabPath = System::String::New(std::string(1, *c));
}

int64_t g_TrackQueueNowTicks = 0;

int64_t TrackQueueNow(void*)
{
    return g_TrackQueueNowTicks;
}

}

// One slot stays empty, so a queue of 128 holds 127; a front that wraps past slot 0 keeps every element at
// (index + pos) mod capacity, and a pop hands out the slot's item until a push claims it again.
TEST_F(TrackQueueTest, RingHoldsOneLessThanItsCapacityAndWraps)
{
    auto* queue = ScriptRuntime::New<Game::TrackQueue>(128);
    for (int i = 0; i < 127; ++i)
        queue->PushBack();
    EXPECT_EQ(RaisedMessage([&] { queue->PushBack(); }), "Max capacity reached");
    EXPECT_EQ(RaisedMessage([&] { queue->PushFront(); }), "Max capacity reached");
    EXPECT_EQ(queue->get_count(), 127);

    auto* ring = ScriptRuntime::New<Game::TrackQueue>(4);
    Game::TrackQueueItem* front = ring->PushFront();
    EXPECT_EQ(ring->pos, 3);
    EXPECT_EQ(front, (*ring->queue)[3]);
    Game::TrackQueueItem* back = ring->PushBack();
    EXPECT_EQ(back, (*ring->queue)[(1 + 3) % 4]);
    EXPECT_EQ(ring->PopFront(), front);
    EXPECT_EQ(ring->PeekFront(), back);
    EXPECT_EQ(ring->PopBack(), back);
    EXPECT_EQ(RaisedMessage([&] { ring->PopFront(); }), "Cannot pop with a count of 0");
    EXPECT_EQ(RaisedMessage([&] { ring->PeekBack(); }), "Cannot peek with a count of 0");
}

// Moves and inserts keep the other elements in order; indexes outside the elements name themselves.
TEST_F(TrackQueueTest, MoveInsertAndIndexErrors)
{
    const struct
    {
        int32_t from;
        int32_t to;
        const char* after;
    } moves[] = {{0, 3, "BCDAE"}, {3, 0, "DABCE"}, {2, 2, "ABCDE"}, {4, 0, "EABCD"}};
    for (const auto& move : moves)
    {
        auto* queue = ScriptRuntime::New<Game::TrackQueue>(8);
        // Started at slot 6, so the elements wrap past the end of the slots.
        for (int i = 0; i < 6; ++i)
            queue->PushBack();
        for (int i = 0; i < 6; ++i)
            queue->PopFront();
        TrackQueueFill(queue, "ABCDE");
        queue->Move(move.from, move.to);
        EXPECT_EQ(TrackQueueLetters(queue), move.after) << move.from << " -> " << move.to;
    }

    auto* queue = ScriptRuntime::New<Game::TrackQueue>(8);
    TrackQueueFill(queue, "ABC");
    queue->get_Item(1)->speed = 20.0f;
    Game::TrackQueueItem* inserted = queue->Insert(1);
    inserted->trackPrefabPath = ScriptRuntime::Str("n");
    EXPECT_EQ(TrackQueueLetters(queue), "AnBC");
    EXPECT_EQ(queue->get_Item(2)->speed, 20.0f);
    EXPECT_EQ(RaisedMessage([&] { queue->get_Item(4); }), "ElementIndex 4 is greater than TrackQueue Count 4");
    EXPECT_EQ(RaisedMessage([&] { queue->get_Item(-1); }), "pElementIndex can't be negative");
    // A negative insert is refused before it pushes: every element keeps a slot of its own.
    EXPECT_EQ(RaisedMessage([&] { queue->Insert(-1); }), "pElementIndex can't be negative");
    EXPECT_EQ(TrackQueueLetters(queue), "AnBC");

    queue->get_Item(0)->themeContext = ScriptRuntime::New<Game::Context>(ScriptRuntime::Str("Core"));
    queue->Clear();
    EXPECT_EQ(queue->get_count(), 0);
    for (int32_t i = 0; i < queue->get_capacity(); ++i)
    {
        Game::TrackQueueItem* item = (*queue->queue)[i];
        EXPECT_EQ(item->speed, -1.0f);
        EXPECT_EQ(item->approxLength, -1.0f);
        EXPECT_EQ(item->trackPrefabPath, nullptr);
        EXPECT_EQ(item->themeContext, nullptr);
    }
}

// The distance curve of a ramp: one key per time step, at the distance covered by its end, holding the step's
// mean speed.
TEST_F(TrackQueueTest, SpeedRampIntegratesIntoADistanceCurve)
{
    const struct
    {
        OrrinEngine::Keyframe first;
        OrrinEngine::Keyframe last;
        float key0Time, key0Value, key1Time, key1Value, lastTime, lastValue;
    } ramps[] = {
        {{0, 1}, {1, 1}, 54.0f, 30.0f, 108.0f, 30.0f, 5400.0f, 30.0f},
        {{0, 0, 1, 1}, {1, 1, 1, 1}, 28.926f, 16.07f, 58.104f, 16.21f, 4140.0f, 29.93f},
    };
    for (const auto& ramp : ramps)
    {
        Game::SpeedTimeCurve* speed = Add<Game::SpeedTimeCurve>("Speed");
        EXPECT_EQ(speed->speedMin, 16.0f);
        EXPECT_EQ(speed->speedMax, 30.0f);
        EXPECT_EQ(speed->speedRampDuration, 180.0f);
        speed->timeSpeedCurve = MakeTestCurve({ramp.first, ramp.last});
        OrrinEngine::AnimationCurve* distance = speed->CreateSpeedDistanceCurve(100);
        ASSERT_EQ(distance->get_length(), 100);
        const OrrinEngine::Keyframe k0 = distance->get_Item(0);
        const OrrinEngine::Keyframe k1 = distance->get_Item(1);
        const OrrinEngine::Keyframe kLast = distance->get_Item(99);
        EXPECT_NEAR(k0.m_Time, ramp.key0Time, 0.001f);
        EXPECT_NEAR(k0.m_Value, ramp.key0Value, 0.005f);
        EXPECT_NEAR(k1.m_Time, ramp.key1Time, 0.001f);
        EXPECT_NEAR(k1.m_Value, ramp.key1Value, 0.005f);
        EXPECT_NEAR(kLast.m_Time, ramp.lastTime, 0.05f);
        EXPECT_NEAR(kLast.m_Value, ramp.lastValue, 0.005f);
        // Beyond the ramp's distance the last step's mean holds.
        EXPECT_NEAR(distance->Evaluate(1e6f), ramp.lastValue, 0.005f);
    }
    EXPECT_EQ(Game::SpeedTimeCurve::CreateCurveOfArea(MakeTestCurve({{0, 1}}), 0, 1, 0, 0, 0, 1, 1)->get_length(), 0);
}

// Walking a constant ramp: whole steps until the distance is covered, or the ramp's end when it comes first.
TEST_F(TrackQueueTest, TimeForADistanceCountsWholeSteps)
{
    Game::SpeedTimeCurve* speed = Add<Game::SpeedTimeCurve>("Speed");
    speed->timeSpeedCurve = MakeTestCurve({{0, 0}, {1, 0}});
    EXPECT_EQ(speed->EvaluateSpeed(90.0f), 16.0f);
    EXPECT_NEAR(speed->FindTimeDeltaForDistance(0.0f, 160.0f, 0.5f), 10.0f, 1e-4f);
    EXPECT_NEAR(speed->FindTimeDeltaForDistance(0.0f, 161.0f, 0.5f), 10.5f, 1e-4f);
    EXPECT_EQ(speed->FindTimeDeltaForDistance(170.0f, 1000.0f, 0.5f), 180.0f);
    EXPECT_EQ(speed->FindTimeDeltaForDistance(0.0f, 0.0f, 0.5f), 0.0f);
}

// The records' two queries and their defaults.
TEST_F(TrackQueueTest, RecordsAnswerTheirQueries)
{
    auto* zone = ScriptRuntime::New<Game::ZoneDimensions>();
    float low = 0.0f;
    float high = 0.0f;
    zone->FindMinMaxDifficulties(low, high);
    EXPECT_EQ(low, std::numeric_limits<float>::max());
    EXPECT_EQ(high, -std::numeric_limits<float>::max());
    zone->zoneDifficulties = ScriptRuntime::ArrayOf<Game::Difficulty*>::New(3);
    const float difficulties[] = {0.4f, 0.1f, 0.7f};
    for (int32_t i = 0; i < 3; ++i)
    {
        (*zone->zoneDifficulties)[i] = ScriptRuntime::New<Game::Difficulty>();
        (*zone->zoneDifficulties)[i]->difficulty = difficulties[i];
    }
    zone->FindMinMaxDifficulties(low, high);
    EXPECT_EQ(low, 0.1f);
    EXPECT_EQ(high, 0.7f);

    auto* style = ScriptRuntime::New<Game::ThemeStyle>();
    style->enableAltTheme = true;
    EXPECT_FALSE(style->HasAltTheme());
    style->altThemeContext = ScriptRuntime::New<Game::Context>();
    EXPECT_FALSE(style->HasAltTheme());
    style->altThemeContext = ScriptRuntime::New<Game::Context>(ScriptRuntime::Str("Night"));
    EXPECT_TRUE(style->HasAltTheme());
    style->enableAltTheme = false;
    EXPECT_FALSE(style->HasAltTheme());

    auto* criteria = ScriptRuntime::New<Game::EndlessTrackCriteriaData>();
    EXPECT_EQ(int32_t(criteria->layersRequired), 3);
    EXPECT_EQ(int32_t(criteria->errorReporting), 65535);
    EXPECT_EQ(int32_t(criteria->trackCatsRequire), 0);
    EXPECT_EQ(criteria->laneItemPathContains, nullptr);
}

// A zone of 100 m split around a theme transition with an exit of 30 m: a gap within a tenth of the zone's start
// puts none of it before, within a tenth of its end all of it (and then none after); a transition already passed
// counts as at the start.
TEST(ZoneSplitTest, TransitionSplitsSnapNearTheZonesEnds)
{
    const struct
    {
        float gap, before, after;
    } cases[] = {{5, 0, 30}, {10, 10, 30}, {50, 50, 30}, {80, 80, 20}, {90, 90, 10}, {95, 100, 0}, {-20, 0, 30}};
    for (const auto& c : cases)
    {
        float before = -1.0f, after = -1.0f;
        Game::EndlessTrackController::SplitZoneAtTransition(c.gap, 100.0f, 30.0f, before, after);
        EXPECT_FLOAT_EQ(before, c.before) << c.gap;
        EXPECT_FLOAT_EQ(after, c.after) << c.gap;
    }
}

// The track's generator starts from the wall clock's seconds field alone, and the theme styles are shuffled with
// that generator itself: the same second of any minute gives the same order and leaves the stream at the same draw.
TEST_F(TrackQueueTest, AwakeSeedsFromTheSecondAndShufflesTheStylesWithTheTracksGenerator)
{
    using StyleList = System::Collections::Generic::List<Game::ThemeStyle*>;
    auto* controller = Add<Game::EndlessTrackController>("Track");
    std::vector<Game::ThemeStyle*> styles;
    for (int i = 0; i < 6; ++i)
        styles.push_back(ScriptRuntime::New<Game::ThemeStyle>());
    System::DateTime::SetUtcNowSource(&TrackQueueNow, nullptr);
    const struct
    {
        int hour, minute, second;
    } times[] = {{10, 17, 37}, {23, 2, 37}, {10, 17, 38}, {0, 0, 0}, {6, 30, 59}};
    for (const auto& t : times)
    {
        g_TrackQueueNowTicks = System::DateTime(2026, 3, 9, t.hour, t.minute, t.second).get_Ticks();
        controller->themeStyles = ScriptRuntime::New<StyleList>();
        auto* expected = ScriptRuntime::New<StyleList>();
        for (Game::ThemeStyle* style : styles)
        {
            controller->themeStyles->Add(style);
            expected->Add(style);
        }
        controller->Awake();
        auto* reference = ScriptRuntime::New<System::Random>(t.second);
        Game::Random_Shuffle::Shuffle(reference, expected);
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_EQ(controller->themeStyles->get_Item(i), expected->get_Item(i)) << t.second << " at " << i;
        EXPECT_EQ(controller->get_rand()->Next(), reference->Next()) << t.second;
        EXPECT_EQ(controller->get_trackQueueCount(), 0);
    }
    System::DateTime::SetUtcNowSource(nullptr, nullptr);
}
