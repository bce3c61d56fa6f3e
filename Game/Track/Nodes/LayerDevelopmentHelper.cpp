/*
 * Steps through the layer instances under one object and edits the track data inside them. The
 * cycling and searching methods all end in Show, which stores the new index, switches the
 * children's active state and refreshes the displayed name and difficulty. The searches share one
 * ring walk and differ only in direction and in the test they pass. The editing methods work on
 * all children regardless of index, log what they did, and raise applyVisuals.
 */
#include "Game/Track/Nodes/LayerDevelopmentHelper.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Track/Objects/PickupPathData.h"
#include "Game/Track/Objects/PlaceholderPickupData.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>

namespace Game
{

using ScriptRuntime::Literal;
using System::String;

namespace
{
// The lateral offsets of the lanes, in the order a key is compared with them.
constexpr float kLayerHelperLanes[] = {0.0f, 1.5f, 3.0f, -1.5f, -3.0f};

// Gives the number's text as an object, the form the object overloads of String::Concat take.
System::Object* LayerHelperNumber(float value)
{
    return reinterpret_cast<System::Object*>(ScriptRuntime::NumberToString(value));
}

// The components of the type under the child, inactive ones included, in the engine's search order.
template <class T>
ScriptRuntime::ArrayOf<T*>* LayerHelperFind(OrrinEngine::Transform* child)
{
    // The search returns an array typed for components in general. The cast holds because the type
    // object asked for is that of the same T.
    return reinterpret_cast<ScriptRuntime::ArrayOf<T*>*>(
        child->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<T>(), true));
}

float LayerHelperFlipped(float tangent)
{
    // An infinite tangent keeps its sign; a finite one is negated, so 2 becomes -2.
    return std::isinf(tangent) ? tangent : -tangent;
}
}

LayerDevelopmentHelper::LayerDevelopmentHelper() : searchName(String::GetEmpty()) {}

int32_t LayerDevelopmentHelper::Children()
{
    return get_transform()->get_childCount();
}

// The child index must be in range. The result may be none when the child carries no TrackLayer,
// so users test it before reading from it.
TrackLayer* LayerDevelopmentHelper::LayerAt(int32_t child)
{
    return get_transform()->GetChild(child)->GetComponent<TrackLayer>().Get();
}

void LayerDevelopmentHelper::ActivateItem()
{
    const int32_t count = Children();
    // An index that matches no child leaves all of them inactive.
    for (int32_t i = 0; i < count; ++i)
        get_transform()->GetChild(i)->get_gameObject()->SetActive(i == index);
}

// The index is stored first because ActivateItem reads it to choose the child. For a child without
// a layer, currentDifficulty keeps the value of the one shown before.
void LayerDevelopmentHelper::Show(int32_t child, TrackLayer* layer)
{
    index = child;
    ActivateItem();
    currentName = get_transform()->GetChild(child)->get_name();
    if (OrrinEngine::Object::op_Implicit(layer))
        currentDifficulty = layer->difficultyRating;
}

void LayerDevelopmentHelper::Cycle(int32_t step)
{
    const int32_t count = Children();
    // Without children there is nothing to wrap to, and GetChild would be given an index that does
    // not exist.
    if (count == 0)
        return;
    int32_t next = index + step;
    // With five children, going forward from 4 gives 5, which wraps to 0, and going back from 0
    // gives 4.
    if (step > 0 && next >= count)
        next = 0;
    if (step < 0 && index <= 0)
        next = count - 1;
    Show(next, LayerAt(next));
}

void LayerDevelopmentHelper::CycleNext()
{
    Cycle(1);
}

void LayerDevelopmentHelper::CyclePrevious()
{
    Cycle(-1);
}

TrackLayer* LayerDevelopmentHelper::GetCurrent()
{
    // index is an open field and children can be removed after it was set, so it is checked before
    // the lookup.
    return index >= 0 && index < Children() ? LayerAt(index) : nullptr;
}

// Walks the ring of children once and applies the given test to each layer. After it, lockIndex
// tells whether anything matched; without a match, index and the shown child stay as they were.
template <class Matches>
void LayerDevelopmentHelper::Search(bool forward, Matches matches)
{
    searchCount = 0;
    lockIndex = false;
    const int32_t count = Children();
    // Kept in a local because Show changes index at the first match, and the remaining steps must
    // still be counted from the old position.
    const int32_t start = index;
    for (int32_t step = 1; step <= count; ++step)
    {
        // The remainder of a negative number is negative in C++, hence the added count and the
        // second remainder. With five children, three steps back from 1 is -2, which stays -2,
        // becomes 3 and remains 3.
        const int32_t child = ((forward ? start + step : start - step) % count + count) % count;
        TrackLayer* layer = LayerAt(child);
        // Children without a layer are passed over before the test runs, so the tests can read the
        // layer freely.
        if (!OrrinEngine::Object::op_Implicit(layer) || !matches(layer))
            continue;
        searchCount += 1;
        // Later matches are only counted, so the first one found stays on show.
        if (lockIndex)
            continue;
        lockIndex = true;
        Show(child, layer);
        currentName = layer->get_name();
    }
}

