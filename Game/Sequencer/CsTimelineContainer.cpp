/*
 * Ties the timelines below one object to the object they act on, and passes the sequencer's time
 * on to each of them. The binding is a direct reference backed by a hierarchy path: a lookup that
 * finds the reference dead searches by path, stores the result and then tells the timelines.
 * Timelines belong to a container by being below it in the hierarchy, so there is no list to
 * maintain. Start settles the binding before property timelines fix their component references.
 */
#include "Game/Sequencer/CsTimelineContainer.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/CsTimelineBase.h"
#include "Game/Sequencer/CsTimelineProperty.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Sequencer/TransformExtensions.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace RevuRizad
{

using ScriptRuntime::Ref;

namespace
{
// A path that matches no live object gives null, which leaves the outcome to the caller:
// get_AffectedObject stays unbound, Start raises.
OrrinEngine::Transform* FindByPath(System::String* path)
{
    Ref<OrrinEngine::GameObject> found = OrrinEngine::GameObject::Find(path);
    return Game::ObjectAlive(found.Get()) ? found->get_transform().Get() : nullptr;
}
}

OrrinEngine::Transform* CsTimelineContainer::get_AffectedObject()
{
    if (!Game::ObjectAlive(affectedObject) && !System::String::IsNullOrEmpty(affectedObjectPath))
    {
        if (OrrinEngine::Transform* found = FindByPath(affectedObjectPath))
        {
            // Stored before the timelines are told, so a timeline that asks for the affected
            // object while handling the call gets it directly instead of starting a second search.
            affectedObject = found;
            for (CsTimelineBase* timeline : *Ref<Timelines>(get_Timelines()))
                Ref<CsTimelineBase>(timeline)->LateBindAffectedObjectInScene(affectedObject);
        }
    }
    // A destroyed object comes out as null, so callers can test the result as a plain pointer.
    return Game::ObjectAlive(affectedObject) ? affectedObject : nullptr;
}

void CsTimelineContainer::set_AffectedObject(OrrinEngine::Transform* value)
{
    affectedObject = value;
    // Clearing the reference keeps the old path, so the next get_AffectedObject searches by that
    // path again. The timelines are not told of a change made here.
    if (Game::ObjectAlive(value))
        affectedObjectPath = TransformExtensions::GetFullHierarchyPath(value);
    RenameTimelineContainer();
}

void CsTimelineContainer::RenameTimelineContainer()
{
    if (Game::ObjectAlive(affectedObject))
        get_gameObject()->set_name(CsString("Timelines for " + CsName(affectedObject)));
}

CsTimelineContainer::Timelines* CsTimelineContainer::get_Timelines()
{
    // Collected anew at each call, for the binding and Start; the per-step calls below go through
    // CachedTimelines.
    return ComponentsBelow<CsTimelineBase>(this);
}

CsTimelineContainer::Timelines* CsTimelineContainer::CachedTimelines()
{
    return CachedComponentsBelow<CsTimelineBase>(this, m_CachedTimelines, m_CachedVersion);
}

CsSequencer* CsTimelineContainer::get_Sequence()
{
    OrrinEngine::Transform* parent = get_transform()->get_parent();
    // A missing parent raises, but a parent without a sequencer only warns and gives null, so
    // callers must be ready for null.
    if (!Game::ObjectAlive(parent))
        RaiseMissing("the timeline container has no parent");
    auto* sequence = ComponentOn<CsSequencer>(parent);
    if (!Game::ObjectAlive(sequence))
    {
        const std::string name = CsName(get_gameObject().Get());
        Game::GameLogWarning(name + " does not have a parent with an attached sequence, this is a problem. " + name +
                             "'s parent is : " + CsName(parent->get_gameObject().Get()));
        return nullptr;
    }
    return sequence;
}

int32_t CsTimelineContainer::Comparer(CsTimelineContainer* a, CsTimelineContainer* b)
{
    const int32_t x = Ref<CsTimelineContainer>(a)->index;
    const int32_t y = Ref<CsTimelineContainer>(b)->index;
    // Compared rather than subtracted, since the difference of two far apart indexes can overflow.
    // Index 2 against 5 gives -1, and a container still at the default -1 sorts before those
    // numbered from 0.
    return x < y ? -1 : (x > y ? 1 : 0);
}

void CsTimelineContainer::AddNewTimeline(CsTimelineBase* timeline)
{
    // Parenting is all it takes to join: the timeline's own container lookup reads its parent, so
    // it now leads here.
    Ref<CsTimelineBase>(timeline)->get_transform()->set_parent(get_transform().Get());
}

void CsTimelineContainer::ProcessTimelines(float sequencerTime, float playbackRate)
{
    // The affected object is not tested here; a timeline kind that needs a live target checks for
    // itself, as CsTimelineEvent does.
    for (CsTimelineBase* timeline : *Ref<Timelines>(CachedTimelines()))
        Ref<CsTimelineBase>(timeline)->Process(sequencerTime, playbackRate);
}

void CsTimelineContainer::SkipTimelineTo(float sequencerTime)
{
    for (CsTimelineBase* timeline : *Ref<Timelines>(CachedTimelines()))
        Ref<CsTimelineBase>(timeline)->SkipTimelineTo(sequencerTime);
}

void CsTimelineContainer::ManuallySetTime(float sequencerTime)
{
    // Unlike a skip, this leaves the elapsed time of a CsTimelineEvent where it was.
    for (CsTimelineBase* timeline : *Ref<Timelines>(CachedTimelines()))
        Ref<CsTimelineBase>(timeline)->ManuallySetTime(sequencerTime);
}

void CsTimelineContainer::Start()
{
    // A container without a path has nothing to search for, so it goes straight on to its
    // timelines.
    if (!affectedObjectPath)
        affectedObjectPath = CsString("");
    else if (!Game::ObjectAlive(get_AffectedObject()) && !System::String::IsNullOrEmpty(affectedObjectPath))
    {
        // get_AffectedObject has just tried this path, so the code gets here when that search
        // found nothing. If this one fails too, Start raises and the loop below does not run.
        OrrinEngine::Transform* found = FindByPath(affectedObjectPath);
        if (!found)
            RaiseMissing("no object has the timeline container's affected object path");
        set_AffectedObject(found);
    }
    for (CsTimelineBase* timeline : *Ref<Timelines>(get_Timelines()))
        if (auto* properties = ScriptRuntime::As<CsTimelineProperty>(timeline))
            properties->TryToFixComponentReferences();
}

}

SCRIPT_DEFINE_CLASS(RevuRizad::CsTimelineContainer, OrrinEngine::ScriptBehaviour, "RevuRizad", "CsTimelineContainer",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(affectedObject);
    SCRIPT_FIELD(affectedObjectPath);
    SCRIPT_FIELD(index);
    // The cached array and its version come from the hierarchy, so they are left out of the saved
    // data and collected again after loading.
    SCRIPT_FIELD(m_CachedTimelines, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CachedVersion, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_AffectedObject);
    SCRIPT_METHOD(set_AffectedObject);
    SCRIPT_METHOD(RenameTimelineContainer);
    SCRIPT_METHOD(get_AffectedObjectPath);
    SCRIPT_METHOD(set_AffectedObjectPath);
    SCRIPT_METHOD(get_Index);
    SCRIPT_METHOD(set_Index);
    SCRIPT_METHOD(get_Timelines);
    SCRIPT_METHOD(get_Sequence);
    SCRIPT_METHOD(Comparer);
    SCRIPT_METHOD(AddNewTimeline);
    SCRIPT_METHOD(ProcessTimelines);
    SCRIPT_METHOD(SkipTimelineTo);
    SCRIPT_METHOD(ManuallySetTime);
}
