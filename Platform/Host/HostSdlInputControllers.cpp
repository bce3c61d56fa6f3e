/*
 * Polls SDL game controllers into plain state records that callers read by index. Load must
 * succeed before Update does anything. Each Update refreshes SDL, closes detached devices, opens
 * new ones at the end of the list and then reads all states, so indices may change there.
 * Start-button presses accumulate across Updates until they are taken, and Unload closes the
 * handles before it stops the subsystem.
 */
#include "Platform/Host/HostSdlInputControllers.h"

#include "Platform/Host/HostSdlLibrary.h"

#include <algorithm>

namespace
{
float Axis(SDL_GameController* c, SDL_GameControllerAxis axis)
{
    // SDL axes run from -32768 to 32767, so the lowest value divides to slightly below -1 and is
    // clamped.
    return std::max(-1.0f, HostSdl().SDL_GameControllerGetAxis(c, axis) / 32767.0f);
}

bool Button(SDL_GameController* c, SDL_GameControllerButton button)
{
    return HostSdl().SDL_GameControllerGetButton(c, button) != 0;
}
} // namespace

HostGameControllers& HostGameControllers::Shared()
{
    static HostGameControllers controllers;
    return controllers;
}

HostGameControllers::~HostGameControllers()
{
    Unload();
}

bool HostGameControllers::Load(std::string* error)
{
    if (m_Loaded)
        return true;
    if (!HostSdlLoad(error))
        return false;
    // SDL counts subsystem starts, so the single quit in Unload balances this one. On failure
    // m_Loaded stays false and a later Load tries again.
    if (HostSdl().SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    {
        if (error)
            *error = HostSdl().SDL_GetError();
        return false;
    }
    m_Loaded = true;
    return true;
}

void HostGameControllers::Unload()
{
    if (!m_Loaded)
        return;
    // Handles belong to the subsystem, so they are closed while it still runs.
    for (Controller& c : m_Controllers)
        HostSdl().SDL_GameControllerClose(static_cast<SDL_GameController*>(c.handle));
    m_Controllers.clear();
    HostSdl().SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    m_Loaded = false;
}

void HostGameControllers::Update()
{
    if (!m_Loaded)
        return;
    HostSdl().SDL_GameControllerUpdate();

    // An unplugged controller leaves the list; the ones after it move up, as the platform's list does.
    std::erase_if(m_Controllers, [](Controller& c) {
        auto* handle = static_cast<SDL_GameController*>(c.handle);
        // With three controllers, losing index 1 moves index 2 down to 1; its state and pending
        // presses move with it.
        if (HostSdl().SDL_GameControllerGetAttached(handle))
            return false;
        HostSdl().SDL_GameControllerClose(handle);
        return true;
    });
    for (int i = 0, n = HostSdl().SDL_NumJoysticks(); i < n; ++i)
    {
        if (!HostSdl().SDL_IsGameController(i))
            continue;
        // The loop index is only a device position that shifts as devices come and go. The
        // instance id stays with a connected device, so it tells whether the controller is already
        // open.
        SDL_JoystickID id = HostSdl().SDL_JoystickGetDeviceInstanceID(i);
        if (std::any_of(m_Controllers.begin(), m_Controllers.end(),
                        [id](const Controller& c) { return c.instanceId == id; }))
            continue;
        // A device that fails to open is not listed, so the next Update tries it again.
        if (SDL_GameController* handle = HostSdl().SDL_GameControllerOpen(i))
        {
            Controller c;
            c.handle = handle;
            c.instanceId = id;
            m_Controllers.push_back(c);
        }
    }

    for (Controller& c : m_Controllers)
    {
        auto* h = static_cast<SDL_GameController*>(c.handle);
        HostGameControllerState& s = c.state;
        s.extended = HostSdl().SDL_GameControllerHasAxis(h, SDL_CONTROLLER_AXIS_LEFTX) &&
                     HostSdl().SDL_GameControllerHasAxis(h, SDL_CONTROLLER_AXIS_RIGHTX) &&
                     HostSdl().SDL_GameControllerHasAxis(h, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        s.leftX = Axis(h, SDL_CONTROLLER_AXIS_LEFTX);
        s.leftY = Axis(h, SDL_CONTROLLER_AXIS_LEFTY);
        s.rightX = Axis(h, SDL_CONTROLLER_AXIS_RIGHTX);
        s.rightY = Axis(h, SDL_CONTROLLER_AXIS_RIGHTY);
        s.up = Button(h, SDL_CONTROLLER_BUTTON_DPAD_UP);
        s.right = Button(h, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        s.down = Button(h, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        s.left = Button(h, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        // Opposite directions held together cancel out to 0.
        s.dpadX = float(s.right) - float(s.left);
        s.dpadY = float(s.up) - float(s.down);
        s.a = Button(h, SDL_CONTROLLER_BUTTON_A);
        s.b = Button(h, SDL_CONTROLLER_BUTTON_B);
        s.x = Button(h, SDL_CONTROLLER_BUTTON_X);
        s.y = Button(h, SDL_CONTROLLER_BUTTON_Y);
        s.leftShoulder = Button(h, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        s.rightShoulder = Button(h, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        // A raw reading of 16384 gives just over 0.5 and counts as pressed; 16383 does not.
        s.leftTrigger = Axis(h, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerThreshold;
        s.rightTrigger = Axis(h, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerThreshold;
        const char* name = HostSdl().SDL_GameControllerName(h);
        // SDL may return null for the name, which a std::string must not be assigned from.
        s.vendorName = name ? name : "";
        s.wired = HostSdl().SDL_JoystickCurrentPowerLevel(HostSdl().SDL_GameControllerGetJoystick(h)) == SDL_JOYSTICK_POWER_WIRED;
        bool pause = Button(h, SDL_CONTROLLER_BUTTON_START);
        // Only the change from up to down counts, so a button held over several Updates adds one
        // press.
        if (pause && !c.pauseDown)
            ++c.pausePresses;
        c.pauseDown = pause;
    }
}

int HostGameControllers::TakePausePresses(size_t index)
{
    // An index left over from before an unplug yields 0 presses.
    if (index >= m_Controllers.size())
        return 0;
    int presses = m_Controllers[index].pausePresses;
    m_Controllers[index].pausePresses = 0;
    return presses;
}
