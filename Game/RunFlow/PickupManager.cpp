/*
 * Runs the pickups from the moment one is taken until its power-up is over. OnPickup finds the
 * record by name, grants what it gives and sends a timed one through AddPickup, which starts or
 * refreshes the handler of that kind. UpdatePickups counts the handlers down, then walks the
 * pickups on the track. m_PickupBits, m_PickupList and the delegates of each kind follow the same
 * state, so a start or an end has to reach all three. Lists and upgrade levels are made on first
 * use, so calls that come before Start work too.
 */
#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/RunFlowFaces.h"
#include "Game/RunFlow/RunFrontEnd.h"

#include "Game/Backend/Online/KQAchievementManager.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/AwardManager.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/MetaGame/RunState.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/AudioPool.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/OutfitPowerManager.h"
#include "Game/RunFlow/PickupHandler.h"
#include "Game/RunFlow/PickupHeroHandlers.h"
#include "Game/RunFlow/RunScore.h"
#include "Game/Track/Objects/CoinJumpUpgrade.h"
#include "Game/Track/Objects/PickupBase.h"
#include "Game/Track/Objects/PlaceholderPickupMgr.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <cstring>
#include <initializer_list>
#include <string>

namespace Game
{

// A kind's value is its bit position, so 31 kinds fill bits 0 to 30 and leave the sign bit alone.
static_assert(kPickupKindCount <= 31, "m_PickupBits holds one bit a pickup kind");

using HandlerList = System::Collections::Generic::List<PickupHandler*>;
using PickupList = System::Collections::Generic::List<PickupBase*>;

namespace
{
// The particle system on the effect's object, else the first below it.
OrrinEngine::ParticleSystem* PickupEffectSystem(OrrinEngine::GameObject* effect)
{
    auto* system = reinterpret_cast<OrrinEngine::ParticleSystem*>(
        effect->GetComponent(ScriptRuntime::TypeObjectOf<OrrinEngine::ParticleSystem>()));
    if (OrrinEngine::Object::op_Implicit(system))
        return system;
    return reinterpret_cast<OrrinEngine::ParticleSystem*>(
        effect->get_transform()->GetComponentInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::ParticleSystem>()));
}

OrrinEngine::ParticleSystem* AttachPickupEffect(OrrinEngine::GameObject* prefab, OrrinEngine::Transform* parent)
{
    auto* instance = reinterpret_cast<OrrinEngine::GameObject*>(OrrinEngine::Object::Instantiate(prefab));
    if (!OrrinEngine::Object::op_Implicit(instance))
        return nullptr;
    ScriptRuntime::Ref<OrrinEngine::Transform> transform(instance->get_transform());
    // The parent comes first: changing it keeps the world pose and rewrites the local one, so
    // local values set earlier would be lost.
    transform->set_parent(parent);
    transform->set_localPosition(OrrinEngine::Vector3());
    transform->set_localScale(OrrinEngine::Vector3(1.0f, 1.0f, 1.0f));
    transform->set_localRotation(OrrinEngine::Quaternion::get_identity());
    return PickupEffectSystem(instance);
}
}

namespace
{
// The manager's face for the track's objects, while there is a live manager.
class PickupsFace final : public IRunnerPickups
{
public:
    float PickupHeight() override { return Live()->m_PickupYOffset; }
    float PlaceholderSelectionRange() override { return Live()->get_PlaceholderPickupSelectionRange(); }
    bool IsPickupEnabled(ePickups kind) override { return Live()->IsPickupEnabled(kind); }
    int32_t PickupUpgrade(ePickups kind) override { return Live()->GetPickupUpgrade(kind); }
    ScriptRuntime::ArrayOf<CoinJumpUpgrade*>* CoinJumpUpgrades() override { return Live()->m_CoinJumpUpgrades; }
    System::String* CoinJumpPickup(int32_t upgradeLevel, float normalisedJumpPosition) override
    {
        return Live()->GetCoinJumpPickup(upgradeLevel, normalisedJumpPosition);
    }
    void AddPickupEventDelegate(ePickups kind, PickupStateChanged* handler) override
    {
        Live()->AddPickupEventDelegate(kind, handler);
    }
    void RemovePickupEventDelegate(ePickups kind, PickupStateChanged* handler) override
    {
        Live()->RemovePickupEventDelegate(kind, handler);
    }
    void RegisterPickup(PickupBase* pickup) override { Live()->CollectionRegisterPickup(pickup); }
    void ReleasePickup(PickupBase* pickup) override { Live()->CollectionReleasePickup(pickup); }

private:
    // Looked up again for each call, so the face itself holds no state and one static object is
    // enough.
    static PickupManager* Live() { return PickupManager::get_Instance(); }
};

PickupsFace s_PickupsFace;

}

