/*
 * Keeps one list of the script classes and methods that engine code needs by name, and turns it
 * into the fields of a struct. The list is a macro that takes six other macros, one for each kind
 * of row, so the code that expands it decides what a row becomes. The struct uses only the first
 * argument of a row, the field name; the names to look up and the optional flag are there for an
 * expansion that fills the fields. Adding a row therefore adds a field, and the two cannot drift
 * apart.
 */
#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The script classes and methods that engine code uses by name, looked up once when the script manager loads.
// Each entry: ENGINE(field, class name, optional) in namespace OrrinEngine of the engine assembly;
// CORLIB(field, namespace, class name) in the core library; NAMED(field, class name, optional) by the
// engine-namespace lookup of the first image; METHOD(field, namespace, class, method, optional); and the one
// array slot; GAMECENTER(field, class name) in OrrinEngine.SocialPlatforms.GameCenter.
#define ORRIN_COMMON_SCRIPTING_CLASSES(ENGINE, CORLIB, NAMED, METHOD, FLOAT_ARRAY, GAMECENTER)                \
    ENGINE(scriptBehaviour, "ScriptBehaviour", false)                                                        \
    ENGINE(component, "Component", false)                                                                    \
    ENGINE(scriptableObject, "ScriptableObject", false)                                                      \
    ENGINE(vector2, "Vector2", false)                                                                        \
    ENGINE(vector3, "Vector3", false)                                                                        \
    ENGINE(vector4, "Vector4", false)                                                                        \
    ENGINE(rect, "Rect", false)                                                                              \
    ENGINE(rectOffset, "RectOffset", false)                                                                  \
    ENGINE(quaternion, "Quaternion", false)                                                                  \
    ENGINE(matrix4x4, "Matrix4x4", false)                                                                    \
    ENGINE(bounds, "Bounds", false)                                                                          \
    ENGINE(resolution, "Resolution", false)                                                                  \
    ENGINE(particle, "Particle", false)                                                                      \
    ENGINE(color, "Color", false)                                                                            \
    ENGINE(color32, "Color32", false)                                                                        \
    ENGINE(raycastHit, "RaycastHit", true)                                                                   \
    ENGINE(raycastHit2D, "RaycastHit2D", true)                                                               \
    ENGINE(animationState, "AnimationState", true)                                                           \
    ENGINE(collider, "Collider", true)                                                                       \
    ENGINE(camera, "Camera", false)                                                                          \
    ENGINE(renderTexture, "RenderTexture", false)                                                            \
    ENGINE(layerMask, "LayerMask", false)                                                                    \
    ENGINE(serializeField, "SerializeField", false)                                                          \
    CORLIB(systemEnum, "System", "Enum")                                                                     \
    CORLIB(iEnumerator, "System.Collections", "IEnumerator")                                                 \
    CORLIB(systemObject, "System", "Object")                                                                 \
    CORLIB(intptr, "System", "IntPtr")                                                                       \
    CORLIB(uInt16, "System", "UInt16")                                                                       \
    CORLIB(uInt32, "System", "UInt32")                                                                       \
    CORLIB(int16, "System", "Int16")                                                                         \
    CORLIB(boolean, "System", "Boolean")                                                                     \
    CORLIB(multicastDelegate, "System", "MulticastDelegate")                                                 \
    CORLIB(byte, "System", "Byte")                                                                           \
    CORLIB(int32, "System", "Int32")                                                                         \
    CORLIB(int64, "System", "Int64")                                                                         \
    CORLIB(string, "System", "String")                                                                       \
    CORLIB(floatSingle, "System", "Single")                                                                  \
    CORLIB(floatDouble, "System", "Double")                                                                  \
    ENGINE(waitForSeconds, "WaitForSeconds", false)                                                          \
    ENGINE(waitForFixedUpdate, "WaitForFixedUpdate", false)                                                  \
    ENGINE(waitForEndOfFrame, "WaitForEndOfFrame", false)                                                    \
    ENGINE(characterInfo, "CharacterInfo", false)                                                            \
    METHOD(fontInvokeTextureRebuilt, "OrrinEngine", "Font", "InvokeTextureRebuilt_Internal", false)          \
    ENGINE(assetBundleCreateRequest, "AssetBundleCreateRequest", false)                                      \
    ENGINE(www, "WWW", true)                                                                                 \
    ENGINE(mesh, "Mesh", true)                                                                               \
    ENGINE(coroutine, "Coroutine", false)                                                                    \
    ENGINE(collision, "Collision", true)                                                                     \
    ENGINE(contactPoint, "ContactPoint", true)                                                               \
    ENGINE(controllerColliderHit, "ControllerColliderHit", true)                                             \
    ENGINE(collision2D, "Collision2D", true)                                                                 \
    ENGINE(contactPoint2D, "ContactPoint2D", true)                                                           \
    ENGINE(event, "Event", false)                                                                            \
    ENGINE(engineObject, "Object", false)                                                                    \
    NAMED(hideInInspector, "HideInInspector", false)                                                         \
    NAMED(formerlySerializedAsAttribute, "FormerlySerializedAsAttribute", true)                              \
    NAMED(serializePrivateVariables, "SerializePrivateVariables", false)                                     \
    ENGINE(iSerializationCallbackReceiver, "ISerializationCallbackReceiver", false)                          \
    METHOD(onBeforeSerialize, "OrrinEngine", "ISerializationCallbackReceiver", "OnBeforeSerialize", false)   \
    METHOD(onAfterDeserialize, "OrrinEngine", "ISerializationCallbackReceiver", "OnAfterDeserialize", false) \
    ENGINE(rpc, "RPC", true)                                                                                 \
    ENGINE(hostData, "HostData", true)                                                                       \
    ENGINE(bitStream, "BitStream", true)                                                                     \
    ENGINE(networkPlayer, "NetworkPlayer", true)                                                             \
    ENGINE(networkViewID, "NetworkViewID", true)                                                             \
    ENGINE(networkMessageInfo, "NetworkMessageInfo", true)                                                   \
    ENGINE(guiStyle, "GUIStyle", false)                                                                      \
    ENGINE(textGenerator, "TextGenerator", false)                                                            \
    ENGINE(animationCurve, "AnimationCurve", false)                                                          \
    ENGINE(keyframe, "Keyframe", false)                                                                      \
    ENGINE(boneWeight, "BoneWeight", false)                                                                  \
    METHOD(invokeMember, "OrrinEngine", "SetupCoroutine", "InvokeMember", false)                             \
    METHOD(invokeStatic, "OrrinEngine", "SetupCoroutine", "InvokeStatic", false)                             \
    METHOD(checkIsEditorScript, "OrrinEngine", "AttributeHelperEngine", "CheckIsEditorScript", false)        \
    METHOD(extractStackTrace, "OrrinEngine", "StackTraceUtility", "ExtractStackTrace", false)                \
    METHOD(extractStringFromException, "OrrinEngine", "StackTraceUtility",                                   \
           "ExtractStringFromExceptionInternal", false)                                                      \
    METHOD(postprocessStacktrace, "OrrinEngine", "StackTraceUtility", "PostprocessStacktrace", false)         \
    METHOD(iEnumeratorMoveNext, "System.Collections", "IEnumerator", "MoveNext", false)                      \
    METHOD(callLogCallback, "OrrinEngine", "Application", "CallLogCallback", false)                          \
    METHOD(iEnumeratorGetCurrent, "System.Collections", "IEnumerator", "get_Current", false)                 \
    METHOD(iDisposableDispose, "System", "IDisposable", "Dispose", false)                                    \
    METHOD(getRequiredComponents, "OrrinEngine", "AttributeHelperEngine", "GetRequiredComponents", false)    \
    METHOD(getParentTypeDisallowingMultipleInclusion, "OrrinEngine", "AttributeHelperEngine",                \
           "GetParentTypeDisallowingMultipleInclusion", false)                                               \
    METHOD(beginGUI, "OrrinEngine", "GUIUtility", "BeginGUI", false)                                         \
    METHOD(endGUI, "OrrinEngine", "GUIUtility", "EndGUI", false)                                             \
    METHOD(callWindowDelegate, "OrrinEngine", "GUI", "CallWindowDelegate", false)                            \
    ENGINE(terrain, "Terrain", true)                                                                         \
    ENGINE(detailPrototype, "DetailPrototype", true)                                                         \
    ENGINE(treePrototype, "TreePrototype", true)                                                             \
    ENGINE(treeInstance, "TreeInstance", true)                                                               \
    ENGINE(splatPrototype, "SplatPrototype", true)                                                           \
    ENGINE(animationEvent, "AnimationEvent", false)                                                          \
    ENGINE(assetBundleRequest, "AssetBundleRequest", false)                                                  \
    ENGINE(resourceRequest, "ResourceRequest", false)                                                        \
    ENGINE(asyncOperation, "AsyncOperation", false)                                                          \
    ENGINE(cacheIndex, "CacheIndex", false)                                                                  \
    ENGINE(cachedFile, "CachedFile", true)                                                                   \
    ENGINE(eventSecond, "Event", false)                                                                      \
    ENGINE(imageEffectOpaque, "ImageEffectOpaque", true)                                                     \
    ENGINE(imageEffectTransformsToLDR, "ImageEffectTransformsToLDR", true)                                   \
    METHOD(makeMasterEventCurrent, "OrrinEngine", "Event", "Internal_MakeMasterEventCurrent", false)         \
    METHOD(doSendMouseEvents, "OrrinEngine", "SendMouseEvents", "DoSendMouseEvents", false)                  \
    METHOD(setProjectFolder, "OrrinEngine", "StackTraceUtility", "SetProjectFolder", false)                  \
    ENGINE(gradient, "Gradient", false)                                                                      \
    ENGINE(gradientColorKey, "GradientColorKey", false)                                                      \
    ENGINE(gradientAlphaKey, "GradientAlphaKey", false)                                                      \
    ENGINE(proceduralPropertyDescription, "ProceduralPropertyDescription", true)                             \
    ENGINE(animatorStateInfo, "AnimatorStateInfo", false)                                                    \
    ENGINE(animatorTransitionInfo, "AnimatorTransitionInfo", false)                                          \
    ENGINE(animationInfo, "AnimationInfo", false)                                                            \
    FLOAT_ARRAY(floatSingleArray)                                                                            \
    ENGINE(skeletonBone, "SkeletonBone", false)                                                              \
    ENGINE(humanBone, "HumanBone", false)                                                                    \
    ENGINE(uiVertex, "UIVertex", false)                                                                      \
    ENGINE(uiCharInfo, "UICharInfo", false)                                                                  \
    ENGINE(uiLineInfo, "UILineInfo", false)                                                                  \
    GAMECENTER(gameCenterPlatform, "GameCenterPlatform")                                                     \
    GAMECENTER(gcScoreData, "GcScoreData")                                                                   \
    GAMECENTER(gcAchievementData, "GcAchievementData")                                                       \
    GAMECENTER(gcAchievementDescriptionData, "GcAchievementDescriptionData")                                 \
    GAMECENTER(gcUserProfileData, "GcUserProfileData")                                                       \
    ENGINE(webCamDevice, "WebCamDevice", true)                                                               \
    ENGINE(display, "Display", false)                                                                        \
    METHOD(recreateDisplayList, "OrrinEngine", "Display", "RecreateDisplayList", false)                      \
    METHOD(fireDisplaysUpdated, "OrrinEngine", "Display", "FireDisplaysUpdated", false)                      \
    ENGINE(adBannerView, "ADBannerView", true)                                                               \
    ENGINE(adInterstitialAd, "ADInterstitialAd", true)                                                       \
    METHOD(fireBannerWasClicked, "OrrinEngine", "ADBannerView", "FireBannerWasClicked", true)                \
    METHOD(fireBannerWasLoaded, "OrrinEngine", "ADBannerView", "FireBannerWasLoaded", true)                  \
    METHOD(fireInterstitialWasLoaded, "OrrinEngine", "ADInterstitialAd", "FireInterstitialWasLoaded", true)  \
    ENGINE(localNotification, "LocalNotification", true)                                                     \
    ENGINE(remoteNotification, "RemoteNotification", true)

