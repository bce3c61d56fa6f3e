/*
 * Splits a frame's wall time by label: BeginFrame takes the starting time, each accepted Mark adds
 * the time since the previous reading to its label, and EndFrame writes the sums. They share one
 * static state without a lock, and marks outside a frame or without a log are dropped.
 */
#include "Runtime/GfxDevice/GpuPassTimer.h"

#include <chrono>
#include <utility>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
using Clock = std::chrono::steady_clock;

struct PassTimerState
{
    FILE* log = nullptr;
    bool inFrame = false;
    unsigned long long frame = 0;
    Clock::time_point last;
    std::vector<std::pair<std::string, double>> marks; // milliseconds
};
PassTimerState s_Timer;

Clock::time_point Finished()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->FinishRendering();
    return Clock::now();
}
} // namespace

namespace GpuPassTimer
{
void SetLog(FILE* file)
{
    // Changing the log in mid-frame drops that frame's marks; timing resumes at the next
    // BeginFrame.
    s_Timer.log = file;
    s_Timer.inFrame = false;
    s_Timer.marks.clear();
}

bool IsOn()
{
    return s_Timer.log != nullptr;
}

void BeginFrame()
{
    if (s_Timer.log == nullptr)
        return;
    s_Timer.marks.clear();
    s_Timer.inFrame = true;
    s_Timer.last = Finished();
}

void Mark(const std::string& label)
{
    if (s_Timer.log == nullptr || !s_Timer.inFrame)
        return;
    const Clock::time_point now = Finished();
    const double ms = std::chrono::duration<double, std::milli>(now - s_Timer.last).count();
    s_Timer.last = now;
    // Repeated labels add up in place: A 2 ms, B 1 ms, A 3 ms gives A 5, B 1.
    for (auto& mark : s_Timer.marks)
        if (mark.first == label)
        {
            mark.second += ms;
            return;
        }
    s_Timer.marks.emplace_back(label, ms);
}

void Mark(const char* label)
{
    // Tested here as well so that no string is built while timing is off.
    if (s_Timer.log != nullptr && s_Timer.inFrame)
        Mark(std::string(label));
}

void EndFrame()
{
    if (s_Timer.log == nullptr || !s_Timer.inFrame)
        return;
    s_Timer.inFrame = false;
    ++s_Timer.frame;
    for (const auto& mark : s_Timer.marks)
        fprintf(s_Timer.log, "%llu\t%s\t%.4f\n", s_Timer.frame, mark.first.c_str(), mark.second);
    s_Timer.marks.clear();
}
} // namespace GpuPassTimer