// Callers must test for null and ask again rather than keep the pointer: the face's methods use
// the manager without a test of their own.
IRunnerPickups* RunnerPickupsSource()
{
    return PickupManager::get_Instance() ? &s_PickupsFace : nullptr;
}

void PickupManager::EnsureLists()
{
    if (m_PickupList == nullptr)
        m_PickupList = ScriptRuntime::New<HandlerList>();
    // The four lists are made together, so testing the first one covers them all.
    if (m_ActiveCollection == nullptr)
    {
        m_ActiveCollection = ScriptRuntime::New<PickupList>(kCollectionCapacity);
        m_ActiveCollectionStatic = ScriptRuntime::New<PickupList>(kCollectionCapacity);
        m_PendingRegister = ScriptRuntime::New<PickupList>(kCollectionCapacity);
        m_PendingRelease = ScriptRuntime::New<PickupList>(kCollectionCapacity);
    }
    // One slot a kind; a null slot is a kind nobody listens to.
    if (m_OnPickupChanged == nullptr)
        m_OnPickupChanged = ScriptRuntime::ArrayOf<PickupStateChanged*>::New(kPickupKindCount);
}

void PickupManager::Start()
{
    EnsureLists();
    m_PickupBits = 0;
    const int32_t count = m_Pickups != nullptr ? m_Pickups->get_Length() : 0;
    // Both arrays run parallel to m_Pickups: entry i belongs to record i, and null means it has no
    // effect. The records must therefore keep their order after Start.
    m_PickupsEffects = ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem*>::New(count);
    m_PickupsLoopingEffects = ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem*>::New(count);
    GrumHero* hero = GrumHero::Live();
    OrrinEngine::Transform* heroTransform = hero != nullptr ? hero->get_transform() : nullptr;
    // Without a live hero there is nothing to attach to: the arrays keep their length but stay
    // null, which the readers allow for.
    for (int32_t i = 0; i < count && heroTransform != nullptr; ++i)
    {
        Pickup* record = (*m_Pickups)[i];
        if (record == nullptr)
            continue;
        if (OrrinEngine::Object::op_Implicit(record->m_EffectOnPickedUp))
            if (OrrinEngine::ParticleSystem* effect = AttachPickupEffect(record->m_EffectOnPickedUp, heroTransform))
            {
                (*m_PickupsEffects)[i] = effect;
                // Only the one-shot effect gets the offset; the looping one stays at the hero's
                // origin. The offset moves the object that holds the particle system, which can be
                // a child of the copy.
                ScriptRuntime::Ref<OrrinEngine::Transform> moved(effect->get_transform());
                moved->set_localPosition(moved->get_localPosition() + m_PickupEffectOffset);
            }
        if (OrrinEngine::Object::op_Implicit(record->m_EffectLooping))
            (*m_PickupsLoopingEffects)[i] = AttachPickupEffect(record->m_EffectLooping, heroTransform);
    }
    // Sets the material to its dim value, whatever it held before.
    set_CoinGlow(false);
    if (CameraController* rig = CameraController::get_Instance())
        m_CameraTransform = rig->mainCameraTransform;
    CreatePlaceholderMgr();
    // These sizes are used as extents, which are half sizes: a value of 2 gives a box 4 wide. The
    // centres follow in UpdateCollection.
    m_CollisionBounds.set_extents(m_PickupCollectionSize);
    m_MagnetBounds.set_extents(m_MagnetSize);
    m_DoubleJumpBounds.set_extents(m_DoubleJumpSize);
}

void PickupManager::Update()
{
    GrumHero* hero = GrumHero::Live();
    IRunState* game = GetRunState();
    const bool running = hero != nullptr && hero->get_IsRunning();
    // Outside a run and its intro nothing counts down and nothing is collected, so a power-up
    // keeps its remaining time while the hero stands still.
    if (running || (game != nullptr && game->State() == GameControllerState::Intro))
        UpdatePickups();
}

