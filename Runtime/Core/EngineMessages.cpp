#include "Runtime/Core/EngineMessages.h"

// Parameter types are the class IDs of Collider (56), Collider2D (53), GameObject (1), Mesh (43),
// Component (2) and Rigidbody2D (50), or the value tags.
EngineMessage kOnTriggerEnter = {"OnTriggerEnter", nullptr, -1, 56, 1};
EngineMessage kOnTriggerExit = {"OnTriggerExit", nullptr, -1, 56, 1};
EngineMessage kOnTriggerStay = {"OnTriggerStay", nullptr, -1, 56, 1};
EngineMessage kOnCollisionEnter = {"OnCollisionEnter", nullptr, -1, 100004, 1};
EngineMessage kOnCollisionExit = {"OnCollisionExit", nullptr, -1, 100004, 1};
EngineMessage kOnCollisionStay = {"OnCollisionStay", nullptr, -1, 100004, 1};
EngineMessage kOnCollisionEnter2D = {"OnCollisionEnter2D", nullptr, -1, 100007, 1};
EngineMessage kOnCollisionExit2D = {"OnCollisionExit2D", nullptr, -1, 100007, 1};
EngineMessage kOnCollisionStay2D = {"OnCollisionStay2D", nullptr, -1, 100007, 1};
EngineMessage kOnTriggerEnter2D = {"OnTriggerEnter2D", nullptr, -1, 53, 1};
EngineMessage kOnTriggerExit2D = {"OnTriggerExit2D", nullptr, -1, 53, 1};
EngineMessage kOnTriggerStay2D = {"OnTriggerStay2D", nullptr, -1, 53, 1};
EngineMessage kOnJointBreak = {"OnJointBreak", nullptr, -1, 100002, 1};
EngineMessage kOnTransformChanged = {"OnTransformChanged", nullptr, -1, 100000, 0};
EngineMessage kOnBeforeTransformParentChanged = {"OnBeforeTransformParentChanged", nullptr, -1, 0, 1};
EngineMessage kOnTransformParentChanged = {"OnTransformParentChanged", nullptr, -1, 0, 1};
EngineMessage kOnTransformChildrenChanged = {"OnTransformChildrenChanged", nullptr, -1, 0, 1};
EngineMessage kOnParticleCollision = {"OnParticleCollision", nullptr, -1, 1, 1};
EngineMessage kOnDidModifyMeshValidity = {"OnDidModifyMeshValidity", nullptr, -1, 0, 0};
EngineMessage kOnDidModifyMeshDelete = {"OnDidModifyMeshDelete", nullptr, -1, 43, 0};
EngineMessage kOnDidModifyMeshBounds = {"OnDidModifyMeshBounds", nullptr, -1, 0, 0};
EngineMessage kOnDidModifyMesh = {"OnDidModifyMesh", nullptr, -1, 0, 0};
EngineMessage kOnLayersChanged = {"OnLayersChanged", nullptr, -1, 0, 0};
EngineMessage kOnDestroyedComponent = {"OnDestroyedComponent", nullptr, -1, 0, 2};
EngineMessage kOnDidAddComponent = {"OnDidAddComponent", nullptr, -1, 2, 0};
EngineMessage kOnBecameVisible = {"OnBecameVisible", nullptr, -1, 0, 1};
EngineMessage kOnBecameInvisible = {"OnBecameInvisible", nullptr, -1, 0, 1};
EngineMessage kOnWillRenderObject = {"OnWillRenderObject", nullptr, -1, 0, 5};
EngineMessage kOnPreCull = {"OnPreCull", nullptr, -1, 0, 5};
EngineMessage kOnPostRender = {"OnPostRender", nullptr, -1, 0, 5};
EngineMessage kOnPreRender = {"OnPreRender", nullptr, -1, 0, 5};
EngineMessage kOnControllerColliderHit = {"OnControllerColliderHit", nullptr, -1, 100003, 1};
EngineMessage kOnAnimatorMove = {"OnAnimatorMove", nullptr, -1, 0, 5};
EngineMessage kOnAnimatorMoveBuiltin = {"OnAnimatorMoveBuiltin", nullptr, -1, 100006, 0};
EngineMessage kOnAnimatorIK = {"OnAnimatorIK", nullptr, -1, 100000, 5};
EngineMessage kForceRecreateCollider = {"ForceRecreateCollider", nullptr, -1, 0, 0};
EngineMessage kRecreateRigidBodyDependencies2D = {"RecreateRigidBodyDependencies2D", nullptr, -1, 50, 0};
EngineMessage kOnServerInitialized = {"OnServerInitialized", "NetworkPlayer", -1, 100000, 1};
EngineMessage kOnPlayerConnected = {"OnPlayerConnected", "NetworkPlayer", -1, 100000, 1};
EngineMessage kOnConnectedToServer = {"OnConnectedToServer", nullptr, -1, 0, 1};
EngineMessage kOnPlayerDisconnected = {"OnPlayerDisconnected", "NetworkPlayer", -1, 100000, 1};
EngineMessage kOnDisconnectedFromServer = {"OnDisconnectedFromServer", "NetworkDisconnection", -1, 100000, 1};
EngineMessage kOnFailedToConnect = {"OnFailedToConnect", "NetworkConnectionError", -1, 100000, 1};
EngineMessage kOnFailedToConnectToMasterServer = {"OnFailedToConnectToMasterServer", "NetworkConnectionError", -1,
                                                   100000, 1};
