#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "ScriptApi/Maths/Vector3.h"

// A position on the track as the hero stores it when he hits an obstacle: the lane-item layer and its
// configuration, the piece, the lane, the place along it and the offset from the lane point in the lane's frame.

namespace Game
{

class JSONBuilder;

class TrackPositionJSON : public System::Object
{
    SCRIPT_CLASS(TrackPositionJSON)
public:
    TrackPositionJSON() {}

    // Appends the six members to the object the builder has open; texts are escaped by the builder.
    static void CreateJSON(JSONBuilder* pBuilder, System::String* pLayer, System::String* pConfig,
                           System::String* pTrack, System::String* pLane, float pLaneTf,
                           OrrinEngine::Vector3 pLaneOffset);
    void CreateJSON(JSONBuilder* pBuilder);

    System::String* layer = nullptr;
    System::String* config = nullptr;
    System::String* track = nullptr;
    System::String* lane = nullptr;
    float laneTf = 0.0f;
    OrrinEngine::Vector3 laneOffset;
};

}