void PickupManager::UpdatePickups()
{
    EnsureLists();
    // Guards the two collections of track pickups only; m_PickupList is changed directly, even
    // during the loop below.
    m_IsUpdatingPickups = true;
    // Walking down lets RemoveAt shift only handlers already visited. A handler that a callback
    // adds goes to the end and gets its first update next time.
    for (int32_t i = m_PickupList->get_Count() - 1; i >= 0; --i)
    {
        PickupHandler* handler = m_PickupList->get_Item(i);
        // A handler in its cooldown returns true here, so its bit stays set and the listeners hear
        // of the end only when the cooldown is over.
        if (handler->Update())
            continue;
        const ePickups kind = handler->get_Pickup();
        // Cleared before the hero and the listeners are told, so they no longer find the kind's
        // bit set.
        m_PickupBits &= ~(1 << int32_t(kind));
        // Without a cooldown the handler has only marked its end, and this call tells it; after a
        // cooldown there is nothing left to tell.
        handler->TellEnd();
        m_PickupList->RemoveAt(i);
        OnPickupChanged(kind);
        RunFrontEnd::Get().UpdatePickupBars();
    }
    UpdateCollection();
    // Must be lowered before the queues are worked off, or the calls below would queue their
    // pickups again.
    m_IsUpdatingPickups = false;
    // Releases go first: a listed pickup that was switched off and handed out again during the
    // update is taken out and then put back, and so stays listed once.
    for (int32_t i = 0; i < m_PendingRelease->get_Count(); ++i)
        CollectionReleasePickup(m_PendingRelease->get_Item(i));
    for (int32_t i = 0; i < m_PendingRegister->get_Count(); ++i)
        CollectionRegisterPickup(m_PendingRegister->get_Item(i));
    m_PendingRelease->Clear();
    m_PendingRegister->Clear();
}

// The first record with the name wins. The index, not the record, is returned because it also
// finds the record's effects; -1 means no match.
int32_t PickupManager::FindRecordIndex(System::String* name)
{
    const int32_t count = m_Pickups != nullptr ? m_Pickups->get_Length() : 0;
    for (int32_t i = 0; i < count; ++i)
        if (Pickup* record = (*m_Pickups)[i])
            if (System::String::Equals(record->m_Name, name))
                return i;
    return -1;
}

OrrinEngine::ParticleSystem* PickupManager::GetPickupEffect(System::String* name)
{
    const int32_t index = FindRecordIndex(name);
    return index >= 0 && m_PickupsEffects && index < m_PickupsEffects->get_Length() ? (*m_PickupsEffects)[index]
                                                                                      : nullptr;
}

OrrinEngine::ParticleSystem* PickupManager::GetPickupLoopingEffect(System::String* name)
{
    const int32_t index = FindRecordIndex(name);
    return index >= 0 && m_PickupsLoopingEffects && index < m_PickupsLoopingEffects->get_Length()
               ? (*m_PickupsLoopingEffects)[index]
               : nullptr;
}

// Without a live run score the coins are dropped.
void PickupManager::GiveCoins(int32_t coins)
{
    if (RunScore* score = RunScore::Live())
        score->AddPickupCoins(coins);
}

// Pickups less than a second apart climb by 0.01 each: the first plays at 1.0, the sixth at 1.05,
// and from the twenty-first on the pitch stays at 1.2. A gap of a second or more starts over.
float PickupManager::NextPickupPitch(float now)
{
    if (now - m_LastPickupTime >= 1.0f)
        m_Pitch = 1.0f;
    else
        m_Pitch = OrrinEngine::Mathf::Clamp(m_Pitch + 0.01f, 1.0f, 1.2f);
    m_LastPickupTime = now;
    return m_Pitch;
}

