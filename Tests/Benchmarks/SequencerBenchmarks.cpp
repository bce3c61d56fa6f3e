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
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/CsTimelineContainer.h"
#include "Game/Sequencer/CsTimelineEvent.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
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

void PopulateImage()
{
    ScriptRuntime::ClassOf<CountingEvent>();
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

} // namespace

BENCHMARK_MAIN();
