/*
 * Creates filled-in trigger records, each as a component on a new game object of its own. The
 * Create methods share TriggerCreate, which sets the layer and the tag, and some then add a name,
 * size or offset for their kind of trigger. RespawnTriggerData goes the same way with its own type
 * and layer. Mirroring the track can also swap the name a record holds.
 */
#include "Game/Track/Objects/TriggerObjectData.h"

#include "Game/GameImage.h"
#include "Game/Track/Objects/TrackSystemHelper.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"

namespace Game
{

namespace
{
// T has to be a component class with layer and tag fields, as both are written to the record and
// not to the game object. A null tag leaves the record's initial tag in place.
template <class T>
T* TriggerCreate(const char* objectName, int32_t layer, const char* tag)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> object(
        ScriptRuntime::New<OrrinEngine::GameObject>(System::String::New(objectName)));
    T* record = reinterpret_cast<T*>(object->AddComponent(ScriptRuntime::TypeObjectOf<T>()));
    record->layer = layer;
    if (tag != nullptr)
        record->tag = System::String::New(tag);
    return record;
}
}

// triggerName is treated as an asset path here; a name that cannot be mirrored is kept.
void TriggerObjectData::TriggerMirrorAboutSpline()
{
    BaseMirrorAboutSpline();
    System::String* mirrored = nullptr;
    if (TrackSystemHelper::TryMirrorAssetPath(triggerName, mirrored))
        triggerName = mirrored;
}

TriggerObjectData* TriggerObjectData::CreateDefault()
{
    return TriggerCreate<TriggerObjectData>("Trigger UNNAMED", kEffectTriggerLayer, nullptr);
}

TriggerObjectData* TriggerObjectData::CreateTutorialZone()
{
    return TriggerCreate<TriggerObjectData>("Tutorial UNNAMED", kEffectTriggerLayer, "Trigger_Tutorial");
}

TriggerObjectData* TriggerObjectData::CreateSkateboardWarning()
{
    return TriggerCreate<TriggerObjectData>("GrindAlert UNNAMED", kEffectTriggerLayer, "Trigger_GrindRail");
}

// The side shows just in triggerName, as tag, layer and size are the same for both. The box is 3
// wide and 0.5 deep and keeps the default trigger height.
TriggerObjectData* TriggerObjectData::CreateKnocker(bool pMoveLeft)
{
    TriggerObjectData* record = TriggerCreate<TriggerObjectData>("GrindAlert UNNAMED", kEffectTriggerLayer,
                                                                 "Trigger_Knocker");
    record->triggerName = System::String::New(pMoveLeft ? "Knocker Left" : "Knocker Right");
    record->size = OrrinEngine::Vector3(3.0f, get_kDefaultTriggerSize().y, 0.5f);
    return record;
}

// Entrance and exit share a tag, so triggerName tells them apart; the entrance box is 4 deep and
// the exit box 1. Being 4 high and raised by 2, either box spans heights 0 to 4.
TriggerObjectData* TriggerObjectData::CreateTunnelEnterExit(bool pIsEntrance)
{
    TriggerObjectData* record = TriggerCreate<TriggerObjectData>("GrindAlert UNNAMED", kEffectTriggerLayer,
                                                                 "Trigger_Tunnel");
    record->triggerName = System::String::New(pIsEntrance ? "TriggerTunnelEnter" : "TriggerTunnelExit");
    record->size = OrrinEngine::Vector3(10.0f, 4.0f, pIsEntrance ? 4.0f : 1.0f);
    // Half the box's height, so that it stands on the track.
    record->_splineOffsetPos = OrrinEngine::Vector2(0.0f, 2.0f);
    return record;
}

// Uses the respawn layer instead of the effect layer, and leaves respawnLane at its initial value.
RespawnTriggerData* RespawnTriggerData::CreateRespawnZone()
{
    return TriggerCreate<RespawnTriggerData>("Respawn", kRespawnTriggerLayer, "Respawn");
}

}

SCRIPT_DEFINE_CLASS(Game::TriggerObjectData, Game::TrackObjectData, "", "TriggerObjectData", Game::GetScriptImage)
{
    using Self = Game::TriggerObjectData;
    SCRIPT_FIELD(size);
    SCRIPT_FIELD(layer);
    SCRIPT_FIELD(triggerName);
    SCRIPT_FIELD(tag);
    SCRIPT_METHOD(get_kDefaultTriggerSize);
    builder.Override<&Self::TriggerDestroyOnBoostEnd>("get_destroyOnBoostEnd");
    builder.Override<&Self::TriggerMirrorAboutSpline>("MirrorAboutSpline");
    SCRIPT_METHOD(CreateDefault);
    SCRIPT_METHOD(CreateTutorialZone);
    SCRIPT_METHOD(CreateSkateboardWarning);
    SCRIPT_METHOD(CreateKnocker);
    SCRIPT_METHOD(CreateTunnelEnterExit);
}

// Names TriggerObjectData as its base, so just the field and the creator it adds are listed.
SCRIPT_DEFINE_CLASS(Game::RespawnTriggerData, Game::TriggerObjectData, "", "RespawnTriggerData", Game::GetScriptImage)
{
    SCRIPT_FIELD(respawnLane);
    SCRIPT_METHOD(CreateRespawnZone);
}
