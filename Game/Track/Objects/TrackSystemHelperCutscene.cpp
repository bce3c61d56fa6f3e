/*
 * Places a copy of a struck object for a crash cutscene, and tests loaded prefabs by instantiating
 * them one at a time; the two jobs share no state. The first goes from the collider to its
 * collision, cutscene info and marker, then solves for the pose of the copy. The second gathers
 * failures through TrackValidateInstance during the sweep, logs them once it is over, and ends
 * with a line of totals.
 */
#include "Game/Track/Objects/TrackSystemHelper.h"

#include "Game/Shared/DebugUtilities.h"
#include "Game/Shared/Extensions/GeometryExtensions.h"
#include "Game/Track/Pools/ResMan.h"
#include "Game/Track/Objects/ITrackObjectTrackView.h"
#include "Game/Track/Objects/TrackObjectModel.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{

using OrrinEngine::Matrix4x4;

ITrackObjectTrackView* TrackSystemHelper::TryCreateCutsceneObject(OrrinEngine::Collider* pCollider,
                                                                  OrrinEngine::Vector3 pTargetWorldPos,
                                                                  OrrinEngine::Quaternion pTargetWorldRotation,
                                                                  eCollisionCutsceneType& pCutsceneType)
{
    pCutsceneType = eCollisionCutsceneType::None;
    auto* collision = reinterpret_cast<TrackObjectCollision*>(ScriptRuntime::Ref<OrrinEngine::Collider>(pCollider)
                                                                  ->GetComponentInParent(
                                                                      ScriptRuntime::TypeObjectOf<TrackObjectCollision>()));
    if (!OrrinEngine::Object::op_Implicit(collision))
        return nullptr;
    // A hit collision without its cutscene info or marker is a fault in its prefab, not a kind of obstacle.
    CollisionCutsceneInfo* info = ScriptRuntime::NullCheck(collision->cutsceneInfo);
    if (info->type == eCollisionCutsceneType::None)
        return nullptr;
    OrrinEngine::Transform* marker = ScriptRuntime::NullCheck(info->marker);
    // The collision may sit on a child, so the object copied is the one that holds the view.
    auto* view = reinterpret_cast<OrrinEngine::Component*>(
        collision->GetComponentInParent(ScriptRuntime::TypeObjectOf<ITrackObjectTrackView>()));
    ScriptRuntime::Ref<OrrinEngine::Transform> viewTransform(ScriptRuntime::NullCheck(view)->get_transform());
    auto* copy = reinterpret_cast<OrrinEngine::GameObject*>(OrrinEngine::Object::Instantiate(view->get_gameObject().Get()));
    auto* copiedView = reinterpret_cast<ITrackObjectTrackView*>(
        copy->GetComponent(ScriptRuntime::TypeObjectOf<ITrackObjectTrackView>()));
    // Set only once the copy exists, so a null check that raises above leaves None behind.
    pCutsceneType = info->type;
    ScriptRuntime::Ref<OrrinEngine::Transform> copyTransform(copy->get_transform());
    copyTransform->SetParent(nullptr);
    // The marker's pose in the view's space; the copy goes where that pose lands the marker on the target.
    const Matrix4x4 markerInView = viewTransform->get_worldToLocalMatrix() * marker->get_localToWorldMatrix();
    // The copy's pose times the marker's pose in the view must equal the target, hence the
    // inverse. With no rotation and unit scale, a marker at (0, 0, 2) in the view and a target at
    // (10, 0, 5) put the copy at (10, 0, 3).
    const Matrix4x4 placed =
        Matrix4x4::TRS(pTargetWorldPos, pTargetWorldRotation, OrrinEngine::Vector3(1.0f, 1.0f, 1.0f)) *
        markerInView.get_inverse();
    // Column 3 holds the translation. Only position and rotation are taken over; the copy keeps
    // its own scale.
    const OrrinEngine::Vector4 t = placed.GetColumn(3);
    copyTransform->set_position(OrrinEngine::Vector3(t.x, t.y, t.z));
    copyTransform->set_rotation(Matrix44_GetRotation::GetRotation(placed));
    return copiedView;
}

