/*
 * Keeps one record per registered pickup kind and chooses between them when a slot asks for a
 * pickup. Kinds enter through AddPickupData, which needs the collections that MgrAwake creates;
 * Initialise attaches the manager to the run state, so that entering the endless state resets the
 * per-run limits and leaving it saves the intervals. Update lengthens the intervals as the hero
 * moves, and SelectAndPlaceInTrack filters candidates through Qualifies, draws one and restarts
 * its intervals from the slot's position. The script class tables close the code.
 */
#include "Game/Track/Objects/PlaceholderPickupMgr.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/RunState.h"
#include "Game/MetaGame/User.h"
#include "Game/MetaGame/WeeklyHuntManager.h"
#include "Game/Track/Objects/PickupInterval.h"
#include "Game/Track/RunnerView.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <vector>

namespace Game
{

float PlaceholderPickupMgrPickupData::EvaluateFrequency(float pInventoryValue)
{
    // The share is not clamped: with maxInventory 10, a stock of 5 reads the curve at 0.5 and a
    // stock of 15 reads it at 1.5. The zero test avoids a division by zero.
    const float at = maxInventory != 0 ? pInventoryValue / float(maxInventory) : 0.0f;
    // A curve value of 0.4 with maxInterval 500 asks for an interval of 200.
    return ScriptRuntime::Ref<OrrinEngine::AnimationCurve>(inventoryIntervalCurve)->Evaluate(at) * float(maxInterval);
}

void PlaceholderPickupMgrPickup::SetData(PlaceholderPickupMgrPickupData* pData)
{
    // data must be set before Load or ResetRun, which read it without a null check.
    data = pData;
    editorName = pData->identifier;
}

// Sets how often this kind may still appear in the new run. A minimum of -1 means no limit; a
// maximum not above the minimum gives exactly the minimum; otherwise the number is drawn between
// the two.
void PlaceholderPickupMgrPickup::ResetRun()
{
    if (data->appearancesPerRunMin == -1)
        appearancesRemaining = -1;
    else if (data->appearancesPerRunMax <= data->appearancesPerRunMin)
        appearancesRemaining = data->appearancesPerRunMin;
    else
        appearancesRemaining = OrrinEngine::Random::Range(data->appearancesPerRunMin, data->appearancesPerRunMax);
}

// Restarts the interval at the slot instead of at the hero. With the hero at 1000 and the slot at
// 1060 it becomes -60, and so reaches 0 just as the hero arrives.
void PlaceholderPickupMgrPickup::OnPlace(float pPlacedDistance)
{
    IRunnerView* hero = GetRunnerView();
    // Negative while the slot lies ahead: the kind's interval counts from the slot.
    intervalDistance = (hero != nullptr ? hero->Distance() : 0.0f) - pPlacedDistance;
    // Only a positive number is counted down: -1 stands for unlimited, and taking 0 down to -1
    // would turn a used-up kind into an unlimited one.
    if (appearancesRemaining > 0)
        --appearancesRemaining;
}

// The stored distance doubles as the paused flag, because get_IsPaused tests for a value above 0.
// A pause therefore takes hold only when there is a hero whose distance is above 0.
void PlaceholderPickupMgrPickup::Pause()
{
    IRunnerView* hero = GetRunnerView();
    pausedDistance = hero != nullptr ? hero->Distance() : 0.0f;
}

// SetData copies the identifier into editorName, so both branches give the same key unless one of
// the fields is changed later.
System::String* PlaceholderPickupMgrPickup::get_prefKey()
{
    return PickupIntervalKey(data != nullptr ? data->identifier : editorName);
}

void PlaceholderPickupMgrPickup::Save()
{
    // Without a user nothing is written and the interval lives only in memory.
    if (User* user = User::get_Instance())
        user->SetSetting(get_prefKey(), WritePickupInterval(intervalDistance));
}

// Restores the interval kept under this kind's key. A missing user and a missing setting are
// treated alike: null is passed on, and LoadPickupInterval settles the value from the key and
// maxInterval.
void PlaceholderPickupMgrPickup::Load()
{
    System::String* stored = nullptr;
    System::String* key = get_prefKey();
    if (User* user = User::get_Instance(); user == nullptr || !user->GetSetting(key, stored))
        stored = nullptr;
    intervalDistance = float(LoadPickupInterval(key, stored, data->maxInterval));
}

// Creates the collections that registration, reset and selection use without null checks, so it
// has to run before any of them.
void PlaceholderPickupMgr::MgrAwake()
{
    Awake();
    _transform = get_transform().Get();
    pickupModelDict =
        ScriptRuntime::New<System::Collections::Generic::Dictionary<System::String*, PlaceholderPickupMgrPickup*>>();
    collectCounters = ScriptRuntime::New<System::Collections::Generic::Dictionary<ePickups, int32_t>>();
    pickupList = ScriptRuntime::New<System::Collections::Generic::List<PlaceholderPickupMgrPickup*>>();
}

// Undoes the subscriptions made in Initialise. The two lists of handlers must stay matched, or the
// run state would keep a callback into a destroyed manager.
void PlaceholderPickupMgr::OnDestroy()
{
    SingletonScriptBehaviour<PlaceholderPickupMgr>::OnDestroy();
    if (IRunState* run = GetRunState())
    {
        auto* self = reinterpret_cast<System::Object*>(this);
        run->RemoveOnDidExitState(
            RunStateChange::FromMember<&PlaceholderPickupMgr::OnGameStateDidExit, RunStateChange>(self));
        run->RemoveOnWillBeginState(
            RunStateChange::FromMember<&PlaceholderPickupMgr::OnGameStateWillBegin, RunStateChange>(self));
    }
}

// Stores the tuning and the stock source and hooks the run state. If no run state exists at this
// moment, no handler is attached, and then nothing here saves or resets when the run changes
// state.
void PlaceholderPickupMgr::Initialise(PlaceholderPickupMgrData* pData, IPickupInventory* pInventory)
{
    data = pData;
    inventory = pInventory;
    if (IRunState* run = GetRunState())
    {
        auto* self = reinterpret_cast<System::Object*>(this);
        run->AddOnDidExitState(
            RunStateChange::FromMember<&PlaceholderPickupMgr::OnGameStateDidExit, RunStateChange>(self));
        run->AddOnWillBeginState(
            RunStateChange::FromMember<&PlaceholderPickupMgr::OnGameStateWillBegin, RunStateChange>(self));
    }
}

void PlaceholderPickupMgr::OnGameStateDidExit(GameControllerState oldState, GameControllerState)
{
    // Only the state being left matters, so the intervals are saved whichever state follows the
    // endless one.
    if (oldState == GameControllerState::Endless)
        SaveIntervalDistances();
}

void PlaceholderPickupMgr::OnGameStateWillBegin(GameControllerState, GameControllerState newState)
{
    // The reset happens before the endless state begins, so Update and selection start that run
    // with fresh limits.
    if (newState == GameControllerState::Endless)
        ResetRun();
}

// Registers a kind for selection. A kind without a curve is logged and dropped, since
// EvaluateFrequency would have no curve to read when a slot considers it.
void PlaceholderPickupMgr::AddPickupData(PlaceholderPickupMgrPickupData* pData)
{
    ScriptRuntime::Ref<PlaceholderPickupMgrPickupData> record(pData);
    if (record->inventoryIntervalCurve == nullptr)
    {
        OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(System::String::Format(
            ScriptRuntime::Literal<"Placeholder Pickup Mgr Skipping pickup {0} as it has no InventoryFrequencyCurve BUT "
                                   "it does have a Modelpath - is this a mistake?">(),
            reinterpret_cast<System::Object*>(System::String::New(PickupKindName(record->type))))));
        return;
    }
    auto* pickup = ScriptRuntime::New<PlaceholderPickupMgrPickup>();
    // SetData has to come before Load, which needs the identifier for its key and maxInterval for
    // its fallback.
    pickup->SetData(pData);
    pickup->Load();
    pickupList->Add(pickup);
    // The model path is the key by which a slot's candidates find their kind, so two kinds must
    // not share one.
    pickupModelDict->Add(record->modelPath, pickup);
    // Counters go by type, not by kind: several kinds of one type share a single count, and the
    // check keeps the second from adding the key again.
    if (!collectCounters->ContainsKey(record->type))
        collectCounters->Add(record->type, 0);
    // Only kinds that ask for it have their interval halted while their pickup is active; with no
    // runner pickups at this point the subscription is skipped.
    if (record->isIntervalPausedWhenPickupActive)
        if (IRunnerPickups* pickups = GetRunnerPickups())
            pickups->AddPickupEventDelegate(
                record->type, PickupStateChanged::FromMember<&PlaceholderPickupMgr::OnPickupStateChanged, PickupStateChanged>(
                                  reinterpret_cast<System::Object*>(this)));
}

