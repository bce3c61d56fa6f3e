#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

// Stands in for the hero until he exists: on the hero's object it builds the endless track the way the run flow
// does at load, starts a run, and moves the hero along the built chain at the speed the track controller sets,
// so the track streams ahead and is culled behind.

namespace Game
{

class EndlessTrackController;
class GrumController;
class TrackNode;

class TrackPacer : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrackPacer)
public:
    TrackPacer() {}

    void Start();
    // Builds the track over frames, then starts the run.
    ScriptRuntime::Enumerator BuildAndStart();
    void Update();
    // Moves the hero on by a distance along the chain, from piece to piece.
    void Advance(float pDistance);

    EndlessTrackController* controller = nullptr;
    GrumController* hero = nullptr;
    TrackNode* node = nullptr;
    // Metres into the current piece.
    float along = 0.0f;
    bool running = false;
};

}