// Holds one pointer for each row, in list order. Field names must be unique and must not be C++
// keywords, but script names may repeat: event and eventSecond both name the class Event and are
// two separate fields. The optional flag is not stored, so a null pointer alone does not tell
// whether the class was allowed to be absent; the row does. Method rows carry no parameter count,
// unlike the lookups that fill BehaviourScriptClasses. That struct is a separate table, so entries
// found in both, such as coroutine or collision, are held twice and resetting one leaves the other
// untouched.
struct CommonScriptingClasses
{
// Serves four kinds of row, which carry different arguments after the field name; the dots absorb
// them and they are dropped. ENGINE(vector3, "Vector3", false) and CORLIB(int32, "System",
// "Int32") become ScriptingClassPtr vector3 = nullptr; and ScriptingClassPtr int32 = nullptr; in
// turn. The semicolon belongs to the macro because the rows in the list have no separator between
// them. Null is the starting value, so a class field that has not been filled can be told from one
// that has.
#define ORRIN_COMMON_CLASS_FIELD(field, ...) ScriptingClassPtr field = nullptr;
// Method rows need their own macro because the field has another type. METHOD(invokeMember,
// "OrrinEngine", "SetupCoroutine", "InvokeMember", false) becomes ScriptingMethodPtr invokeMember;
// and the namespace, class, method and flag are dropped. The class that owns the method gets no
// field from such a row: SetupCoroutine appears in the list only through its methods, so code that
// needs the class itself needs an ENGINE row as well. No initializer is given, so the starting
// value is left to the pointer type.
#define ORRIN_COMMON_METHOD_FIELD(field, ...) ScriptingMethodPtr field;
// The array row has a field name and nothing else, so this macro takes exactly one argument. The
// class macro would leave its dots with no argument at all, which C++ before C++20 does not
// strictly allow. FLOAT_ARRAY(floatSingleArray) becomes ScriptingClassPtr floatSingleArray =
// nullptr; so an array class is held like any other class. As the row has no script name, code
// that fills this field has to know by itself which element type is meant.
#define ORRIN_COMMON_ARRAY_FIELD(field) ScriptingClassPtr field = nullptr;
    // The macros are matched by position: ENGINE, CORLIB, NAMED, METHOD, FLOAT_ARRAY, GAMECENTER.
    // The class macro is passed first, second, third and last, since those four kinds all store a
    // class. A new kind of row needs a new parameter, and each expansion of the list must then
    // pass a macro for it. The whole list expands on this one line, so a compiler error in a row
    // may be reported here. Inside the list, a // comment would swallow the rows after it, because
    // the backslashes join the lines before comments are removed.
    ORRIN_COMMON_SCRIPTING_CLASSES(ORRIN_COMMON_CLASS_FIELD, ORRIN_COMMON_CLASS_FIELD, ORRIN_COMMON_CLASS_FIELD,
                                   ORRIN_COMMON_METHOD_FIELD, ORRIN_COMMON_ARRAY_FIELD, ORRIN_COMMON_CLASS_FIELD)
#undef ORRIN_COMMON_CLASS_FIELD
#undef ORRIN_COMMON_METHOD_FIELD
#undef ORRIN_COMMON_ARRAY_FIELD
};