// Clears what belongs to a single run: the global interval, the collection counts and the
// remaining appearances. Each kind's intervalDistance is left alone on purpose of carrying over
// from one run to the next.
void PlaceholderPickupMgr::ResetRun()
{
    globalPickupInterval = 0.0f;
    collectCounters->Clear();
    for (int32_t i = 0; i < pickupList->get_Count(); ++i)
    {
        PlaceholderPickupMgrPickup* pickup = pickupList->get_Item(i);
        pickup->ResetRun();
        // The counters have just been emptied, yet PickupCollected counts only types that have an
        // entry, so every registered type gets its zero back.
        if (!collectCounters->ContainsKey(pickup->data->type))
            collectCounters->Add(pickup->data->type, 0);
    }
}

// Adds the distance covered this frame to the intervals, but only in the endless state and with a
// hero present. At a velocity of 20 and a frame of 0.05 seconds each running interval grows by 1.
void PlaceholderPickupMgr::Update()
{
    IRunState* run = GetRunState();
    IRunnerView* hero = GetRunnerView();
    if (run == nullptr || hero == nullptr || run->State() != GameControllerState::Endless)
        return;
    const float moved = hero->DrivingVelocity() * OrrinEngine::Time::get_deltaTime();
    globalPickupInterval += moved;
    // A paused kind keeps its interval as it was, while the global interval above grows
    // regardless.
    for (int32_t i = 0; i < pickupList->get_Count(); ++i)
        if (PlaceholderPickupMgrPickup* pickup = pickupList->get_Item(i); !pickup->get_IsPaused())
            pickup->intervalDistance += moved;
}

