#include "Runtime/Core/TimeManager.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Runtime/Core/ManagerSlotTable.h"
#include "Tests/Runtime/Core/Input/TransferTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
// Runs a time manager on a virtual clock, one player-loop frame at a time.
class TimeManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<TimeManager>();
        TimeManager::SetRealtimeClock(&ReadClock, this);
        m_Time = CreateObjectFromCode<TimeManager>();
        ASSERT_NE(m_Time, nullptr);
    }
    void TearDown() override
    {
        DestroyObjectNow(m_Time);
        TimeManager::SetRealtimeClock(nullptr, nullptr);
    }

    static double ReadClock(void* self) { return static_cast<TimeManagerTest*>(self)->m_Clock; }

    // Lets `seconds` of real time pass, then runs the frame's time update and fixed-step loop.
    // Returns the number of fixed steps.
    int Frame(double seconds)
    {
        m_Clock += seconds;
        m_Time->Update();
        int steps = 0;
        while (m_Time->StepFixedTime())
        {
            ++steps;
            EXPECT_TRUE(m_Time->IsInsideFixedStep());
            EXPECT_EQ(m_Time->GetCurTime(), m_Time->GetFixedTime());
            EXPECT_EQ(m_Time->GetDeltaTime(), m_Time->GetFixedDeltaTime());
            // A step never runs ahead of the frame's game time.
            EXPECT_LE(m_Time->GetFixedTime(), m_Time->GetDynamicTime().currentTime);
            if (steps > 100000)
                break;
        }
        EXPECT_FALSE(m_Time->IsInsideFixedStep());
        EXPECT_EQ(m_Time->GetCurTime(), m_Time->GetDynamicTime().currentTime);
        return steps;
    }
    // Through the two frames that follow a reset.
    void StartRunning()
    {
        Frame(0.5);
        Frame(0.5);
    }

    double m_Clock = 1000.0;
    TimeManager* m_Time = nullptr;
};

const float kScales[] = {1.0f, 2.0f, 0.5f};

// Class 5 under its name, reached through slot 7, constructed with the stored defaults and reset clocks.
TEST_F(TimeManagerTest, ClassDefaultsAndSlot)
{
    EXPECT_EQ(m_Time->GetClassIDOfInstance(), 5);
    EXPECT_STREQ(m_Time->GetClassName(), "TimeManager");
    EXPECT_TRUE(m_Time->IsDerivedFrom(GlobalGameManager::kClassID));
    EXPECT_EQ(m_Time->GetFixedDeltaTime(), 0.02f);
    EXPECT_EQ(m_Time->GetMaximumDeltaTime(), 0.33333334f);
    EXPECT_EQ(m_Time->GetTimeScale(), 1.0f);
    EXPECT_EQ(m_Time->GetCurTime(), 0.0);
    EXPECT_EQ(m_Time->GetDeltaTime(), 0.02f);
    EXPECT_EQ(m_Time->GetInvDeltaTime(), 50.0f);
    EXPECT_EQ(m_Time->GetFixedTimeRecord().inverseDeltaTime, 50.0f);
    EXPECT_EQ(m_Time->GetFrameCount(), 0);

    EXPECT_EQ(GetTimeManager(), nullptr);
    SetManagerInSlot(kTimeManagerSlot, m_Time);
    EXPECT_EQ(GetTimeManager(), m_Time);
    SetManagerInSlot(kTimeManagerSlot, nullptr);
}

