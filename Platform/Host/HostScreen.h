#pragma once

#include "Platform/Host/HostGeometry.h"

#include <memory>
#include <string>
#include <vector>

class HostNotificationCenter;
struct HostDeviceProfile;

// A display mode: its size in pixels.
struct HostScreenMode
{
    HostSize size;
};

// A screen as a plain record: bounds in points, scale, modes. The main screen comes from the device profile;
// others connect and disconnect while running (see HostScreenList).
struct HostScreen
{
    std::string name;
    HostRect bounds;
    float scale = 1;
    float nativeScale = 1;
    bool hasCurrentMode = true;
    HostScreenMode currentMode;
    bool hasPreferredMode = false;
    HostScreenMode preferredMode;
    bool supportsOverscanCompensation = false;
    int overscanCompensation = 0;
    bool isMain = false;
};

// The screens of the process, main first. Connecting and disconnecting post kScreenDidConnect and
// kScreenDidDisconnect with the screen as sender; a disconnected screen stays valid until that notification
// has been delivered.
class HostScreenList
{
public:
    static constexpr const char* kScreenDidConnect = "HostScreenDidConnect";
    static constexpr const char* kScreenDidDisconnect = "HostScreenDidDisconnect";

    explicit HostScreenList(HostNotificationCenter& center);
    ~HostScreenList();

    // The process's list, on the default notification centre.
    static HostScreenList& Shared();

    // (Re)builds the main screen from the profile: bounds (0, 0, width, height) points, the profile's scales,
    // a current mode of the bounds times the native scale.
    HostScreen& SetMainFromProfile(const HostDeviceProfile& profile);
    HostScreen* GetMain() const;
    std::vector<HostScreen*> GetScreens() const;

    HostScreen* Connect(const HostScreen& screen);
    bool Disconnect(HostScreen* screen);

private:
    HostNotificationCenter& m_Center;
    std::vector<std::unique_ptr<HostScreen>> m_Screens;
};
