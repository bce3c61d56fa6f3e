#pragma once

#include <functional>

class HostView;

// What the device services (web connections, keyboard, sensors and controllers, camera, movies, ads) need
// of the application controller and of the engine's entry functions. The application controller fills in
// the hooks when it starts; a hook left empty does nothing (or answers the default noted beside it), so the
// services also run, and are tested, on their own. Main thread only, apart from `setAcceleration`.
struct ShellServiceHooks
{
    // Engine pause for full-screen ads and movies (the engine's pause entry).
    std::function<void(bool paused)> setPaused;

    // Input forwarding; the controller fills these from the engine's entries. With an empty name hook no key
    // name is known.
    std::function<void(int joystick, int axis, float value)> setJoystickPosition;
    std::function<void(int keyCode, bool down)> setKeyState;
    std::function<int(const char* name)> keyNameToCode;
    std::function<void(float x, float y, float z, double timestamp)> setAcceleration; // any thread
    std::function<void(float x, float y, float z)> setGyroRotationRate;
    std::function<void(float x, float y, float z)> setDeviceMotionRotationRate;
    std::function<void(float x, float y, float z)> setUserAcceleration;
    std::function<void(float x, float y, float z)> setGravity;
    std::function<void(float x, float y, float z, float w)> setAttitude;
    std::function<void(double timestamp, float latitude, float longitude, float altitude, float horizontalAccuracy,
                       float verticalAccuracy)>
        setLocationRecord;
    std::function<void(float magnetic, float trueHeading, float x, float y, float z, double timestamp)>
        setHeadingRecord;
    std::function<int()> accelerometerFrequency; // empty: 60

    // Ad events for the script side.
    std::function<void()> interstitialLoaded;
    std::function<void()> bannerLoaded;
    std::function<void()> bannerActionFinished;

    // The main view and its state. Empty: no main view, portrait, no status bar, 160 DPI.
    std::function<HostView*()> mainView;
    std::function<int()> currentOrientation; // engine orientation 1 to 4
    std::function<float()> statusBarHeight;
    std::function<float()> screenDpi;
    std::function<bool(int engineOrientationFlag)> autorotationEnabled; // empty: every orientation
    // Touch handling of a view: mode 0 ignores its touches, 1 reports them in main-view coordinates.
    std::function<void(HostView*, int mode)> setViewTouchProcessing;
    std::function<void(HostView*)> forgetView;
    // The controller takes its orientation from the root view controller again (after a full-screen ad).
    std::function<void()> updateOrientationFromRootController;
};

ShellServiceHooks& GetShellServiceHooks();

// The hooks' answers with their defaults applied.
void ShellServicesSetPaused(bool paused);
int ShellServicesCurrentOrientation();
HostView* ShellServicesMainView();
