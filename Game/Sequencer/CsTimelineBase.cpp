/*
 * Gives a timeline its way up to the container and sequencer above it, and registers the
 * operations that timeline kinds override. A timeline finds its container on its direct parent,
 * and reaches the affected object and the sequence through that container. Nothing is kept between
 * calls, so moving a timeline under another container changes the answers at once.
 */
#include "Game/Sequencer/CsTimelineBase.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/CsTimelineContainer.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace RevuRizad
{

namespace
{
// The container on the timeline's parent; warns with the literal when the parent lacks one.
CsTimelineContainer* ParentContainer(CsTimelineBase* timeline, const char* literal)
{
    // A timeline without a parent raises, while a parent without a container gives a warning and
    // null. For a timeline "Fx" under "Root" the text is "Fx", the literal, then "Fx's parent is :
    // Root", so the literal carries its own spaces at both ends.
    OrrinEngine::Transform* parent = timeline->get_transform()->get_parent();
    if (!Game::ObjectAlive(parent))
        RaiseMissing("the timeline has no parent");
    auto* container = ComponentOn<CsTimelineContainer>(parent);
    if (!Game::ObjectAlive(container))
    {
        const std::string name = CsName(timeline->get_gameObject().Get());
        Game::GameLogWarning(name + literal + name + "'s parent is : " + CsName(parent->get_gameObject().Get()));
        return nullptr;
    }
    return container;
}
}

CsTimelineContainer* CsTimelineBase::get_TimelineContainer()
{
    return ParentContainer(this, " does not have a parent with an attached timeline Container, this is a problem. ");
}

OrrinEngine::Transform* CsTimelineBase::get_AffectedObject()
{
    CsTimelineContainer* container =
        ParentContainer(this, " does not have a parent with an attached container, this is a problem. ");
    return ScriptRuntime::Ref<CsTimelineContainer>(container)->get_AffectedObject();
}

CsSequencer* CsTimelineBase::get_Sequence()
{
    return ScriptRuntime::Ref<CsTimelineContainer>(get_TimelineContainer())->get_Sequence();
}

}

// The names given to Virtual are what a derived kind repeats in Override: CsTimelineEvent
// overrides "Process", so a Process call on a base pointer reaches it. An operation that a kind
// does not override runs the empty Base body.
SCRIPT_DEFINE_CLASS(RevuRizad::CsTimelineBase, OrrinEngine::ScriptBehaviour, "RevuRizad", "CsTimelineBase",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = RevuRizad::CsTimelineBase;
    builder.Field<&Self::m_ShouldRenderGizmos>("<ShouldRenderGizmos>k__BackingField", kFieldPrivate);
    builder.Virtual<&Self::BaseStopTimeline>("StopTimeline");
    builder.Virtual<&Self::BaseStartTimeline>("StartTimeline");
    builder.Virtual<&Self::BaseEndTimeline>("EndTimeline");
    builder.Virtual<&Self::BasePauseTimeline>("PauseTimeline");
    builder.Virtual<&Self::BaseResumeTimeline>("ResumeTimeline");
    builder.Virtual<&Self::BaseSkipTimelineTo>("SkipTimelineTo");
    builder.Virtual<&Self::BaseProcess>("Process");
    builder.Virtual<&Self::BaseManuallySetTime>("ManuallySetTime");
    builder.Virtual<&Self::BaseLateBindAffectedObjectInScene>("LateBindAffectedObjectInScene");
    SCRIPT_METHOD(get_TimelineContainer);
    SCRIPT_METHOD(get_AffectedObject);
    SCRIPT_METHOD(get_Sequence);
    SCRIPT_METHOD(get_ShouldRenderGizmos);
    SCRIPT_METHOD(set_ShouldRenderGizmos);
}
