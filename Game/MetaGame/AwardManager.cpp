/*
 * Turns game events into award progress and keeps each award's record in the user's settings.
 * AwardManager::Load makes an AwardModel per enabled AwardData and files it both in one full list
 * and by condition type, so an event handler touches the models its type concerns and passes them
 * to EvaluateModel. That asks EvaluateProgress whether the level's mark is met, queues the toast
 * and decides whether to save. Load has to run first, since until then the handlers find no
 * models. During an endless run plain progress stays in memory, marked by isDirty, until a forced
 * save as the run ends.
 */
#include "Game/MetaGame/AwardManager.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/CharacterRoster.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/MetaGame/OwnedItems.h"
#include "Game/MetaGame/RunState.h"
#include "Game/MetaGame/ScreenRequests.h"
#include "Game/MetaGame/User.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/Json.h"
#include "Game/Shared/JsonTypes.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/PickupTypes.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptApi/Core/Component.h"
#include "ScriptApi/Services/Debug.h"

#include <algorithm>
#include <limits>
#include <string>

// The tables are built from the header's entry lists, so a new entry there reaches both the enum
// and its table. AwardModelState's numbers are also written into the stored records, so
// renumbering them would change what existing records mean.
SCRIPT_DEFINE_ENUM_TABLE(Game, eAwardConditionType, "", "eAwardConditionType", Game::GetScriptImage,
                         GRUM_ENUM_eAwardConditionType)
SCRIPT_DEFINE_ENUM_TABLE(Game, eAwardCollectType, "", "eAwardCollectType", Game::GetScriptImage, GRUM_ENUM_eAwardCollectType)
SCRIPT_DEFINE_ENUM_TABLE(Game, AwardModelState, "", "AwardModel/eState", Game::GetScriptImage, GRUM_ENUM_AwardModelState)