void PlaceholderPickupMgr::SaveIntervalDistances()
{
    for (int32_t i = 0; i < pickupList->get_Count(); ++i)
        pickupList->get_Item(i)->Save();
}

// Searches in order of registration and returns the first kind of the type, or null. Where kinds
// share a type, pausing and limit overrides therefore reach only the first of them.
PlaceholderPickupMgrPickup* PlaceholderPickupMgr::FindPickup(ePickups pType)
{
    for (int32_t i = 0; i < pickupList->get_Count(); ++i)
        if (pickupList->get_Item(i)->data->type == pType)
            return pickupList->get_Item(i);
    return nullptr;
}

void PlaceholderPickupMgr::OverrideMaxPickups(ePickups pType, int32_t pNum)
{
    // The limit is written into the kind's own data record, so it stays in force after ResetRun. A
    // value of 0 lifts the limit.
    if (PlaceholderPickupMgrPickup* pickup = FindPickup(pType))
        pickup->data->maxPickupsPerRun = pNum;
}

// Tells whether a kind may fill a slot at currentDistance, where ahead is the slot's lead over the
// hero. The tests run from simple flags to the curve, and the first failing one rejects the kind.
bool PlaceholderPickupMgr::Qualifies(PlaceholderPickupMgrPickup* pickup, float currentDistance, float ahead,
                                     bool ignoreGlobal)
{
    PlaceholderPickupMgrPickupData* kind = pickup->data;
    if (kind->ignore || pickup->get_IsPaused() || !pickup->get_hasAppearancesRemaining())
        return false;
    // The global interval is compared as it stands, without adding ahead. After a placement 60
    // ahead it is -60, so with a minimum of 100 the hero must run 160 before the next affected
    // kind qualifies.
    if (!kind->unaffectedByGlobalInterval && !ignoreGlobal && data != nullptr &&
        globalPickupInterval < data->globalMinimumPickupInterval)
        return false;
    // The slot's distance counts here, not the hero's, so a kind can be chosen slightly before the
    // hero passes minDistance.
    if (float(kind->minDistance) > currentDistance)
        return false;
    int32_t collected = 0;
    // A maximum of 0 means no limit, and a type without a counter is not limited either.
    if (kind->maxPickupsPerRun != 0 && collectCounters->TryGetValue(kind->type, collected) &&
        collected >= kind->maxPickupsPerRun)
        return false;
    // While a word is being spelt its letters take the mystery boxes' slots; without one no letter shows.
    IRunnerWord* word = GetRunnerWord();
    const bool wordActive = word != nullptr && word->WordActive();
    if ((wordActive && kind->type == ePickups::MysteryBox) || (!wordActive && kind->type == ePickups::LetterPickup))
        return false;
    // Hunt tokens only while a week of the hunt is still to collect.
    if (kind->type == ePickups::Token)
        if (WeeklyHuntManager* hunt = WeeklyHuntManager::get_Instance(); !hunt || hunt->IsComplete())
            return false;
    // Without an inventory every stock counts as 0, so the curve is read at its start.
    const float stock = inventory != nullptr ? inventory->GetInventoryValue(kind->type) : 0.0f;
    // Adding ahead gives the interval as it will be when the hero reaches the slot. If the stock
    // asks for 200, an interval of 150 passes for a slot 60 ahead (210) but fails for one 40 ahead
    // (190).
    return !(kind->EvaluateFrequency(stock) > ahead + pickup->intervalDistance);
}

