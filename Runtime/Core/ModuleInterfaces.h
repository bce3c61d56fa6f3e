#pragma once

// Slots through which the core reaches optional modules. Each module fills its slot at class
// initialisation and clears it at clean-up; an empty slot means the module is absent, and every
// reader checks for null. No lock: slots change only during start-up and shutdown.

class IPhysics;
class IRaycast;
class ITerrainManager;
class IAudio;
class IAnimation;
class IAnimationStateNetworkProvider;
class IPhysics2D;
class Object;
class AABB;
namespace Orrin
{
class GameObject;
}

// Asked by the player loop before the time update; no module of this build provides one.
class IFrameGate
{
public:
    virtual ~IFrameGate() {}
    // 1 lets the time update run.
    virtual int ShouldUpdateTime() = 0;
};

IPhysics* GetPhysicsInterface();
void SetPhysicsInterface(IPhysics* physics);
IRaycast* GetRaycastInterface();
void SetRaycastInterface(IRaycast* raycast);
ITerrainManager* GetTerrainManagerInterface();
void SetTerrainManagerInterface(ITerrainManager* terrain);
IAudio* GetAudioModule();
void SetAudioModule(IAudio* audio);
IAnimation* GetAnimationInterface();
void SetAnimationInterface(IAnimation* animation);
IAnimationStateNetworkProvider* GetAnimationStateNetworkProvider();
void SetAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider);
IPhysics2D* GetPhysics2DInterface();
void SetPhysics2DInterface(IPhysics2D* physics2D);
IFrameGate* GetFrameGateInterface();

// The player settings' active colour space, or -1 when no player settings manager is in slot 0. The
// player settings class installs the query that reads its value.
using ActiveColorSpaceQuery = int (*)(Object* playerSettings);
void SetActiveColorSpaceQuery(ActiveColorSpaceQuery query);
int GetActiveColorSpace();
// Whether the graphics device reads and writes sRGB; the device module installs the query (false without it).
using SRGBSupportQuery = bool (*)();
void SetSRGBSupportQuery(SRGBSupportQuery query);
bool DeviceSupportsSRGB();
// A game object's local bounds from its shown renderer, else its mesh filter's mesh, for the modules below the
// renderers (colliders, joints, navigation) that size themselves to it; the renderers module installs the query
// (CalculateLocalAABBFromRendererOrMesh). Without it, or without a source, the box is empty and the answer false.
using LocalBoundsQuery = bool (*)(Orrin::GameObject& go, AABB& out);
void SetLocalBoundsQuery(LocalBoundsQuery query);
bool GetLocalBoundsFromRendererOrMesh(Orrin::GameObject& go, AABB& out);
// The instance ID of the mesh of a game object's mesh filter, 0 without one; the renderers module installs the
// query.
using MeshFilterMeshQuery = int (*)(Orrin::GameObject& go);
void SetMeshFilterMeshQuery(MeshFilterMeshQuery query);
int GetMeshFilterMeshID(Orrin::GameObject& go);
// The instance ID of the sprite of a game object's sprite renderer, 0 without one; the renderers module installs
// the query (2D colliders trace the sprite's outline).
using SpriteRendererSpriteQuery = int (*)(Orrin::GameObject& go);
void SetSpriteRendererSpriteQuery(SpriteRendererSpriteQuery query);
int GetSpriteRendererSpriteID(Orrin::GameObject& go);
