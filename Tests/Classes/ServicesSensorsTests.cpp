#include "Classes/GameControllers.h"
#include "Classes/OrrinSensors.h"
#include "Classes/ShellServiceHooks.h"
#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostInputScript.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Host/HostSensors.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/Input/KeyNames.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Tests/Support/ObjectTestSupport.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{
class SensorsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        HostRunLoop::SetMain(&m_Loop);
        MotionSensorsSetSource(&m_Sensors);
        GetShellServiceHooks().currentOrientation = [this] { return m_Orientation; };
    }
    void TearDown() override
    {
        MotionSensorsStop();
        MotionSensorsSetSource(nullptr);
        HostRunLoop::SetMain(nullptr);
        GetShellServiceHooks() = ShellServiceHooks();
        GyroscopeFeatureEnabled = true;
    }

    int m_Orientation = 1;
    HostVirtualClock m_Clock;
    HostRunLoop m_Loop{m_Clock};
    HostSensors m_Sensors;
};

// Readings turn with the content orientation; z never changes.
TEST_F(SensorsTest, VectorAndHeadingCompensation)
{
    struct Case
    {
        int orientation;
        OrrinSensorVector expected;
        float heading10;
    } cases[] = {
        {1, {1, 0, -1}, 10}, {2, {-1, 0, -1}, 190}, {3, {0, 1, -1}, 100}, {4, {0, -1, -1}, 280},
    };
    for (const Case& c : cases)
    {
        OrrinSensorVector v = CompensateSensorVector({1, 0, -1}, c.orientation);
        EXPECT_EQ(v.x, c.expected.x) << c.orientation;
        EXPECT_EQ(v.y, c.expected.y) << c.orientation;
        EXPECT_EQ(v.z, c.expected.z) << c.orientation;
        EXPECT_FLOAT_EQ(CompensateHeading(10, c.orientation), c.heading10) << c.orientation;
    }
}

// The accelerometer runs at the settings' frequency on the main loop, with values from the input script,
// turned for the orientation; a frequency of 0 leaves it off.
TEST_F(SensorsTest, AccelerometerFromInputScript)
{
    HostInputScript script = HostParseInputScript("0 accel 1 0 -1\n", "test");
    ASSERT_TRUE(script.Ok());
    for (const HostInputEvent& e : script.events)
        m_Sensors.HandleEvent(e);
    std::vector<std::array<float, 3>> samples;
    GetShellServiceHooks().setAcceleration = [&](float x, float y, float z, double) { samples.push_back({x, y, z}); };
    GetShellServiceHooks().accelerometerFrequency = [] { return 60; };
    m_Orientation = 3;
    MotionSensorsStart();
    EXPECT_DOUBLE_EQ(MotionSensorsAccelerometerInterval(), 1.0 / 60);
    m_Loop.RunUntil(0.1);
    ASSERT_GE(samples.size(), 5u);
    EXPECT_EQ(samples[0], (std::array<float, 3>{0, 1, -1}));

    MotionSensorsStop();
    EXPECT_EQ(MotionSensorsAccelerometerInterval(), 0);
    GetShellServiceHooks().accelerometerFrequency = [] { return 0; };
    MotionSensorsStart();
    EXPECT_EQ(MotionSensorsAccelerometerInterval(), 0);
}

// With the gyroscope feature off the sample hands over zero vectors and the identity attitude, turned for
// the orientation; with it on the rotation rate comes from the script's reading.
TEST_F(SensorsTest, SampleDefaultsAndAttitude)
{
    std::array<float, 4> attitude{};
    std::array<float, 3> rate{9, 9, 9};
    GetShellServiceHooks().setAttitude = [&](float x, float y, float z, float w) { attitude = {x, y, z, w}; };
    GetShellServiceHooks().setGyroRotationRate = [&](float x, float y, float z) { rate = {x, y, z}; };
    HostInputEvent gyro;
    gyro.type = HostInputEventType::kRotationRate;
    gyro.values[0] = 0.5f;
    m_Sensors.HandleEvent(gyro);

    GyroscopeFeatureEnabled = false;
    m_Orientation = 2;
    MotionSensorsStart();
    MotionSensorsSample();
    EXPECT_EQ(attitude, (std::array<float, 4>{0, 0, 1, 0}));
    EXPECT_EQ(rate, (std::array<float, 3>{0, 0, 0}));
    EXPECT_TRUE(GyroscopeAvailable());
    MotionSensorsStop();

    GyroscopeFeatureEnabled = true;
    m_Orientation = 1;
    MotionSensorsStart();
    MotionSensorsSample();
    EXPECT_EQ(attitude, (std::array<float, 4>{0, 0, 0, 1}));
    EXPECT_EQ(rate, (std::array<float, 3>{0.5f, 0, 0}));
}