// source stays as the caller set it when the record has no sound, so a null there tells OnPickup
// that no source can be handed to the handler. The pitch goes by real time, so slow motion does
// not stretch a series.
void PickupManager::PlayPickupEffects(int32_t recordIndex, Pickup* record, OrrinEngine::AudioSource*& source)
{
    // A pickup without a sound leaves the pitch of the pitched ones where it was.
    if (record->m_AudioOnPickedUp != nullptr)
        source = record->m_AudioOnPickedUp->PlayClip(
            record->m_PitchChange ? NextPickupPitch(OrrinEngine::Time::get_realtimeSinceStartup()) : 1.0f);
    OrrinEngine::ParticleSystem* effect = m_PickupsEffects != nullptr && recordIndex < m_PickupsEffects->get_Length()
                                              ? (*m_PickupsEffects)[recordIndex]
                                              : nullptr;
    if (!OrrinEngine::Object::op_Implicit(effect))
        return;
    // A running effect is stopped so that Play starts it afresh; one that is not playing may sit
    // on an inactive object, which has to be switched on first.
    if (effect->get_isPlaying())
        effect->Stop();
    else
        effect->get_gameObject()->SetActive(true);
    effect->Play();
}

void PickupManager::CreatePlaceholderMgr()
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> object(
        ScriptRuntime::New<OrrinEngine::GameObject>(System::String::New("PlaceholderPickupMgr")));
    placeholderMgr = object->AddComponent<PlaceholderPickupMgr>().Get();
    // false keeps the local pose, so the new object sits at the manager's own position wherever
    // that is.
    object->get_transform()->SetParent(get_transform().Get(), false);
    placeholderMgr->Initialise(m_PlaceholderPickupMgrData, this);
    // Records without a model path are left out, as they have no placeholder to show.
    for (int32_t i = 0; m_Pickups != nullptr && i < m_Pickups->get_Length(); ++i)
        if (Pickup* record = (*m_Pickups)[i]; record != nullptr && record->m_PlaceholderPickupData != nullptr &&
                                              !System::String::IsNullOrEmpty(record->m_PlaceholderPickupData->modelPath))
            placeholderMgr->AddPickupData(record->m_PlaceholderPickupData);
}

namespace
{
// Every pickup counts for the missions, granted ones too; the "collect pickups" score leaves out boards, boosts,
// money, boxes, letters and tokens. The awards hear of a collect-type pickup taken on the track by its value and
// of every other as used; coins reach the awards through the run's coin count instead.
void ReportPickupToMissionsAndAwards(Pickup* record, bool withObject)
{
    const ePickups kind = record->m_Type;
    if (MissionManager* missions = MissionManager::get_Instance())
    {
        switch (kind)
        {
        case ePickups::Skateboard:
        case ePickups::BoostStart:
        case ePickups::Coin:
        case ePickups::CoinBag:
        case ePickups::MysteryBox:
        case ePickups::LetterPickup:
        case ePickups::Token:
            break;
        default:
            missions->IncrementMissionScore(EMissionType::k_collectPickups, 1);
            break;
        }
        missions->UsedPickup(kind, 1);
    }
    if (kind == ePickups::Coin)
        return;
    if (AwardManager* awards = AwardManager::get_Instance())
    {
        if (record->m_Collect && withObject)
            awards->OnCollectPickup(kind, eAwardCollectType::Track, record->m_Value);
        else
            awards->OnUsedPickup(kind);
    }
}

void ReportAchievement(KQAchievementManager* achievements, const char* name, int32_t progress)
{
    if (OrrinEngine::Object::op_Implicit(achievements))
        achievements->CompleteChallenge(System::String::New(name), progress);
}

void CompleteAchievement(KQAchievementManager* achievements, const char* name)
{
    if (OrrinEngine::Object::op_Implicit(achievements))
        achievements->CompleteChallenge(System::String::New(name));
}
}

void PickupManager::AchievimentTest(Pickup* record)
{
    KQAchievementManager* achievements = KQAchievementManager::get_Instance();
    const int32_t kind = int32_t(record->m_Type);
    // Relies on the order of ePickups: Rocket, Magnet, ScoreMultiplier, CoinMultiplier and
    // Invincibility stand side by side, and a kind inserted between them would count here too.
    if (kind >= int32_t(ePickups::Rocket) && kind <= int32_t(ePickups::Invincibility))
    {
        User* user = User::get_Instance();
        // Without a user no count is kept and 0 is reported.
        const int32_t taken = user != nullptr ? user->IncrementSetting(System::String::New("Stat_Pickups"), 1) : 0;
        ReportAchievement(achievements, "GreatResponsibility", taken);
        if (get_Boosting() && get_Magnet())
            CompleteAchievement(achievements, "TheFastAttractionCombo");
        if (get_Skateboard() && get_Magnet())
            CompleteAchievement(achievements, "TheMobileMagnetCombo");
        if (get_Magnet() && get_CoinMultipler())
            CompleteAchievement(achievements, "TheBangForBuckCombo");
        if (get_Skateboard() && get_Invincibility())
            CompleteAchievement(achievements, "TheDoubleProtectionCombo");
        // OnPickup calls this after AddPickup, so the power-up just taken is included. Handlers
        // still in their cooldown count as well.
        ReportAchievement(achievements, "Triumphant", m_PickupList->get_Count());
        ReportAchievement(achievements, "GreatPower", m_PickupList->get_Count());
    }
    // The run's "SupremePerformance" progress stops at 6.
    if (m_MultiplierCount <= 5)
        ReportAchievement(achievements, "SupremePerformance", ++m_MultiplierCount);
}