// After a reset or a level load the load time never reaches game time: the next frame stands still,
// the one after advances by 0.02 s times the scale, and measurement resumes with fresh smoothing.
TEST_F(TimeManagerTest, FramesAfterResetAndLevelLoad)
{
    for (bool levelLoad : {false, true})
        for (float scale : kScales)
        {
            SCOPED_TRACE(testing::Message() << (levelLoad ? "level load" : "reset") << ", scale " << scale);
            m_Time->ResetTime();
            m_Time->SetTimeScale(scale);
            double base = 0.0;
            int frames = 0;
            if (levelLoad)
            {
                StartRunning();
                Frame(0.1);
                frames = 3;
                m_Time->NotifyLevelLoaded();
                base = m_Time->GetCurTime();
                EXPECT_EQ(m_Time->GetTimeSinceLevelLoad(), 0.0);
            }
            const float deltaBefore = m_Time->GetDeltaTime();

            Frame(3.0);
            EXPECT_EQ(m_Time->GetFrameCount(), frames + 1);
            EXPECT_EQ(m_Time->GetFrameStamp(), frames + 1);
            EXPECT_EQ(m_Time->GetCurTime(), base);
            EXPECT_EQ(m_Time->GetDeltaTime(), deltaBefore);

            Frame(5.0);
            const double nominal = double(scale * 0.02f);
            EXPECT_EQ(m_Time->GetCurTime(), base + nominal);
            EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), float(nominal));
            EXPECT_NEAR(m_Time->GetTimeSinceLevelLoad(), nominal, 1e-12);

            Frame(0.1);
            EXPECT_NEAR(m_Time->GetCurTime(), base + nominal + 0.1 * scale, 1e-6);
            EXPECT_EQ(m_Time->GetSmoothDeltaTime(), m_Time->GetDeltaTime());
        }
}

// A pause or resume must not hand its length to the next frame: that frame advances by the nominal
// step times the scale, and the frame after measures real time again.
TEST_F(TimeManagerTest, FrameAfterPauseAdvancesByNominalStep)
{
    for (float scale : kScales)
    {
        SCOPED_TRACE(scale);
        m_Time->ResetTime();
        m_Time->SetTimeScale(scale);
        StartRunning();
        Frame(0.05);
        m_Time->ResyncNextFrame();
        m_Clock += 30.0;
        m_Time->ResyncNextFrame();
        const double before = m_Time->GetCurTime();
        Frame(0.016);
        EXPECT_EQ(m_Time->GetCurTime(), before + double(scale * 0.02f));
        Frame(0.05);
        EXPECT_NEAR(m_Time->GetCurTime(), before + double(scale * 0.02f) + 0.05 * scale, 1e-6);
    }
}

// A frame longer than the maximum timestep advances game time by exactly that bound times the scale;
// the rest is dropped, not caught up later, and the fixed steps it triggers stay bounded with it.
TEST_F(TimeManagerTest, LongFramesAreCappedAndFixedStepsFollow)
{
    for (float scale : {1.0f, 2.0f})
    {
        SCOPED_TRACE(scale);
        m_Time->ResetTime();
        m_Time->SetTimeScale(scale);
        StartRunning();
        Frame(0.1);

        const double before = m_Time->GetCurTime();
        const int steps = Frame(1.0);
        const double advance = double(0.33333334f * scale);
        EXPECT_EQ(m_Time->GetCurTime(), before + advance);
        EXPECT_LE(steps, int(std::ceil(advance / 0.02)) + 1);
        EXPECT_GE(steps, int(advance / 0.02) - 1);
        EXPECT_LT(m_Time->GetCurTime() - m_Time->GetFixedTime(), 0.02 + 1e-9);

        Frame(0.01);
        EXPECT_NEAR(m_Time->GetCurTime(), before + advance + 0.01 * scale, 1e-6);
        EXPECT_LT(m_Time->GetCurTime() - m_Time->GetFixedTime(), 0.02 + 1e-9);
    }
}

