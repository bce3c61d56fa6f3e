/*
 * Measures each played frame between BeginFrame and EndFrame, and turns the run's figures into a
 * text report and, on request, a log line per frame. EndFrame takes the clock differences, feeds
 * them and the player loop's phase ticks into bucketed medians, keeps the slowest frames and has
 * NotePauses work out the collector's share. Log messages and application events reach the same
 * log through observers that find the file in g_FrameLog, so one profile at a time receives those
 * lines. Each EndFrame needs a BeginFrame before it, since it subtracts the readings stored there.
 */
#include "Classes/FrameProfile.h"

#include "Classes/PluginBase/AppDelegateListener.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/System/PlatformClock.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
// 1% buckets: a dozen scales of the finer default would take most of a megabyte.
constexpr double kResolution = 1e-2;

// Ticks are taken as nanoseconds, so 16,000,000 give 0.016; the collector's nanosecond counters go
// through here as well.
double Seconds(uint64_t ticks)
{
    return double(ticks) * 1e-9;
}

// The log has plain-function observers: the one profile writing a frame log.
FILE* g_FrameLog = nullptr;

// The application's events in the frame log, so a bench script can tell a trip to the background or a memory
// warning from a slow frame: "app " and what happened.
class FrameLogAppEvents : public AppDelegateListener
{
public:
    bool AnswersLifeCycle(LifeCycleOperation op) const override { return op != kDidFinishLaunching; }
    // Names just the operations overridden below; a new override needs its operation added here.
    bool AnswersAppDelegate(AppDelegateOperation op) const override
    {
        return op == kOnOpenURL || op == kApplicationDidReceiveMemoryWarning || op == kDidReceiveLocalNotification ||
               op == kDidReceiveRemoteNotification;
    }

    void didBecomeActive(const HostNotification&) override { Line("became active"); }
    void willResignActive(const HostNotification&) override { Line("will resign active"); }
    void didEnterBackground(const HostNotification&) override { Line("entered the background"); }
    void willEnterForeground(const HostNotification&) override { Line("will enter the foreground"); }
    void willTerminate(const HostNotification&) override { Line("will terminate"); }
    void applicationDidReceiveMemoryWarning(const HostNotification&) override { Line("memory warning"); }
    void didReceiveLocalNotification(const HostNotification&) override { Line("local notification"); }
    void didReceiveRemoteNotification(const HostNotification&) override { Line("remote notification"); }
    void onOpenURL(const HostNotification& n) override
    {
        // Without user info or a "url" entry the line is still written, with nothing after "opened
        // URL".
        const std::string* url = n.userInfo != nullptr ? n.userInfo->Find("url") : nullptr;
        Line("opened URL " + (url != nullptr ? *url : std::string()));
    }

private:
    // Line breaks become spaces, so an event, even one with a URL from outside, stays on one line
    // of the log.
    static void Line(const std::string& text)
    {
        if (!g_FrameLog)
            return;
        fputs("app ", g_FrameLog);
        for (char c : text)
            fputc(c == '\n' || c == '\r' ? ' ' : c, g_FrameLog);
        fputc('\n', g_FrameLog);
    }
};
// One object for the whole process: SetFrameLog adds and removes the listener by this address.
FrameLogAppEvents g_FrameLogAppEvents;

} // namespace

// In the order of the phases array in EndFrame, with the computed remainder last; a change in one
// needs the same change in the other.
const char* const FrameProfile::kPhaseNames[kPhaseCount] = {
    "scripts", "fixed-step scripts", "physics", "delayed calls", "skinning", "animation", "rendering", "the rest"};

// At this resolution a scale has 1,854 counters of 4 bytes, about 7 KB, so the eleven here take
// about 80 KB. The list has one entry for each of the kPhaseCount phases.
FrameProfile::FrameProfile()
    : m_Phases{FrameFigureMedian(kResolution), FrameFigureMedian(kResolution), FrameFigureMedian(kResolution),
               FrameFigureMedian(kResolution), FrameFigureMedian(kResolution), FrameFigureMedian(kResolution),
               FrameFigureMedian(kResolution), FrameFigureMedian(kResolution)},
      m_Wall(kResolution), m_ThreadCpu(kResolution), m_ProcessCpu(kResolution)
{
}

// Takes the observers away so that they stop writing to the caller's file; the file itself is not
// closed here.
FrameProfile::~FrameProfile()
{
    SetFrameLog(nullptr);
}

