#include "Runtime/Core/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "Platform/System/PlatformClock.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(TimeManager)

namespace
{
// The frame after a resync advances by this, scaled, instead of by what the clock says.
constexpr float kNominalFrameStep = 0.02f;
// Frames measured shorter than this still advance by it, so a positive scale never gives a zero delta.
constexpr float kMinimumFrameStep = 0.00001f;
constexpr float kMinimumFixedTimestep = 0.0001f;
constexpr float kMaximumFixedTimestep = 10.0f;

double PlatformClock(void*)
{
    return GetTimeSinceStartup();
}

TimeManager::RealtimeClock s_Clock = &PlatformClock;
void* s_ClockUserData = nullptr;

const TimeRecord kZeroRecord = {0.0, 0.0, 0.0f, 0.0f, 0.0f, 0.0f};
} // namespace

void TimeManager::SetRealtimeClock(RealtimeClock clock, void* userData)
{
    s_Clock = clock != nullptr ? clock : &PlatformClock;
    s_ClockUserData = clock != nullptr ? userData : nullptr;
}

double TimeManager::ReadRealtimeClock()
{
    return s_Clock(s_ClockUserData);
}

TimeManager::TimeManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode),
      m_FixedTime(kZeroRecord),
      m_DynamicTime(kZeroRecord),
      m_ActiveTime(kZeroRecord),
      m_FirstFrame(false),
      m_ResyncFrame(false),
      m_FirstFixedStep(false),
      m_FrameCount(0),
      m_FrameStamp(0),
      m_CaptureFramerate(0),
      m_ZeroTime(0.0),
      m_RealStart(0.0),
      m_LevelLoadOffset(0.0),
      m_UnscaledTime(0.0),
      m_UnscaledDelta(0.0),
      m_InsideFixedStep(false),
      m_TimeScale(0.0f),
      m_MaximumDeltaTime(0.0f)
{
    MakeDefaultSettings();
    ResetTime();
}

TimeManager::~TimeManager() = default;

void TimeManager::MakeDefaultSettings()
{
    m_TimeScale = kDefaultTimeScale;
    m_FixedTime.deltaTime = kDefaultFixedTimestep;
    m_MaximumDeltaTime = kDefaultMaximumTimestep;
}

void TimeManager::ResetTime()
{
    m_FixedTime.currentTime = 0.0;
    m_FixedTime.lastTime = 0.0;
    m_FixedTime.inverseDeltaTime = 1.0f / m_FixedTime.deltaTime;

    m_DynamicTime.currentTime = 0.0;
    m_DynamicTime.lastTime = 0.0;
    m_DynamicTime.smoothDeltaTime = 0.0f;
    m_DynamicTime.smoothingWeight = 0.0f;
    const bool playing = IsPlaying();
    m_DynamicTime.deltaTime = playing ? kNominalFrameStep : 0.0f;
    m_DynamicTime.inverseDeltaTime = playing ? 1.0f / kNominalFrameStep : 0.0f;

    m_ActiveTime = m_DynamicTime;

    m_FirstFrame = true;
    m_ResyncFrame = true;
    m_FirstFixedStep = true;
    m_FrameCount = 0;
    m_FrameStamp = 0;

    m_ZeroTime = m_RealStart = ReadRealtimeClock();
    m_CaptureFramerate = 0;
    m_LevelLoadOffset = 0.0;
    m_UnscaledTime = 0.0;
    m_UnscaledDelta = 0.0;
}

void TimeManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_FixedTime.inverseDeltaTime = 1.0f / m_FixedTime.deltaTime;
    m_FixedTime.smoothDeltaTime = m_FixedTime.deltaTime;
}

void TimeManager::CheckConsistency()
{
    Super::CheckConsistency();
    const float storedTimestep = m_FixedTime.deltaTime;
    // A NaN from a damaged file would stop or flood the fixed-step loop; it gets the default instead.
    if (std::isnan(m_FixedTime.deltaTime))
        m_FixedTime.deltaTime = kDefaultFixedTimestep;
    if (std::isnan(m_MaximumDeltaTime))
        m_MaximumDeltaTime = kDefaultMaximumTimestep;
    if (m_FixedTime.deltaTime < kMinimumFixedTimestep)
        m_FixedTime.deltaTime = kMinimumFixedTimestep;
    else
        m_FixedTime.deltaTime = std::min(m_FixedTime.deltaTime, kMaximumFixedTimestep);
    if (m_MaximumDeltaTime < m_FixedTime.deltaTime)
        m_MaximumDeltaTime = m_FixedTime.deltaTime;
    // Loading may awaken before it checks; the derived values must follow a repaired timestep.
    if (!(m_FixedTime.deltaTime == storedTimestep))
    {
        m_FixedTime.inverseDeltaTime = 1.0f / m_FixedTime.deltaTime;
        m_FixedTime.smoothDeltaTime = m_FixedTime.deltaTime;
    }
    // The setter refuses such scales; a stored one must not run time backwards or poison it.
    if (std::isnan(m_TimeScale))
        m_TimeScale = kDefaultTimeScale;
    m_TimeScale = std::clamp(m_TimeScale, 0.0f, kMaximumTimeScale);
}