// Takes a pickup from the track, or grants one by name when parentObject is null. Returns the
// handler of the timed power-up it started or refreshed, and null for everything else. An unknown
// name grants nothing, yet the object is still told and switched off.
PickupHandler* PickupManager::OnPickup(PickupBase* parentObject, System::String* name, bool effects)
{
    EnsureLists();
    PickupHandler* result = nullptr;
    const int32_t index = FindRecordIndex(name);
    if (index >= 0)
    {
        Pickup* p = (*m_Pickups)[index];
        const ePickups kind = p->m_Type;
        const bool withObject = OrrinEngine::Object::op_Implicit(parentObject);
        ReportPickupToMissionsAndAwards(p, withObject);
        // A kind that is already on takes the short way: a collect-type pickup goes to the hero
        // and a timed one has its time set anew, without sound, effect or achievements.
        if (IsPickupEnabled(kind))
        {
            if (p->m_Collect)
                TellHeroPickupCollected(kind);
            else if (p->m_Duration > 0.0f)
                result = AddPickup(kind, parentObject,
                                   p->m_Duration + float(GetPickupUpgrade(kind)) * p->m_UpgradeDuration, false,
                                   p->m_CoolDown);
            OnPickupChanged(kind);
        }
        else
        {
            if (OrrinEngine::Object::op_Implicit(placeholderMgr))
                placeholderMgr->PickupCollected(kind);
            if (kind == ePickups::CoinMultiplier)
                set_CoinGlow(true);
            else if (kind == ePickups::Coin)
                GiveCoins(p->m_Value);
            else if (kind == ePickups::CoinBag)
            {
                // The level is the index into the table, so a level beyond its end gives no coins.
                const int32_t level = GetPickupUpgrade(kind);
                if (CoinBagUpgrades != nullptr && level >= 0 && level < CoinBagUpgrades->get_Length())
                    GiveCoins((*CoinBagUpgrades)[level]);
            }
            else if (kind == ePickups::CoinWitch)
                RunFrontEnd::Get().AddCoinWitch(withObject ? parentObject->get_gameObject()->get_name() : nullptr);
            OrrinEngine::AudioSource* source = nullptr;
            // Without effects source stays null, and the looping sound below is then left out too.
            if (effects)
                PlayPickupEffects(index, p, source);
            // A collect-type pickup with a duration behaves in two ways: granted without an object
            // it starts as a timed power-up, while taken on the track it goes to the hero's
            // collect handler instead.
            if (p->m_Duration > 0.0f && (!withObject || !p->m_Collect))
            {
                m_PickupBits |= 1 << int32_t(kind);
                result = AddPickup(kind, parentObject, GetUpgradedDuration(kind), false, p->m_CoolDown);
                if (p->m_AudioLoop != nullptr && source != nullptr)
                {
                    // The source that plays the pickup sound passes to the handler, which swaps in
                    // the loop once that sound has ended.
                    result->set_SoundEffect(source);
                    result->m_LoopigSound = p->m_AudioLoop;
                }
                OrrinEngine::ParticleSystem* looping =
                    m_PickupsLoopingEffects != nullptr && index < m_PickupsLoopingEffects->get_Length()
                        ? (*m_PickupsLoopingEffects)[index]
                        : nullptr;
                if (OrrinEngine::Object::op_Implicit(looping))
                {
                    result->m_EffectLooping = looping;
                    looping->Play();
                }
            }
            else if (withObject && p->m_Collect)
                TellHeroPickupCollected(kind);
            AchievimentTest(p);
            OnPickupChanged(kind);
        }
    }
    if (OrrinEngine::Object::op_Implicit(parentObject))
    {
        // Comes last because the code above still reads the object's name, and switching it off
        // may hand it back for reuse.
        parentObject->OnPickup();
        if (!parentObject->HasFlag(eBehaviour::DontDisableOnCollect))
            parentObject->get_gameObject()->SetActive(false);
    }
    return result;
}

