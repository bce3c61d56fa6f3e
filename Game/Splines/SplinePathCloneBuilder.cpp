/*
 * Lines up copies of the Source objects along a spline and keeps them up to date as the spline
 * changes. Refresh does the work: it cleans the source list, measures each source's depth, works
 * out how many clones fit, releases the surplus, then creates or reuses clones and places them. It
 * runs once from Start when the spline is ready and, with AutoRefresh, from the spline's refresh
 * event, at a limited rate. The mClones list is the shared state: its order is the order along the
 * path, and clones leave it through Release, Detach or the removal of dead entries.
 */
#include "Game/Splines/SplinePathCloneBuilder.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineGroup.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Game
{

using OrrinEngine::GameObject;
using OrrinEngine::Transform;
using OrrinEngine::Vector3;
using ScriptRuntime::Ref;
using CloneList = System::Collections::Generic::List<GameObject*>;

namespace
{

// The transforms of the object and everything below it, depth first, the object's own first.
ScriptRuntime::ArrayOf<Transform*>* TransformsBelow(GameObject* go)
{
    return reinterpret_cast<ScriptRuntime::ArrayOf<Transform*>*>(
        go->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<Transform>(), false));
}

}

// Both start out empty instead of null, so the clone list can be read before the first Refresh.
SplinePathCloneBuilder::SplinePathCloneBuilder()
    : Source(GameObjectArray::New(0)), mClones(ScriptRuntime::New<CloneList>())
{
}

SplinePathCloneBuilder* SplinePathCloneBuilder::Create()
{
    // The new object has no spline yet, and Refresh does nothing until one is assigned and
    // initialised.
    Ref<GameObject> owner = ScriptRuntime::New<GameObject>(System::String::New("BendyClonePath"));
    return owner->AddComponent<SplinePathCloneBuilder>().Get();
}

BendySpline* SplinePathCloneBuilder::get_TargetSpline()
{
    return ScriptRuntime::As<BendySpline>(reinterpret_cast<System::Object*>(Spline));
}

BendySplineGroup* SplinePathCloneBuilder::get_TargetSplineGroup()
{
    return ScriptRuntime::As<BendySplineGroup>(reinterpret_cast<System::Object*>(Spline));
}

int32_t SplinePathCloneBuilder::get_ObjectCount()
{
    // Counts the direct children of the builder, whether or not they are clones. get_CloneCount
    // goes by the clone list instead, so the two can differ.
    return get_transform()->get_childCount();
}

int32_t SplinePathCloneBuilder::get_CloneCount()
{
    DropMissingClones();
    return mClones->get_Count();
}

void SplinePathCloneBuilder::DropMissingClones()
{
    // Runs from the end because RemoveAt shifts later entries down; those have already been
    // checked.
    for (int32_t i = mClones->get_Count() - 1; i >= 0; --i)
        if (!ObjectAlive(mClones->get_Item(i)))
            mClones->RemoveAt(i);
}

// Replaces Source with a copy that holds the living entries in their old order, so {A, null, B}
// becomes {A, B} and a null array becomes an empty one. The later steps of Refresh index Source
// without checking and depend on this.
void SplinePathCloneBuilder::checkSources()
{
    Ref<CloneList> present(ScriptRuntime::New<CloneList>());
    if (Source != nullptr)
        for (GameObject* go : *Source)
            if (ObjectAlive(go))
                present->Add(go);
    Source = present->ToArray();
}

float SplinePathCloneBuilder::getDepth(GameObject* go)
{
    if (!ObjectAlive(go))
        return 0.0f;
    // The box starts as a point at the object's position and grows over its colliders. An object
    // without colliders therefore has depth 0, and the pivot always counts: with the pivot at z 0
    // and a collider from z 1 to 3 the depth is 3, not 2.
    OrrinEngine::Bounds box(go->get_transform()->get_position(), Vector3());
    Ref<ScriptRuntime::ArrayOf<OrrinEngine::Collider*>> colliders(
        reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Collider*>*>(
            go->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::Collider>(), true)));
    for (OrrinEngine::Collider* collider : *colliders)
        box.Encapsulate(Ref<OrrinEngine::Collider>(collider)->get_bounds());
    return box.get_size().z;
}

ScriptRuntime::ArrayOf<float>* SplinePathCloneBuilder::getSourceDepths(float& total)
{
    const int32_t count = Source->get_Length();
    ScriptRuntime::ArrayOf<float>* depths = ScriptRuntime::ArrayOf<float>::New(count);
    total = 0.0f;
    for (int32_t i = 0; i < count; ++i)
    {
        depths->Data()[i] = getDepth((*Source)[i]);
        total += (*depths)[i];
    }
    // One gap is added per source, including the last, so that groups can follow each other.
    // Depths 2 and 3 with a Gap of 1 give a total of 7.
    total += Gap * float(count);
    return depths;
}