void TimeManager::FinishDynamicAdvance()
{
    TimeRecord& time = m_DynamicTime;
    time.inverseDeltaTime = time.deltaTime > 0.00001 ? 1.0f / time.deltaTime : 1.0f;
    time.smoothingWeight = time.smoothingWeight * 0.8f + 0.2f;
    const float k = 0.2f / time.smoothingWeight;
    time.smoothDeltaTime = k * time.deltaTime + (1.0f - k) * time.smoothDeltaTime;
    m_ActiveTime = m_DynamicTime;
}

void TimeManager::SetTime(double time)
{
    m_DynamicTime.lastTime = m_DynamicTime.currentTime;
    m_DynamicTime.currentTime = time;
    m_DynamicTime.deltaTime = float(time - m_DynamicTime.lastTime);
    FinishDynamicAdvance();
    m_ZeroTime = ReadRealtimeClock() - m_DynamicTime.currentTime;
}

void TimeManager::Update()
{
    ++m_FrameCount;
    ++m_FrameStamp;

    const double now = m_DynamicTime.currentTime;
    if (m_CaptureFramerate >= 1)
    {
        SetTime(now + double(float(1.0 / m_CaptureFramerate) * m_TimeScale));
        return;
    }
    // Load time must not leak into the first delta.
    if (m_FirstFrame)
    {
        m_FirstFrame = false;
        return;
    }
    if (m_ResyncFrame)
    {
        m_ResyncFrame = false;
        SetTime(now + double(m_TimeScale * kNominalFrameStep));
        m_DynamicTime.smoothingWeight = 0.0f;
        m_ActiveTime.smoothingWeight = 0.0f;
        return;
    }

    const double clock = ReadRealtimeClock();
    const double unscaledNow = clock - m_RealStart;
    m_UnscaledDelta = unscaledNow - m_UnscaledTime;
    m_UnscaledTime = unscaledNow;

    const double t = clock - m_ZeroTime;
    const double elapsed = t - now;
    if (elapsed > m_MaximumDeltaTime)
        SetTime(now + double(m_MaximumDeltaTime * m_TimeScale));
    else if (elapsed < kMinimumFrameStep)
        SetTime(now + double(m_TimeScale * kMinimumFrameStep));
    else if (std::fabs(m_TimeScale - 1.0f) < 0.000001f)
    {
        // Unscaled: follow the clock exactly, without re-basing, so no rounding accumulates.
        m_DynamicTime.lastTime = now;
        m_DynamicTime.currentTime = t;
        m_DynamicTime.deltaTime = float(elapsed);
        FinishDynamicAdvance();
    }
    else
        SetTime(now + double(float(elapsed) * m_TimeScale));
}

bool TimeManager::StepFixedTime()
{
    // CheckConsistency clamps the stored step; one that escaped it (zero, negative, NaN, tiny) would owe
    // steps without end, so the loop counts at least the smallest allowed step.
    const float step = m_FixedTime.deltaTime >= kMinimumFixedTimestep ? m_FixedTime.deltaTime : kMinimumFixedTimestep;
    const double next = m_FixedTime.currentTime + double(step);
    // At a fixed time so large that one step does not move it, fixed time catches up with game time instead.
    if (!(next > m_FixedTime.currentTime) && !m_FirstFixedStep)
    {
        if (m_FixedTime.currentTime < m_DynamicTime.currentTime)
            m_FixedTime.currentTime = m_DynamicTime.currentTime;
        m_ActiveTime = m_DynamicTime;
        m_InsideFixedStep = false;
        return false;
    }
    // The first step after a reset runs once at the unchanged fixed time.
    if (next <= m_DynamicTime.currentTime || m_FirstFixedStep)
    {
        m_FixedTime.lastTime = m_FixedTime.currentTime;
        if (!m_FirstFixedStep)
            m_FixedTime.currentTime = next;
        m_ActiveTime = m_FixedTime;
        m_InsideFixedStep = true;
        m_FirstFixedStep = false;
        return true;
    }
    m_ActiveTime = m_DynamicTime;
    m_InsideFixedStep = false;
    return false;
}

void TimeManager::SetTimeScale(float scale)
{
    // Written as "in range" so NaN fails it.
    if (scale >= 0.0f && scale <= kMaximumTimeScale)
        m_TimeScale = scale;
    else
        ErrorString("Time.timeScale is out of range. Needs to be between 0 and 100.");
}

void TimeManager::NotifyLevelLoaded()
{
    m_LevelLoadOffset = -m_DynamicTime.currentTime;
    m_FirstFrame = true;
    m_ResyncFrame = true;
}

void TimeManager::ResyncNextFrame()
{
    m_ResyncFrame = true;
}

double TimeManager::GetRealtimeSinceStartup() const
{
    return ReadRealtimeClock() - m_RealStart;
}

template <class TransferFunction>
void TimeManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FixedTime.deltaTime, "Fixed Timestep", kSimpleEditorMetaFlag);
    transfer.Transfer(m_MaximumDeltaTime, "Maximum Allowed Timestep", kSimpleEditorMetaFlag);
    transfer.Transfer(m_TimeScale, "m_TimeScale", kSimpleEditorMetaFlag);
}

IMPLEMENT_TRANSFER_FUNCTIONS(TimeManager)

TimeManager* GetTimeManager()
{
    return static_cast<TimeManager*>(GetManagerFromSlot(kTimeManagerSlot));
}