EngineMessage kOnDisconnectedFromMasterServer = {"OnDisconnectedFromMasterServer", "NetworkDisconnection", -1,
                                                  100000, 1};
EngineMessage kOnMasterServerEvent = {"OnMasterServerEvent", "MasterServerEvent", -1, 100000, 1};
EngineMessage kOnLevelWasLoaded = {"OnLevelWasLoaded", nullptr, -1, 100000, 1};
EngineMessage kOnApplicationPause = {"OnApplicationPause", nullptr, -1, 100001, 1};
EngineMessage kOnApplicationFocus = {"OnApplicationFocus", nullptr, -1, 100001, 1};
EngineMessage kOnApplicationQuit = {"OnApplicationQuit", nullptr, -1, 0, 1};
EngineMessage kOnTerrainChanged = {"OnTerrainChanged", "TerrainChangedFlags", -1, 100000, 1};
EngineMessage kSetLightmapIndex = {"SetLightmapIndex", nullptr, -1, 100000, 1};
EngineMessage kShiftLightmapIndex = {"ShiftLightmapIndex", nullptr, -1, 100000, 1};
EngineMessage kOnDidModifyAnimatorController = {"OnDidModifyAnimatorController", nullptr, -1, 0, 0};
EngineMessage kOnDidModifyMotion = {"OnDidModifyMotion", nullptr, -1, 0, 0};
EngineMessage kOnDidVelocityChange = {"OnDidVelocityChange", nullptr, -1, 100005, 4};
EngineMessage kOnDidModifyAvatar = {"OnDidModifyAvatar", nullptr, -1, 0, 0};
EngineMessage kOnRectTransformRemoved = {"OnRectTransformRemoved", nullptr, -1, 0, 1};
EngineMessage kOnRectTransformDimensionsChange = {"OnRectTransformDimensionsChange", nullptr, -1, 0, 1};
EngineMessage kOnCanvasGroupChanged = {"OnCanvasGroupChanged", nullptr, -1, 0, 1};
EngineMessage kOnCanvasHierarchyChanged = {"OnCanvasHierarchyChanged", nullptr, -1, 0, 1};

namespace
{
EngineMessage* const kBuiltinMessages[] = {
    &kOnTriggerEnter,
    &kOnTriggerExit,
    &kOnTriggerStay,
    &kOnCollisionEnter,
    &kOnCollisionExit,
    &kOnCollisionStay,
    &kOnCollisionEnter2D,
    &kOnCollisionExit2D,
    &kOnCollisionStay2D,
    &kOnTriggerEnter2D,
    &kOnTriggerExit2D,
    &kOnTriggerStay2D,
    &kOnJointBreak,
    &kOnTransformChanged,
    &kOnBeforeTransformParentChanged,
    &kOnTransformParentChanged,
    &kOnTransformChildrenChanged,
    &kOnParticleCollision,
    &kOnDidModifyMeshValidity,
    &kOnDidModifyMeshDelete,
    &kOnDidModifyMeshBounds,
    &kOnDidModifyMesh,
    &kOnLayersChanged,
    &kOnDestroyedComponent,
    &kOnDidAddComponent,
    &kOnBecameVisible,
    &kOnBecameInvisible,
    &kOnWillRenderObject,
    &kOnPreCull,
    &kOnPostRender,
    &kOnPreRender,
    &kOnControllerColliderHit,
    &kOnAnimatorMove,
    &kOnAnimatorMoveBuiltin,
    &kOnAnimatorIK,
    &kForceRecreateCollider,
    &kRecreateRigidBodyDependencies2D,
    &kOnServerInitialized,
    &kOnPlayerConnected,
    &kOnConnectedToServer,
    &kOnPlayerDisconnected,
    &kOnDisconnectedFromServer,
    &kOnFailedToConnect,
    &kOnFailedToConnectToMasterServer,
    &kOnDisconnectedFromMasterServer,
    &kOnMasterServerEvent,
    &kOnLevelWasLoaded,
    &kOnApplicationPause,
    &kOnApplicationFocus,
    &kOnApplicationQuit,
    &kOnTerrainChanged,
    &kSetLightmapIndex,
    &kShiftLightmapIndex,
    &kOnDidModifyAnimatorController,
    &kOnDidModifyMotion,
    &kOnDidVelocityChange,
    &kOnDidModifyAvatar,
    &kOnRectTransformRemoved,
    &kOnRectTransformDimensionsChange,
    &kOnCanvasGroupChanged,
    &kOnCanvasHierarchyChanged,
};

EngineMessageList* s_MessageList = nullptr;
} // namespace

EngineMessageList& GetEngineMessageList()
{
    if (s_MessageList == nullptr)
    {
        s_MessageList = new EngineMessageList();
        s_MessageList->reserve(sizeof(kBuiltinMessages) / sizeof(kBuiltinMessages[0]));
        for (EngineMessage* message : kBuiltinMessages)
            s_MessageList->push_back(message);
    }
    return *s_MessageList;
}

void DefineEngineMessage(EngineMessage& message)
{
    message.index = -1;
    GetEngineMessageList().push_back(&message);
}

void ClearEngineMessageList()
{
    delete s_MessageList;
    s_MessageList = nullptr;
}
