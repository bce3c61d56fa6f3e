#pragma once

#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/Objects/TrackObjectModel.h"
#include "Game/Track/Objects/TrackObjectTrackView.h"
#include "Game/Track/Pools/AssetPoolInterfaces.h"

namespace OrrinEngine
{
class Material;
class MeshRenderer;
class Object;
}

// A grind rail: a plain object whose record's contiguous group names the rail for the grind combo. Its model can
// show a trick material and puts its authored materials back when it returns to the pool.

namespace Game
{

class GrindObjectData : public TrackObjectData
{
    SCRIPT_CLASS(GrindObjectData)
public:
    GrindObjectData() {}

    bool isTrickStartRail = false;
};

class GrindObjectModel : public TrackObjectModel, public IAssetTokenMessages
{
    SCRIPT_CLASS(GrindObjectModel)
public:
    GrindObjectModel() {}

    // Records each target's authored material; an unset target is logged and keeps an empty slot.
    void GrindAwake();
    void ApplyTrickMaterial(OrrinEngine::Material* pTrickMat);
    void RestoreOriginalMaterials();
    void OnTakenFromPool() {}
    void OnReturnToPool() { RestoreOriginalMaterials(); }

    ScriptRuntime::ArrayOf<OrrinEngine::MeshRenderer*>* trickMeshTargets = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Object*>* originalMaterials = nullptr;
};

class GrindObjectCollision : public TrackObjectCollision
{
    SCRIPT_CLASS(GrindObjectCollision)
public:
    GrindObjectCollision() {}
};

class GrindObjectTrackView : public TrackObjectTrackView
{
    SCRIPT_CLASS(GrindObjectTrackView)
public:
    static constexpr const char* kGrindGroupPrefix = "Grind:";

    GrindObjectTrackView() {}
};

}
