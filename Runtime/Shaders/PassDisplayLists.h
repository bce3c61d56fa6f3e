#pragma once

namespace Orrin
{
// How a material records the device calls of one of its passes once and plays them again: a device module
// that records display lists installs it (the threaded device client); without one, passes are applied each time.
struct PassDisplayListRecorder
{
    // Whether the current device would record now.
    bool (*canRecord)() = nullptr;
    void (*begin)() = nullptr;
    // The recorded list, or null when what was recorded cannot be played again (it has run once all the same).
    void* (*end)() = nullptr;
    // Plays the list with the current values of the properties it read; false (nothing done) for a list the
    // current device did not record.
    bool (*call)(void* list) = nullptr;
    void (*release)(void* list) = nullptr;
};
void SetPassDisplayListRecorder(const PassDisplayListRecorder* recorder);
const PassDisplayListRecorder* GetPassDisplayListRecorder();
} // namespace Orrin