namespace Game
{

using ScriptRuntime::Literal;
using System::String;

namespace
{

const char* AwardStateName(AwardModelState state)
{
    switch (state)
    {
    case AwardModelState::InProgress:
        return "InProgress";
    case AwardModelState::CollectPending:
        return "CollectPending";
    case AwardModelState::Complete:
        return "Complete";
    }
    return "?";
}

// Accepts only a number boxed as a 64-bit integer that also fits 32 bits; a missing key, a null,
// another type or an out-of-range number returns false and leaves `value` untouched.
bool AwardReadInt(JsonObject* record, const char* key, int32_t& value)
{
    System::Object* boxed = nullptr;
    if (!record->TryGetValue(String::New(key), boxed) || !boxed || boxed->GetClass() != ScriptRuntime::ClassOf<int64_t>())
        return false;
    const int64_t read = ScriptRuntime::Unbox<int64_t>(boxed);
    if (read < std::numeric_limits<int32_t>::min() || read > std::numeric_limits<int32_t>::max())
        return false;
    value = int32_t(read);
    return true;
}

void AwardLog(const std::string& text)
{
    Vorrel::Log(String::New(text));
}

std::string AwardCounters(AwardModel* model)
{
    return "Level " + std::to_string(model->level) + " State" + AwardStateName(model->state) + " Counters A:" +
           std::to_string(model->counterA) + " B:" + std::to_string(model->counterB) + " of Award " +
           ScriptRuntime::ToUtf8(model->debugName) + " ";
}

// The part of the way from `from` to `to` that `value` has come, 0..1; a mark that is not above the last one is
// met by any value at or beyond it.
float AwardShare(float value, float from, float to)
{
    if (to <= from)
        return value >= from ? 1.0f : 0.0f;
    // The clamp holds values short of `from` at 0 and those past `to` at 1, so callers can read 1
    // as "met". With from 5 and to 15, a value of 10 gives 0.5 and a value of 20 gives 1.
    return std::clamp((value - from) / (to - from), 0.0f, 1.0f);
}

// Without an outfit source or its list of names the count is 0, so callers need no check of their
// own.
int32_t AwardFullOutfits(int32_t character)
{
    IOutfitPowers* outfits = GetOutfitPowers();
    ScriptRuntime::ArrayOf<String*>* names = outfits ? outfits->OutfitNames() : nullptr;
    if (!names)
        return 0;
    return OwnedItems::FullOwnedOutfits(names, character, 2)->get_Length();
}
}

// AwardData

AwardData::AwardData()
{
    // One slot per level, Bronze to Gold; the slots need filling before the levels have
    // conditions.
    conditions = ScriptRuntime::ArrayOf<AwardCondition*>::New(3);
}

// These are the types whose counters AwardModel::OnRunStart clears, so their progress cannot build
// up over several runs.
bool AwardData::get_inOneRun()
{
    return conditionType == eAwardConditionType::CollectExactlyXCoins || conditionType == eAwardConditionType::GrindMultiplierX;
}

bool AwardData::get_requiresFacebook()
{
    if (conditionType == eAwardConditionType::PokeFriendsXTimes)
        return true;
    if (conditionType != eAwardConditionType::CollectXOfPickupY || !conditions)
        return false;
    // The test is for equality, not for the bit: a paramZ of 128 can be met by friends' gifts
    // alone, while 129 (Track and FromFriends) can also be met on the track and so does not count
    // as requiring Facebook.
    for (AwardCondition* condition : *conditions)
        if (condition && condition->paramZ == int32_t(eAwardCollectType::FromFriends))
            return true;
    return false;
}

// AwardModel

AwardModel::AwardModel()
{
    kMetricsLevels = ScriptRuntime::ArrayOf<String*>::New(3);
    (*kMetricsLevels)[0] = Literal<"Bronze">();
    (*kMetricsLevels)[1] = Literal<"Silver">();
    (*kMetricsLevels)[2] = Literal<"Gold">();
    scratchSaveDict = ScriptRuntime::New<System::Collections::Generic::Dictionary<String*, int32_t>>(8);
}

// The award's identifier is part of the key, so renaming an identifier in the data leaves the old
// record behind and starts the award from nothing.
String* AwardModel::SettingsKey()
{
    return String::Concat(String::New(kAwardsDataPlayerPrefsPrefixKey), data ? data->identifier : nullptr);
}

AwardCondition* AwardModel::Condition(int32_t lLevel)
{
    // Out-of-range levels give null instead of failing, which EvaluateProgress relies on when it
    // asks for the level before Bronze, level -1.
    if (!data || !data->conditions || lLevel < 0 || lLevel >= data->conditions->get_Length())
        return nullptr;
    return (*data->conditions)[lLevel];
}

bool AwardModel::Load(AwardData* pData)
{
    data = pData;
    debugName = pData ? pData->identifier : nullptr;
    // The last run's coin count is not part of the record, so it starts at 0 each time the award
    // is loaded.
    tempCounterA = 0;
    User* user = User::get_Instance();
    String* stored = nullptr;
    if (!user || !pData || !user->GetSetting(SettingsKey(), stored) || !stored)
        return false;
    // The four numbers are read into locals and checked together, so the model takes over a whole
    // record or none of it. Level and state must both lie in 0 to 2; the counters may hold any
    // 32-bit value.
    auto* record = ScriptRuntime::As<JsonObject>(Json::Deserialize(stored));
    int32_t readLevel = 0, readA = 0, readB = 0, readState = 0;
    if (!record || !AwardReadInt(record, "level", readLevel) || !AwardReadInt(record, "a", readA) ||
        !AwardReadInt(record, "b", readB) || !AwardReadInt(record, "state", readState) || readLevel < 0 ||
        readLevel > 2 || readState < 0 || readState > 2)
    {
        GameLogError("[Award] The stored record of Award " + ScriptRuntime::ToUtf8(debugName) +
                     " cannot be read; the award starts afresh");
        level = counterA = counterB = 0;
        state = eState::InProgress;
        // Marking the model dirty lets the next ordinary save replace the unreadable record.
        isDirty = true;
        return false;
    }
    level = readLevel;
    counterA = readA;
    counterB = readB;
    state = eState(readState);
    AwardLog("[Award] Loaded " + AwardCounters(this));
    return true;
}

// Writes the record if something has changed since the last save, or regardless when forced. Code
// that changes level, state or a counter has to set isDirty, or an unforced save will skip the
// change.
void AwardModel::Save(bool pForce)
{
    if (!isDirty && !pForce)
        return;
    // The dictionary still holds the previous save's entries, and Add refuses a key that is
    // already there, so it is emptied first.
    scratchSaveDict->Clear();
    scratchSaveDict->Add(Literal<"level">(), level);
    scratchSaveDict->Add(Literal<"a">(), counterA);
    scratchSaveDict->Add(Literal<"b">(), counterB);
    scratchSaveDict->Add(Literal<"state">(), int32_t(state));
    if (User* user = User::get_Instance())
        user->SetSetting(SettingsKey(), Json::Serialize(reinterpret_cast<System::Object*>(scratchSaveDict)));
    AwardLog("[Award] Saved " + AwardCounters(this));
    isDirty = false;
}

// Works out how far the current level has come, from 0 to 1, and completes the level when the mark
// is met, unless pQueryOnly is set. Returns true only for the call that completes the level, which
// is what makes EvaluateModel queue one toast per level.
bool AwardModel::EvaluateProgress(float& pProgress, bool pQueryOnly)
{
    // A level waiting for collection, or a finished award, reports full progress but returns
    // false, so it cannot be completed a second time.
    if (state != eState::InProgress)
    {
        pProgress = 1.0f;
        return false;
    }
    AwardCondition* condition = Condition(level);
    AwardCondition* previous = Condition(level - 1);
    const float x = condition ? float(condition->paramX) : 0.0f;
    const float p = previous ? float(previous->paramX) : 0.0f;
    const int32_t y = condition ? condition->paramY : 0;
    // The value 4 belongs to no enumerator, so a model without data falls through to the default
    // case and throws.
    switch (data ? data->conditionType : eAwardConditionType(4))
    {
    case eAwardConditionType::XDailyChallenges:
        // The letter word's day count comes with the letter pickups; until then no day is counted.
        pProgress = AwardShare(0.0f, 0.0f, x);
        break;
    case eAwardConditionType::OwnXFullOutfitsForCharacterY:
    {
        // Only characters 0 and 1 have a starting count; any other paramY uses 0 and never indexes
        // past the array.
        const int32_t start = y >= 0 && y < 2 ? kStartingOutfitCounts[y] : 0;
        pProgress = AwardShare(float(AwardFullOutfits(y) - start), 0.0f, x);
        break;
    }
    // Owned boards are a running total that Collect does not reset, so the share is measured from
    // the previous level's mark. With marks of 3 and 8 and 7 boards owned, the 2 starting boards
    // come off first, leaving 5, and the progress is (5 - 3) / (8 - 3) = 0.4.
    case eAwardConditionType::OwnXNewBoards:
        pProgress = AwardShare(float(OwnedItems::OwnedSkateboardCount() - kStartingBoardCount), p, x);
        break;
    case eAwardConditionType::CompleteXMissions:
    {
        // The mission total keeps growing across levels as well, so it too is measured from the
        // previous mark; with no mission manager it counts as 0.
        MissionManager* missions = MissionManager::get_Instance();
        pProgress = AwardShare(missions ? float(missions->GetTotalCompleteMissions()) : 0.0f, p, x);
        break;
    }
    case eAwardConditionType::CollectExactlyXCoins:
        // Overshooting loses everything, because the count has to be exact. For a mark of 100, a
        // run of 50 coins shows 0.5, 100 gives 1 and completes the level, and 101 drops to 0.
        pProgress = x > 0.0f && float(tempCounterA) <= x ? float(tempCounterA) / x : (x <= 0.0f && tempCounterA == 0 ? 1.0f : 0.0f);
        break;
    case eAwardConditionType::CollectXOfPickupY:
    case eAwardConditionType::UseXPowerups:
    case eAwardConditionType::ReachRankXInYWeeks:
    case eAwardConditionType::EarnXGoldMedals:
    case eAwardConditionType::PokeFriendsXTimes:
    case eAwardConditionType::GrindMultiplierX:
    case eAwardConditionType::EscapeScullaXTimes:
    case eAwardConditionType::UseXOfPickupY:
        // Counters are measured from 0 and not from the previous mark, because Collect zeroes
        // counterA for each new level. With a mark of 50, a counterA of 20 gives 0.4.
        pProgress = AwardShare(float(counterA), 0.0f, x);
        break;
    default:
        ScriptRuntime::Throw(ScriptRuntime::New<System::NotImplementedException>(
            String::New("eAwardConditionType." + std::to_string(data ? int32_t(data->conditionType) : 4))));
    }
    // A value equal to its mark divides to exactly 1, so the comparison needs no tolerance.
    if (pProgress < 1.0f || pQueryOnly)
        return false;
    CompleteLevel();
    return true;
}

// The query flag keeps this free of side effects, so a screen can ask for the progress without
// completing a level.
float AwardModel::Progress()
{
    float progress = 0.0f;
    EvaluateProgress(progress, true);
    return progress;
}

// The level number stays where it is, because Collect still needs it to look up the reward. The
// save is forced so that a level completed in the middle of a run is stored at once and does not
// wait for the run's end.
void AwardModel::CompleteLevel()
{
    AwardLog("[Award] Completed Level " + std::to_string(level) + " of Award " + ScriptRuntime::ToUtf8(debugName));
    state = eState::CollectPending;
    Save(true);
}

void AwardModel::Collect()
{
    if (state != eState::CollectPending)
    {
        GameLogWarning("[Award] Nothing to collect for Award " + ScriptRuntime::ToUtf8(debugName));
        return;
    }
    AwardLog("[Award] Collected reward Level " + std::to_string(level) + " of Award " + ScriptRuntime::ToUtf8(debugName));
    AwardManager* manager = AwardManager::get_Instance();
    // The reward is looked up before `level` moves on, so it belongs to the level just completed;
    // without a manager it is 0.
    if (User* user = User::get_Instance())
        user->IncrementSetting(Literal<"Currency_Gems">(), manager ? manager->RewardFor(level) : 0);
    if (level >= 2)
    {
        // Gold stays at level 2. A level of 3 would fail the range check in Load, and the finished
        // award would start afresh.
        level = 2;
        state = eState::Complete;
    }
    else
    {
        ++level;
        state = eState::InProgress;
        // Events go on raising the counters while a level waits to be collected. Clearing them
        // here means that neither those nor a surplus carries over: 70 counted towards a mark of
        // 50 leaves 0 for the next level.
        counterA = 0;
        counterB = 0;
    }
    isDirty = true;
    Save(true);
}

// Reads the current level's condition, so the text changes when Collect opens the next level;
// without a condition it is "0".
String* AwardModel::GetParamXFormatted()
{
    AwardCondition* condition = Condition(level);
    return String::New(std::to_string(condition ? condition->paramX : 0));
}

String* AwardModel::GetParamYFormatted()
{
    AwardCondition* condition = Condition(level);
    return String::New(std::to_string(condition ? condition->paramY : 0));
}

void AwardModel::OnRunStart()
{
    if (data && data->get_inOneRun())
    {
        counterA = 0;
        counterB = 0;
    }
}

void AwardModel::OnRunEnded(int32_t pCoins)
{
    if (data && data->conditionType == eAwardConditionType::CollectExactlyXCoins)
    {
        // The run's coins replace the previous figure and are not added to it, so each run is
        // judged by itself. EvaluateProgress reads this field for the exact-coin awards.
        tempCounterA = pCoins;
        isDirty = true;
    }
}

// AwardManager

void AwardManager::Load()
{
    // Both containers hold the same model objects: the list serves passes over all awards, and the
    // map lets an event reach the models of one condition type directly.
    awardModels = ScriptRuntime::New<ModelList>();
    awardModelsMap = ScriptRuntime::New<System::Collections::Generic::Dictionary<int32_t, ModelList*>>();
    for (int32_t i = 0; awardData && i < awardData->get_Count(); ++i)
    {
        AwardData* definition = awardData->get_Item(i);
        // A disabled award gets no model, so events pass it by; its stored record is left alone
        // and is read again if the award is enabled later.
        if (!definition || !definition->enabled)
            continue;
        auto* model = ScriptRuntime::New<AwardModel>();
        model->Load(definition);
        awardModels->Add(model);
        ModelList* list = nullptr;
        if (!awardModelsMap->TryGetValue(int32_t(definition->conditionType), list) || !list)
        {
            list = ScriptRuntime::New<ModelList>();
            awardModelsMap->set_Item(int32_t(definition->conditionType), list);
        }
        list->Add(model);
    }
    IRunState* run = GetRunState();
    // The flag keeps a repeated Load from adding the handlers twice, which would run each state
    // change twice.
    if (run && !m_Subscribed)
    {
        auto* self = reinterpret_cast<System::Object*>(this);
        run->AddOnDidBeginState(RunStateChange::FromMember<&AwardManager::OnGameStateBegan, RunStateChange>(self));
        run->AddOnDidExitState(RunStateChange::FromMember<&AwardManager::OnGameStateExited, RunStateChange>(self));
        m_Subscribed = true;
    }
    IScreenRequests* screens = GetScreenRequests();
    awardPage = screens ? screens->FindAwardsPage() : nullptr;
    // A reward left uncollected in an earlier session comes back from storage as CollectPending
    // and never passes through EvaluateModel's completion step, so its mark on the awards page is
    // restored here.
    for (int32_t i = 0; screens && i < awardModels->get_Count(); ++i)
        if (awardModels->get_Item(i)->state == AwardModel::eState::CollectPending)
            screens->AddAwardNotification(awardPage, awardModels->get_Item(i));
}

void AwardManager::OnDestroy()
{
    // The handlers carry a pointer to this manager, so they have to come off before it goes. Fresh
    // delegates serve for that, as a delegate is matched by target and method, not by identity.
    IRunState* run = GetRunState();
    if (run && m_Subscribed)
    {
        auto* self = reinterpret_cast<System::Object*>(this);
        run->RemoveOnDidBeginState(RunStateChange::FromMember<&AwardManager::OnGameStateBegan, RunStateChange>(self));
        run->RemoveOnDidExitState(RunStateChange::FromMember<&AwardManager::OnGameStateExited, RunStateChange>(self));
    }
    SingletonScriptBehaviour<AwardManager>::OnDestroy();
}

// Never returns null, so handlers can loop without a check. The empty list for a type without
// awards is a new one that is not entered in the map, so adding to it registers nothing.
AwardManager::ModelList* AwardManager::ModelsOf(eAwardConditionType type)
{
    ModelList* list = nullptr;
    if (!awardModelsMap || !awardModelsMap->TryGetValue(int32_t(type), list) || !list)
        return ScriptRuntime::New<ModelList>();
    return list;
}

int32_t AwardManager::RewardFor(int32_t lLevel)
{
    return rewards && lLevel >= 0 && lLevel < rewards->get_Length() ? (*rewards)[lLevel] : 0;
}

void AwardManager::OnCollectPickup(ePickups pPickups, eAwardCollectType pCollectType, int32_t pQuantity)
{
    if (pQuantity == 0)
        GameLogError("Expected pickups that are collectable to have a quantity of 1 or more - is this actually a "
                     "collectable pickup? " +
                     std::string(PickupKindName(pPickups)));
    ModelList* models = ModelsOf(eAwardConditionType::CollectXOfPickupY);
    for (int32_t i = 0; i < models->get_Count(); ++i)
    {
        AwardModel* model = models->get_Item(i);
        AwardCondition* condition = model->Condition(model->level);
        // paramZ is a mask of accepted sources. With 33 (Track and Store), a store pickup gives 32
        // & 33 = 32 and counts, while a mystery box gives 2 & 33 = 0 and does not.
        if (condition && int32_t(pPickups) == condition->paramY && (int32_t(pCollectType) & condition->paramZ) != 0)
        {
            model->counterA += pQuantity;
            model->isDirty = true;
        }
        // Evaluated even when this pickup did not count, which also gives a model still dirty from
        // earlier a chance to be saved.
        EvaluateModel(model, false);
    }
}

// One use can advance two sets of awards: the general power-up awards, which accept only the kinds
// listed below, and the awards for one particular pickup, which compare the kind with paramY.
void AwardManager::OnUsedPickup(ePickups pPickups)
{
    const int32_t kind = int32_t(pPickups);
    ModelList* powerups = ModelsOf(eAwardConditionType::UseXPowerups);
    for (int32_t i = 0; i < powerups->get_Count(); ++i)
    {
        AwardModel* model = powerups->get_Item(i);
        if (kind == 3 || kind == 4 || kind == 5 || kind == 6 || kind == 10 || kind == 12)
        {
            ++model->counterA;
            model->isDirty = true;
        }
        EvaluateModel(model, false);
    }
    ModelList* specific = ModelsOf(eAwardConditionType::UseXOfPickupY);
    for (int32_t i = 0; i < specific->get_Count(); ++i)
    {
        AwardModel* model = specific->get_Item(i);
        AwardCondition* condition = model->Condition(model->level);
        if (condition && kind == condition->paramY)
        {
            ++model->counterA;
            model->isDirty = true;
        }
        EvaluateModel(model, false);
    }
}

void AwardManager::OnGrindMultiplierIncreased(int32_t pMultiplier)
{
    ModelList* models = ModelsOf(eAwardConditionType::GrindMultiplierX);
    for (int32_t i = 0; i < models->get_Count(); ++i)
    {
        AwardModel* model = models->get_Item(i);
        // counterA holds the highest multiplier of the run and not a sum: 3, then 5, then 4 leaves
        // 5. OnRunStart sets it back to 0.
        if (pMultiplier > model->counterA)
        {
            model->counterA = pMultiplier;
            model->isDirty = true;
        }
        EvaluateModel(model, false);
    }
}

namespace
{
// For awards where each event counts as one, whatever the level's other parameters say; the
// level's paramX alone sets the mark.
void AwardCountOne(AwardManager* manager, eAwardConditionType type)
{
    AwardManager::ModelList* models = manager->ModelsOf(type);
    for (int32_t i = 0; i < models->get_Count(); ++i)
    {
        AwardModel* model = models->get_Item(i);
        ++model->counterA;
        model->isDirty = true;
        manager->EvaluateModel(model, false);
    }
}
}

void AwardManager::OnEscapedFromSculla()
{
    AwardCountOne(this, eAwardConditionType::EscapeScullaXTimes);
}

void AwardManager::OnPokedFriend()
{
    AwardCountOne(this, eAwardConditionType::PokeFriendsXTimes);
}

void AwardManager::OnGoldMedalAwarded()
{
    AwardCountOne(this, eAwardConditionType::EarnXGoldMedals);
}

void AwardManager::OnRankReached(int32_t pRank, int32_t pThisWeekNumber)
{
    ModelList* models = ModelsOf(eAwardConditionType::ReachRankXInYWeeks);
    for (int32_t i = 0; i < models->get_Count(); ++i)
    {
        AwardModel* model = models->get_Item(i);
        AwardCondition* condition = model->Condition(model->level);
        // counterB is the last week reported and counterA the streak of consecutive weeks at rank
        // paramX or better, a lower rank being better. With counterB at 7, a good enough rank in
        // week 8 adds one; a worse rank, or a report for week 9, sets the streak to 0.
        if (pThisWeekNumber == model->counterB + 1 && condition && pRank <= condition->paramX)
            ++model->counterA;
        else
            model->counterA = 0;
        model->counterB = pThisWeekNumber;
        model->isDirty = true;
        EvaluateModel(model, false);
    }
}

void AwardManager::OnDailyChallengeCompleted(int32_t)
{
    ModelList* models = ModelsOf(eAwardConditionType::XDailyChallenges);
    for (int32_t i = 0; i < models->get_Count(); ++i)
        EvaluateModel(models->get_Item(i), true);
}

// These awards keep no counter and read the owned items afresh, so the purchase has to be recorded
// there before this is called.
void AwardManager::OnOutfitPurchased()
{
    EvaluateKinds(false, {eAwardConditionType::OwnXNewBoards, eAwardConditionType::OwnXFullOutfitsForCharacterY});
}

void AwardManager::OnMissionComplete()
{
    // The total is read from MissionManager, so the mission has to be counted there before this
    // call.
    EvaluateKinds(false, {eAwardConditionType::CompleteXMissions});
}

void AwardManager::EvaluateAll(bool pForceSaveDuringEndless)
{
    EvaluateModels(awardModels, pForceSaveDuringEndless);
}

void AwardManager::EvaluateModels(ModelList* models, bool force)
{
    for (int32_t i = 0; models && i < models->get_Count(); ++i)
        EvaluateModel(models->get_Item(i), force);
}

void AwardManager::EvaluateKinds(bool force, std::initializer_list<eAwardConditionType> types)
{
    for (int32_t i = 0; awardModels && i < awardModels->get_Count(); ++i)
    {
        AwardModel* model = awardModels->get_Item(i);
        for (eAwardConditionType type : types)
            if (model->data && model->data->conditionType == type)
                EvaluateModel(model, force);
    }
}

// Evaluates first and decides about saving afterwards, since completing a level changes the state
// and has already forced a save of its own. Handlers pass false to keep storage writes out of an
// endless run; the calls at a run's end pass true.
void AwardManager::EvaluateModel(AwardModel* pModel, bool pForceSaveDuringEndless)
{
    if (!pModel)
        return;
    if (pModel->state == AwardModelState::InProgress)
    {
        float progress = 0.0f;
        IScreenRequests* screens = GetScreenRequests();
        // EvaluateProgress stands first in the condition so that the level is completed and saved
        // even when there are no screens to show it.
        if (pModel->EvaluateProgress(progress, false) && screens)
        {
            screens->QueueAwardToast(LocalisationManager::Localised(pModel->data ? pModel->data->textTitle : nullptr));
            if (pModel->state == AwardModelState::CollectPending)
            {
                // The page found at load goes with its scene; a later scene's page takes its place.
                if (!OrrinEngine::Object::op_Implicit(awardPage))
                    awardPage = screens->FindAwardsPage();
                screens->AddAwardNotification(awardPage, pModel);
            }
        }
    }
    // The state is read again because the evaluation above may have changed it. In an endless run
    // the model just stays dirty here, and the forced pass at the end of the run writes it.
    if (pModel->state == AwardModelState::InProgress)
    {
        if (!RunInEndless() || pForceSaveDuringEndless)
            pModel->Save(false);
        return;
    }
    // Once a level is complete only counters can still have changed, and Collect clears those
    // between levels, so they are written only when forced.
    if (pForceSaveDuringEndless)
        pModel->Save(false);
}

void AwardManager::SaveAll(bool pForce)
{
    for (int32_t i = 0; awardModels && i < awardModels->get_Count(); ++i)
        awardModels->get_Item(i)->Save(pForce);
}

// Counted from the models on each call, so there is no separate total to keep in step with
// Collect.
int32_t AwardManager::get_collectsPending()
{
    int32_t pending = 0;
    for (int32_t i = 0; awardModels && i < awardModels->get_Count(); ++i)
        pending += awardModels->get_Item(i)->state == AwardModelState::CollectPending;
    return pending;
}

void AwardManager::OnGameStateBegan(GameControllerState, GameControllerState newState)
{
    if (newState == GameControllerState::Endless)
        OnRunStarted();
    else if (newState == GameControllerState::Result)
    {
        // The result has to be filled in before the Result state begins, as the coins are read at
        // that moment; a missing result counts as a run of 0 coins.
        const RunResult* run = GetRunResult();
        OnRunEnded(run ? run->m_Coins : 0);
    }
}

void AwardManager::OnRunStarted()
{
    for (int32_t i = 0; awardModels && i < awardModels->get_Count(); ++i)
        awardModels->get_Item(i)->OnRunStart();
}

void AwardManager::OnRunEnded(int32_t coins)
{
    // All models receive the coins before any is evaluated, because the exact-coin awards are
    // judged by them. The evaluation is forced, so it also writes the progress held back during
    // the run.
    for (int32_t i = 0; awardModels && i < awardModels->get_Count(); ++i)
        awardModels->get_Item(i)->OnRunEnded(coins);
    EvaluateModels(awardModels, true);
}

void AwardManager::OnGameStateExited(GameControllerState oldState, GameControllerState)
{
    // Covers each way out of an endless run, including one that does not lead to the Result state,
    // so progress held in memory is still written.
    if (oldState == GameControllerState::Endless)
        EvaluateModels(awardModels, true);
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::AwardCondition, System::Object, "", "AwardCondition", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(paramX);
    SCRIPT_FIELD(paramY);
    SCRIPT_FIELD(paramZ);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::AwardData, System::Object, "", "AwardData", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(identifier);
    SCRIPT_FIELD(textTitle);
    SCRIPT_FIELD(textDescription);
    SCRIPT_FIELD(enabled);
    SCRIPT_FIELD(conditionType);
    SCRIPT_FIELD(conditions);
    SCRIPT_METHOD(get_inOneRun);
    SCRIPT_METHOD(get_requiresFacebook);
}

// The two fields marked as not serialized are made by the constructor, so they need no stored
// value.
SCRIPT_DEFINE_CLASS(Game::AwardModel, System::Object, "", "AwardModel", Game::GetScriptImage)
{
    SCRIPT_FIELD(debugName);
    SCRIPT_FIELD(data);
    SCRIPT_FIELD(kMetricsLevels, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(scratchSaveDict, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(isDirty);
    SCRIPT_FIELD(level);
    SCRIPT_FIELD(counterA);
    SCRIPT_FIELD(counterB);
    SCRIPT_FIELD(tempCounterA);
    SCRIPT_FIELD(state);
    SCRIPT_METHOD(Save);
    SCRIPT_METHOD(Progress);
    SCRIPT_METHOD(Collect);
    SCRIPT_METHOD(GetParamXFormatted);
    SCRIPT_METHOD(GetParamYFormatted);
}

// awardPage and m_Subscribed describe the running scene and are set by Load, so they are kept out
// of serialization; a stored m_Subscribed of true would make Load skip adding its handlers.
SCRIPT_DEFINE_CLASS(Game::AwardManager, Game::SingletonBehaviourBase, "", "AwardManager", Game::GetScriptImage)
{
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(rewards);
    SCRIPT_FIELD(awardData);
    SCRIPT_FIELD(awardModels, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(awardModelsMap, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(awardPage, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(m_Subscribed, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(Load);
    SCRIPT_METHOD(OnGameStateBegan);
    SCRIPT_METHOD(OnGameStateExited);
    SCRIPT_METHOD(OnRunStarted);
    SCRIPT_METHOD(OnRunEnded);
    SCRIPT_METHOD(OnCollectPickup);
    SCRIPT_METHOD(OnUsedPickup);
    SCRIPT_METHOD(OnGrindMultiplierIncreased);
    SCRIPT_METHOD(OnMissionComplete);
    SCRIPT_METHOD(EvaluateAll);
    SCRIPT_METHOD(SaveAll);
    SCRIPT_METHOD(get_collectsPending);
}
