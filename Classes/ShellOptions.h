#pragma once

#include <string>
#include <vector>

// The shell's command line: GNU long options of our own beside the engine's single-dash flags.
struct ShellOptions
{
    std::string dataFolder;   // empty: "Data" next to the executable
    long frames = -1;         // -1: run until the game quits
    bool window = false;
    int glesVersion = 3;      // the highest OpenGL ES version to try
    bool metal = false;       // try the Metal device first
    bool nullGfx = false;     // the null graphics device: nothing is drawn
    bool gfxThread = false;   // a render worker drives the graphics device
    int renderWidth = 0;      // 0: frames drawn at the screen's size; otherwise at this size and scaled up
    int renderHeight = 0;
    std::string screenshot;
    std::string framesDir;
    std::vector<long> framesAt; // with framesDir: only these frames, ascending, as `frames` counts them
    long drawAhead = -1;      // -1: every frame drawn; otherwise only this many before each saved frame
    // With drawAhead: -1, the frames a gameplay recording keeps are drawn; N, those after its first N go undrawn too.
    long undrawnRecordingAfter = -1;
    std::string audioOut;     // headless: the WAV the mixed sound goes to
    std::string frameLog;     // each played frame's figures and log lines, for the bench scripts
    std::string passLog;      // each drawn frame's time by pass, the device finished after each (a developer's)
    std::string inputScript;
    std::string deviceProfile;
    std::string adSettings;   // empty: the data folder's "AdProvider.txt" when there is one
    std::string socialSettings; // empty: the data folder's "SocialNetwork.txt" when there is one
    enum class StateHash { kNone, kEnd, kEveryFrame };
    StateHash stateHash = StateHash::kNone;
    int jobWorkers = -1;      // -1: one less than the processors
    // Headless runs read the date from a virtual wall clock that starts here (seconds since 1970 UTC, the
    // default 2026-01-01T00:00:00Z) and advances with the frames.
    long long startTime = 1767225600;
    // The backend's seed nodes ("host:port"); empty: the build's.
    std::vector<std::string> backendNodes;
    bool help = false;
    std::vector<std::string> engineArguments; // "-batchmode" and the like, passed on as given
};

enum class ShellParseResult { kOk, kError };

// Fills options from argv; on failure error holds a one-line message for the user.
ShellParseResult ParseShellOptions(int argc, const char* const* argv, ShellOptions& options, std::string& error);
std::string ShellUsage(const char* programName);
