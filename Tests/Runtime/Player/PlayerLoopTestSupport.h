#pragma once

#include <string>
#include <vector>

#include "Tests/Support/SceneTestSupport.h"

class TimeManager;
class InputManager;
class BuildSettings;
class PlayerSettings;

// A player on the virtual clock: the scene classes, the frame's managers in their slots, every hook slot
// recording into the scene events, and a recorder game object that hears the application messages.
class PlayerLoopTest : public SceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Lets the seconds pass on the clock, then runs one frame through the shell's entry.
    int Frame(double seconds);
    // The events of the last Frame call.
    std::vector<std::string> FrameEvents() const;
    // Through the two frames that follow a clock reset.
    void StartRunning();
    static int LastFixedSteps();

    double clock = 0.0;
    TimeManager* time = nullptr;
    InputManager* input = nullptr;
    BuildSettings* build = nullptr;
    PlayerSettings* settings = nullptr;
    Orrin::GameObject* listener = nullptr;
    TestBehaviour* behaviour = nullptr;
};