void SplinePathCloneBuilder::Refresh(bool force)
{
    if (!ObjectAlive(Spline) || !Spline->get_IsInitialized())
        return;
    // A length of zero may mean the spline has not been measured yet, so it is refreshed before
    // its length decides the number of clones.
    if (Spline->get_Length() == 0.0f)
        Spline->Refresh(true, false, false);
    checkSources();
    const int32_t sources = Source->get_Length();
    if (sources == 0)
    {
        Clear();
        return;
    }
    float total = 0.0f;
    Ref<ScriptRuntime::ArrayOf<float>> depths(getSourceDepths(total));
    const float length = Spline->get_Length();
    int32_t count = 0;
    bool limit = false;
    // Sources that take up no room would divide by zero in group mode and use up no length in the
    // other mode. A count of 0 releases the clones instead.
    if (OrrinEngine::Mathf::Approximately(0.0f, total))
        count = 0;
    else if (Mode == SplinePathCloneBuilderMode::CloneGroup)
    {
        // Only whole groups are placed: length 20 and total 7 give 2 groups, so 4 clones from 2
        // sources. The limit is tested in float because a tiny total can give a number too large
        // for int32_t.
        const float groups = std::floor(length / total);
        limit = groups * float(sources) >= float(MAXCLONES);
        count = limit ? MAXCLONES : int32_t(groups) * sources;
    }
    else if (length <= 0.0f)
        count = -1;
    else
    {
        // Takes sources in turn until the length is used up, so the last round may be partial.
        // Length 20 with depths 2 and 3 and Gap 1 leaves 17, 13, 10, 6, 3, then -1, which gives 5
        // clones. A clone whose slot ends exactly at the end of the spline is not counted.
        float remaining = length;
        for (int32_t i = 0; count < MAXCLONES - 1; i = (i + 1) % sources)
        {
            remaining -= (*depths)[i] + Gap;
            if (remaining <= 0.0f)
                break;
            ++count;
        }
        limit = count >= MAXCLONES - 1;
    }
    // Returns before anything is released, so the clones from the previous refresh stay where they
    // are.
    if (limit)
    {
        OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(System::String::New(
            "SplinePathCloneBuilder: MAXCLONES reached, ensure to have proper colliders in place! If you really want "
            "to clone more than " +
            std::to_string(MAXCLONES) + " objects, increase MAXCLONES in SplinePathCloneBuilder (Line 15)!")));
        return;
    }
    // With force each clone is made anew. Otherwise only the surplus at the end goes, and the kept
    // clones are moved but not copied again, so a swapped source shows in them only after a forced
    // refresh.
    if (force)
        Clear();
    else
        Clear(count);
    // Read after the release above, so that an index below it refers to a clone that can be
    // reused.
    const int32_t existing = get_CloneCount();
    if (count < 1)
        return;
    // d is where the current clone's slot starts, and the clone is placed half its depth further
    // on. Depths 2 and 3 with Gap 1 put the first three at distances 1, 4.5 and 8.
    float d = 0.0f;
    int32_t i = 0;
    for (int32_t n = 0; n < count; ++n)
    {
        const float depth = (*depths)[i];
        const float tf = Spline->DistanceToTF(d + depth * 0.5f);
        Ref<GameObject> source((*Source)[i]);
        GameObject* copy = nullptr;
        if (n < existing)
            copy = mClones->get_Item(n);
        else
        {
            // A handler replaces the built-in copying altogether, for example to take objects from
            // a pool. It may return nothing, in which case no clone is listed and the slot stays
            // empty.
            copy = OnGetClone.handlers != nullptr ? OnGetClone.handlers->Invoke(this, source.Get())
                                                  : CloneObject(source.Get());
            if (ObjectAlive(copy))
            {
                // mTransform is filled in by OnEnable; a refresh that comes earlier asks for the
                // transform directly. The parent is set before placing, since a local position is
                // relative to it.
                copy->get_transform()->set_parent(mTransform != nullptr ? mTransform : get_transform().Get());
                char prefix[16];
                // Zero padding makes the names sort in path order up to 9999. With n at 7, a copy
                // named Rock becomes 0007Rock.
                std::snprintf(prefix, sizeof prefix, "%04d", n);
                copy->set_name(System::String::New(prefix + ScriptRuntime::ToUtf8(copy->get_name())));
                mClones->Add(copy);
            }
        }
        if (ObjectAlive(copy))
        {
            Ref<Transform> placed = copy->get_transform();
            if (UseWorldPosition)
                placed->set_position(Spline->Interpolate(tf));
            else
                placed->set_localPosition(Spline->Interpolate(tf));
            // The source's own rotation is applied first and the path's orientation on top, so a
            // source that is turned keeps that turn relative to the path. This is a world rotation
            // in both position modes.
            placed->set_rotation(Spline->GetOrientationFast(tf) * source->get_transform()->get_rotation());
        }
        d += depth + Gap;
        i = (i + 1) % sources;
    }
}

