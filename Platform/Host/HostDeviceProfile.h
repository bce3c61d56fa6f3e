#pragma once

#include <string>
#include <vector>

struct HostConfig;

enum HostIdiom
{
    kHostIdiomPhone,
    kHostIdiomTablet,
};

// The device that the host layer pretends to be, read from a profile file in the host's config format
// (HostConfigFile.h):
//
//     model = iPhone7,2          # hardware model string
//     name = Grum Device         # user-visible device name
//     systemName = iOS
//     systemVersion = 8.1        # 1 to 3 dot-separated numbers
//     vendorIdentifier = 5B0F3C1E-2D4A-4E6B-9C8D-7A1F0E2B3C4D
//     uniqueIdentifier = test-device-1   # replaces the install's random identifier (for tests)
//     linkAddress = 02:00:00:00:00:01   # the network interface address, for the pre-7.0 identifier
//     idiom = phone              # phone or tablet
//     network = yes              # how a headless run reports the internet: yes, no, cellular (reachable over
//                                # a cellular route) or on-demand (a route that needs a connection brought up
//                                # first); a run in a window asks the machine
//     socialService = no         # whether the device has the social gaming service (yes or no); the service
//                                # is the device's own, kept in the save folder (LocalSocialHost.h)
//     screenWidth = 375          # main screen bounds in points, portrait, 1 to 8192
//     screenHeight = 667
//     scale = 2                  # points to pixels, 1 to 4
//     nativeScale = 2            # defaults to scale
//     cameras = back, front      # the device's cameras in its order, each back or front; none when absent.
//                                # They are made of code (a moving test pattern), beside the machine's own
//
// A missing file, a malformed line, an unknown key and a value that does not parse or lies out of range
// each give a message and leave that field at its default.
struct HostDeviceProfile
{
    std::string model = "iPhone7,2";
    std::string name = "Grum Device";
    std::string systemName = "iOS";
    std::string systemVersion = "8.1";
    std::string vendorIdentifier = "5B0F3C1E-2D4A-4E6B-9C8D-7A1F0E2B3C4D";
    std::string uniqueIdentifier; // empty: the random identifier kept in the preferences
    std::string linkAddress = "02:00:00:00:00:01";
    HostIdiom idiom = kHostIdiomPhone;
    // Headless runs answer reachability from the profile, so that what the game decides on it replays.
    bool networkReachable = true;
    bool networkCellular = false;
    bool networkOnDemand = false;
    bool socialService = false;
    float screenWidth = 375;
    float screenHeight = 667;
    float scale = 2;
    float nativeScale = 2;
    // Which way each camera faces: true for one that faces the user.
    std::vector<bool> camerasFrontFacing;

    // Returns false when anything had to fall back to a default; `messages` says what and why.
    bool Load(const std::string& path, std::vector<std::string>* messages = nullptr);
    bool LoadFromText(const std::string& text, const std::string& sourceName,
                      std::vector<std::string>* messages = nullptr);

    // Applies parsed lines over the defaults; what LoadFromText and Load do after reading.
    bool Apply(const HostConfig& config, std::vector<std::string>* messages);

    // Numeric comparison of dot-separated versions, missing parts as 0: "8.10" is after "8.9", "8" equals "8.0".
    bool SystemVersionAtLeast(const std::string& version) const;
};

// Negative, zero or positive as a is before, equal to or after b, comparing each dot-separated number.
int HostCompareVersions(const std::string& a, const std::string& b);

// The profile the process runs with; the defaults until the shell loads one into it.
HostDeviceProfile& HostCurrentDeviceProfile();
