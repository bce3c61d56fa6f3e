#pragma once

#include "Classes/FrameFigureMedian.h"
#include "Platform/ScriptRuntime/CollectionPauses.h"

#include <cstdint>
#include <string>
#include <vector>

struct FrameTimings;

// A run's frame figures for its diagnostics: the engine's phase timings of each played frame (the main
// thread's time in scripts, physics, animation and the rest, from the player loop's own record), the frame's
// processor time on the main thread and in the whole process, and the collector's pauses with the frame each
// fell in (frame 0: before the first frame), and those of the clean-up after the last.
class FrameProfile
{
public:
    FrameProfile();

    // Around one played frame, on the main thread.
    void BeginFrame();
    void EndFrame(const FrameTimings& timings);

    // The lines of the report, each ending in a newline; empty before the first frame.
    std::string Report() const;

    static constexpr int kPhaseCount = 8; // the seven timed phases and the rest of the frame
    static const char* const kPhaseNames[kPhaseCount];

private:
    struct Pause
    {
        uint64_t frame;
        double seconds; // the frame's stops together
        uint64_t stops;
        uint64_t fullCollections;
    };
    static constexpr size_t kPausesKept = 64;
    struct Slow
    {
        uint64_t frame;
        double processCpu;
    };
    static constexpr size_t kSlowestKept = 5;

    void NotePauses(uint64_t frame);

    FrameFigureMedian m_Phases[kPhaseCount];
    FrameFigureMedian m_Wall;
    FrameFigureMedian m_ThreadCpu;
    FrameFigureMedian m_ProcessCpu;
    uint64_t m_Frames = 0;
    uint64_t m_Start[3] = {}; // the frame's first readings: wall, the thread's and the process's processor time
    ScriptRuntime::CollectionPauses m_Seen{};
    std::vector<Pause> m_Pauses;
    std::vector<Slow> m_Slowest; // by the process's processor time, slowest first
    uint64_t m_PausesLeftOut = 0;
};
