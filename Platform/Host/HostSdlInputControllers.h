#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One game controller's state as the last Update read it. Stick values run from -1 to 1 with up negative,
// as SDL reports them.
struct HostGameControllerState
{
    bool extended = false; // two sticks, shoulders and triggers; otherwise d-pad, face buttons, shoulders
    float leftX = 0, leftY = 0, rightX = 0, rightY = 0;
    float dpadX = 0, dpadY = 0; // -1, 0 or 1; y up is 1, as the d-pad of a basic controller reads
    bool up = false, right = false, down = false, left = false;
    bool a = false, b = false, x = false, y = false;
    bool leftShoulder = false, rightShoulder = false;
    bool leftTrigger = false, rightTrigger = false;
    std::string vendorName;
    bool wired = false;
};

// Game controllers through SDL's game-controller API, in the order they were connected. The pause (start)
// button is seen as presses: each press since the last TakePausePresses counts once.
class HostGameControllers
{
public:
    static HostGameControllers& Shared();
    ~HostGameControllers();

    // Starts SDL's controller subsystem; false (with the reason) when it cannot run here.
    bool Load(std::string* error = nullptr);
    bool IsLoaded() const { return m_Loaded; }
    void Unload();

    // Reads the devices: opens newly connected controllers, drops unplugged ones (their state reads as
    // released from then on), and reads every state.
    void Update();
    size_t GetCount() const { return m_Controllers.size(); }
    const HostGameControllerState& GetState(size_t index) const { return m_Controllers[index].state; }
    int TakePausePresses(size_t index);
    // Trigger travel above which a trigger reads as pressed.
    static constexpr float kTriggerThreshold = 0.5f;

private:
    struct Controller
    {
        void* handle = nullptr; // SDL_GameController
        int32_t instanceId = -1;
        HostGameControllerState state;
        bool pauseDown = false;
        int pausePresses = 0;
    };
    bool m_Loaded = false;
    std::vector<Controller> m_Controllers;
};
