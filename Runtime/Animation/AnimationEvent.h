#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Core/PPtr.h"

class AnimationState;
class ClipStreamReader;
namespace Orrin
{
class Component;
}

// A clip's call of a script function when playback passes its time. "data" is the string argument (scripts
// read it as both stringParameter and data); messageOptions is kept for scripts and not consulted.
struct AnimationEvent
{
    float time = 0.0f;
    std::string functionName;
    std::string data;
    PPtr<Object> objectReferenceParameter;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
    int32_t messageOptions = 0;
    // Not stored: the state whose pass fires the event, only while the function runs.
    AnimationState* stateSender = nullptr;

    // Calls the function on every script behaviour of the component's game object that has it, in component
    // order, with the argument its one parameter asks for. False (nothing called) when that game object is
    // not active.
    static bool Fire(AnimationEvent& event, AnimationState* state, Orrin::Component& component);

    // Stored form: "time", "functionName", "data" (each string aligned), "objectReferenceParameter",
    // "floatParameter", "intParameter", "messageOptions".
    static const char* GetTypeString() { return "AnimationEvent"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    // The same stored form from outside data; false once the reader found it damaged.
    bool TransferRead(ClipStreamReader& reader);
};
