#pragma once

// The methods the engine calls on script instances by name outside the engine messages (EngineMessageTable.h):
// X(method cache slot, name) for the fixed roles of the method cache, in slot order, and X(name) for the ones it
// looks up when it needs them and the mouse messages that the script mouse events send by name. The method cache
// and the automatic registration of these members both use them.
#define ORRIN_SCRIPT_ROLE_METHODS(X)                                 \
    X(kSlotUpdate, Update)                                           \
    X(kSlotLateUpdate, LateUpdate)                                   \
    X(kSlotFixedUpdate, FixedUpdate)                                 \
    X(kSlotAwake, Awake)                                             \
    X(kSlotStart, Start)                                             \
    X(kSlotMain, Main)                                               \
    X(kSlotRenderObject, OnRenderObject)                             \
    X(kSlotOnEnable, OnEnable)                                       \
    X(kSlotOnDisable, OnDisable)                                     \
    X(kSlotOnDisableInternal, OnDisableINTERNAL)                     \
    X(kSlotCoroutineStart, Start)                                    \
    X(kSlotCoroutineMain, Main)                                      \
    X(kSlotRenderImage, OnRenderImage)                               \
    X(kSlotDrawGizmos, OnDrawGizmos)                                 \
    X(kSlotGUI, OnGUI)                                               \
    X(kSlotValidate, OnValidate)                                     \
    X(kSlotSerializeNetworkView, OnSerializeNetworkView)             \
    X(kSlotNetworkInstantiate, OnNetworkInstantiate)                 \
    X(kSlotOnDestroy, OnDestroy)                                     \
    X(kSlotAudioFilterRead, OnAudioFilterRead)                       \
    X(kSlotDidApplyAnimationProperties, OnDidApplyAnimationProperties)

#define ORRIN_SCRIPT_NAMED_METHODS(X)                                \
    X(Reset)                                                         \
    X(OnMouseEnter)                                                  \
    X(OnMouseOver)                                                   \
    X(OnMouseExit)                                                   \
    X(OnMouseDown)                                                   \
    X(OnMouseDrag)                                                   \
    X(OnMouseUp)                                                     \
    X(OnMouseUpAsButton)