// Works in two passes: the first marks and counts the qualifying candidates, the second walks the
// marks to the drawn one. It changes no interval or counter, which is left to
// SelectAndPlaceInTrack.
void PlaceholderPickupMgr::SelectPickup(float currentDistance, Candidates* validPickupModels,
                                        bool ignoreGlobalPickupInterval, int32_t& chosenPickupIdx)
{
    IRunnerView* hero = GetRunnerView();
    const float ahead = currentDistance - (hero != nullptr ? hero->Distance() : 0.0f);
    const int32_t count = validPickupModels != nullptr ? validPickupModels->get_Count() : 0;
    // A slot offers a handful of candidates: their marks stay on the stack unless there are many.
    bool fewWeights[16] = {};
    std::vector<bool> manyWeights;
    if (count > 16)
        manyWeights.assign(size_t(count), false);
    // Both passes must use the same store, so the test on count here has to match the one that
    // sets the marks.
    auto weight = [&](int32_t i) -> bool { return count > 16 ? bool(manyWeights[size_t(i)]) : fewWeights[i]; };
    int32_t sum = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        System::String* path = validPickupModels->get_Item(i);
        PlaceholderPickupMgrPickup* pickup = nullptr;
        // A candidate no kind registered cannot be placed.
        if (System::String::IsNullOrEmpty(path) || !pickupModelDict->TryGetValue(path, pickup))
            continue;
        if (!Qualifies(pickup, currentDistance, ahead, ignoreGlobalPickupInterval))
            continue;
        if (count > 16)
            manyWeights[size_t(i)] = true;
        else
            fewWeights[i] = true;
        ++sum;
    }
    // Drawn even when sum is 0; the second pass then finds no mark and the draw has no effect.
    const float r = OrrinEngine::Random::Range(0.0f, float(sum));
    IRunnerWord* word = GetRunnerWord();
    // Set before the walk, so it stands as the answer when nothing qualified. While a word is
    // active the slot is to stay without a fallback.
    chosenPickupIdx = word != nullptr && word->WordActive() ? kDontUseFallbackPickup
                                                                                       : kUseFallbackPickup;
    int32_t total = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (!weight(i))
            continue;
        total += 1;
        // With three marks and r = 1.4, the running total 1 is below r and 2 is not, so the second
        // marked candidate wins. An r of 0 gives the first, and an r equal to the sum still gives
        // the last.
        if (!(float(total) < r))
        {
            chosenPickupIdx = i;
            return;
        }
    }
}

int32_t PlaceholderPickupMgr::SelectAndPlaceInTrack(float pickupDistanceInTrack, Candidates* validPickupModels,
                                                    bool ignoreGlobalPickupInterval)
{
    int32_t idx = kUseFallbackPickup;
    SelectPickup(pickupDistanceInTrack, validPickupModels, ignoreGlobalPickupInterval, idx);
    // Both fallback codes are negative, and in that case no interval or appearance is used up.
    if (idx < 0)
        return idx;
    // The lookup is sure to succeed, because a path is marked only after it was found in this
    // dictionary.
    PlaceholderPickupMgrPickup* pickup = pickupModelDict->get_Item(validPickupModels->get_Item(idx));
    pickup->OnPlace(pickupDistanceInTrack);
    // The global interval restarts only for a kind that obeys it, and only if this slot did not
    // ask to ignore it. Like the kind's own interval it counts from the slot.
    if (!pickup->data->unaffectedByGlobalInterval && !ignoreGlobalPickupInterval)
    {
        IRunnerView* hero = GetRunnerView();
        globalPickupInterval = (hero != nullptr ? hero->Distance() : 0.0f) - pickupDistanceInTrack;
    }
    return idx;
}

// Counts a collection towards maxPickupsPerRun. Types that no registered kind uses have no entry
// and are ignored, as is a call before the counters exist.
void PlaceholderPickupMgr::PickupCollected(ePickups pPickupType)
{
    int32_t count = 0;
    if (collectCounters != nullptr && collectCounters->TryGetValue(pPickupType, count))
        collectCounters->set_Item(pPickupType, count + 1);
}