// Keeps a single handler for a kind: a second pickup changes the time of the running one, adding
// to it with extend and starting it again without. The cooldown reaches a new handler only; a
// refreshed one keeps its own.
PickupHandler* PickupManager::AddPickup(ePickups kind, PickupBase* parent, float duration, bool extend, float cooldown)
{
    EnsureLists();
    PickupHandler* handler = GetActivePickupHandler(kind);
    // A factor of 0.8 turns a cooldown of 5 seconds into 4.
    if (kind == ePickups::Skateboard)
        if (OutfitPowerManager* powers = OutfitPowerManager::get_Instance())
            cooldown *= powers->SkateboardCooldownPower();
    // No time (a duration of 0, or the -1 of a kind without a record) is no timed power-up: its bar would
    // divide by it.
    if (!(duration > 0.0f))
        return handler;
    if (handler != nullptr)
    {
        if (extend)
            handler->AddTime(duration);
        else
            handler->Reset(duration);
    }
    else
    {
        m_PickupBits |= 1 << int32_t(kind);
        handler = ScriptRuntime::New<PickupHandler>(kind, parent, duration, cooldown);
        // Listed before the hero is told, so his callback can already find the handler.
        m_PickupList->Add(handler);
    }
    if (kind != ePickups::None)
        TellHeroPickupTimed(kind, true);
    return handler;
}

// A handler in its cooldown is found too, so taking the kind again during that time refreshes it
// instead of adding another.
PickupHandler* PickupManager::GetActivePickupHandler(ePickups kind)
{
    EnsureLists();
    for (int32_t i = 0; i < m_PickupList->get_Count(); ++i)
        if (m_PickupList->get_Item(i)->get_Pickup() == kind)
            return m_PickupList->get_Item(i);
    return nullptr;
}

namespace
{
// Searches from the newest end, GetActivePickupHandler from the oldest; while AddPickup keeps one
// handler a kind, both find the same one.
PickupHandler* LastPickupHandlerOf(HandlerList* list, ePickups kind)
{
    for (int32_t i = list->get_Count() - 1; i >= 0; --i)
        if (list->get_Item(i)->get_Pickup() == kind)
            return list->get_Item(i);
    return nullptr;
}
}

// Nothing is removed here: the handler runs out in a following UpdatePickups, with the usual
// callback and any cooldown.
void PickupManager::EndPickup(ePickups kind)
{
    EnsureLists();
    if (PickupHandler* handler = LastPickupHandlerOf(m_PickupList, kind))
        handler->End();
}

void PickupManager::PausePickups(bool paused)
{
    EnsureLists();
    for (int32_t i = 0; i < m_PickupList->get_Count(); ++i)
        m_PickupList->get_Item(i)->Pause(paused);
}

void PickupManager::PausePickup(ePickups kind, bool paused)
{
    EnsureLists();
    if (PickupHandler* handler = LastPickupHandlerOf(m_PickupList, kind))
        handler->Pause(paused);
}

bool PickupManager::PickupPaused(ePickups kind)
{
    EnsureLists();
    PickupHandler* handler = LastPickupHandlerOf(m_PickupList, kind);
    return handler != nullptr && handler->IsPaused();
}

// Ends the power-ups on the spot instead of waiting for an update, and skips what is left of their
// cooldowns.
void PickupManager::ClearPickups()
{
    EnsureLists();
    for (int32_t i = m_PickupList->get_Count() - 1; i >= 0; --i)
    {
        PickupHandler* handler = m_PickupList->get_Item(i);
        const ePickups kind = handler->get_Pickup();
        handler->StopCooldown();
        m_PickupBits &= ~(1 << int32_t(kind));
        handler->Destroy(true);
        // Taken off the list before the hero and the listeners are told, so a callback that looks
        // for the kind's handler no longer finds this one.
        m_PickupList->RemoveAt(i);
        handler->TellEnd();
        OnPickupChanged(kind);
    }
    m_MultiplierCount = 0;
    // Also drops a bit that had no handler in the list.
    m_PickupBits = 0;
}

