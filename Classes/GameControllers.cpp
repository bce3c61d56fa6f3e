/*
 * Carries the state of external controllers from the host's controller layer to the engine,
 * through the shell's service hooks. Whether the layer can be used is settled once, by a load or
 * by leaving it out, and a poll settles it itself if nothing has yet. Each poll then updates the
 * layer, releases joysticks that are gone and reports the axes and buttons of the rest.
 * GameControllersUnload clears the shared state, after which the next poll looks the layer up
 * again.
 */
#include "Classes/GameControllers.h"

#include "Classes/ShellServiceHooks.h"
#include "Platform/Host/HostSdlInputControllers.h"

#include <cstdio>
#include <cstring>

namespace
{
// g_Available means something only once this is set.
bool g_LookedUp = false;
bool g_Available = false;
// Pause presses are tracked for the first four controllers only, hence the index checks in the
// poll.
bool g_PausePressed[4] = {};
int g_LastPolledCount = 0;

// Without a hook the value is dropped.
void SetAxis(int joystick, int axis, float value)
{
    ShellServiceHooks& hooks = GetShellServiceHooks();
    if (hooks.setJoystickPosition)
        hooks.setJoystickPosition(joystick, axis, value);
}

void SetKey(const char* name, bool pressed)
{
    ShellServiceHooks& hooks = GetShellServiceHooks();
    // Code 0 means that there is no such key, and nothing is set.
    int code = hooks.keyNameToCode ? hooks.keyNameToCode(name) : 0;
    if (code != 0 && hooks.setKeyState)
        hooks.setKeyState(code, pressed);
}

// The controller layer is present only when it could start here.
bool Available()
{
    GameControllersLoad();
    return g_Available;
}
} // namespace

void GameControllersLoad()
{
    if (g_LookedUp)
        return;
    // Set before the attempt, so a failed load is reported once and not tried again at each poll.
    g_LookedUp = true;
    std::string error;
    g_Available = HostGameControllers::Shared().Load(&error);
    if (!g_Available)
        std::fprintf(stderr, "Game controllers unavailable: %s\n", error.c_str());
}

void GameControllersLeaveOut()
{
    // Has an effect only before the first look-up; a layer already loaded stays in use.
    if (g_LookedUp)
        return;
    g_LookedUp = true;
    g_Available = false;
}

// Joystick 2 with button 14 sets "joystick 2 button 14" and "joystick button 14".
void ReportControllerButton(int joystick, int button, bool pressed)
{
    char name[128];
    std::snprintf(name, sizeof name, "joystick %d button %d", joystick, button);
    SetKey(name, pressed);
    std::snprintf(name, sizeof name, "joystick button %d", button);
    SetKey(name, pressed);
}

void GameControllersPoll()
{
    if (!Available())
        return;
    HostGameControllers& controllers = HostGameControllers::Shared();
    controllers.Update();
    int count = int(controllers.GetCount());

    // A controller that went away lets go of everything it held, so nothing stays pressed or tilted.
    for (int j = count + 1; j <= g_LastPolledCount; ++j)
    {
        for (int axis = 0; axis < 4; ++axis)
            SetAxis(j, axis, 0);
        // Covers 0 to 15, the whole range of button numbers reported below.
        for (int button = 0; button < 16; ++button)
            ReportControllerButton(j, button, false);
        if (j - 1 < 4)
            g_PausePressed[j - 1] = false;
    }
    // Stored after the release loop, which needs the previous count: going from 3 controllers to 1
    // releases joysticks 2 and 3.
    g_LastPolledCount = count;

    for (int index = 0; index < count; ++index)
    {
        const HostGameControllerState& s = controllers.GetState(size_t(index));
        int j = index + 1;
        // Each press toggles, so two presses between polls cancel out.
        if (controllers.TakePausePresses(size_t(index)) % 2 && index < 4)
            g_PausePressed[index] = !g_PausePressed[index];

        if (s.extended)
        {
            // The engine's y axes point down; the controller layer reports down as positive already.
            SetAxis(j, 0, s.leftX);
            SetAxis(j, 1, s.leftY);
            SetAxis(j, 2, s.rightX);
            SetAxis(j, 3, s.rightY);
        }
        else
        {
            // A basic controller's direction pad stands in for the stick. Its y is negated to
            // point down, so 1 becomes -1.
            SetAxis(j, 0, s.dpadX);
            SetAxis(j, 1, -s.dpadY);
        }
        ReportControllerButton(j, 4, s.up);
        ReportControllerButton(j, 5, s.right);
        ReportControllerButton(j, 6, s.down);
        ReportControllerButton(j, 7, s.left);
        ReportControllerButton(j, 14, s.a);
        ReportControllerButton(j, 13, s.b);
        ReportControllerButton(j, 12, s.y);
        ReportControllerButton(j, 15, s.x);
        ReportControllerButton(j, 8, s.leftShoulder);
        ReportControllerButton(j, 9, s.rightShoulder);
        if (s.extended)
        {
            ReportControllerButton(j, 10, s.leftTrigger);
            ReportControllerButton(j, 11, s.rightTrigger);
        }
        // A pause lasts one poll: the flag is cleared once reported, and the next poll sends the
        // release unless an odd number of new presses came in. From the fifth controller on,
        // button 0 is reported as released.
        bool pause = index < 4 && g_PausePressed[index];
        ReportControllerButton(j, 0, pause);
        if (index < 4)
            g_PausePressed[index] = false;
    }
}

// Unlike the poll, asking for the count does not start the layer.
int GameControllerCount()
{
    return g_LookedUp && g_Available ? int(HostGameControllers::Shared().GetCount()) : 0;
}

void GameControllerName(int index, char* buffer, size_t bufferSize)
{
    if (!buffer || bufferSize == 0)
        return;
    if (index < 0 || index >= GameControllerCount())
    {
        std::snprintf(buffer, bufferSize, "%s", "unknown");
        return;
    }
    const HostGameControllerState& s = HostGameControllers::Shared().GetState(size_t(index));
    // A missing vendor name, or one containing "Forwarded", gives "unknown" whatever the wired
    // flag says.
    const char* attachment = s.vendorName.empty() || s.vendorName.find("Forwarded") != std::string::npos
                                 ? "unknown"
                                 : (s.wired ? "wired" : "wireless");
    // Index 0 gives "joystick 1"; text that does not fit the buffer is cut off.
    std::snprintf(buffer, bufferSize, "[%s,%s] joystick %d by %s", s.extended ? "extended" : "basic", attachment,
                  index + 1, s.vendorName.c_str());
}

void GameControllersUnload()
{
    HostGameControllers::Shared().Unload();
    g_LookedUp = false;
    g_Available = false;
    g_LastPolledCount = 0;
    std::memset(g_PausePressed, 0, sizeof g_PausePressed);
}