// An active pickup pauses its kind and its end resumes it. The interval then continues from the
// value it had, so distance run in between is not counted.
void PlaceholderPickupMgr::OnPickupStateChanged(ePickups pPickup, bool pNewState)
{
    PlaceholderPickupMgrPickup* pickup = FindPickup(pPickup);
    if (pickup == nullptr)
        return;
    if (pNewState)
        pickup->Pause();
    else
        pickup->UnPause();
}

}

// These tables describe the classes to the script runtime, so a renamed or removed member has to
// be changed here too.
SCRIPT_DEFINE_CLASS_FLAGS(Game::PlaceholderPickupMgrData, System::Object, "", "PlaceholderPickupMgr/Data",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(globalMinimumPickupInterval);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::PlaceholderPickupMgrPickupData, System::Object, "", "PlaceholderPickupMgr/PickupData",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(ignore);
    SCRIPT_FIELD(identifier);
    SCRIPT_FIELD(type);
    SCRIPT_FIELD(modelPath);
    SCRIPT_FIELD(inventoryIntervalCurve);
    SCRIPT_FIELD(maxInventory);
    SCRIPT_FIELD(maxInterval);
    SCRIPT_FIELD(minDistance);
    SCRIPT_FIELD(isIntervalPausedWhenPickupActive);
    SCRIPT_FIELD(unaffectedByGlobalInterval);
    SCRIPT_FIELD(appearancesPerRunMin);
    SCRIPT_FIELD(appearancesPerRunMax);
    SCRIPT_FIELD(maxPickupsPerRun);
    SCRIPT_METHOD(EvaluateFrequency);
}

SCRIPT_DEFINE_CLASS(Game::PlaceholderPickupMgrPickup, System::Object, "", "PlaceholderPickupMgr/Pickup",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(editorName);
    SCRIPT_FIELD(data);
    SCRIPT_FIELD(intervalDistance);
    SCRIPT_FIELD(pickupCounter);
    SCRIPT_FIELD(pausedDistance);
    SCRIPT_FIELD(appearancesRemaining);
    SCRIPT_METHOD(SetData);
    SCRIPT_METHOD(ResetRun);
    SCRIPT_METHOD(OnPlace);
    SCRIPT_METHOD(Pause);
    SCRIPT_METHOD(UnPause);
    SCRIPT_METHOD(Save);
    SCRIPT_METHOD(Load);
    SCRIPT_METHOD(get_hasAppearancesRemaining);
    SCRIPT_METHOD(get_IsPaused);
    SCRIPT_METHOD(get_prefKey);
}

SCRIPT_DEFINE_CLASS(Game::PlaceholderPickupMgr, Game::SingletonBehaviourBase, "", "PlaceholderPickupMgr",
                    Game::GetScriptImage)
{
    using Self = Game::PlaceholderPickupMgr;
    using namespace ScriptRuntime;
    builder.StaticField<&Self::s_Slot>("m_Instance", kFieldPrivate);
    SCRIPT_METHOD(get_Instance);
    // Bound by hand because the runtime name, Awake, differs from the member's name.
    builder.Method<&Self::MgrAwake>("Awake");
    SCRIPT_METHOD(OnDestroy);
    // Run-time state is marked as not serialized: MgrAwake, Initialise and AddPickupData build it
    // anew.
    SCRIPT_FIELD(data, kFieldNotSerialized);
    SCRIPT_FIELD(pickupList, kFieldNotSerialized);
    SCRIPT_FIELD(pickupModelDict, kFieldNotSerialized);
    SCRIPT_FIELD(collectCounters, kFieldNotSerialized);
    SCRIPT_FIELD(_transform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(inventory, kFieldNotSerialized);
    SCRIPT_FIELD(globalPickupInterval, kFieldNotSerialized);
    SCRIPT_METHOD(Initialise);
    SCRIPT_METHOD(AddPickupData);
    SCRIPT_METHOD(ResetRun);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(SaveIntervalDistances);
    SCRIPT_METHOD(FindPickup);
    SCRIPT_METHOD(OverrideMaxPickups);
    SCRIPT_METHOD(SelectPickup);
    SCRIPT_METHOD(SelectAndPlaceInTrack);
    SCRIPT_METHOD(PickupCollected);
    SCRIPT_METHOD(OnPickupStateChanged);
    SCRIPT_METHOD(OnGameStateDidExit);
    SCRIPT_METHOD(OnGameStateWillBegin);
}
