#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// One live piece in the chain laid ahead of the hero: the node owns a pooled track piece under its own object,
// links to the node before it and to one node per output, and the connection offsets baked once when the piece is
// built. This is the node's pooled life and its linking; the layer managers and the per-frame tree walks join it
// with the streaming track.

namespace Game
{

class Context;
class TrackBase;
class TrackNodePool;

class TrackNode : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrackNode)
public:
    using NodeArray = ScriptRuntime::ArrayOf<TrackNode*>;
    using FloatTable = ScriptRuntime::ArrayOf<ScriptRuntime::ArrayOf<float>*>;
    using RotationTable = ScriptRuntime::ArrayOf<ScriptRuntime::ArrayOf<OrrinEngine::Quaternion>*>;
    using PositionTable = ScriptRuntime::ArrayOf<ScriptRuntime::ArrayOf<OrrinEngine::Vector3>*>;

    static constexpr int32_t kLayerIdMax = 4;

    TrackNode() {}

    // Adopts a freshly instantiated piece: parents it, builds its instance and bakes the connection tables.
    void Initialise(OrrinEngine::ScriptBehaviour* pParentBuilder, TrackNodePool* pParentPool, TrackBase* pInstance);
    void OnTrackTakenFromPool() {}
    void OnTrackReturnToToPool() {}
    Context* get_themeContext() { return _themeContext; }
    void set_themeContext(Context* value) { _themeContext = value; }
    System::String* get_trackPrefabPath();

    // Moves the child's piece so that its input lies on this piece's output, then links nodes and pieces.
    void ConnectChild(TrackNode* childNode, int32_t outputId, int32_t childTrackInputId);
    void DisconnectChild(TrackNode* child);
    void Disconnect();
    void FinaliseNodeMovement();
    int32_t GetOutputIdOfChild(TrackNode* pChild);
    TrackNode* GetAnyChildNode();
    float GetConnectionLength(int32_t pInputId, int32_t pOutputId);
    void BakeConnectionDeltas();
    // A fixed-shape piece's extent along its local z.
    float GetApproxLength();

    // The builder, held by its engine base until the builder classes exist.
    OrrinEngine::ScriptBehaviour* parentBuilder = nullptr;
    TrackNodePool* parentPool = nullptr;
    TrackNode* parentNode = nullptr;
    NodeArray* childNodes = nullptr;
    TrackBase* trackInstance = nullptr;
    float speed = 0.0f;
    FloatTable* connectionLengths = nullptr;
    RotationTable* connectionDeltaRotations = nullptr;
    PositionTable* connectionDeltaPositions = nullptr;
    Context* _themeContext = nullptr;
    bool isDynamicTrack = false;
};

}
