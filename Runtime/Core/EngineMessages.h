#pragma once

#include <cstdint>
#include <vector>

class Object;

// Parameter type tags of messages and payloads; class IDs (1..235) stand for engine objects of that class.
enum MessageParameterType : int32_t
{
    kMessageParameterNone = 0,
    kMessageParameterInt = 100000,
    kMessageParameterBool = 100001,
    kMessageParameterFloat = 100002,
    kMessageParameterScriptObject = 100003,
    kMessageParameterCollision = 100004,
    kMessageParameterVelocityChange = 100005,
    kMessageParameterAnimatorMove = 100006,
    kMessageParameterCollision2D = 100007,
};

enum EngineMessageOptions : uint32_t
{
    kSendToScripts = 1,
    // Left out of the dispatch table: index -1, never registered nor sent.
    kExcludedFromTable = 2,
    kEnabledScriptsOnly = 4,
};

// One fixed engine message; the records exist for the whole run.
struct EngineMessage
{
    const char* name;
    // The script-side type an integer argument stands for, or null.
    const char* scriptParameterName;
    // -1 until indexed; then the position in the dispatch table.
    int32_t index;
    int32_t parameterType;
    uint32_t options;

    bool HasOption(uint32_t option) const { return (options & option) != 0; }
};

// The argument of one send. The value is pointer-wide so that objects and records fit on 64-bit hosts.
struct MessagePayload
{
    int32_t type = 0;
    union
    {
        int32_t intValue;
        bool boolValue;
        float floatValue;
        void* pointerValue;
    };
    void* scriptObject = nullptr;

    MessagePayload() : pointerValue(nullptr) {}

    static MessagePayload Int(int32_t v)
    {
        MessagePayload p;
        p.type = kMessageParameterInt;
        p.intValue = v;
        return p;
    }
    static MessagePayload Bool(bool v)
    {
        MessagePayload p;
        p.type = kMessageParameterBool;
        p.boolValue = v;
        return p;
    }
    static MessagePayload Float(float v)
    {
        MessagePayload p;
        p.type = kMessageParameterFloat;
        p.floatValue = v;
        return p;
    }
    // An engine object argument, tagged with the class ID given.
    static MessagePayload ObjectOf(int32_t classID, Object* object)
    {
        MessagePayload p;
        p.type = classID;
        p.pointerValue = object;
        return p;
    }
};

// The 61 messages, in definition order.
extern EngineMessage kOnTriggerEnter;
extern EngineMessage kOnTriggerExit;
extern EngineMessage kOnTriggerStay;
extern EngineMessage kOnCollisionEnter;
extern EngineMessage kOnCollisionExit;
extern EngineMessage kOnCollisionStay;
extern EngineMessage kOnCollisionEnter2D;
extern EngineMessage kOnCollisionExit2D;
extern EngineMessage kOnCollisionStay2D;
extern EngineMessage kOnTriggerEnter2D;
extern EngineMessage kOnTriggerExit2D;
extern EngineMessage kOnTriggerStay2D;
extern EngineMessage kOnJointBreak;
extern EngineMessage kOnTransformChanged;
extern EngineMessage kOnBeforeTransformParentChanged;
extern EngineMessage kOnTransformParentChanged;
extern EngineMessage kOnTransformChildrenChanged;
extern EngineMessage kOnParticleCollision;
extern EngineMessage kOnDidModifyMeshValidity;
extern EngineMessage kOnDidModifyMeshDelete;
extern EngineMessage kOnDidModifyMeshBounds;
extern EngineMessage kOnDidModifyMesh;
extern EngineMessage kOnLayersChanged;
extern EngineMessage kOnDestroyedComponent;
extern EngineMessage kOnDidAddComponent;
extern EngineMessage kOnBecameVisible;
extern EngineMessage kOnBecameInvisible;
extern EngineMessage kOnWillRenderObject;
extern EngineMessage kOnPreCull;
extern EngineMessage kOnPostRender;
extern EngineMessage kOnPreRender;
extern EngineMessage kOnControllerColliderHit;
extern EngineMessage kOnAnimatorMove;
extern EngineMessage kOnAnimatorMoveBuiltin;
extern EngineMessage kOnAnimatorIK;
extern EngineMessage kForceRecreateCollider;
extern EngineMessage kRecreateRigidBodyDependencies2D;
extern EngineMessage kOnServerInitialized;
extern EngineMessage kOnPlayerConnected;
extern EngineMessage kOnConnectedToServer;
extern EngineMessage kOnPlayerDisconnected;
extern EngineMessage kOnDisconnectedFromServer;
extern EngineMessage kOnFailedToConnect;
extern EngineMessage kOnFailedToConnectToMasterServer;
extern EngineMessage kOnDisconnectedFromMasterServer;
extern EngineMessage kOnMasterServerEvent;
extern EngineMessage kOnLevelWasLoaded;
extern EngineMessage kOnApplicationPause;
extern EngineMessage kOnApplicationFocus;
extern EngineMessage kOnApplicationQuit;
extern EngineMessage kOnTerrainChanged;
extern EngineMessage kSetLightmapIndex;
extern EngineMessage kShiftLightmapIndex;
extern EngineMessage kOnDidModifyAnimatorController;
extern EngineMessage kOnDidModifyMotion;
extern EngineMessage kOnDidVelocityChange;
extern EngineMessage kOnDidModifyAvatar;
extern EngineMessage kOnRectTransformRemoved;
extern EngineMessage kOnRectTransformDimensionsChange;
extern EngineMessage kOnCanvasGroupChanged;
extern EngineMessage kOnCanvasHierarchyChanged;

using EngineMessageList = std::vector<EngineMessage*>;

// Every defined message in definition order; built on first use.
EngineMessageList& GetEngineMessageList();
// Adds a record to the definition list (the built-in ones are added on first use of the list).
void DefineEngineMessage(EngineMessage& message);
void ClearEngineMessageList();