// Fixed time catches up with game time one timestep per step: a 0.1 s frame owes five steps.
TEST_F(TimeManagerTest, FixedStepsCatchUpOneTimestepEach)
{
    // The first loop after a reset runs one step at the unchanged fixed time.
    m_Clock += 0.5;
    m_Time->Update();
    ASSERT_TRUE(m_Time->StepFixedTime());
    EXPECT_EQ(m_Time->GetFixedTime(), 0.0);
    EXPECT_EQ(m_Time->GetFrameCount(), 1);
    EXPECT_FALSE(m_Time->StepFixedTime());

    Frame(0.5);
    Frame(0.01);
    const double fixedBefore = m_Time->GetFixedTime();
    const double timeBefore = m_Time->GetCurTime();
    ASSERT_LT(timeBefore - fixedBefore, 0.02);
    // Offsetting by the part of a step already owed keeps the count away from rounding edges.
    const double owed = timeBefore - fixedBefore;
    const int steps = Frame(0.1 - owed + 0.005);
    EXPECT_EQ(steps, 5);
    EXPECT_NEAR(m_Time->GetFixedTime(), fixedBefore + 5 * double(0.02f), 1e-12);
    EXPECT_NEAR(m_Time->GetFixedTimeRecord().lastTime, m_Time->GetFixedTime() - double(0.02f), 1e-12);
}

// Time scale 0 stops game time and, once caught up, fixed steps; real time and frames still count.
TEST_F(TimeManagerTest, TimeScaleZeroStopsGameTimeOnly)
{
    StartRunning();
    Frame(0.1);
    m_Time->SetTimeScale(0.0f);
    const double stopped = m_Time->GetCurTime();
    Frame(0.1);
    for (int i = 0; i < 3; ++i)
    {
        const double unscaledBefore = m_Time->GetUnscaledTime();
        const int frameBefore = m_Time->GetFrameCount();
        EXPECT_EQ(Frame(0.1), 0);
        EXPECT_EQ(m_Time->GetCurTime(), stopped);
        EXPECT_EQ(m_Time->GetDeltaTime(), 0.0f);
        EXPECT_EQ(m_Time->GetInvDeltaTime(), 1.0f);
        EXPECT_NEAR(m_Time->GetUnscaledTime() - unscaledBefore, 0.1, 1e-9);
        EXPECT_NEAR(m_Time->GetUnscaledDeltaTime(), 0.1, 1e-9);
        EXPECT_EQ(m_Time->GetFrameCount(), frameBefore + 1);
    }
    // A hitch while stopped is still capped to nothing.
    Frame(2.0);
    EXPECT_EQ(m_Time->GetCurTime(), stopped);
}

// A frame measured shorter than 0.00001 s still advances by that minimum times the scale.
TEST_F(TimeManagerTest, TooShortFramesAdvanceByTheMinimumStep)
{
    for (float scale : kScales)
    {
        m_Time->ResetTime();
        m_Time->SetTimeScale(scale);
        StartRunning();
        const double before = m_Time->GetCurTime();
        Frame(0.0);
        EXPECT_EQ(m_Time->GetCurTime(), before + double(scale * 0.00001f)) << scale;
        EXPECT_GT(m_Time->GetDeltaTime(), 0.0f);
    }
}

// Unscaled game time follows the clock exactly, so irregular frames accumulate no rounding.
TEST_F(TimeManagerTest, UnscaledTimeFollowsTheClockExactly)
{
    StartRunning();
    const double zero = m_Clock - m_Time->GetCurTime();
    for (double seconds : {0.013, 0.0217, 0.3, 0.0001, 0.016, 0.033})
    {
        Frame(seconds);
        EXPECT_EQ(m_Time->GetCurTime(), m_Clock - zero) << seconds;
        EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), float(seconds)) << seconds;
    }
    EXPECT_EQ(m_Time->GetRealtimeSinceStartup(), m_Clock - 1000.0);
}

