// Also: 100 property records of three curves each (a position field of 100 behaviours) set for a time at every
// frame, beside a plain loop that evaluates the same engine curves and writes the same fields directly.
//
// A cutscene's event timeline with 500 short events, stepped through a 10 s sequence at 0.01 s a step, beside a
// plain loop that walks the same fire times and durations over the same steps and counts the same fires, runs and
// ends. Compare the pair of one run: the timeline keeps its events in fire-time order while no hierarchy changes and
// no event's times move, so a step forward tests only the events near its window; on top of that it checks that
// the sequence's tree is unchanged at every step, calls each event's operations through the script runtime and
// asks whether the events have an object to act on.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "Game/Sequencer/CsEventBase.h"
#include "Game/Sequencer/CsInternalCurve.h"
#include "Game/Sequencer/CsPropertyInfo.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/CsTimelineContainer.h"
#include "Game/Sequencer/CsTimelineEvent.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/BenchmarkEngine.h"

namespace SequencerBench
{
ScriptRuntime::Image* Image();

struct Counts
{
    long fires = 0, runs = 0, ends = 0;
};
Counts g_Counts;

// The cheapest event: it only counts what it is asked.
class CountingEvent : public RevuRizad::CsEventBase
{
    SCRIPT_CLASS(CountingEvent)
public:
    CountingEvent() {}
    void FireEvent() { ++g_Counts.fires; }
    void ProcessEvent(float) { ++g_Counts.runs; }
    void EndEvent() { ++g_Counts.ends; }
};

// A behaviour whose position a record keys.
class KeyedMover : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(KeyedMover)
public:
    KeyedMover() {}
    OrrinEngine::Vector3 position;
};

void PopulateImage()
{
    ScriptRuntime::ClassOf<CountingEvent>();
    ScriptRuntime::ClassOf<KeyedMover>();
}

SCRIPT_DEFINE_IMAGE(Image, "SequencerBench.dll", PopulateImage)
} // namespace SequencerBench

SCRIPT_DEFINE_CLASS(SequencerBench::CountingEvent, RevuRizad::CsEventBase, "", "CountingEvent", SequencerBench::Image)
{
    using Self = SequencerBench::CountingEvent;
    builder.Override<&Self::FireEvent>("FireEvent");
    builder.Override<&Self::ProcessEvent>("ProcessEvent");
    builder.Override<&Self::EndEvent>("EndEvent");
}

SCRIPT_DEFINE_CLASS(SequencerBench::KeyedMover, OrrinEngine::ScriptBehaviour, "", "KeyedMover", SequencerBench::Image)
{
    SCRIPT_FIELD(position);
}