// Location and heading updates reach the engine's records, the heading turned for the orientation.
TEST_F(SensorsTest, LocationDelegate)
{
    LocationServiceDelegate location;
    float heading = -1;
    double latitude = 0;
    GetShellServiceHooks().setHeadingRecord = [&](float m, float, float, float, float, double) { heading = m; };
    GetShellServiceHooks().setLocationRecord = [&](double, float lat, float, float, float, float) { latitude = lat; };
    location.StartUpdates(m_Sensors);
    m_Orientation = 4;
    HostInputScript script = HostParseInputScript("0 location 52.5 13.4 30 5 5\n0 heading 10 12\n", "test");
    ASSERT_TRUE(script.Ok());
    for (const HostInputEvent& e : script.events)
        m_Sensors.HandleEvent(e);
    EXPECT_FLOAT_EQ(heading, 280);
    EXPECT_FLOAT_EQ(latitude, 52.5f);
    EXPECT_EQ(location.locationStatus, LocationServiceDelegate::kRunning);
    location.didFailWithError();
    EXPECT_EQ(location.headingStatus, LocationServiceDelegate::kFailed);
    EXPECT_FALSE(location.locationManagerShouldDisplayHeadingCalibration());
    location.StopUpdates(m_Sensors);
}

// Controllers on SDL's virtual joysticks, read into the input manager's joystick table and keys.
class ControllersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<InputManager>();
        InputManager::InitializeClass();
        m_Input = CreateObjectFromCode<InputManager>();
        SetManagerInSlot(kInputManagerSlot, m_Input);
        // What the controller installs from the engine's entries.
        ShellServiceHooks& hooks = GetShellServiceHooks();
        hooks.setJoystickPosition = [this](int j, int axis, float v) { m_Input->SetJoystickAxis(j, axis, v); };
        hooks.setKeyState = [this](int code, bool down) { m_Input->SetKeyState(code, down ? 1 : 0); };
        hooks.keyNameToCode = [](const char* name) { return StringToKeyCode(name); };
        GameControllersUnload();
        GameControllersLoad();
    }
    void TearDown() override
    {
        for (SDL_Joystick* j : m_Open)
            SDL_JoystickClose(j);
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i))
                SDL_JoystickDetachVirtual(i);
        GameControllersUnload();
        GetShellServiceHooks() = ShellServiceHooks();
        SetManagerInSlot(kInputManagerSlot, nullptr);
        DestroyObjectNow(m_Input);
    }

    SDL_Joystick* Attach(const char* name)
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        int device = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(device, 0) << SDL_GetError();
        SDL_Joystick* j = SDL_JoystickOpen(device);
        m_Open.push_back(j);
        return j;
    }
    bool Key(const char* name) { return m_Input->GetKey(StringToKeyCode(name)); }
    void Frame()
    {
        GameControllersPoll();
        m_Input->InputEndFrame();
    }

    InputManager* m_Input = nullptr;
    std::vector<SDL_Joystick*> m_Open;
};

// Sticks go to axes 0-3 (y pointing down), buttons to the controller's keys and the shared ones.
TEST_F(ControllersTest, AxesAndButtonsReachInputManager)
{
    ASSERT_EQ(GameControllerCount(), 0);
    SDL_Joystick* pad = Attach("Grum Pad");
    // SDL takes a trigger's value only once it has moved after the controller was opened.
    Frame();
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY, 16384);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    Frame();
    ASSERT_EQ(GameControllerCount(), 1);
    EXPECT_FLOAT_EQ(m_Input->GetJoystickAxis(1, 0), 1);
    EXPECT_FLOAT_EQ(m_Input->GetJoystickAxis(1, 1), -1);
    EXPECT_NEAR(m_Input->GetJoystickAxis(1, 3), 0.5f, 0.001f);
    EXPECT_TRUE(Key("joystick 1 button 14"));
    EXPECT_TRUE(Key("joystick button 14"));
    EXPECT_TRUE(Key("joystick 1 button 7"));
    EXPECT_TRUE(Key("joystick 1 button 11"));
    EXPECT_FALSE(Key("joystick 1 button 13"));

    char name[128] = {};
    GameControllerName(0, name, sizeof name);
    EXPECT_STREQ(name, "[extended,wireless] joystick 1 by Grum Pad");
    GameControllerName(1, name, sizeof name);
    EXPECT_STREQ(name, "unknown");
}

// One pause press reads as button 0 for exactly one frame; two presses between polls cancel out.
TEST_F(ControllersTest, PauseButtonOneFrame)
{
    SDL_Joystick* pad = Attach("Grum Pad");
    Frame();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
    Frame();
    EXPECT_TRUE(Key("joystick 1 button 0"));
    Frame();
    EXPECT_FALSE(Key("joystick 1 button 0"));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 0);
    Frame();
    EXPECT_FALSE(Key("joystick 1 button 0"));
}

// An unplugged controller lets go of its axes and keys; the player goes on polling.
TEST_F(ControllersTest, UnpluggedControllerReleases)
{
    SDL_Joystick* pad = Attach("Grum Pad");
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
    Frame();
    EXPECT_TRUE(Key("joystick 1 button 13"));
    SDL_JoystickClose(pad);
    m_Open.clear();
    SDL_JoystickDetachVirtual(0);
    Frame();
    EXPECT_EQ(GameControllerCount(), 0);
    EXPECT_FLOAT_EQ(m_Input->GetJoystickAxis(1, 0), 0);
    EXPECT_FALSE(Key("joystick 1 button 13"));
    Frame();
}

// Without the controller layer there are no controllers and names read "unknown".
TEST(ControllersNoLayerTest, NothingBeforeLoad)
{
    GameControllersUnload();
    char name[128] = {};
    GameControllerName(0, name, sizeof name);
    EXPECT_STREQ(name, "unknown");
    EXPECT_EQ(GameControllerCount(), 0);
}
} // namespace
