#pragma once

// The audio module's interface, as the frame loop, the player's pause, level loading and the script bindings
// reach it (GetAudioModule in ModuleInterfaces.h; null while the module is absent, and every caller skips audio
// then).

class Object;
class ScriptBehaviour;
class WWW;
class AudioCustomFilter;

class IAudio
{
public:
    virtual void SetPause(bool paused) = 0;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    virtual void StopVideoTextures() = 0;
    virtual void UpdateVideoTextures() = 0;
    virtual void PauseVideoTextures() = 0;
    // A new audio clip that plays from the download; null when it cannot be set up (the reason is logged).
    virtual Object* CreateAudioClipFromWWW(WWW& www, bool threeD, bool stream, bool compressed, int audioType) = 0;
    // A clip holding the finished download's bytes as Ogg Vorbis data; null when that fails.
    virtual Object* CreateOggVorbisClipFromWWW(WWW& www) = 0;
    virtual bool IsFormatSupported(const char* extension) = 0;
    virtual void* GetOrCreateFilterDSP(AudioCustomFilter* filter) = 0;
    virtual AudioCustomFilter* CreateAudioCustomFilter(ScriptBehaviour* behaviour) = 0;
    virtual void* GetFilterDSP(AudioCustomFilter* filter) = 0;
    virtual void SetBypassOnDSP(void* dsp, bool bypass) = 0;
    virtual void AwakeAudioManager(int awakeMode) = 0;

protected:
    // The module lives as long as the process; nothing deletes it through this interface.
    ~IAudio() = default;
};
