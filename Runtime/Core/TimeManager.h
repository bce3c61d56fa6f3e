#pragma once

#include "Runtime/Core/GameManager.h"

// One clock: times in 64-bit seconds so long runs keep sub-millisecond precision, deltas in 32 bits.
struct TimeRecord
{
    double currentTime;
    double lastTime;
    float deltaTime;
    // Bias-corrected exponential average of deltaTime.
    float smoothDeltaTime;
    // Weight of that average: 0 at a fresh start, tends to 1.
    float smoothingWeight;
    // 1 / deltaTime, or 1 when deltaTime is not above 0.00001.
    float inverseDeltaTime;
};

// The engine's clock: advances game time once per frame, answers the fixed-step loop, applies the
// time scale and capture frame rate, and keeps load time and pauses out of the frame delta.
// Main thread only.
class TimeManager : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(TimeManager, GlobalGameManager, 5)
    DECLARE_TRANSFER_FUNCTIONS()

    // The real-time source: seconds since start-up. Null restores the platform's monotonic clock;
    // tests install a virtual one.
    using RealtimeClock = double (*)(void* userData);
    static void SetRealtimeClock(RealtimeClock clock, void* userData);
    static double ReadRealtimeClock();

    static constexpr float kDefaultFixedTimestep = 0.02f;
    static constexpr float kDefaultMaximumTimestep = 0.33333334f;
    static constexpr float kDefaultTimeScale = 1.0f;
    static constexpr float kMaximumTimeScale = 100.0f;

    TimeManager(MemLabelId label, ObjectCreationMode mode);
    ~TimeManager() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Clamps the stored timesteps into the range the clocks can work with.
    void CheckConsistency() override;
    // Advances the dynamic time once per frame, before the fixed-step loop.
    virtual void Update();

    // The stored settings as a new configuration has them (what the data builder writes).
    void MakeDefaultSettings();
    // Restarts every clock at game time 0.
    void ResetTime();
    // True while one more fixed step is owed (the active record then holds the fixed time); false once
    // fixed time has caught up with game time (the active record is the dynamic time again).
    bool StepFixedTime();
    // Accepts 0 to 100; anything else (NaN included) is logged and ignored.
    void SetTimeScale(float scale);
    // A finished level load: the next frame does not advance, the one after by the nominal step.
    void NotifyLevelLoaded();
    // A pause or resume: the next frame advances by the nominal step, not by the pause's length.
    void ResyncNextFrame();

    double GetRealtimeSinceStartup() const;
    double GetCurTime() const { return m_ActiveTime.currentTime; }
    double GetTimeSinceLevelLoad() const { return m_ActiveTime.currentTime + m_LevelLoadOffset; }
    float GetDeltaTime() const { return m_ActiveTime.deltaTime; }
    float GetSmoothDeltaTime() const { return m_ActiveTime.smoothDeltaTime; }
    float GetInvDeltaTime() const { return m_ActiveTime.inverseDeltaTime; }
    double GetFixedTime() const { return m_FixedTime.currentTime; }
    float GetFixedDeltaTime() const { return m_FixedTime.deltaTime; }
    float GetMaximumDeltaTime() const { return m_MaximumDeltaTime; }
    double GetUnscaledTime() const { return m_UnscaledTime; }
    double GetUnscaledDeltaTime() const { return m_UnscaledDelta; }
    float GetTimeScale() const { return m_TimeScale; }
    int GetFrameCount() const { return m_FrameCount; }
    // Kept equal to the frame count; per-frame work compares it with a stored stamp.
    int GetFrameStamp() const { return m_FrameStamp; }
    int GetCaptureFramerate() const { return m_CaptureFramerate; }
    // Stored unchecked; 1 or more makes every frame advance by exactly 1/rate scaled.
    void SetCaptureFramerate(int rate) { m_CaptureFramerate = rate; }
    bool IsInsideFixedStep() const { return m_InsideFixedStep; }
    const TimeRecord& GetActiveTime() const { return m_ActiveTime; }
    const TimeRecord& GetDynamicTime() const { return m_DynamicTime; }
    const TimeRecord& GetFixedTimeRecord() const { return m_FixedTime; }

private:
    // Every advance but the exact real-time one: re-bases the real clock so time not granted is dropped.
    void SetTime(double time);
    void FinishDynamicAdvance();

    TimeRecord m_FixedTime;
    TimeRecord m_DynamicTime;
    TimeRecord m_ActiveTime;
    bool m_FirstFrame;
    bool m_ResyncFrame;
    bool m_FirstFixedStep;
    int m_FrameCount;
    int m_FrameStamp;
    int m_CaptureFramerate;
    // Real-clock reading that corresponds to game time 0.
    double m_ZeroTime;
    // Real-clock reading at the last reset.
    double m_RealStart;
    // Minus the game time at which the last level finished loading.
    double m_LevelLoadOffset;
    double m_UnscaledTime;
    double m_UnscaledDelta;
    bool m_InsideFixedStep;
    float m_TimeScale;
    float m_MaximumDeltaTime;
};

// The manager in global manager slot 7; null before the global managers are loaded.
TimeManager* GetTimeManager();
