/*
 * Keeps one raw pointer per optional module or query in file-local statics and hands it out
 * through plain functions. The setters overwrite the slot and neither free the old value nor take
 * ownership of the new one, so whoever fills a slot keeps the object alive until it is cleared.
 * The interface getters return the slot as it is, null included. The query functions test their
 * slot themselves and give a fixed fallback, so their callers need no null check.
 */
#include "Runtime/Core/ModuleInterfaces.h"

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Math/AABB.h"

namespace
{
IPhysics* s_Physics = nullptr;
IRaycast* s_Raycast = nullptr;
ITerrainManager* s_TerrainManager = nullptr;
IAudio* s_Audio = nullptr;
IAnimation* s_Animation = nullptr;
IAnimationStateNetworkProvider* s_AnimationStateNetworkProvider = nullptr;
IPhysics2D* s_Physics2D = nullptr;
IFrameGate* s_FrameGate = nullptr;
ActiveColorSpaceQuery s_ColorSpaceQuery = nullptr;
SRGBSupportQuery s_SRGBSupportQuery = nullptr;
LocalBoundsQuery s_LocalBoundsQuery = nullptr;
MeshFilterMeshQuery s_MeshFilterMeshQuery = nullptr;
SpriteRendererSpriteQuery s_SpriteRendererSpriteQuery = nullptr;
} // namespace

IPhysics* GetPhysicsInterface() { return s_Physics; }
void SetPhysicsInterface(IPhysics* physics) { s_Physics = physics; }
IRaycast* GetRaycastInterface() { return s_Raycast; }
void SetRaycastInterface(IRaycast* raycast) { s_Raycast = raycast; }
ITerrainManager* GetTerrainManagerInterface() { return s_TerrainManager; }
void SetTerrainManagerInterface(ITerrainManager* terrain) { s_TerrainManager = terrain; }
IAudio* GetAudioModule() { return s_Audio; }
void SetAudioModule(IAudio* audio) { s_Audio = audio; }
IAnimation* GetAnimationInterface() { return s_Animation; }
void SetAnimationInterface(IAnimation* animation) { s_Animation = animation; }
IAnimationStateNetworkProvider* GetAnimationStateNetworkProvider() { return s_AnimationStateNetworkProvider; }
void SetAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider)
{
    s_AnimationStateNetworkProvider = provider;
}
IPhysics2D* GetPhysics2DInterface() { return s_Physics2D; }
void SetPhysics2DInterface(IPhysics2D* physics2D) { s_Physics2D = physics2D; }
IFrameGate* GetFrameGateInterface() { return s_FrameGate; }

void SetActiveColorSpaceQuery(ActiveColorSpaceQuery query)
{
    s_ColorSpaceQuery = query;
}

int GetActiveColorSpace()
{
    // The manager is looked up on every call rather than stored, so the answer follows whatever
    // the slot holds now. A missing query gives -1 just as a missing manager does.
    Object* playerSettings = GetManagerFromSlot(kPlayerSettingsSlot);
    if (playerSettings == nullptr || s_ColorSpaceQuery == nullptr)
        return -1;
    return s_ColorSpaceQuery(playerSettings);
}

void SetSRGBSupportQuery(SRGBSupportQuery query)
{
    s_SRGBSupportQuery = query;
}

bool DeviceSupportsSRGB()
{
    // The left side is tested first, so an empty slot is never called.
    return s_SRGBSupportQuery != nullptr && s_SRGBSupportQuery();
}

void SetLocalBoundsQuery(LocalBoundsQuery query)
{
    s_LocalBoundsQuery = query;
}

bool GetLocalBoundsFromRendererOrMesh(Orrin::GameObject& go, AABB& out)
{
    if (s_LocalBoundsQuery != nullptr)
        return s_LocalBoundsQuery(go, out);
    // The box is written even without a query, so a caller that ignores the answer reads a zero
    // box and not its own uninitialised values.
    out = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    return false;
}

void SetMeshFilterMeshQuery(MeshFilterMeshQuery query)
{
    s_MeshFilterMeshQuery = query;
}

int GetMeshFilterMeshID(Orrin::GameObject& go)
{
    // 0 means no query as well as no mesh; the caller cannot tell the two apart.
    return s_MeshFilterMeshQuery != nullptr ? s_MeshFilterMeshQuery(go) : 0;
}

void SetSpriteRendererSpriteQuery(SpriteRendererSpriteQuery query)
{
    s_SpriteRendererSpriteQuery = query;
}

int GetSpriteRendererSpriteID(Orrin::GameObject& go)
{
    return s_SpriteRendererSpriteQuery != nullptr ? s_SpriteRendererSpriteQuery(go) : 0;
}
