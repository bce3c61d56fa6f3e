#pragma once

class GfxDevice;

// For devices whose driver compiles a program for the state of its first draw: draws made while recording are
// kept instead of drawn, and PrecompileRecordedDraws draws them on threads of their own, so the compiling runs on
// several cores and the same draws made afterwards find their code in the driver's cache. The device's module
// installs the hooks; without them nothing is recorded.
struct DrawPrecompileHooks
{
    bool (*canPrecompile)(GfxDevice& device) = nullptr;
    void (*setRecording)(GfxDevice& device, bool recording) = nullptr;
    int (*drawRecorded)(GfxDevice& device) = nullptr;
};
void SetDrawPrecompileHooks(const DrawPrecompileHooks& hooks);

bool CanPrecompileDraws(GfxDevice& device);
void RecordDrawsForPrecompile(GfxDevice& device, bool recording);
// Returns once every recorded draw is drawn; answers how many were.
int PrecompileRecordedDraws(GfxDevice& device);
