#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/BehaviourManager.h"

class Behaviour;
class Object;
class ScriptBehaviour;

// The lists and slots through which the renderer, the immediate-mode GUI and the audio module reach script
// behaviours. Script behaviours join and leave them as they are enabled and disabled; the subsystems that
// drive them call the walks and install the hooks below.

// The cameras' render-object list: behaviours whose script has OnRenderObject.
BehaviourList& GetRenderObjectList();
// The render loop's call after a camera has drawn: RenderObject on each member, in join order.
void RenderObjectsOfList();

// The GUI manager's list: behaviours whose script has the GUI method.
BehaviourList& GetGUIBehaviourList();
// The GUI manager's dispatch of one event: CallOnGUI on each member, newest first; true when one of them
// used the event.
bool DispatchGUIEventToList(int layoutMode, int skinMode);

// What a behaviour's GUI method needs of the GUI state. Every hook may be null (no GUI layer): that step is
// skipped and the current event counts as not used.
struct ScriptGUIHooks
{
    void* (*createObjectState)();                // a behaviour's own GUI state, on first use
    void (*destroyObjectState)(void* state);     // with the behaviour
    void (*beginClip)();                         // the clip state for the current event
    void (*setObjectState)(void* state);         // makes it current (colours reset, depth raised)
    void (*endObjectState)();                    // restores the previous one
    void (*endClip)();                           // the clip state, normal end
    void (*endThroughException)();               // the clip stack reset after an exception
    int (*currentEventType)();                   // 12 means used
};
void SetScriptGUIHooks(const ScriptGUIHooks* hooks);
const ScriptGUIHooks* GetScriptGUIHooks();

constexpr int kGUIEventUsed = 12;

// A camera's image filter: the behaviour and the call that applies it to the source and destination render
// textures, with the flags its method's attributes give.
using ImageFilterCallback = void (*)(Behaviour* behaviour, Object* source, Object* destination);
struct ImageFilter
{
    Behaviour* behaviour;
    ImageFilterCallback callback;
    bool transformsToLDR;
    bool opaque;
};
// Per camera (by instance ID), in the order added; the camera applies them during its image effects.
void AddCameraImageFilter(int cameraInstanceID, const ImageFilter& filter);
void RemoveCameraImageFilter(int cameraInstanceID, Behaviour* behaviour, ImageFilterCallback callback);
const std::vector<ImageFilter>& GetCameraImageFilters(int cameraInstanceID);
// Every camera's filters of the behaviour: for its destruction, when its camera may already be gone.
void RemoveImageFiltersOf(Behaviour* behaviour);

// The audio module's custom-filter operations that OnAudioFilterRead needs; absent (null) without audio.
class ScriptAudioFilterHost
{
public:
    virtual ~ScriptAudioFilterHost() {}
    // A new custom filter that calls the behaviour's OnAudioFilterRead from the audio thread.
    virtual void* CreateCustomFilter(ScriptBehaviour& behaviour) = 0;
    // The filter's DSP, made on demand.
    virtual void* GetOrCreateDSP(void* filter) = 0;
    // The DSP of a filter that has one, else null.
    virtual void* GetDSP(void* filter) = 0;
    virtual void SetBypass(void* dsp, bool bypass) = 0;
    // Through the filter's own (virtual) destructor.
    virtual void DestroyFilter(void* filter) = 0;
};
void SetScriptAudioFilterHost(ScriptAudioFilterHost* host);
ScriptAudioFilterHost* GetScriptAudioFilterHost();