// With a capture frame rate every frame advances by 1/rate times the scale, whatever real time did,
// even the frames right after a reset; dropping the rate lets those pending frames happen.
TEST_F(TimeManagerTest, CaptureFramerateFixesTheStep)
{
    m_Time->SetTimeScale(2.0f);
    m_Time->SetCaptureFramerate(30);
    const double step = double(float(1.0 / 30) * 2.0f);
    double expected = 0.0;
    for (double seconds : {1.0, 0.001, 0.5})
    {
        Frame(seconds);
        expected += step;
        EXPECT_EQ(m_Time->GetCurTime(), expected);
        EXPECT_LT(m_Time->GetCurTime() - m_Time->GetFixedTime(), 0.02 + 1e-9);
    }
    m_Time->SetCaptureFramerate(0);
    Frame(0.1);
    EXPECT_EQ(m_Time->GetCurTime(), expected);
    Frame(0.1);
    EXPECT_EQ(m_Time->GetCurTime(), expected + double(2.0f * 0.02f));
}

// The scale setter takes 0 to 100 and refuses the rest, NaN included, with the script-facing message.
TEST_F(TimeManagerTest, TimeScaleRange)
{
    struct Case
    {
        float scale;
        bool accepted;
    } cases[] = {{100.0f, true}, {0.0f, true}, {0.25f, true}, {100.5f, false}, {-0.1f, false},
                 {std::numeric_limits<float>::quiet_NaN(), false}, {std::numeric_limits<float>::infinity(), false}};
    for (const Case& c : cases)
    {
        m_Time->SetTimeScale(1.0f);
        LogCapture log;
        m_Time->SetTimeScale(c.scale);
        if (c.accepted)
        {
            EXPECT_EQ(m_Time->GetTimeScale(), c.scale);
            EXPECT_TRUE(log.Messages().empty()) << c.scale;
        }
        else
        {
            EXPECT_EQ(m_Time->GetTimeScale(), 1.0f) << c.scale;
            EXPECT_TRUE(log.ContainsPart("Time.timeScale is out of range. Needs to be between 0 and 100.")) << c.scale;
        }
    }
}

// The stored form: three floats in a fixed order, described by three "float" nodes.
TEST_F(TimeManagerTest, StoredFormAndTypeTree)
{
    EXPECT_EQ(WriteObjectBytes(*m_Time), ByteBuilder().Float(0.02f).Float(0.33333334f).Float(1.0f).Bytes());

    const TypeTree root = BuildObjectTypeTree(*m_Time);
    EXPECT_EQ(root.m_Name, "Base");
    EXPECT_EQ(root.m_Type, "TimeManager");
    EXPECT_EQ(root.m_MetaFlag, 0u);
    EXPECT_EQ(root.m_ByteSize, 12);
    const char* const names[] = {"Fixed Timestep", "Maximum Allowed Timestep", "m_TimeScale"};
    ASSERT_EQ(root.m_Children.size(), 3u);
    int i = 0;
    for (const TypeTree& child : root.m_Children)
    {
        EXPECT_EQ(child.m_Name, names[i++]);
        EXPECT_EQ(child.m_Type, "float");
        EXPECT_EQ(child.m_ByteSize, 4);
        EXPECT_EQ(child.m_MetaFlag, 2048u);
    }
}

