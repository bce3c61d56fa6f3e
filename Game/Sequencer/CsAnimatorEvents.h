/*
 * Declares seven events that share one shape: a value to apply, a stored previous value, and a
 * StopEvent that forwards to UndoEvent, so stopping and undoing have the same effect. The three
 * parameter events also carry a name and its hash. The layer, speed and flag events act only on
 * firing, as their ProcessEvent is empty.
 */
#pragma once

#include "Game/Sequencer/CsEventBase.h"

#include <cstdint>

namespace OrrinEngine
{
class Animator;
}

// Events that set values on the affected object's state-machine animator: a parameter, a layer weight, the
// speed or a flag. Each records the value it replaced when it fires and puts it back when undone.

namespace RevuRizad
{

// The base pattern for the parameter events; the float and integer versions differ only in the
// value's type and the animator calls used.
class CsSetAnimatorBool : public CsEventBase
{
    SCRIPT_CLASS(CsSetAnimatorBool)
public:
    CsSetAnimatorBool() {}
    void FireEvent();
    void ProcessEvent(float) { FireEvent(); }
    void UndoEvent();
    void StopEvent() { UndoEvent(); }

    System::String* valueName = nullptr;
    bool Value = true;
    bool prevValue = false;
    // Filled by FireEvent from valueName and read by UndoEvent. Changing valueName between the two
    // leaves this hash on the old parameter.
    int32_t hash = 0;
};

class CsSetAnimatorFloat : public CsEventBase
{
    SCRIPT_CLASS(CsSetAnimatorFloat)
public:
    CsSetAnimatorFloat() {}
    void FireEvent();
    void ProcessEvent(float) { FireEvent(); }
    void UndoEvent();
    void StopEvent() { UndoEvent(); }

    System::String* valueName = nullptr;
    float Value = 0.0f;
    float prevValue = 0.0f;
    int32_t hash = 0;
};

class CsSetAnimatorInteger : public CsEventBase
{
    SCRIPT_CLASS(CsSetAnimatorInteger)
public:
    CsSetAnimatorInteger() {}
    void FireEvent();
    void ProcessEvent(float) { FireEvent(); }
    void UndoEvent();
    void StopEvent() { UndoEvent(); }

    System::String* valueName = nullptr;
    int32_t Value = 0;
    int32_t prevValue = 0;
    int32_t hash = 0;
};

class CsSetAnimatorLayerWeight : public CsEventBase
{
    SCRIPT_CLASS(CsSetAnimatorLayerWeight)
public:
    CsSetAnimatorLayerWeight() {}
    void FireEvent();
    // Empty because the weight is set once, on firing; running time plays no part.
    void ProcessEvent(float) {}
    void UndoEvent();
    void StopEvent() { UndoEvent(); }

    float layerWeight = 1.0f;
    // Negative means no layer chosen: both FireEvent and UndoEvent then leave the animator alone.
    int32_t layerIndex = -1;
    float prevLayerWeight = 0.0f;
};

class CsSetAnimatorPlaybackSpeed : public CsEventBase
{
    SCRIPT_CLASS(CsSetAnimatorPlaybackSpeed)
public:
    CsSetAnimatorPlaybackSpeed() {}
    void FireEvent();
    void ProcessEvent(float) {}
    void UndoEvent();
    void StopEvent() { UndoEvent(); }

    float playbackSpeed = 1.0f;
    // Holds a usable speed only after FireEvent has run.
    float prevPlaybackSpeed = 0.0f;
};

class CsToggleAnimatorApplyRootMotion : public CsEventBase
{
    SCRIPT_CLASS(CsToggleAnimatorApplyRootMotion)
public:
    CsToggleAnimatorApplyRootMotion() {}
    void FireEvent();
    void ProcessEvent(float) {}
    void UndoEvent();
    void StopEvent() { UndoEvent(); }

    bool applyRootMotion = true;
    bool prevApplyRootMotion = false;
};

class CsToggleAnimatorStabalizeFeet : public CsEventBase
{
    SCRIPT_CLASS(CsToggleAnimatorStabalizeFeet)
public:
    CsToggleAnimatorStabalizeFeet() {}
    void FireEvent();
    void ProcessEvent(float) {}
    void UndoEvent();
    void StopEvent() { UndoEvent(); }

    bool stabalizeFeet = true;
    bool prevStabalizeFeet = false;
};

} // namespace RevuRizad