namespace
{
using SequencerBench::Counts;
using SequencerBench::g_Counts;

constexpr int kEvents = 500;
constexpr float kLength = 10.0f;
constexpr float kStep = 0.01f;
constexpr float kEventLength = 0.05f;

struct PlainEvent
{
    float fire, duration;
};

struct SequenceWorld
{
    RevuRizad::CsSequencer* sequence = nullptr;
    std::vector<PlainEvent> plain;
};

SequenceWorld& GetWorld()
{
    static SequenceWorld* s_World = []
    {
        StartBenchmarkScriptEngine(SequencerBench::Image());
        auto* world = new SequenceWorld;
        world->sequence =
            BenchmarkObject("Sequence", nullptr)->get_gameObject()->AddComponent<RevuRizad::CsSequencer>().Get();
        world->sequence->set_Duration(kLength);
        RevuRizad::CsTimelineContainer* container =
            world->sequence->CreateNewTimelineContainer(BenchmarkObject("Actor", nullptr));
        auto* timeline = BenchmarkObject("Events", container->get_transform().Get())
                             ->get_gameObject()
                             ->AddComponent<RevuRizad::CsTimelineEvent>()
                             .Get();
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> when(0.0f, kLength - kEventLength);
        for (int i = 0; i < kEvents; ++i)
        {
            char name[16];
            std::snprintf(name, sizeof name, "E%03d", i);
            auto* event = BenchmarkObject(name, timeline->get_transform().Get())
                              ->get_gameObject()
                              ->AddComponent<SequencerBench::CountingEvent>()
                              .Get();
            event->firetime = when(rng);
            event->duration = kEventLength;
            world->plain.push_back({event->firetime, event->duration});
        }
        timeline->SortEvents();
        std::sort(world->plain.begin(), world->plain.end(),
                  [](const PlainEvent& a, const PlainEvent& b) { return a.fire < b.fire; });
        return world;
    }();
    return *s_World;
}

void BM_EventTimelineThroughSequence(benchmark::State& state)
{
    SequenceWorld& world = GetWorld();
    for (auto _ : state)
    {
        g_Counts = {};
        world.sequence->Stop();
        world.sequence->Play();
        for (float t = 0.0f; t < kLength; t += kStep)
            world.sequence->UpdateSequencer(kStep);
        benchmark::DoNotOptimize(g_Counts.fires + g_Counts.runs + g_Counts.ends);
    }
    state.counters["fires"] = double(g_Counts.fires);
}
BENCHMARK(BM_EventTimelineThroughSequence)->Unit(benchmark::kMillisecond);

void BM_PlainEventLoop(benchmark::State& state)
{
    SequenceWorld& world = GetWorld();
    for (auto _ : state)
    {
        Counts counts;
        float elapsed = 0.0f;
        for (float t = 0.0f; t < kLength; t += kStep)
        {
            const float prev = elapsed;
            elapsed = std::min(elapsed + kStep, kLength);
            for (const PlainEvent& e : world.plain)
            {
                const float end = e.fire + e.duration;
                if ((prev < e.fire || prev <= 0.0f) && elapsed >= e.fire)
                    ++counts.fires;
                if (e.fire < elapsed && elapsed <= end)
                    ++counts.runs;
                if (prev < end && end <= elapsed)
                {
                    ++counts.runs;
                    ++counts.ends;
                }
            }
        }
        benchmark::DoNotOptimize(counts.fires + counts.runs + counts.ends);
        g_Counts = counts;
    }
    state.counters["fires"] = double(g_Counts.fires);
}
BENCHMARK(BM_PlainEventLoop)->Unit(benchmark::kMillisecond);

constexpr int kRecords = 100;

struct PropertyWorld
{
    std::vector<RevuRizad::CsPropertyInfo*> records;
    std::vector<SequencerBench::KeyedMover*> movers;
    // The records' own engine curves, channel by channel.
    std::vector<OrrinEngine::AnimationCurve*> curves;
};

PropertyWorld& GetPropertyWorld()
{
    static PropertyWorld* s_World = []
    {
        GetWorld();
        auto* world = new PropertyWorld;
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> value(-5.0f, 5.0f);
        for (int i = 0; i < kRecords; ++i)
        {
            char name[16];
            std::snprintf(name, sizeof name, "M%03d", i);
            auto* mover =
                BenchmarkObject(name, nullptr)->get_gameObject()->AddComponent<SequencerBench::KeyedMover>().Get();
            auto* record = reinterpret_cast<RevuRizad::CsPropertyInfo*>(OrrinEngine::ScriptableObject::CreateInstance(
                ScriptRuntime::TypeObjectOf<RevuRizad::CsPropertyInfo>()));
            record->set_Component(mover);
            record->fieldName = System::String::New("position");
            record->CreatePropertyInfo(RevuRizad::PropertyTypeInfo::Vec3);
            for (float time : {0.0f, 3.0f, 6.0f, 10.0f})
                record->AddKeyframe(ScriptRuntime::Box(OrrinEngine::Vector3(value(rng), value(rng), value(rng))), time,
                                    RevuRizad::CurveAutoTangentModes::Smooth);
            for (RevuRizad::CsInternalCurve* curve : *record->curves)
                world->curves.push_back(curve->get_OrrinAnimationCurve());
            world->records.push_back(record);
            world->movers.push_back(mover);
        }
        return world;
    }();
    return *s_World;
}

void BM_PropertyRecordsEachFrame(benchmark::State& state)
{
    PropertyWorld& world = GetPropertyWorld();
    float time = 0.0f;
    for (auto _ : state)
    {
        time = time >= 10.0f ? 0.0f : time + 1.0f / 60.0f;
        for (RevuRizad::CsPropertyInfo* record : world.records)
            record->SetValue(time);
    }
    benchmark::DoNotOptimize(world.movers[0]->position.x);
}
BENCHMARK(BM_PropertyRecordsEachFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainCurvesEachFrame(benchmark::State& state)
{
    PropertyWorld& world = GetPropertyWorld();
    float time = 0.0f;
    for (auto _ : state)
    {
        time = time >= 10.0f ? 0.0f : time + 1.0f / 60.0f;
        for (size_t i = 0; i < world.movers.size(); ++i)
            world.movers[i]->position = OrrinEngine::Vector3(world.curves[3 * i]->Evaluate(time),
                                                            world.curves[3 * i + 1]->Evaluate(time),
                                                            world.curves[3 * i + 2]->Evaluate(time));
    }
    benchmark::DoNotOptimize(world.movers[0]->position.x);
}
BENCHMARK(BM_PlainCurvesEachFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