// Changes the material itself, so the coins drawn with it change together.
void PickupManager::set_CoinGlow(bool value)
{
    if (OrrinEngine::Object::op_Implicit(m_CoinMaterial))
        m_CoinMaterial->SetFloat(System::String::New("_Outline"), value ? 2.5f : 0.8f);
}

float PickupManager::GetUpgradedDuration(ePickups kind)
{
    Pickup* record = FindPickup(kind);
    return record != nullptr ? GetUpgradedDuration(record) : -1.0f;
}

float PickupManager::GetUpgradedDuration(Pickup* record)
{
    // The outfit's factor lengthens the upgrades' share only.
    OutfitPowerManager* powers = OutfitPowerManager::get_Instance();
    const float factor = powers != nullptr ? powers->PickupPower(record->m_Type) : 1.0f;
    // With 10 seconds, level 3, 2 seconds a level and a factor of 1.5 the result is 10 + 3 * 2 *
    // 1.5 = 19; applied to the whole it would be 24.
    return record->m_Duration + float(GetPickupUpgrade(record->m_Type)) * record->m_UpgradeDuration * factor;
}

int32_t PickupManager::GetPickupUpgrade(ePickups kind)
{
    // The levels are read once and then kept, so a level saved later shows only after
    // PreparePickups has run again.
    if (m_Upgrades == nullptr || m_Upgrades->get_Length() == 0)
        PreparePickups();
    const int32_t index = int32_t(kind);
    return index >= 0 && index < m_Upgrades->get_Length() ? (*m_Upgrades)[index] : 0;
}

int32_t PickupManager::GetCoinJumpTotalWeight(int32_t pUpgradeLevel)
{
    const int32_t levels = m_CoinJumpUpgrades != nullptr ? m_CoinJumpUpgrades->get_Length() : 0;
    // Authoring changes the table while the game is not playing, so the totals are not kept then.
    if (m_CoinJumpUpgradeCachedTotalWeight == nullptr || !OrrinEngine::Application::get_isPlaying())
    {
        m_CoinJumpUpgradeCachedTotalWeight = ScriptRuntime::ArrayOf<int32_t>::New(levels);
        for (int32_t level = 0; level < levels; ++level)
        {
            // This total has to match the running sum in GetCoinJumpPickup, which skips null
            // entries and weights below 1; a weight of 0 changes neither.
            int32_t total = 0;
            CoinJumpUpgrade* upgrade = (*m_CoinJumpUpgrades)[level];
            for (int32_t i = 0; upgrade != nullptr && upgrade->m_Pickups != nullptr && i < upgrade->m_Pickups->get_Length(); ++i)
                if (CoinJumpPickup* entry = (*upgrade->m_Pickups)[i])
                    total += entry->m_PickupWeight;
            (*m_CoinJumpUpgradeCachedTotalWeight)[level] = total;
        }
    }
    if (pUpgradeLevel < 0 || pUpgradeLevel >= m_CoinJumpUpgradeCachedTotalWeight->get_Length())
        return 0;
    return (*m_CoinJumpUpgradeCachedTotalWeight)[pUpgradeLevel];
}

// Spreads a level's pickups along the jump in table order, each over a stretch as long as its
// share of the weight. Weights of 5, 3 and 2 total 10, so a position of 0.6 gives a threshold of
// 6: the sum goes 5, then 8, and the second entry is taken. A position above 1 can pass the total
// and give null.
System::String* PickupManager::GetCoinJumpPickup(int32_t pUpgradeLevel, float pNormalisedJumpPos)
{
    const float threshold = float(GetCoinJumpTotalWeight(pUpgradeLevel)) * pNormalisedJumpPos;
    if (m_CoinJumpUpgrades == nullptr || pUpgradeLevel < 0 || pUpgradeLevel >= m_CoinJumpUpgrades->get_Length())
        return nullptr;
    CoinJumpUpgrade* upgrade = (*m_CoinJumpUpgrades)[pUpgradeLevel];
    if (upgrade == nullptr || upgrade->m_Pickups == nullptr)
        return nullptr;
    int32_t sum = 0;
    for (int32_t i = 0; i < upgrade->m_Pickups->get_Length(); ++i)
    {
        CoinJumpPickup* entry = (*upgrade->m_Pickups)[i];
        if (entry == nullptr || entry->m_PickupWeight < 1)
            continue;
        sum += entry->m_PickupWeight;
        // Equality counts, so 0.5 in that example still gives the first entry, as does 0.
        if (float(sum) >= threshold)
            return entry->m_PickupPath;
    }
    return nullptr;
}