// Lets go of the old file first, then takes the new one, so a direct switch between files works.
// While another profile holds g_FrameLog, this one writes its frame lines but gets no "log" or
// "app" lines.
void FrameProfile::SetFrameLog(FILE* file)
{
    if (m_FrameLog && g_FrameLog == m_FrameLog)
    {
        RemoveLogLineObserver(&FrameProfile::LogLine);
        HostNotificationCenter::Default().RemoveObserver(&g_FrameLogAppEvents);
        g_FrameLog = nullptr;
    }
    m_FrameLog = file;
    if (file && !g_FrameLog)
    {
        // Set before the observers are added, as they drop whatever arrives while it is null.
        g_FrameLog = file;
        AddLogLineObserver(&FrameProfile::LogLine);
        AddAppDelegateListener(&g_FrameLogAppEvents);
    }
}

void FrameProfile::LogLine(const char* message)
{
    if (!g_FrameLog)
        return;
    // One line a message: a bench script reads the log line by line.
    fputs("log ", g_FrameLog);
    for (const char* c = message; *c; ++c)
        fputc(*c == '\n' || *c == '\r' ? ' ' : *c, g_FrameLog);
    fputc('\n', g_FrameLog);
}

// The collector's counters run on for the whole run, so a frame's share is the difference from the
// last note: 7 stops then and 9 now give 2.
FrameProfile::Pause FrameProfile::NotePauses(uint64_t frame)
{
    const ScriptRuntime::CollectionPauses now = ScriptRuntime::GetCollectionPauses();
    const Pause pause{frame, Seconds(now.totalNanoseconds - m_Seen.totalNanoseconds), now.stops - m_Seen.stops,
                      now.fullCollections - m_Seen.fullCollections};
    // Frames without a stop are not listed. The first kPausesKept with one are kept, and later
    // ones only counted, which bounds the memory of a long run.
    if (pause.stops != 0)
    {
        if (m_Pauses.size() < kPausesKept)
            m_Pauses.push_back(pause);
        else
            ++m_PausesLeftOut;
    }
    // Moved on even when the pause was not listed, so no stop is counted under two frames.
    m_Seen = now;
    return pause;
}

void FrameProfile::BeginFrame()
{
    // What the collector did before the first frame is start-up's.
    if (m_Frames == 0)
        NotePauses(0);
    m_Start[0] = PlatformTicks();
    m_Start[1] = PlatformThreadCpuTicks();
    m_Start[2] = PlatformProcessCpuTicks();
}

void FrameProfile::EndFrame(const FrameTimings& timings)
{
    // The wall clock is read first, so that the other readings and the bookkeeping below do not
    // add to it.
    const uint64_t wall = PlatformTicks() - m_Start[0];
    const double processCpu = Seconds(PlatformProcessCpuTicks() - m_Start[2]);
    const double threadCpu = Seconds(PlatformThreadCpuTicks() - m_Start[1]);
    m_ThreadCpu.Add(threadCpu);
    m_ProcessCpu.Add(processCpu);
    m_Wall.Add(Seconds(wall));
    // The count is raised only further down, so this frame's number is one more; frames count from
    // 1.
    const Slow slow{m_Frames + 1, processCpu};
    // Looks for the first strictly smaller entry, so of two equal frames the earlier stays ahead.
    const auto place = std::find_if(m_Slowest.begin(), m_Slowest.end(),
                                    [&](const Slow& other) { return other.processCpu < processCpu; });
    // With 9, 8, 7, 6 and 5 ms kept, a frame of 7.5 goes in after 8 and the 5 drops out. A frame
    // that beats none is added only while the list is short.
    if (place != m_Slowest.end() || m_Slowest.size() < kSlowestKept)
    {
        m_Slowest.insert(place, slow);
        if (m_Slowest.size() > kSlowestKept)
            m_Slowest.pop_back();
    }
    const uint64_t phases[kPhaseCount - 1] = {
        timings.behaviourTicks, timings.fixedBehaviourTicks, timings.fixedPhysicsTicks, timings.delayedCallTicks,
        timings.skinningTicks,  timings.animationTicks,      timings.renderingTicks};
    uint64_t timed = 0;
    for (int i = 0; i < kPhaseCount - 1; ++i)
    {
        m_Phases[i].Add(Seconds(phases[i]));
        timed += phases[i];
    }
    // The remainder is held at zero because the ticks are unsigned: 16 ms of wall time with 11
    // timed leaves 5, but 10 with 12 timed would wrap to a huge figure.
    m_Phases[kPhaseCount - 1].Add(Seconds(wall > timed ? wall - timed : 0));
    ++m_Frames;
    // Comes after the count is raised, so the pause carries this frame's number. It takes in all
    // stops since the previous EndFrame, those between the two frames included.
    const Pause pause = NotePauses(m_Frames);
    if (m_FrameLog)
    {
        const uint64_t allocated = ScriptRuntime::GetTotalAllocatedBytes();
        fprintf(m_FrameLog,
                "frame %llu process %.3f main %.3f wall %.3f stops %llu full %llu pause %.3f allocated %llu heap %llu\n",
                (unsigned long long)m_Frames, processCpu * 1e3, threadCpu * 1e3, Seconds(wall) * 1e3,
                (unsigned long long)pause.stops, (unsigned long long)pause.fullCollections, pause.seconds * 1e3,
                (unsigned long long)(allocated - m_Allocated), (unsigned long long)ScriptRuntime::GetHeapSize());
        // Moves only on logged frames, so the next line's difference starts from this one's total.
        m_Allocated = allocated;
    }
}

