/*
 * Runs a token hunt over kMaxWeeks weeks, each with a target and a prize in m_huntData. Start
 * reads the counts and the earned mark from the User settings and takes _week from the clock; the
 * other methods then work on that week. TokenCollected raises and stores its count and marks the
 * prize as earned when the target is reached, and CollectPrize pays it into the settings and
 * clears the mark. Weeks count from 1 but the arrays from 0, and _week is kMaxWeeks + 1 once the
 * hunt is over, so it has to be checked before it is used as an index.
 */
#include "Game/MetaGame/WeeklyHuntManager.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/DebugOverlay/VorrelHelper.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/AwardManager.h"
#include "Game/MetaGame/ScreenRequests.h"
#include "Game/MetaGame/User.h"
#include "Game/Shared/AccountExtensions.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/PickupTypes.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"

#include <algorithm>
#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using System::String;

namespace
{

// Week 3 with the prefix "HuntCount" gives "HuntCount3". Reading and storing both build the key
// here with the week counted from 1, so they meet on the same setting.
String* WeeklyHuntKey(const char* prefix, int32_t week)
{
    return String::New(std::string(prefix) + std::to_string(week));
}

String* WeeklyHuntNumber(int32_t value)
{
    return String::New(std::to_string(value));
}
}

WeeklyHuntData::WeeklyHuntData()
{
    // This id matches no row of the prize table in CollectPrize, so an entry left at its default
    // pays nothing.
    m_Id = Literal<"_Platform">();
}

WeeklyHuntManager::WeeklyHuntManager()
{
    HuntStartDate = ScriptRuntime::New<DateTimeProperty>(System::DateTime::get_Today());
    // One slot for each week. The slots are empty until data is put in, which is why the getters
    // below test for null.
    m_huntData = ScriptRuntime::ArrayOf<WeeklyHuntData*>::New(kMaxWeeks);
    _counter = ScriptRuntime::ArrayOf<int32_t>::New(kMaxWeeks);
}

void WeeklyHuntManager::Start()
{
    User* user = User::get_Instance();
    for (int32_t i = 0; i < kMaxWeeks; ++i)
    {
        int32_t count = 0;
        // Without a User or a stored count the week starts at 0, whatever the failed read left in
        // the variable.
        if (!user || !user->GetSetting(WeeklyHuntKey("HuntCount", i + 1), count))
            count = 0;
        (*_counter)[i] = count;
    }
    // SetPrizeEarned stores the mark as 1 or 0, so it is read as an integer.
    int32_t earned = 0;
    _huntPrizeEarned = user && user->GetSetting(Literal<"HuntPrizeEarned">(), earned) && earned != 0;
    // Taken from the clock once: a week that ends while this object lives does not move _week by
    // itself.
    _week = GetCurrentWeek();
    // The track places no tokens (IsComplete), so the run's HUD shows no counter.
    if (IScreenRequests* screens = GetScreenRequests())
        screens->DetachHuntTokenFromHUD();
    // The callback is bound to this object, so OnDestroy has to remove it under the same id, or
    // the overlay would keep calling an object that is gone.
    Vorrel::AddFunction(VorrelHelper::FuncId_CompleteWeeklyHunt, Literal<"Instant Complete Weekly Hunt">(),
                        CustomFunctionCallback::FromMember<&WeeklyHuntManager::DebugCompleteWeeklyHunt, CustomFunctionCallback>(
                            reinterpret_cast<System::Object*>(this)));
}

void WeeklyHuntManager::OnDestroy()
{
    Vorrel::RemoveFunction(VorrelHelper::FuncId_CompleteWeeklyHunt);
    SingletonScriptBehaviour<WeeklyHuntManager>::OnDestroy();
}