void PickupManager::PreparePickups()
{
    m_Upgrades = ScriptRuntime::ArrayOf<int32_t>::New(kPickupKindCount);
    // Authoring outside play sees the pickups as a new player does.
    if (!OrrinEngine::Application::get_isPlaying())
        return;
    // The key is built from the kind's name, so renaming a kind loses its saved level. A missing
    // key reads as level 0.
    for (int32_t i = 0; i < kPickupKindCount; ++i)
        (*m_Upgrades)[i] = OrrinEngine::PlayerPrefs::GetInt(
            System::String::New(std::string("Upgrade_") + PickupKindName(ePickups(i))), 0);
}

// If several records share a kind the first one answers, and GetUpgradedDuration by kind goes by
// its durations.
Pickup* PickupManager::FindPickup(ePickups kind)
{
    const int32_t count = m_Pickups != nullptr ? m_Pickups->get_Length() : 0;
    for (int32_t i = 0; i < count; ++i)
        if (Pickup* record = (*m_Pickups)[i])
            if (record->m_Type == kind)
                return record;
    return nullptr;
}

Pickup* PickupManager::FindPickupFromTag(System::String* name)
{
    const int32_t index = FindRecordIndex(name);
    return index >= 0 ? (*m_Pickups)[index] : nullptr;
}

// Compares the prefix only, so a longer name such as "Pickup_CoinJump" counts as well.
bool PickupManager::IsCoinPickup(System::String* name)
{
    return name != nullptr && name->StartsWith(System::String::New("Pickup_Coin"));
}

// Only boards have a stock here; other kinds give 0.
float PickupManager::GetInventoryValue(ePickups kind)
{
    return kind == ePickups::Skateboard ? float(RunFrontEnd::Get().OwnedSkateboards()) : 0.0f;
}

// Delegates do not change in place: Combine returns a new one, which has to be stored back in the
// slot. An empty slot simply takes the handler.
void PickupManager::AddPickupEventDelegate(ePickups kind, PickupStateChanged* handler)
{
    EnsureLists();
    const int32_t index = int32_t(kind);
    if (index < 0 || index >= kPickupKindCount)
        return;
    (*m_OnPickupChanged)[index] =
        reinterpret_cast<PickupStateChanged*>(System::Delegate::Combine((*m_OnPickupChanged)[index], handler));
}

// Removing the last handler leaves the slot null, which OnPickupChanged allows for; a handler that
// was never added changes nothing.
void PickupManager::RemovePickupEventDelegate(ePickups kind, PickupStateChanged* handler)
{
    EnsureLists();
    const int32_t index = int32_t(kind);
    if (index < 0 || index >= kPickupKindCount)
        return;
    (*m_OnPickupChanged)[index] =
        reinterpret_cast<PickupStateChanged*>(System::Delegate::Remove((*m_OnPickupChanged)[index], handler));
}

void PickupManager::OnPickupChanged(ePickups kind)
{
    EnsureLists();
    const int32_t index = int32_t(kind);
    if (index < 0 || index >= kPickupKindCount)
        return;
    // The delegate is read once, so a listener that adds or removes handlers during the call
    // changes the slot but not the round already running.
    if (PickupStateChanged* slot = (*m_OnPickupChanged)[index])
        slot->Invoke(kind, IsPickupEnabled(kind));
}

// The boxes move along with the shifted world, so they fit the pickups' new positions even before
// UpdateCollection centres them again. A box without a transform is moved only here.
void PickupManager::OnSceneTransposed(OrrinEngine::Vector3 offset)
{
    for (OrrinEngine::Bounds* box : {&m_CollisionBounds, &m_MagnetBounds, &m_DoubleJumpBounds})
        box->set_center(box->get_center() + offset);
}

}