void LayerDevelopmentHelper::CylcleDifficultyNext()
{
    // An exact float comparison: a rating of 2.5 is found by searching for 2.5, not for 2.4.
    Search(true, [this](TrackLayer* layer) { return layer->difficultyRating == searchDifficulty; });
}

void LayerDevelopmentHelper::CylcleDifficultyPrevious()
{
    Search(false, [this](TrackLayer* layer) { return layer->difficultyRating == searchDifficulty; });
}

void LayerDevelopmentHelper::CycleNameNext()
{
    Search(true, [this](TrackLayer* layer) {
        // Finds the text anywhere in the name. Without a search text no layer matches, so
        // searchCount ends at 0 and the display does not move.
        return !String::IsNullOrEmpty(searchName) && layer->get_name()->Contains(searchName);
    });
}

void LayerDevelopmentHelper::CycleNamePrevious()
{
    Search(false, [this](TrackLayer* layer) {
        return !String::IsNullOrEmpty(searchName) && layer->get_name()->Contains(searchName);
    });
}

void LayerDevelopmentHelper::CycleCategoryNext()
{
    // The whole flag value must be equal, so a layer marked DuckJump | Grind (3) is not found when
    // searching for Grind (2) alone.
    Search(true, [this](TrackLayer* layer) { return layer->categoryFlags == searchCategoryInclude; });
}

void LayerDevelopmentHelper::CycleCategoryPrevious()
{
    Search(false, [this](TrackLayer* layer) { return layer->categoryFlags == searchCategoryInclude; });
}

// Rebuilds each path's lateral curve from its old keys, keeping their number, times and order, and
// moving values near a lane onto that lane.
void LayerDevelopmentHelper::CleanCoinPaths()
{
    using OrrinEngine::AnimationCurve;
    using OrrinEngine::Keyframe;
    int32_t snapped = 0;
    const int32_t count = Children();
    for (int32_t i = 0; i < count; ++i)
    {
        ScriptRuntime::ArrayOf<PickupPathData*>* paths = LayerHelperFind<PickupPathData>(get_transform()->GetChild(i));
        const int32_t pathCount = paths ? paths->get_Length() : 0;
        for (int32_t p = 0; p < pathCount; ++p)
        {
            PickupPathData* path = paths->Data()[p];
            // A path without a lateral curve has no keys to snap and is left alone.
            if (!path->splineOffsetCurveX)
                continue;
            AnimationCurve::KeyArray* old = path->splineOffsetCurveX->get_keys();
            const int32_t keyCount = old ? old->get_Length() : 0;
            AnimationCurve::KeyArray* keys = AnimationCurve::KeyArray::New(keyCount);
            for (int32_t k = 0; k < keyCount; ++k)
            {
                const Keyframe key = old->Data()[k];
                const float v = key.m_Value;
                float snappedValue = 0.0f;
                bool found = false;
                // The first lane in range wins, not the nearest. With a range of 0.2 the lanes'
                // ranges cannot overlap, and 1.4 becomes 1.5. With a range of 0.9, a value of 0.8
                // would go to 0, because that lane is compared before 1.5.
                for (float lane : kLayerHelperLanes)
                    if (std::fabs(v - lane) < keyValueRange)
                    {
                        snappedValue = lane;
                        found = true;
                        break;
                    }
                if (found)
                {
                    Game::GameLog(String::Concat(LayerHelperNumber(key.m_Time), reinterpret_cast<System::Object*>(Literal<"...">()),
                                                  LayerHelperNumber(v)));
                    ++snapped;
                }
                else
                    Game::GameLog(String::Concat(reinterpret_cast<System::Object*>(Literal<"FOUND INCORRECT KEY VAlUE!!!!!!...">()),
                                                  LayerHelperNumber(key.m_Time),
                                                  reinterpret_cast<System::Object*>(String::Concat(
                                                      Literal<"...">(), ScriptRuntime::NumberToString(v)))));
                keys->Data()[k] = Keyframe(key.m_Time, snappedValue, LayerHelperFlipped(key.m_InTangent),
                                           LayerHelperFlipped(key.m_OutTangent));
            }
            // The path gets a new curve object, so anything else that still holds the old one does
            // not see the snapped keys.
            path->splineOffsetCurveX = ScriptRuntime::New<AnimationCurve>(keys);
        }
        // The count goes on across children.
        Game::GameLog(String::Concat(Literal<"Objects Found: ">(), ScriptRuntime::NumberToString(snapped)));
        // Set inside the loop, so an object without children leaves the flag as it was. Nothing in
        // this class lowers it again.
        applyVisuals = true;
    }
}

// A full match, unlike the name search, which accepts part of a name.
bool LayerDevelopmentHelper::isName(String* name)
{
    return String::Equals(name, pickupName);
}