std::string FrameProfile::Report() const
{
    if (m_Frames == 0)
        return std::string();
    char text[320];
    std::string out = "grum: frame phases on the main thread, median ms:";
    for (int i = 0; i < kPhaseCount; ++i)
    {
        snprintf(text, sizeof text, "%s %s %.3f", i == 0 ? "" : ",", kPhaseNames[i], m_Phases[i].Median() * 1e3);
        out += text;
    }
    out += "\n";
    // Medians and percentiles come from the 1% buckets and can be about half a percent off; the
    // largest figures are exact.
    snprintf(text, sizeof text,
             "grum: frame times over %llu frames, ms (median, 95th percentile, largest): main thread's processor time "
             "%.3f %.3f %.3f, the process's %.3f %.3f %.3f, wall %.3f %.3f %.3f\n",
             (unsigned long long)m_Frames, m_ThreadCpu.Median() * 1e3, m_ThreadCpu.Quantile(0.95) * 1e3,
             m_ThreadCpu.Largest() * 1e3, m_ProcessCpu.Median() * 1e3, m_ProcessCpu.Quantile(0.95) * 1e3,
             m_ProcessCpu.Largest() * 1e3, m_Wall.Median() * 1e3, m_Wall.Quantile(0.95) * 1e3, m_Wall.Largest() * 1e3);
    out += text;
    out += "grum: the slowest frames by the process's processor time, ms:";
    for (size_t i = 0; i < m_Slowest.size(); ++i)
    {
        snprintf(text, sizeof text, "%s frame %llu %.3f", i == 0 ? "" : ",", (unsigned long long)m_Slowest[i].frame,
                 m_Slowest[i].processCpu * 1e3);
        out += text;
    }
    out += "\n";
    // The clean-up after the last frame collects too.
    const ScriptRuntime::CollectionPauses now = ScriptRuntime::GetCollectionPauses();
    // These are the collector's own totals, so they include start-up and the time after the last
    // frame.
    snprintf(text, sizeof text,
             "grum: collector: %llu stops of the world, %llu of them full collections, the longest %.3f ms (%.3f ms of "
             "processor time), the most processor time in one %.3f ms\n",
             (unsigned long long)now.stops, (unsigned long long)now.fullCollections,
             Seconds(now.longestNanoseconds) * 1e3, Seconds(now.longestProcessorNanoseconds) * 1e3,
             Seconds(now.mostProcessorNanoseconds) * 1e3);
    out += text;
    for (const Pause& pause : m_Pauses)
    {
        snprintf(text, sizeof text, "grum: collector pause at frame %llu: %.3f ms in %llu stops, %llu full\n",
                 (unsigned long long)pause.frame, pause.seconds * 1e3, (unsigned long long)pause.stops,
                 (unsigned long long)pause.fullCollections);
        out += text;
    }
    // m_Seen still holds the last EndFrame's counters, so any difference arose after it. It is not
    // moved on here, and a second report works the difference out afresh.
    if (now.stops != m_Seen.stops)
    {
        snprintf(text, sizeof text, "grum: collector pause after the last frame: %.3f ms in %llu stops, %llu full\n",
                 Seconds(now.totalNanoseconds - m_Seen.totalNanoseconds) * 1e3,
                 (unsigned long long)(now.stops - m_Seen.stops),
                 (unsigned long long)(now.fullCollections - m_Seen.fullCollections));
        out += text;
    }
    // The list fills in frame order, so the frames left out all come after those listed.
    if (m_PausesLeftOut > 0)
    {
        snprintf(text, sizeof text, "grum: collector: %llu later frames with pauses not listed\n",
                 (unsigned long long)m_PausesLeftOut);
        out += text;
    }
    return out;
}
