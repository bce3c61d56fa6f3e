/*
 * Runs the set of missions the player is working on. Game events enter through MissionManager,
 * which passes them to the missions of the matching type in the active set; a Mission counts
 * towards m_param1, then announces and marks its own completion. Once the whole set is complete,
 * CheckForComplete gives the reward, raises the mission level and installs the next authored set.
 * Progress is stored as JSON in the user's settings, and saves that are not forced are held back
 * during an endless run. Events count only with an active set and a finished tutorial.
 */
#include "Game/MetaGame/MissionManager.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/AwardManager.h"
#include "Game/MetaGame/MetricsManager.h"
#include "Game/MetaGame/RunState.h"
#include "Game/MetaGame/ScreenRequests.h"
#include "Game/MetaGame/User.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/JSONBuilder.h"
#include "Game/Shared/Json.h"
#include "Game/Shared/JsonTypes.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/PickupTypes.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Time.h"
#include "UiToolkit/UIPanel.h"

#include <algorithm>
#include <string>

SCRIPT_DEFINE_ENUM_TABLE(Game, EMissionType, "", "EMissionType", Game::GetScriptImage, GRUM_ENUM_EMissionType)
SCRIPT_DEFINE_ENUM_TABLE(Game, EMissionLength, "", "EMissionLength", Game::GetScriptImage, GRUM_ENUM_EMissionLength)