// Goes through the placeholders of every child, inactive ones included, and edits their model
// lists in place.
void LayerDevelopmentHelper::EditPickPlaceholders()
{
    int32_t removed = 0;
    const int32_t count = Children();
    for (int32_t i = 0; i < count; ++i)
    {
        OrrinEngine::Transform* child = get_transform()->GetChild(i);
        ScriptRuntime::ArrayOf<PlaceholderPickupData*>* placeholders = LayerHelperFind<PlaceholderPickupData>(child);
        const int32_t placeholderCount = placeholders ? placeholders->get_Length() : 0;
        for (int32_t p = 0; p < placeholderCount; ++p)
        {
            auto* models = placeholders->Data()[p]->validPickupModels;
            // Without a name to remove, or without a list to remove it from, the placeholder is
            // skipped.
            if (String::IsNullOrEmpty(pickupName) || !models)
                continue;
            for (int32_t m = 0; m < models->get_Count(); ++m)
                if (isName(models->get_Item(m)))
                {
                    // Removing shifts the later entries down by one, which would make m skip one;
                    // leaving the loop right after avoids that. Each placeholder therefore loses
                    // at most one entry per call, the first that matches.
                    models->RemoveAt(m);
                    ++removed;
                    Game::GameLog(String::Concat(reinterpret_cast<System::Object*>(Literal<"Layer: ">()),
                                                  reinterpret_cast<System::Object*>(child->get_gameObject().Get())));
                    break;
                }
        }
    }
    // One total for all children, logged even when it is 0.
    Game::GameLog(String::Concat(Literal<"[TrackBuilder] Found: ">(), ScriptRuntime::NumberToString(removed),
                                  Literal<" Objects">()));
    applyVisuals = true;
}

void LayerDevelopmentHelper::ConvertOldLayerObjects()
{
    const int32_t count = Children();
    for (int32_t i = 0; i < count; ++i)
        LayerHelperFind<PlaceholderPickupData>(get_transform()->GetChild(i));
    Game::GameLog(Literal<"[TrackBuilder] Found: 0 Objects">());
    applyVisuals = true;
}

void LayerDevelopmentHelper::ApplyShadowChanges()
{
    shadowCount = 0;
    if (Children() > 0)
        ScriptRuntime::Throw(ScriptRuntime::New<System::Exception>(
            Literal<"TrackLayerSplineScatter has been replaced by ScatterSplineData, ScatterSplineLayerView & "
                    "ScatterSplineTrackView, is this code redundant?">()));
    Game::GameLog(Literal<"[TrackBuilder] No changes were made. Either the object already match their target settings "
                           "or if you are using the layer overide the object's mesh renderers may not be in the target "
                           "layer.">());
}

}

SCRIPT_DEFINE_CLASS(Game::LayerDevelopmentHelper, OrrinEngine::ScriptBehaviour, "", "LayerDevelopmentHelper",
                    Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    SCRIPT_FIELD(keyValueRange);
    SCRIPT_FIELD(index);
    SCRIPT_FIELD(currentName);
    SCRIPT_FIELD(currentDifficulty);
    SCRIPT_FIELD(shadowCount);
    SCRIPT_FIELD(recieveShadowActive);
    SCRIPT_FIELD(castShadowActive);
    SCRIPT_FIELD(layerSpecificOverride);
    SCRIPT_FIELD(difficultyOverride);
    SCRIPT_FIELD(searchDifficulty);
    SCRIPT_FIELD(nameOverride);
    SCRIPT_FIELD(searchName);
    SCRIPT_FIELD(categoryOverride);
    SCRIPT_FIELD(lockIndex);
    SCRIPT_FIELD(searchCount);
    SCRIPT_FIELD(searchCategoryInclude);
    SCRIPT_FIELD(targetLayer);
    SCRIPT_FIELD(applyVisuals);
    SCRIPT_FIELD(pickupName);
    // The private helpers are left out of the registration, so scripts reach the cycling and
    // searching only through these named methods.
    SCRIPT_METHOD(ActivateItem);
    SCRIPT_METHOD(CycleNext);
    SCRIPT_METHOD(CyclePrevious);
    SCRIPT_METHOD(GetCurrent);
    SCRIPT_METHOD(CylcleDifficultyNext);
    SCRIPT_METHOD(CylcleDifficultyPrevious);
    SCRIPT_METHOD(CycleNameNext);
    SCRIPT_METHOD(CycleNamePrevious);
    SCRIPT_METHOD(CycleCategoryNext);
    SCRIPT_METHOD(CycleCategoryPrevious);
    SCRIPT_METHOD(CleanCoinPaths);
    SCRIPT_METHOD(EditPickPlaceholders);
    SCRIPT_METHOD(isName);
    SCRIPT_METHOD(ConvertOldLayerObjects);
    SCRIPT_METHOD(ApplyShadowChanges);
}