void SplinePathCloneBuilder::Release(GameObject* go)
{
    // The clone leaves the list before the handler runs, so a handler that reads the clone count
    // no longer finds it there. With a handler attached the object isn't destroyed here; its fate
    // is up to the handler.
    mClones->Remove(go);
    if (OnReleaseClone.handlers != nullptr)
        OnReleaseClone.handlers->Invoke(this, go);
    else
        DestroyObject(go);
}

void SplinePathCloneBuilder::Clear()
{
    Clear(0);
}

void SplinePathCloneBuilder::Clear(int32_t keep)
{
    DropMissingClones();
    // Goes from the end because Release removes the entry from the list. The test against 0 covers
    // a negative keep, which Refresh passes for a spline without length and which releases
    // everything.
    for (int32_t n = mClones->get_Count() - 1; n >= keep && n >= 0; --n)
        Release(mClones->get_Item(n));
}

Transform* SplinePathCloneBuilder::Detach()
{
    Ref<GameObject> holder = ScriptRuntime::New<GameObject>(System::String::New("BendyClonePath_Detached"));
    Detach(holder->get_transform().Get());
    return holder->get_transform().Get();
}

void SplinePathCloneBuilder::Detach(Transform* to)
{
    // Each transform found in a clone is attached directly to the target, so the hierarchy inside
    // a clone is flattened. The walk goes backwards through the depth-first array, which moves
    // children before their parents.
    DropMissingClones();
    for (int32_t n = mClones->get_Count() - 1; n >= 0; --n)
    {
        Ref<ScriptRuntime::ArrayOf<Transform*>> below(TransformsBelow(mClones->get_Item(n)));
        for (int32_t k = below->get_Length() - 1; k >= 0; --k)
            (*below)[k]->SetParent(to, true);
    }
    // Once off the list, the objects are no longer touched by Clear, Refresh or OnDestroy and
    // belong to the caller.
    mClones->Clear();
}

GameObject* SplinePathCloneBuilder::CloneObject(GameObject* source)
{
    if (!ObjectAlive(source))
        return nullptr;
    return reinterpret_cast<GameObject*>(OrrinEngine::Object::Instantiate(source));
}

void SplinePathCloneBuilder::DestroyObject(GameObject* go)
{
    // The builder also runs in the editor, where deferred destruction is not available, so outside
    // play mode the object is destroyed at once.
    if (OrrinEngine::Application::get_isPlaying())
        OrrinEngine::Object::Destroy(go);
    else
        OrrinEngine::Object::DestroyImmediate(go);
}

// Called separately for each add and remove, so a removal has to match the subscription by target
// and method.
RefreshEvent* SplinePathCloneBuilder::Handler()
{
    return RefreshEvent::FromMember<&SplinePathCloneBuilder::OnSplineRefresh, RefreshEvent>(
        reinterpret_cast<System::Object*>(this));
}

void SplinePathCloneBuilder::OnSplineRefresh(BendySplineBase*)
{
    const float now = OrrinEngine::Time::get_realtimeSinceStartup();
    // Events that come too soon are dropped, not postponed. With AutoRefreshSpeed 0.2 and a last
    // refresh at 10.0, an event at 10.1 is ignored and one at 10.3 runs. The time is stored before
    // refreshing, so an event raised during the refresh is measured against it.
    if (now - mLastRefresh > AutoRefreshSpeed)
    {
        mLastRefresh = now;
        Refresh(false);
    }
}

void SplinePathCloneBuilder::OnEnable()
{
    mTransform = get_transform().Get();
}

ScriptRuntime::Enumerator SplinePathCloneBuilder::Start()
{
    if (!ObjectAlive(Spline))
        co_return;
    // Waits one step at a time for the spline to initialise. The spline is checked again on each
    // pass, as it may be destroyed meanwhile, and Refresh then returns without doing anything.
    while (ObjectAlive(Spline) && !Spline->get_IsInitialized())
        co_yield nullptr;
    Refresh(false);
}

void SplinePathCloneBuilder::Update()
{
    if (!ObjectAlive(Spline) || !Spline->get_IsInitialized())
        return;
    // Removing before adding keeps a single subscription however often Update runs, and means that
    // switching AutoRefresh off takes effect at the next Update.
    Spline->remove_OnRefresh(Handler());
    if (AutoRefresh)
        Spline->add_OnRefresh(Handler());
}

