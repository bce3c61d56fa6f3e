#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/ScriptAttributes.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace OrrinEngine
{
class Collider;
}

// The naming rules the track objects and the track builder share: model and collision prefab paths, left and
// right words swapped in mirrored paths and names, and the numbered variations of an asset path.

namespace Game
{

enum class eCollisionCutsceneType : int32_t;
struct ITrackObjectTrackView;
class ResManAsset;

#define GRUM_ENUM_TrackThemeType(ENTRY) \
    ENTRY(Forest, 0) \
    ENTRY(Mines, 1) \
    ENTRY(Mountain, 2) \
    ENTRY(Pipe, 3) \
    ENTRY(Boss, 4)
enum class TrackThemeType : int32_t
{
    GRUM_ENUM_TrackThemeType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TrackThemeType);

class TrackSystemHelper : public System::Object
{
    SCRIPT_CLASS(TrackSystemHelper)
public:
    static constexpr float kTypicalLaneWidth = 3.0f;
    static constexpr int32_t kMaxLanes = 5;
    static constexpr float kTypicalTrackWidth = 15.0f;
    static constexpr int32_t kMaxModelVariations = 10;
    static constexpr const char* kModelPrefabExtension = ".model.prefab";
    static constexpr const char* kCollisionPrefabExtension = ".collision.prefab";
    static constexpr const char* kPrefabExtension = ".prefab";

    // The tools draw their own handles; nothing is drawn here.
    static void DrawHandle(OrrinEngine::Matrix4x4, bool, OrrinEngine::Vector3, System::String*) {}

    // Every variation of a model shares the collision prefab of the bare name; null for null.
    static System::String* ConvertModelToCollisionPath(System::String* modelPath);
    // Swaps whole left and right words (case-sensitive); false only for a null or empty path.
    static bool TryMirrorAssetPath(System::String* pOriginalPath, System::String*& pMirroredPath);
    // The digit of a path ending in ".N.prefab", or -1.
    static int32_t GetModelPathVariation(System::String* pResManPath);
    // A variation is one digit between two dots; the last one counts. -1 when there is none.
    static int32_t GetAssetPathVariationPos(System::String* pModelPath);
    static int32_t GetAssetPathVariation(System::String* pModelPath);
    // The crash-cutscene kind of the collision a collider belongs to; false, with None, outside any collision.
    static bool TryGetCutsceneType(OrrinEngine::Collider* pCollider, eCollisionCutsceneType& pCutsceneType);
    // A copy of the struck object's view for the crash cutscene, placed so that its cutscene marker stands at
    // the target pose; null, with None, when the collision names no cutscene. The caller owns the copy.
    static ITrackObjectTrackView* TryCreateCutsceneObject(OrrinEngine::Collider* pCollider,
                                                          OrrinEngine::Vector3 pTargetWorldPos,
                                                          OrrinEngine::Quaternion pTargetWorldRotation,
                                                          eCollisionCutsceneType& pCutsceneType);
    // Instantiates every prefab of the loaded themes (or of pTheme) whose path starts with pPathPrefix and runs
    // its validations; each failure is logged with its object. Null or empty arguments mean all.
    static void ValidateResManResources(System::String* pPathPrefix, System::String* pTheme);
    static bool SetAssetPathVariation(System::String* pSrcResManPath, int32_t pVariation,
                                      System::String*& pDestResManPath);
};

class TrackTheme : public System::Object
{
    SCRIPT_CLASS(TrackTheme)
public:
    static constexpr const char* Core = "Core";
    static constexpr const char* Forest = "Forest";
    static constexpr const char* Mines = "Mines";
    static constexpr const char* Mountain = "Mountain";
    static constexpr const char* Boss = "Boss";
    static constexpr const char* Blocks = "Blocks";
    static constexpr int32_t TypeCount = 5;

    // Only the first four types are named; "Boss" and the rest answer false.
    static bool ConvertToEnum(System::String* name, TrackThemeType& type);
};

class ModelCollisionPaths : public System::Object
{
    SCRIPT_CLASS(ModelCollisionPaths)
public:
    ModelCollisionPaths() {}

    System::String* model = nullptr;
    System::String* collision = nullptr;
};

// How the tools offer a model and collision path pair: both under one folder, each with its own suffix, the
// collision kept to the model's name when asked.
class ModelCollisionPathsAttrib : public OrrinEngine::PropertyAttribute
{
    SCRIPT_CLASS(ModelCollisionPathsAttrib)
public:
    ModelCollisionPathsAttrib(bool keepCollisionInSync, System::String* prefix, System::String* modelSuffix,
                              System::String* collisionSuffix, ScriptRuntime::ArrayOf<System::String*>* includeThemes,
                              ScriptRuntime::ArrayOf<System::String*>* excludeThemes);

    ResManAsset* modelAttrib = nullptr;
    ResManAsset* collisionAttrib = nullptr;
    bool keepCollisionInSync = false;
};

// A flag carried for whichever pass wants to skip a child; the component itself does nothing with it.
class TrackChildInfo : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrackChildInfo)
public:
    TrackChildInfo() {}

    bool ignore = false;
};

}