// Gives 1 to kMaxWeeks, or kMaxWeeks + 1 after the last week. Only the end of each week is
// compared, so a time before the start also gives 1.
int32_t WeeklyHuntManager::GetCurrentWeek()
{
    // Both sides as local dates and times: the start is the start day's midnight on the device's clock.
    const int64_t start = System::DateTime(HuntStartDate->Year, HuntStartDate->Month, HuntStartDate->Day).get_Ticks();
    const int64_t now = System::DateTime::get_Now().get_Ticks();
    // A DateTime tick is 100 ns, so a second has 10,000,000. Seven days make 6,048,000,000,000
    // ticks, too many for 32 bits, hence the cast on the first factor.
    const int64_t week = int64_t(WeeklyHuntDurationDays) * 24 * 3600 * 10000000LL;
    // The end belongs to the next week: with a start on the 1st and seven days, the 7th is still
    // week 1 and midnight of the 8th begins week 2.
    for (int32_t w = 1; w <= kMaxWeeks; ++w)
        if (now < start + w * week)
            return w;
    return kMaxWeeks + 1;
}

// The week has to lie between 1 and kMaxWeeks. The entry may be null.
WeeklyHuntData* WeeklyHuntManager::Week(int32_t week)
{
    return (*m_huntData)[week - 1];
}

int32_t WeeklyHuntManager::GetTarget(int32_t week)
{
    WeeklyHuntData* data = Week(week);
    return data ? data->m_tokenQuantity : 0;
}

String* WeeklyHuntManager::GetPrizeImage(int32_t week)
{
    WeeklyHuntData* data = Week(week);
    return data ? data->m_atlasSprite : nullptr;
}

// Builds a text such as "3 x " and the prize's name. The quantity also picks the plural form of
// the name; without a LocalisationManager the name is looked up without it. A week without data
// gives an empty text.
String* WeeklyHuntManager::GetPrizeName(int32_t week)
{
    WeeklyHuntData* data = Week(week);
    if (!data)
        return String::GetEmpty();
    LocalisationManager* texts = LocalisationManager::get_Instance();
    String* name = texts ? texts->GetLocalisationPlural(data->m_Id, data->m_rewardQuantity)
                         : LocalisationManager::Localised(data->m_Id);
    return String::Format(Literal<"{0} x {1}">(), reinterpret_cast<System::Object*>(WeeklyHuntNumber(data->m_rewardQuantity)),
                          reinterpret_cast<System::Object*>(name));
}

// The index counts from 0, unlike the week numbers the getters above take: week 1 is index 0.
int32_t WeeklyHuntManager::GetCounter(int32_t index)
{
    return (*_counter)[index];
}

// Meant for a running hunt only, since _week goes to Week as it is and must not be past kMaxWeeks.
WeeklyHuntData* WeeklyHuntManager::GetCurrentHuntPrize()
{
    return Week(_week);
}

// A constant that does not look at the counts. To learn whether a week's target is met, compare
// GetCounter with GetTarget.
bool WeeklyHuntManager::IsComplete()
{
    return true;
}

// Writes a text such as "4 / 10" and does nothing without a label. The count is read first, so
// _week has to be a week of the hunt even when there is no label.
void WeeklyHuntManager::ShowCounter()
{
    const int32_t count = (*_counter)[_week - 1];
    if (OrrinEngine::Object::op_Implicit(_hudCounterLabel))
        _hudCounterLabel->set_text(String::Format(Literal<"{0} / {1}">(), reinterpret_cast<System::Object*>(WeeklyHuntNumber(count)),
                                                  reinterpret_cast<System::Object*>(WeeklyHuntNumber(GetTarget(_week)))));
}

// Stores the current week's count only; the other weeks keep what Start read.
void WeeklyHuntManager::ShowAndStoreCounter()
{
    const int32_t count = (*_counter)[_week - 1];
    ShowCounter();
    if (User* user = User::get_Instance())
        user->SetSetting(WeeklyHuntKey("HuntCount", _week), count);
}

// Field and setting change together, so the next Start finds the same state.
void WeeklyHuntManager::SetPrizeEarned(bool earned)
{
    _huntPrizeEarned = earned;
    if (User* user = User::get_Instance())
        user->SetSetting(Literal<"HuntPrizeEarned">(), earned ? 1 : 0);
}

