#pragma once

#include "Platform/Host/HostUserFolders.h"

#include <functional>
#include <memory>
#include <string>

class HostClock;
class ShellEngine;
struct ShellOptions;

// The process entry of the shell, for main() once the command line is parsed (and --help answered):
//
//     return OrrinApplicationMain(argc, argv, options);
//
// Headless by default (virtual frame clock, EGL without a display), a window with --window. Returns the
// process status: 0 after a normal quit (a script's, the window closed, SIGTERM or SIGINT, --frames reached),
// 1 when start-up fails, an output cannot be written or the preferences cannot be saved (with the message
// printed on standard error).
int OrrinApplicationMain(int argc, const char* const* argv, const ShellOptions& options);

// What the entry runs with; tests give their own engine and folders.
struct OrrinRunEnvironment
{
    std::string bundlePath;      // empty: the executable's folder
    HostUserFolders userFolders; // both empty: from the environment
    // Makes the engine once the frame clock exists; empty: the engine's shell entry functions.
    std::function<std::unique_ptr<ShellEngine>(HostClock&)> makeEngine;
};

int OrrinRunApplication(int argc, const char* const* argv, const ShellOptions& options,
                        const OrrinRunEnvironment& environment);

// The PNG name of frame `index` (counted from 1) in the --frames-dir folder.
std::string OrrinFrameFileName(const std::string& folder, unsigned long long index);
