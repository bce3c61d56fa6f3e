#pragma once

#include "Classes/FrameFigureMedian.h"
#include "Platform/ScriptRuntime/CollectionPauses.h"

#include <cstdint>
#include <cstdio>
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

    // From now on a line for every played frame goes to `file` (the caller's, open until this is called with null):
    // "frame N process MS main MS wall MS stops S full F pause MS allocated BYTES heap BYTES" (the script heap's
    // allocations in the frame and its size after it), preceded by a line "log TEXT" for each message the frame
    // logged, so a bench script can tell loading, play and results apart, and a line "app EVENT" for each of the
    // application's events (became active, entered the background, memory warning, opened URL ..., and the like).
    void SetFrameLog(FILE* file);
    ~FrameProfile();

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

    // Records the stops since the last note under the frame and gives them.
    Pause NotePauses(uint64_t frame);
    static void LogLine(const char* message);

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
    FILE* m_FrameLog = nullptr;
    uint64_t m_Allocated = 0; // the script heap's allocations up to the last logged frame
};