void SplinePathCloneBuilder::OnDisable()
{
    // Only the subscription ends here; the clones stay until the builder is destroyed.
    if (ObjectAlive(Spline))
        Spline->remove_OnRefresh(Handler());
}

void SplinePathCloneBuilder::OnDestroy()
{
    // Goes through Release, so a release handler gets its clones back here too.
    Clear();
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, SplinePathCloneBuilderMode, "", "SplinePathCloneBuilderMode", Game::GetScriptImage,
                         GRUM_ENUM_SplinePathCloneBuilderMode)

SCRIPT_DEFINE_CLASS_FLAGS(Game::OnGetCloneEvent, System::MulticastDelegate, "", "OnGetCloneEvent",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // The handler receives the builder and the source object and returns the clone to use.
    ScriptRuntime::DelegateOf<OrrinEngine::GameObject*(Game::SplinePathCloneBuilder*, OrrinEngine::GameObject*)>::
        DefineInvoke<Game::OnGetCloneEvent>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::OnReleaseCloneEvent, System::MulticastDelegate, "", "OnReleaseCloneEvent",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void(Game::SplinePathCloneBuilder*, OrrinEngine::GameObject*)>::DefineInvoke<
        Game::OnReleaseCloneEvent>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(Game::SplinePathCloneBuilder, OrrinEngine::ScriptBehaviour, "", "SplinePathCloneBuilder",
                    Game::GetScriptImage)
{
    SCRIPT_METHOD(OnEnable, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(Start, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(Update, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(OnDisable, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(OnDestroy, ScriptRuntime::kMethodPrivate);
    using namespace ScriptRuntime;
    using Game::SplinePathCloneBuilder;
    // Lets the callbacks run outside play mode, which is why DestroyObject has to tell the two
    // cases apart.
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Constant("MAXCLONES", SplinePathCloneBuilder::MAXCLONES);
    SCRIPT_FIELD(Spline);
    SCRIPT_FIELD(UseWorldPosition);
    SCRIPT_FIELD(Source);
    SCRIPT_FIELD(Gap);
    SCRIPT_FIELD(Mode);
    SCRIPT_FIELD(AutoRefresh);
    SCRIPT_FIELD(AutoRefreshSpeed);
    // Neither value needs saving: OnEnable looks the transform up again, and the refresh time has
    // meaning only within one run.
    SCRIPT_FIELD(mTransform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mLastRefresh, kFieldPrivate | kFieldNotSerialized);
    // Public so that the serializer keeps it.
    SCRIPT_FIELD(mClones);
    builder.EventField<&SplinePathCloneBuilder::OnGetClone>("OnGetClone");
    builder.EventField<&SplinePathCloneBuilder::OnReleaseClone>("OnReleaseClone");
    SCRIPT_METHOD(Create);
    SCRIPT_METHOD(get_TargetSpline);
    SCRIPT_METHOD(get_TargetSplineGroup);
    SCRIPT_METHOD(get_ObjectCount);
    SCRIPT_METHOD(get_CloneCount);
    SCRIPT_METHOD(add_OnGetClone);
    SCRIPT_METHOD(remove_OnGetClone);
    SCRIPT_METHOD(add_OnReleaseClone);
    SCRIPT_METHOD(remove_OnReleaseClone);
    SCRIPT_METHOD(Refresh);
    // The casts pick one overload each. Both are registered as Clear and differ only in their
    // parameters, as do the two Detach entries.
    builder.Method<static_cast<void (SplinePathCloneBuilder::*)()>(&SplinePathCloneBuilder::Clear)>("Clear");
    builder.Method<static_cast<void (SplinePathCloneBuilder::*)(int32_t)>(&SplinePathCloneBuilder::Clear)>("Clear");
    builder.Method<static_cast<OrrinEngine::Transform* (SplinePathCloneBuilder::*)()>(
        &SplinePathCloneBuilder::Detach)>("Detach");
    builder.Method<static_cast<void (SplinePathCloneBuilder::*)(OrrinEngine::Transform*)>(
        &SplinePathCloneBuilder::Detach)>("Detach");
    SCRIPT_METHOD(checkSources, kMethodFamily);
    SCRIPT_METHOD(getSourceDepths, kMethodFamily);
    SCRIPT_METHOD(getDepth, kMethodFamily);
    SCRIPT_METHOD(CloneObject, kMethodFamily);
    SCRIPT_METHOD(DestroyObject);
    SCRIPT_METHOD(OnSplineRefresh);
}
