#pragma once

#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/NamedObject.h"
#include "Runtime/Scripting/ScriptingTypes.h"

#include <string>
#include <vector>

namespace Game
{
class AudioPoolClip;
}

// The audio module is not part of the engine yet: its components are faked at the script API's edge, as engine
// classes of the audio module's names whose internal calls record what the game asks of them. A test registers
// the three classes before its scene starts and installs the calls after.
namespace FakeAudio
{
class AudioClip : public NamedObject
{
    DECLARE_OBJECT_CLASS(AudioClip, NamedObject, 83)
    AudioClip(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
};

class AudioListener : public Behaviour
{
    DECLARE_OBJECT_CLASS(AudioListener, Behaviour, 81)
    AudioListener(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

class AudioSource : public Behaviour
{
    DECLARE_OBJECT_CLASS(AudioSource, Behaviour, 82)
    AudioSource(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}

    bool playing = false;
    int clip = 0;
    float volume = 1, pitch = 1;
    bool loop = false, ignoreListenerVolume = false;
    int plays = 0, stops = 0, pauses = 0, oneShots = 0;
    double scheduledAt = -1;
};

// The audio engine's clock, and the names of the clips played, in order.
inline double s_DspTime = 0;
inline std::vector<std::string> s_Played;

AudioSource& Native(ScriptingObjectPtr self);
void Install();
// A pool entry for a new clip of the name; the clip's instance ID goes to `owned`, for the test to destroy.
Game::AudioPoolClip* NewEntry(const char* clipName, float volume, bool loop, std::vector<int>& owned);
}
