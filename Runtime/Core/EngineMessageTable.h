#pragma once

#include <cstdint>

enum EngineMessageOptions : uint32_t
{
    kSendToScripts = 1,
    // Left out of the dispatch table: index -1, never registered nor sent.
    kExcludedFromTable = 2,
    kEnabledScriptsOnly = 4,
};

// The engine's fixed messages, one row each: X(Name, script parameter type name or nullptr, parameter type,
// options). Parameter types are the value tags of MessageParameterType or the class IDs of Collider (56),
// Collider2D (53), GameObject (1), Mesh (43), Component (2) and Rigidbody2D (50); options are EngineMessageOptions
// bits. The records, their order and the automatic registration of script receivers all come from this table.
#define ORRIN_ENGINE_MESSAGES(X) \
    X(OnTriggerEnter, nullptr, 56, 1) \
    X(OnTriggerExit, nullptr, 56, 1) \
    X(OnTriggerStay, nullptr, 56, 1) \
    X(OnCollisionEnter, nullptr, 100004, 1) \
    X(OnCollisionExit, nullptr, 100004, 1) \
    X(OnCollisionStay, nullptr, 100004, 1) \
    X(OnCollisionEnter2D, nullptr, 100007, 1) \
    X(OnCollisionExit2D, nullptr, 100007, 1) \
    X(OnCollisionStay2D, nullptr, 100007, 1) \
    X(OnTriggerEnter2D, nullptr, 53, 1) \
    X(OnTriggerExit2D, nullptr, 53, 1) \
    X(OnTriggerStay2D, nullptr, 53, 1) \
    X(OnJointBreak, nullptr, 100002, 1) \
    X(OnTransformChanged, nullptr, 100000, 0) \
    X(OnBeforeTransformParentChanged, nullptr, 0, 1) \
    X(OnTransformParentChanged, nullptr, 0, 1) \
    X(OnTransformChildrenChanged, nullptr, 0, 1) \
    X(OnParticleCollision, nullptr, 1, 1) \
    X(OnDidModifyMeshValidity, nullptr, 0, 0) \
    X(OnDidModifyMeshDelete, nullptr, 43, 0) \
    X(OnDidModifyMeshBounds, nullptr, 0, 0) \
    X(OnDidModifyMesh, nullptr, 0, 0) \
    X(OnLayersChanged, nullptr, 0, 0) \
    X(OnDestroyedComponent, nullptr, 0, 2) \
    X(OnDidAddComponent, nullptr, 2, 0) \
    X(OnBecameVisible, nullptr, 0, 1) \
    X(OnBecameInvisible, nullptr, 0, 1) \
    X(OnWillRenderObject, nullptr, 0, 5) \
    X(OnPreCull, nullptr, 0, 5) \
    X(OnPostRender, nullptr, 0, 5) \
    X(OnPreRender, nullptr, 0, 5) \
    X(OnControllerColliderHit, nullptr, 100003, 1) \
    X(OnAnimatorMove, nullptr, 0, 5) \
    X(OnAnimatorMoveBuiltin, nullptr, 100006, 0) \
    X(OnAnimatorIK, nullptr, 100000, 5) \
    X(ForceRecreateCollider, nullptr, 0, 0) \
    X(RecreateRigidBodyDependencies2D, nullptr, 50, 0) \
    X(OnServerInitialized, "NetworkPlayer", 100000, 1) \
    X(OnPlayerConnected, "NetworkPlayer", 100000, 1) \
    X(OnConnectedToServer, nullptr, 0, 1) \
    X(OnPlayerDisconnected, "NetworkPlayer", 100000, 1) \
    X(OnDisconnectedFromServer, "NetworkDisconnection", 100000, 1) \
    X(OnFailedToConnect, "NetworkConnectionError", 100000, 1) \
    X(OnFailedToConnectToMasterServer, "NetworkConnectionError", 100000, 1) \
    X(OnDisconnectedFromMasterServer, "NetworkDisconnection", 100000, 1) \
    X(OnMasterServerEvent, "MasterServerEvent", 100000, 1) \
    X(OnLevelWasLoaded, nullptr, 100000, 1) \
    X(OnApplicationPause, nullptr, 100001, 1) \
    X(OnApplicationFocus, nullptr, 100001, 1) \
    X(OnApplicationQuit, nullptr, 0, 1) \
    X(OnTerrainChanged, "TerrainChangedFlags", 100000, 1) \
    X(SetLightmapIndex, nullptr, 100000, 1) \
    X(ShiftLightmapIndex, nullptr, 100000, 1) \
    X(OnDidModifyAnimatorController, nullptr, 0, 0) \
    X(OnDidModifyMotion, nullptr, 0, 0) \
    X(OnDidVelocityChange, nullptr, 100005, 4) \
    X(OnDidModifyAvatar, nullptr, 0, 0) \
    X(OnRectTransformRemoved, nullptr, 0, 1) \
    X(OnRectTransformDimensionsChange, nullptr, 0, 1) \
    X(OnCanvasGroupChanged, nullptr, 0, 1) \
    X(OnCanvasHierarchyChanged, nullptr, 0, 1)