// Loaded settings are repaired into what the clocks can work with, and the fixed record's derived
// values follow the repaired timestep whichever of awakening and checking comes first.
TEST_F(TimeManagerTest, LoadingRepairsStoredSettings)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float fixed, maximum, scale;
        float expectedFixed, expectedMaximum, expectedScale;
    } cases[] = {
        {0.02f, 0.33333334f, 1.0f, 0.02f, 0.33333334f, 1.0f},
        {0.05f, 0.5f, 3.0f, 0.05f, 0.5f, 3.0f},
        {0.0f, 0.3f, 1.0f, 0.0001f, 0.3f, 1.0f},
        {20.0f, 0.3f, 1.0f, 10.0f, 10.0f, 1.0f},
        {0.02f, 0.01f, 1.0f, 0.02f, 0.02f, 1.0f},
        {nan, nan, nan, 0.02f, 0.33333334f, 1.0f},
        {0.02f, 0.3f, -1.0f, 0.02f, 0.3f, 0.0f},
        {0.02f, 0.3f, 500.0f, 0.02f, 0.3f, 100.0f},
    };
    for (bool awakeFirst : {true, false})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.fixed << " " << c.maximum << " " << c.scale << " awake first "
                                            << awakeFirst);
            ASSERT_TRUE(ReadObjectBytes(*m_Time, ByteBuilder().Float(c.fixed).Float(c.maximum).Float(c.scale).Bytes()));
            if (awakeFirst)
                m_Time->AwakeFromLoad(kDidLoadFromDisk);
            m_Time->CheckConsistency();
            if (!awakeFirst)
                m_Time->AwakeFromLoad(kDidLoadFromDisk);
            EXPECT_EQ(m_Time->GetFixedDeltaTime(), c.expectedFixed);
            EXPECT_EQ(m_Time->GetMaximumDeltaTime(), c.expectedMaximum);
            EXPECT_EQ(m_Time->GetTimeScale(), c.expectedScale);
            EXPECT_EQ(m_Time->GetFixedTimeRecord().inverseDeltaTime, 1.0f / c.expectedFixed);
            EXPECT_EQ(m_Time->GetFixedTimeRecord().smoothDeltaTime, c.expectedFixed);
        }
}

// A stored step read without the repair (zero, negative, or too small to move a large fixed time) once
// kept the first frame's fixed-step loop running for ever; the loop now ends within the frame.
TEST_F(TimeManagerTest, UnrepairedFixedStepsStillEndTheLoop)
{
    for (float step : {0.0f, -0.02f, 1e-30f})
    {
        SCOPED_TRACE(step);
        ASSERT_TRUE(ReadObjectBytes(*m_Time, ByteBuilder().Float(step).Float(0.33333334f).Float(1.0f).Bytes()));
        m_Time->ResetTime();
        StartRunning();
        // At most a frame's worth of the smallest allowed step, 0.0001 s.
        EXPECT_LE(Frame(0.1), 1001);
        EXPECT_LE(Frame(0.1), 1001);
    }
}

// Settings made from code are the stored defaults, so the data builder can write them as they are.
TEST_F(TimeManagerTest, DefaultSettingsFromCode)
{
    ASSERT_TRUE(ReadObjectBytes(*m_Time, ByteBuilder().Float(0.05f).Float(1.0f).Float(3.0f).Bytes()));
    m_Time->MakeDefaultSettings();
    EXPECT_EQ(WriteObjectBytes(*m_Time), ByteBuilder().Float(0.02f).Float(0.33333334f).Float(1.0f).Bytes());
}

// A reset restarts every clock from the current real time.
TEST_F(TimeManagerTest, ResetRestartsTheClocks)
{
    m_Time->SetCaptureFramerate(60);
    StartRunning();
    Frame(0.2);
    m_Time->NotifyLevelLoaded();
    m_Clock += 7.0;
    m_Time->ResetTime();
    EXPECT_EQ(m_Time->GetCurTime(), 0.0);
    EXPECT_EQ(m_Time->GetFixedTime(), 0.0);
    EXPECT_EQ(m_Time->GetTimeSinceLevelLoad(), 0.0);
    EXPECT_EQ(m_Time->GetFrameCount(), 0);
    EXPECT_EQ(m_Time->GetCaptureFramerate(), 0);
    EXPECT_EQ(m_Time->GetUnscaledTime(), 0.0);
    EXPECT_EQ(m_Time->GetRealtimeSinceStartup(), 0.0);
    EXPECT_EQ(m_Time->GetSmoothDeltaTime(), 0.0f);
    EXPECT_EQ(m_Time->GetDeltaTime(), 0.02f);
    Frame(0.25);
    EXPECT_EQ(m_Time->GetCurTime(), 0.0);
    EXPECT_EQ(m_Time->GetFrameCount(), 1);
    EXPECT_EQ(m_Time->GetRealtimeSinceStartup(), 0.25);
}
} // namespace