void WeeklyHuntManager::TokenCollected()
{
    if (_week > kMaxWeeks)
    {
        GameLogWarning("Should not be here. We can't collect tokens at the moment");
        return;
    }
    // A reference into the array, so the new count is already in place when ShowAndStoreCounter
    // reads it.
    int32_t& count = (*_counter)[_week - 1];
    const int32_t target = GetTarget(_week);
    // Worked out before the count changes. With a target of 10, a count of 9 reaches it now; at 10
    // the first test fails, so more tokens do not earn the prize again, and the minimum holds the
    // count at 10. A target of 0, as for a week without data, is not reached this way.
    const bool reached = count < target && count + 1 >= target;
    count = std::min(count + 1, target);
    ShowAndStoreCounter();
    // The prize is earned once, on the token that reaches the target, and kept until it is collected.
    if (reached)
        SetPrizeEarned(true);
}

// Takes the steps of a final token in the same order, but marks the prize as earned even when the
// target had already been met.
void WeeklyHuntManager::DebugCompleteWeeklyHunt()
{
    if (_week > kMaxWeeks)
        return;
    (*_counter)[_week - 1] = GetTarget(_week);
    ShowAndStoreCounter();
    SetPrizeEarned(true);
}

// Pays the current week's prize without looking at the earned mark, so the caller decides when one
// is due. The mark is cleared at the end even if nothing was paid, for instance after the last
// week or without a User.
void WeeklyHuntManager::CollectPrize()
{
    WeeklyHuntData* data = _week >= 1 && _week <= kMaxWeeks ? Week(_week) : nullptr;
    User* user = User::get_Instance();
    if (data && data->m_Id && user)
    {
        const std::string id = data->m_Id->ToUtf8();
        // Ties each prize id to the setting it raises and the pickup kind reported to
        // AwardManager. "Gem" with a quantity of 5 adds 5 to "Currency_Gems". An id without a row
        // here pays nothing, so a new kind of prize needs its own.
        const struct
        {
            const char* id;
            const char* setting;
            ePickups kind;
        } prizes[] = {{"MysteryBox_Coin", "Currency_Coins", ePickups::Coin},
                      {"MysteryBox_Board", "Boost_Skateboard", ePickups::Skateboard},
                      {"MysteryBox_StartBoost", "Boost_BoostStart", ePickups::BoostStart},
                      {"Gem", "Currency_Gems", ePickups::Gem}};
        for (const auto& prize : prizes)
            if (id == prize.id)
            {
                user->IncrementSetting(String::New(prize.setting), data->m_rewardQuantity);
                if (AwardManager* awards = AwardManager::get_Instance())
                    awards->OnCollectPickup(prize.kind, eAwardCollectType::WeeklyHunt, data->m_rewardQuantity);
            }
    }
    SetPrizeEarned(false);
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::WeeklyHuntData, System::Object, "", "WeeklyHuntData", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(m_Id);
    SCRIPT_FIELD(m_tokenQuantity);
    SCRIPT_FIELD(m_atlasSprite);
    SCRIPT_FIELD(m_rewardModel);
    SCRIPT_FIELD(m_rewardQuantity);
}

SCRIPT_DEFINE_CLASS(Game::WeeklyHuntManager, Game::SingletonBehaviourBase, "", "WeeklyHuntManager", Game::GetScriptImage)
{
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(HuntStartDate);
    SCRIPT_FIELD(WeeklyHuntDurationDays);
    SCRIPT_FIELD(m_huntData);
    SCRIPT_FIELD(_week, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(_counter, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(_hudCounterLabel, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(_huntPrizeEarned, ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(GetCurrentWeek);
    SCRIPT_METHOD(IsComplete);
    SCRIPT_METHOD(GetTarget);
    SCRIPT_METHOD(GetPrizeImage);
    SCRIPT_METHOD(GetPrizeName);
    SCRIPT_METHOD(GetCounter);
    SCRIPT_METHOD(GetCurrentHuntPrize);
    SCRIPT_METHOD(TokenCollected);
    SCRIPT_METHOD(CollectPrize);
    SCRIPT_METHOD(get_WaitingToAwardPrize);
    SCRIPT_METHOD(get_MenuActive);
    SCRIPT_METHOD(set_MenuActive);
    SCRIPT_METHOD(DebugCompleteWeeklyHunt);
}