namespace
{
// Exceptions and their objects, alternately: a script list, so the collector sees them.
using TrackValidationFailures = System::Collections::Generic::List<System::Object*>;

// Each component has its own try, so one failure does not hide the next. The exception and its
// component must be added together and in this order, since the caller reads the list in steps of
// two. Anything thrown that is not a script exception passes through.
void TrackValidateInstance(OrrinEngine::GameObject* instance, TrackValidationFailures* failures)
{
    auto* found = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Component*>*>(
        instance->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<IValidatable>(), true));
    for (OrrinEngine::Component* component : *found)
    {
        try
        {
            reinterpret_cast<IValidatable*>(component)->RunValidation();
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            failures->Add(reinterpret_cast<System::Object*>(e.GetException()));
            failures->Add(reinterpret_cast<System::Object*>(component));
        }
    }
}
}

// The totals count different things: checkedPrefabs counts instantiated prefabs, failed counts
// components. A prefab with three failing components adds 1 to the first and 3 to the second, and
// its path is named once.
void TrackSystemHelper::ValidateResManResources(System::String* pPathPrefix, System::String* pTheme)
{
    ResMan* resources = ResMan::get_Instance();
    if (resources == nullptr)
        return;
    const bool playing = OrrinEngine::Application::get_isPlaying();
    auto* failures = ScriptRuntime::New<TrackValidationFailures>();
    int32_t checkedPrefabs = 0;
    std::string refusedPaths;
    ResMan::ThemeNameArray* themes = resources->GetListOfLoadedThemes();
    System::String* dot = System::String::New(".");
    for (System::String* theme : *themes)
    {
        if (!System::String::IsNullOrEmpty(pTheme) && !System::String::op_Equality(theme, pTheme))
            continue;
        ResMan::ThemeNameArray* files = nullptr;
        if (!resources->TryGetLoadedThemeFiles(theme, files) || files == nullptr)
            continue;
        for (System::String* path : *files)
        {
            // Entries without a dot are passed over before anything is loaded. The ordinal
            // comparison makes the prefix case-sensitive.
            if (!path->Contains(dot) ||
                (!System::String::IsNullOrEmpty(pPathPrefix) &&
                 !path->StartsWith(pPathPrefix, System::StringComparison::Ordinal)))
                continue;
            // An asset that is no GameObject comes out as null here and is skipped by the next
            // test.
            auto* prefab = ScriptRuntime::As<OrrinEngine::GameObject>(reinterpret_cast<System::Object*>(
                resources->LoadObjectWithTheme(theme, path, ScriptRuntime::TypeObjectOf<OrrinEngine::Object>())));
            // Asking the prefab first avoids instantiating one with nothing to validate, and keeps
            // it out of the total. Inactive children are searched too.
            if (!OrrinEngine::Object::op_Implicit(prefab) ||
                prefab->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<IValidatable>(), true)->get_Length() == 0)
                continue;
            auto* instance = reinterpret_cast<OrrinEngine::GameObject*>(OrrinEngine::Object::Instantiate(prefab));
            // TrackValidateInstance returns nothing, so a grown count is the sign that this prefab
            // failed.
            const int32_t before = failures->get_Count();
            TrackValidateInstance(instance, failures);
            ++checkedPrefabs;
            // The closing line names what refused, since the failures' context objects are gone by then.
            if (failures->get_Count() != before)
                refusedPaths += (refusedPaths.empty() ? " (" : ", ") + path->ToUtf8();
            // Outside play the instance is removed at once, before the next prefab is
            // instantiated.
            if (playing)
                OrrinEngine::Object::Destroy(instance);
            else
                OrrinEngine::Object::DestroyImmediate(instance);
        }
    }
    // Outside play (the tools) the loaded assets may be in no file yet, so they would not load again.
    if (playing)
        OrrinEngine::Resources::UnloadUnusedAssets();
    // Index i holds the exception and i + 1 the component it came from, which is passed as the
    // log's context.
    for (int32_t i = 0; i + 1 < failures->get_Count(); i += 2)
        OrrinEngine::Debug::LogError(failures->get_Item(i), failures->get_Item(i + 1));
    const int32_t failed = failures->get_Count() / 2;
    // The first refused path brought its own opening bracket, so the closing one is added only
    // when there are paths: " (a.prefab, b.prefab)".
    const std::string closing = "[Track] Validated " + std::to_string(checkedPrefabs) + " prefabs: " +
                                std::to_string(failed) + " failed" + (refusedPaths.empty() ? "" : refusedPaths + ")");
    // A single failure is enough to make the closing line an error.
    if (failed == 0)
        OrrinEngine::Debug::Log(System::String::New(closing));
    else
        OrrinEngine::Debug::LogError(System::String::New(closing));
}

}