namespace Game
{

using ScriptRuntime::Literal;
using System::String;

namespace
{

String* MissionNumber(int64_t value)
{
    return String::New(std::to_string(value));
}

String* MissionLocalised(const char* key)
{
    return LocalisationManager::Localised(String::New(key));
}

// Gives the localisation key for a pickup number. The table is indexed by the ePickups value, so
// its order must follow that enum: 4 gives "Magnet" and 15 gives "MysteryBox". A number outside
// the table gives "None".
const char* MissionPickupName(int32_t kind)
{
    static const char* const names[] = {"None", "Grum", "Skateboard", "Rocket", "Magnet", "ScoreMultiplier",
                                        "CoinMultiplier", "Invincibility", "BoostStart", "Coin", "CoinJump",
                                        "CoinBag", "DoubleJump", "CoinWitch", "TrickGrind", "MysteryBox",
                                        "LetterPickup", "Token", "Gem", "ScoreBoost"};
    return kind >= 0 && kind < int32_t(std::size(names)) ? names[kind] : "None";
}

// Missions hold no link to their manager, so they save through the singleton. This writes the
// whole active set, not one mission, and does nothing while there is no manager.
void MissionSave(bool force)
{
    if (MissionManager* manager = MissionManager::get_Instance())
        manager->SaveActiveMissionGroup(force);
}

int32_t MissionMaxMultiplier()
{
    // Without a hero the limit falls back to 30, so the set number can still be worked out.
    IRunHero* grum = GetRunHero();
    return grum ? grum->MaxScoreMultiplier() : 30;
}

// A saved integer: the reader's 64-bit number cut to 32 bits.
bool MissionReadInt(JsonObject* object, const char* key, int32_t& value)
{
    System::Object* boxed = nullptr;
    // Accepts nothing but a 64-bit integer box. A missing key, a null, a text or a fractional
    // number fails and leaves the output as it was.
    if (!object->TryGetValue(String::New(key), boxed) || !boxed || boxed->GetClass() != ScriptRuntime::ClassOf<int64_t>())
        return false;
    value = int32_t(ScriptRuntime::Unbox<int64_t>(boxed));
    return true;
}
}

// Mission

const char* Mission::TextKey(EMissionType type)
{
    // Indexed by mission type, so the order must follow EMissionType and a new type needs its
    // entry here. The null result for a type outside the table also serves LoadFromJSON as its
    // range check.
    static const char* const keys[] = {
        "Missions_UseSkateboard",  "Missions_DailyChallenge",         "Missions_Jump",
        "Missions_StaySameLane",   "Missions_BumpInto",               "Missions_ScorePoints",
        "Missions_CollectCoins",   "Missions_PickupPowerups",         "Missions_PickupSpecificPowerup",
        "Missions_RollInLane",     "Missions_SkateboardNoCrash",      "Missions_CoinsWithMagnet",
        "Missions_BuyMysteryBox",  "Missions_SpendCoins",             "Missions_TriggerRevival",
        "Missions_BoostStart",     "Missions_GrindDistance",          "Missions_GrindCombo"};
    const int32_t index = int32_t(type);
    return index >= 0 && index < int32_t(std::size(keys)) ? keys[index] : nullptr;
}

// These key names are the stored format that LoadFromJSON looks up. Renaming one here alone would
// make stored sets unreadable, and the player's progress would be replaced by the authored set.
void Mission::ParametersToJSON(JSONBuilder* json)
{
    json->BeginObject();
    json->AppendValue(Literal<"m_missionType">(), int32_t(m_missionType));
    json->AppendValue(Literal<"m_missionLength">(), int32_t(m_missionLength));
    json->AppendValue(Literal<"m_param1">(), m_param1);
    json->AppendValue(Literal<"m_param2">(), m_param2);
    json->AppendValue(Literal<"m_param3">(), m_param3);
    json->AppendValue(Literal<"m_counter">(), m_counter);
    json->AppendValue(Literal<"m_complete">(), m_complete);
    json->EndObject();
}

// Reads into locals and assigns the members after the last check has passed, so a failed load
// leaves the mission unchanged.
bool Mission::LoadFromJSON(System::Object* parsed)
{
    auto* object = ScriptRuntime::As<JsonObject>(parsed);
    if (!object)
        return false;
    int32_t type = 0, length = 0, param1 = 0, param2 = 0, param3 = 0;
    if (!MissionReadInt(object, "m_missionType", type) || !MissionReadInt(object, "m_missionLength", length) ||
        !MissionReadInt(object, "m_param1", param1) || !MissionReadInt(object, "m_param2", param2) ||
        !MissionReadInt(object, "m_param3", param3))
        return false;
    // Rejects stored numbers that would not be a usable type or length once cast to their enums.
    if (!TextKey(EMissionType(type)) || (length != 0 && length != 1))
        return false;
    System::Object* counter = nullptr;
    System::Object* complete = nullptr;
    if (!object->TryGetValue(Literal<"m_counter">(), counter) || !counter ||
        !object->TryGetValue(Literal<"m_complete">(), complete) || !complete ||
        complete->GetClass() != ScriptRuntime::ClassOf<bool>())
        return false;
    // The counter is a float, but a whole value such as 12 may be read back from JSON as an
    // integer, so both number types are accepted.
    double counterValue = 0;
    if (counter->GetClass() == ScriptRuntime::ClassOf<double>())
        counterValue = ScriptRuntime::Unbox<double>(counter);
    else if (counter->GetClass() == ScriptRuntime::ClassOf<int64_t>())
        counterValue = double(ScriptRuntime::Unbox<int64_t>(counter));
    else
        return false;
    m_missionType = EMissionType(type);
    m_missionLength = EMissionLength(length);
    m_param1 = param1;
    m_param2 = param2;
    m_param3 = param3;
    m_counter = float(counterValue);
    m_complete = ScriptRuntime::Unbox<bool>(complete);
    return true;
}

// Keeps an increment from passing the target: with a target of 10, a counter of 8 raised by 5 ends
// at 10.
void Mission::Clamp()
{
    m_counter = std::min(m_counter, float(m_param1));
}

// The plain save writes nothing during an endless run; if the mission is now complete,
// CheckForCompletion follows with a forced save that does.
void Mission::SaveAndCheck()
{
    MissionSave(false);
    CheckForCompletion();
}

void Mission::IncrementMissionScore(int32_t inc)
{
    if (IsComplete() || inc == 0)
        return;
    if (m_missionType == EMissionType::k_skateboardNoCrash)
    {
        // For this type m_timerStarted is a permission and not a clock: an increment counts if the
        // flag is set and then uses it up, so the flag must be set again before the next one
        // counts.
        if (m_timerStarted)
            m_counter += float(inc);
        m_timerStarted = false;
    }
    else
        m_counter += float(inc);
    Clamp();
    SaveAndCheck();
}

void Mission::UsedPickup(ePickups pickupType, int32_t inc)
{
    if (IsComplete() || inc == 0)
        return;
    // m_param2 holds the wanted pickup's number; a pickup of another kind leaves the counter as it
    // was.
    if (int32_t(pickupType) == m_param2)
        m_counter += float(inc);
    Clamp();
    SaveAndCheck();
}

void Mission::SetGrindComboMax(int32_t combo)
{
    // Keeps the best combo and not a sum. With a target of 10 and a counter of 4, a combo of 3 is
    // ignored, 7 sets the counter to 7 and 15 sets it to 10.
    if (IsComplete() || m_counter >= float(combo))
        return;
    m_counter = float(std::min(combo, m_param1));
    SaveAndCheck();
}

void Mission::StartTimedMission()
{
    if (m_missionType == EMissionType::k_runInSameLane)
        m_timerStarted = true;
}

// Stops the clock but keeps the seconds counted so far; clearing them is left to
// ResetTimedMission.
void Mission::StopTimedMission()
{
    if (m_missionType == EMissionType::k_runInSameLane)
        m_timerStarted = false;
}

// Clears the seconds without touching the clock flag, so a running mission goes on counting from
// zero. A completed mission keeps its m_complete mark.
void Mission::ResetTimedMission()
{
    if (m_missionType == EMissionType::k_runInSameLane)
        m_counter = 0;
}

void Mission::UpdateTimedMission()
{
    // The no-crash skateboard mission shares m_timerStarted but counts increments, so it must not
    // gain seconds here.
    if (IsComplete() || !m_timerStarted || m_missionType == EMissionType::k_skateboardNoCrash)
        return;
    // The counter is in seconds and is not clamped, so it can end slightly above the target. The
    // check below completes the mission in the same call, and GetRemain then gives 0.
    m_counter += OrrinEngine::Time::get_deltaTime();
    MissionSave(false);
    CheckForCompletion();
}

void Mission::CheckForCompletion()
{
    // Testing m_complete as well keeps a finished mission from queueing its toast again.
    if (m_counter < float(m_param1) || m_complete)
        return;
    String* message = String::Format(Literal<"{0}\n{1}">(), reinterpret_cast<System::Object*>(MissionLocalised("Missions_Complete")),
                                     reinterpret_cast<System::Object*>(GetMissionText()));
    if (IScreenRequests* screens = GetScreenRequests())
        screens->QueueMissionToast(message);
    // Set before the forced save, so the stored set records the completion even in the middle of
    // an endless run.
    m_complete = true;
    MissionSave(true);
}

String* Mission::GetMissionText()
{
    const char* base = TextKey(m_missionType);
    if (!base)
        GameLog("Mission without text description");
    // The one-session variant has its own text: "Missions_Jump" becomes "Missions_JumpOneRun". A
    // type without a key looks up "Null".
    std::string key = base ? base : "Null";
    if (base && m_missionLength == EMissionLength::k_oneSession)
        key += "OneRun";
    String* text = LocalisationManager::Localised(String::New(key));
    // This type's text takes two arguments, the amount and the pickup's localised name; the others
    // take the amount alone.
    if (m_missionType == EMissionType::k_collectSpeficicPickup)
        return String::Format(text, reinterpret_cast<System::Object*>(MissionNumber(m_param1)),
                              reinterpret_cast<System::Object*>(MissionLocalised(MissionPickupName(m_param2))));
    return String::Format(text, reinterpret_cast<System::Object*>(MissionNumber(m_param1)));
}

int32_t Mission::GetRemain(bool inSession)
{
    if (IsComplete())
        return 0;
    // Outside a session a one-session mission reports its full target: with a target of 10 and a
    // counter of 4 it gives 10, and 6 while in session. Grind combo missions are exempt and show
    // their best result.
    if (m_missionType != EMissionType::k_grindCombo && m_missionLength == EMissionLength::k_oneSession && !inSession)
        return m_param1;
    // The cast drops the counter's fraction, so 2.7 of 10 leaves 8.
    return m_param1 - int32_t(m_counter);
}

// The value is the amount still to do, the reverse of GetRemain: with a target of 50, a value of
// 20 gives a counter of 30.
void Mission::SetFromUserStore(int32_t value, bool complete)
{
    m_counter = float(m_param1 - value);
    m_complete = complete;
}

// Unlike ResetMission, this leaves a completed mission alone, so a new session does not take back
// what was finished.
void Mission::ResetProgress()
{
    if (!IsComplete())
        m_counter = 0;
}

void Mission::ResetMission()
{
    m_counter = 0;
    m_complete = false;
}

// Changes the mission's state and nothing else. MissionSkipCallback saves the set and checks
// whether it is finished.
void Mission::SkipMission()
{
    m_complete = true;
    m_counter = float(m_param1);
}

// MissionGroup

MissionGroup::MissionGroup()
{
    // The slots start out null, so code that walks a set tests each mission before using it.
    m_missions = ScriptRuntime::ArrayOf<Mission*>::New(kMissionsPerSet);
}

void MissionGroup::ToJSON(JSONBuilder* builder)
{
    builder->BeginObject();
    builder->AppendValue(Literal<"kVersion">(), kVersion);
    // Escaped, unlike a plain copy of the name: a quote in a designer's name would make the stored set unreadable.
    builder->AppendValue(Literal<"m_debugName">(), m_debugName ? m_debugName : String::GetEmpty());
    builder->BeginArray(Literal<"m_missions">());
    for (int32_t i = 0; m_missions && i < m_missions->get_Length(); ++i)
    {
        builder->BeginArrayElement();
        // An empty slot is written as a default mission, so the array keeps its length; FromJSON
        // refuses a set with any other count than kMissionsPerSet.
        if (Mission* mission = (*m_missions)[i])
            mission->ParametersToJSON(builder);
        else
            ScriptRuntime::New<Mission>()->ParametersToJSON(builder);
        builder->EndArrayElement();
    }
    builder->EndArray();
    builder->EndObject();
}

// Builds a new mission array and installs it with the name once every mission has loaded, so a
// failure leaves this group as it was.
bool MissionGroup::FromJSON(String* json)
{
    auto* root = ScriptRuntime::As<JsonObject>(Json::Deserialize(json));
    if (!root)
        return false;
    System::Object* name = nullptr;
    System::Object* list = nullptr;
    if (!root->TryGetValue(Literal<"m_debugName">(), name) || !root->TryGetValue(Literal<"m_missions">(), list))
        return false;
    auto* missions = ScriptRuntime::As<JsonArray>(list);
    // The name's key must be present, but its value may be null; a value that is neither null nor
    // text refuses the set.
    if (!missions || missions->get_Count() != kMissionsPerSet || (name && !ScriptRuntime::As<String>(name)))
        return false;
    auto* read = ScriptRuntime::ArrayOf<Mission*>::New(kMissionsPerSet);
    for (int32_t i = 0; i < kMissionsPerSet; ++i)
    {
        auto* mission = ScriptRuntime::New<Mission>();
        if (!mission->LoadFromJSON(missions->get_Item(i)))
            return false;
        (*read)[i] = mission;
    }
    m_debugName = ScriptRuntime::As<String>(name);
    m_missions = read;
    return true;
}

// MissionManager

MissionManager::MissionManager()
{
    // One builder serves the manager's saves, which is why SaveActiveMissionGroup clears it first.
    jsonBuilder = ScriptRuntime::New<JSONBuilder>(8192);
}

void MissionManager::Start()
{
    if (IRunState* run = GetRunState())
        run->AddOnDidExitState(RunStateChange::FromMember<&MissionManager::OnGameStateDidExit, RunStateChange>(
            reinterpret_cast<System::Object*>(this)));
}

void MissionManager::OnDestroy()
{
    // Names the same method and object as Start did, so that the removal matches the handler added
    // there.
    if (IRunState* run = GetRunState())
        run->RemoveOnDidExitState(RunStateChange::FromMember<&MissionManager::OnGameStateDidExit, RunStateChange>(
            reinterpret_cast<System::Object*>(this)));
    SingletonScriptBehaviour<MissionManager>::OnDestroy();
}

void MissionManager::OnGameStateDidExit(GameControllerState oldState, GameControllerState)
{
    // Leaving the endless state is the point where progress held back during the run gets written.
    if (oldState == GameControllerState::Endless)
        SaveActiveMissionGroup(true);
}

void MissionManager::Update()
{
    // GetActiveMissions gives an empty array when there is no set, so the loop needs no test.
    // Missions can complete themselves here; whether the whole set is finished is decided in
    // CheckForComplete.
    for (Mission* mission : *GetActiveMissions())
        if (mission)
            mission->UpdateTimedMission();
    if (_triggerSave)
    {
        // Cleared before saving, so one request leads to one forced save.
        _triggerSave = false;
        SaveActiveMissionGroup(true);
    }
}

// The gate for the event methods below. When it returns true, the active set and its mission array
// exist, which their loops rely on.
bool MissionManager::Counting()
{
    IRunState* run = GetRunState();
    return m_activeMission && m_activeMission->m_missions && run && run->TutorialComplete();
}

// Returns true if this increment finished the set, in which case the active set is already the
// next one. The check comes after the loop because it replaces the set being walked.
bool MissionManager::IncrementMissionScore(EMissionType type, int32_t inc)
{
    if (!Counting())
        return false;
    for (Mission* mission : *m_activeMission->m_missions)
        if (mission && mission->m_missionType == type)
            mission->IncrementMissionScore(inc);
    return CheckForComplete();
}

void MissionManager::UsedPickup(ePickups pickupType, int32_t inc)
{
    if (!Counting())
        return;
    for (Mission* mission : *m_activeMission->m_missions)
        if (mission && mission->m_missionType == EMissionType::k_collectSpeficicPickup)
            mission->UsedPickup(pickupType, inc);
    CheckForComplete();
}

void MissionManager::SetGrindCombo(int32_t pGrindRailCombo)
{
    if (!Counting())
        return;
    for (Mission* mission : *m_activeMission->m_missions)
        if (mission && mission->m_missionType == EMissionType::k_grindCombo)
            mission->SetGrindComboMax(pGrindRailCombo);
}

void MissionManager::StartSkateboard()
{
    if (!Counting())
        return;
    for (Mission* mission : *m_activeMission->m_missions)
        if (mission && mission->m_missionType == EMissionType::k_skateboardNoCrash)
            mission->StartSkateboard();
}

void MissionManager::CancelSkateboard()
{
    if (!Counting())
        return;
    for (Mission* mission : *m_activeMission->m_missions)
        if (mission && mission->m_missionType == EMissionType::k_skateboardNoCrash)
            mission->CancelSkateboard();
}

void MissionManager::StartTimedMission(EMissionType type)
{
    // Same-lane running is the one type driven by these start, stop and reset calls, so other
    // types are turned away before the set is looked at.
    if (type != EMissionType::k_runInSameLane || !Counting())
        return;
    for (Mission* mission : *m_activeMission->m_missions)
        if (mission && mission->m_missionType == type)
            mission->StartTimedMission();
}

void MissionManager::StopTimedMission(EMissionType type)
{
    if (type != EMissionType::k_runInSameLane || !Counting())
        return;
    for (Mission* mission : *m_activeMission->m_missions)
        if (mission && mission->m_missionType == type)
            mission->StopTimedMission();
}

void MissionManager::ResetTimedMission(EMissionType type)
{
    if (type != EMissionType::k_runInSameLane || !Counting())
        return;
    for (Mission* mission : *m_activeMission->m_missions)
        if (mission && mission->m_missionType == type)
            mission->ResetTimedMission();
}

void MissionManager::ResetSessionProgress()
{
    // Tests the set itself instead of calling Counting, so one-session progress is cleared even
    // while the tutorial is unfinished.
    if (!m_activeMission || !m_activeMission->m_missions)
        return;
    for (Mission* mission : *m_activeMission->m_missions)
        if (mission && mission->m_missionLength == EMissionLength::k_oneSession)
            mission->ResetProgress();
}

int32_t MissionManager::get_missionLevel()
{
    // -1 marks a level not yet read. The first call takes it from the user's settings, or 1 if
    // there is none, and the result is kept from then on.
    if (m_missionLevel != -1)
        return m_missionLevel;
    int32_t level = 1;
    if (User* user = User::get_Instance())
        if (!user->GetSetting(Literal<"MissionLevel">(), level))
            level = 1;
    m_missionLevel = level;
    return m_missionLevel;
}

void MissionManager::IncrementMissionLevel()
{
    // Goes through the getter so that the stored level is loaded first; adding to the -1 marker
    // would give level 0.
    m_missionLevel = get_missionLevel() + 1;
    if (User* user = User::get_Instance())
        user->SetSetting(Literal<"MissionLevel">(), m_missionLevel);
    // Comes last because the set number is derived from the new level.
    UpdateMissionIndex();
}

// Levels up to the multiplier limit use the set of their own number; higher levels cycle. With a
// limit of 30 and 40 sets, level 12 gives 12, 35 gives 35, 40 gives 30 and 41 gives 31.
int32_t MissionManager::SetNumberFor(int32_t level, int32_t maxMultiplier, int32_t setCount)
{
    if (level <= maxMultiplier)
        return level;
    // Without sets beyond the limit there is nothing to cycle through. Returning 0 also keeps the
    // remainder below from dividing by zero, and UpdateMissionIndex takes 0 as no set.
    if (setCount <= maxMultiplier)
        return 0;
    return maxMultiplier + (level - maxMultiplier) % (setCount - maxMultiplier);
}

void MissionManager::UpdateMissionIndex()
{
    const int32_t count = m_missionGroups ? m_missionGroups->get_Length() : 0;
    m_missionIndex = SetNumberFor(get_missionLevel(), MissionMaxMultiplier(), count);
    if (m_missionIndex == 0 || m_missionIndex > count)
    {
        // The builder refuses such data; a level past the authored sets keeps to the last one.
        GameLogError("[Mission] No authored mission set for level " + std::to_string(get_missionLevel()) + " of " +
                     std::to_string(count) + " sets");
        // With 20 sets, level 25 uses set 20. With no sets the index becomes 1, for which
        // AuthoredSet gives null.
        m_missionIndex = std::max(count, 1);
    }
}

// Set numbers start at 1 and array positions at 0. The authored object itself is returned, not a
// copy, so progress is counted directly on it.
MissionGroup* MissionManager::AuthoredSet(int32_t setNumber)
{
    if (!m_missionGroups || setNumber < 1 || setNumber > m_missionGroups->get_Length())
        return nullptr;
    return (*m_missionGroups)[setNumber - 1];
}

void MissionManager::LoadActiveMission()
{
    // Done before the stored set is read, because the fallback below picks the authored set by
    // this index.
    UpdateMissionIndex();
    m_activeMission = nullptr;
    String* stored = nullptr;
    User* user = User::get_Instance();
    // A setting that exists but holds null counts as no stored set.
    const bool hasStored = user && user->GetSetting(Literal<"MissionActive">(), stored) && stored;
    if (hasStored)
    {
        auto* group = ScriptRuntime::New<MissionGroup>();
        if (group->FromJSON(stored))
            m_activeMission = group;
        else
            GameLog("[Mission] The stored mission set cannot be read, loading from prefab");
    }
    if (!m_activeMission)
    {
        if (!hasStored)
            GameLog("[Mission] No active mission in player data, loading from prefab");
        m_activeMission = AuthoredSet(m_missionIndex);
    }
}

void MissionManager::SaveActiveMissionGroup(bool pForceInEndless)
{
    // A save that is not forced is dropped during an endless run, not queued; the forced save on
    // leaving the run then writes the current state.
    if (!m_activeMission || (!pForceInEndless && RunInEndless()))
        return;
    jsonBuilder->Clear();
    m_activeMission->ToJSON(jsonBuilder);
    if (User* user = User::get_Instance())
        user->SetSetting(Literal<"MissionActive">(), jsonBuilder->BuilderText());
}

bool MissionManager::CheckForComplete()
{
    if (!m_activeMission || !m_activeMission->m_missions)
        return false;
    // One unfinished mission ends the check without side effects, so this can be called after each
    // event. Empty slots are passed over.
    for (Mission* mission : *m_activeMission->m_missions)
        if (mission && !mission->IsComplete())
            return false;
    // Logged before the level is raised, so it reports the level just finished.
    MetricsManager::LogEventWithParameter(Literal<"MissionComplete">(), Literal<"MissionLevel">(),
                                          MissionNumber(get_missionLevel()));
    // An authored set can come round again at a higher level, and its missions are counted in
    // place, so they are cleared before the set is left.
    for (Mission* mission : *m_activeMission->m_missions)
        if (mission)
            mission->ResetMission();
    // Kept in a local because IncrementMissionLevel changes m_missionIndex further down, while the
    // reward depends on the finished set.
    const int32_t finished = m_missionIndex;
    const int32_t maxMultiplier = MissionMaxMultiplier();
    // With a limit of 30, finishing set 4 announces multiplier 5, and finishing set 30 or a later
    // one announces a mystery box.
    String* reward = finished < maxMultiplier
                         ? String::Format(MissionLocalised("MissionSetCompleteMultiplier"),
                                          reinterpret_cast<System::Object*>(MissionNumber(finished + 1)))
                         : MissionLocalised("MissionSetCompleteMysteryBox");
    IScreenRequests* screens = GetScreenRequests();
    UiToolkit::UIPanel* page = screens ? screens->Panel(Literal<"Missions">()) : nullptr;
    // The toast is queued only while the missions page exists and is hidden; a visible page needs
    // no announcement over it.
    if (page && !page->get_gameObject()->get_activeInHierarchy())
        screens->QueueMissionToast(
            String::Format(Literal<"{0}\n{1}">(), reinterpret_cast<System::Object*>(MissionLocalised("MissionSetComplete")),
                           reinterpret_cast<System::Object*>(reward)));
    IRunHero* grum = GetRunHero();
    if (finished < maxMultiplier)
    {
        if (grum)
            grum->RaiseStoredScoreMultiplier();
    }
    else
    {
        // During a run the box is added to the run; outside one it is opened on the front end. The
        // award below is counted in either case.
        if (RunInEndless() && grum)
            grum->AddRunMysteryBox();
        else if (!RunInEndless() && screens)
            screens->OpenMysteryBoxRewards();
        if (AwardManager* awards = AwardManager::get_Instance())
            awards->OnCollectPickup(ePickups::MysteryBox, eAwardCollectType::Missions, 1);
    }
    // The order matters: the new level gives the set number, the number picks the set, and the set
    // is then saved. The save is forced because, during a run, the finished set would otherwise
    // stay stored beside the raised level.
    IncrementMissionLevel();
    m_activeMission = AuthoredSet(m_missionIndex);
    SaveActiveMissionGroup(true);
    // The hero is already running, so the new set's same-lane missions have missed the start call
    // and their clock is started here.
    if (grum && grum->Running())
        StartTimedMission(EMissionType::k_runInSameLane);
    return true;
}

// Skips the mission at position lItemId of the active set in exchange for coins. Returns false
// without charging if the position is outside the set or empty, or if the coins do not cover the
// price.
bool MissionManager::MissionSkipCallback(int32_t lItemId, System::Action<>* pRetryCallback)
{
    User* user = User::get_Instance();
    if (!user || !m_activeMission || !m_activeMission->m_missions || lItemId < 0 ||
        lItemId >= m_activeMission->m_missions->get_Length() || !(*m_activeMission->m_missions)[lItemId])
        return false;
    int32_t coins = 0;
    if (!user->GetSetting(Literal<"Currency_Coins">(), coins))
        coins = 0;
    // Read before the set can finish, since completing it raises the level and with it the price.
    const int32_t price = get_CurrentCost();
    if (coins < price)
    {
        // The popup lives on the front end; without one there is nothing to offer.
        if (IScreenRequests* screens = GetScreenRequests())
            screens->OfferMoreCoins(price, pRetryCallback);
        return false;
    }
    Mission* mission = (*m_activeMission->m_missions)[lItemId];
    // The price counts towards missions to spend coins, except when such a mission is the one
    // being skipped. This runs before SkipMission: while the skipped mission is still incomplete,
    // the set cannot finish and be replaced inside this call.
    if (mission->m_missionType != EMissionType::k_spendCoins)
        IncrementMissionScore(EMissionType::k_spendCoins, price);
    user->SetSetting(Literal<"Currency_Coins">(), coins - price);
    String* text = mission->GetMissionText();
    mission->SkipMission();
    SaveActiveMissionGroup(false);
    // If the skip finished the set, this gives the reward and moves on to the next set, with a
    // forced save of its own.
    CheckForComplete();
    if (IScreenRequests* screens = GetScreenRequests())
        screens->RefreshShopCurrency();
    MetricsManager::LogEventWithParameter(Literal<"Purchase">(), Literal<"Boosts">(), text);
    return true;
}

// Returns the live array and not a copy, so changes to its missions affect the active set. Without
// a set the result is empty and not null.
ScriptRuntime::ArrayOf<Mission*>* MissionManager::GetActiveMissions()
{
    if (!m_activeMission || !m_activeMission->m_missions)
        return ScriptRuntime::ArrayOf<Mission*>::New(0);
    return m_activeMission->m_missions;
}

// Grows by a fixed step per level: with a base of 500 and an increment of 100, level 1 costs 500
// and level 4 costs 800.
int32_t MissionManager::get_CurrentCost()
{
    return m_missionBaseSkipCost + m_missionCostIncrement * (get_missionLevel() - 1);
}

int32_t MissionManager::GetCompleteMissionsInCurrentSet()
{
    int32_t complete = 0;
    for (Mission* mission : *GetActiveMissions())
        if (mission && mission->IsComplete())
            ++complete;
    return complete;
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::Mission, System::Object, "", "Mission", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    // m_timerStarted is not registered here, nor is it written by ParametersToJSON, so the clock's
    // state is not part of a saved mission.
    SCRIPT_FIELD(m_missionType);
    SCRIPT_FIELD(m_missionLength);
    SCRIPT_FIELD(m_param1);
    SCRIPT_FIELD(m_param2);
    SCRIPT_FIELD(m_param3);
    SCRIPT_FIELD(m_counter);
    SCRIPT_FIELD(m_complete);
    SCRIPT_METHOD(IsComplete);
    SCRIPT_METHOD(GetMissionText);
    SCRIPT_METHOD(GetRemain);
    SCRIPT_METHOD(SkipMission);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::MissionGroup, System::Object, "", "MissionGroup", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(m_debugName);
    SCRIPT_FIELD(m_missions);
    SCRIPT_METHOD(ToJSON);
    SCRIPT_METHOD(FromJSON);
}

SCRIPT_DEFINE_CLASS(Game::MissionManager, Game::SingletonBehaviourBase, "", "MissionManager", Game::GetScriptImage)
{
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_missionGroups);
    SCRIPT_FIELD(m_missionBaseSkipCost);
    SCRIPT_FIELD(m_missionCostIncrement);
    // The active set, its index, the level and the builder are working state and are registered as
    // private, unlike the authored sets and costs above.
    SCRIPT_FIELD(m_activeMission, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(m_missionIndex, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(m_missionLevel, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(jsonBuilder, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(_savedJson);
    SCRIPT_FIELD(_triggerSave);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnGameStateDidExit);
    SCRIPT_METHOD(GetFromServer);
    SCRIPT_METHOD(CheckForComplete);
    SCRIPT_METHOD(MissionSkipCallback);
    SCRIPT_METHOD(GetActiveMissions);
    SCRIPT_METHOD(get_CurrentCost);
    SCRIPT_METHOD(get_missionIndex);
    SCRIPT_METHOD(get_missionLevel);
}
