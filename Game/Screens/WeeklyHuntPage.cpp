/*
 * Fills the hunt panel from WeeklyHuntManager each time it is enabled. SetupMenu reads the current
 * week, dresses the block of each week and picks out the current week's countdown label, which
 * Update then rewrites with the time left. Both methods rely on _week, which counts from 1 and
 * exceeds kWeeks once the hunt is over. Objects are found by name, and those missing from the
 * layout are skipped.
 */
#include "Game/Screens/WeeklyHuntPage.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/WeeklyHuntManager.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/AccountExtensions.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISprite.h"

#include <cstdio>
#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using System::String;

namespace
{

String* WeeklyHuntPageText(const char* key)
{
    return LocalisationManager::Localised(String::New(key));
}

// Passes a null parent on as null, so that callers need not check before each lookup.
OrrinEngine::Transform* WeeklyHuntPageFind(OrrinEngine::Transform* under, const char* name)
{
    return under ? Transform_FindInChildren::FindInChildren(under, String::New(name)) : nullptr;
}

template <class T>
T* WeeklyHuntPagePart(OrrinEngine::Transform* under, const char* name)
{
    OrrinEngine::Transform* found = WeeklyHuntPageFind(under, name);
    return found ? found->get_gameObject()->GetComponent<T>().Get() : nullptr;
}

void WeeklyHuntPageSetText(OrrinEngine::Transform* under, const char* name, String* text)
{
    if (auto* label = WeeklyHuntPagePart<UiToolkit::UILabel>(under, name); ObjectAlive(label))
        label->set_text(text);
}

void WeeklyHuntPageShow(OrrinEngine::Transform* object, bool shown)
{
    if (object)
        object->get_gameObject()->SetActive(shown);
}

String* WeeklyHuntPageNumber(int32_t value)
{
    return String::New(std::to_string(value));
}
}

void WeeklyHuntPage::OpenMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"WeeklyHunt">(), true);
}

// The interstitial is requested only after the panel has been told to close; without a UI neither
// happens.
void WeeklyHuntPage::HideMenu()
{
    UI* ui = UI::get_Instance();
    if (!ui)
        return;
    ui->DisplayPanel(Literal<"WeeklyHunt">(), false);
    ui->ShowInterstitial();
}

void WeeklyHuntPage::OnEnable()
{
    UIScreen::OnEnable();
    SetupMenu();
}

// Clearing the flag here rather than in HideMenu covers the panel being switched off by other
// means too.
void WeeklyHuntPage::OnDisable()
{
    if (WeeklyHuntManager* hunt = WeeklyHuntManager::get_Instance())
        hunt->set_MenuActive(false);
}

// Can be run again at any time, as it reads the manager afresh. Without a manager the page keeps
// what it showed before.
void WeeklyHuntPage::SetupMenu()
{
    WeeklyHuntManager* hunt = WeeklyHuntManager::get_Instance();
    if (!hunt)
        return;
    _week = hunt->GetCurrentWeek();
    // Cleared first, so that Update does not go on writing to an earlier week's label when no
    // block is current.
    _timeRemainingLabel = nullptr;
    OrrinEngine::Transform* page = get_transform().Get();
    for (int32_t i = 1; i <= kWeeks; ++i)
    {
        OrrinEngine::Transform* block = WeeklyHuntPageFind(page, ("Week " + std::to_string(i)).c_str());
        if (!block)
            continue;
        const bool toCome = i > _week;
        WeeklyHuntPageSetText(block, "HuntWeek", toCome ? WeeklyHuntPageText("WeeklyHuntWaitAndSee") : hunt->GetPrizeName(i));
        if (auto* image = WeeklyHuntPagePart<UiToolkit::UISprite>(block, "PrizeImage"); ObjectAlive(image))
            image->set_spriteName(toCome ? Literal<"ButtonIcon_SpinHand">() : hunt->GetPrizeImage(i));
        // GetTarget takes the week counted from 1 but GetCounter an index from 0, so week 2 pairs
        // GetCounter(1) with GetTarget(2). With 3 found of 10 the text is 3/10; a week to come
        // names its target alone.
        String* progress =
            toCome ? String::Format(WeeklyHuntPageText("WeeklyHuntCollect"),
                                    reinterpret_cast<System::Object*>(WeeklyHuntPageNumber(hunt->GetTarget(i))))
                   : String::New(std::to_string(hunt->GetCounter(i - 1)) + "/" + std::to_string(hunt->GetTarget(i)));
        WeeklyHuntPageSetText(block, "HuntProgress", progress);
        if (OrrinEngine::Transform* daysLeft = WeeklyHuntPageFind(block, "HuntDaysLeft"))
        {
            // The label's parent is switched rather than the label itself, and it is on for the
            // current week only.
            WeeklyHuntPageShow(daysLeft->get_parent(), i == _week);
            if (i == _week)
                _timeRemainingLabel = daysLeft->get_gameObject()->GetComponent<UiToolkit::UILabel>().Get();
        }
        // Reaching the target exactly is enough, while a week to come does not count as done
        // whatever its counter says.
        const bool done = !toCome && hunt->GetCounter(i - 1) >= hunt->GetTarget(i);
        WeeklyHuntPageShow(WeeklyHuntPageFind(block, "Tick"), done);
        OrrinEngine::Transform* innerObject = block->FindChild(Literal<"Inner">());
        UiToolkit::UISprite* inner =
            innerObject ? innerObject->get_gameObject()->GetComponent<UiToolkit::UISprite>().Get() : nullptr;
        // Completion outranks being current: a current week whose target is met takes
        // completedWeek. What falls through is a past week that was missed or a week still to
        // come, and those are greyed by otherWeek and a lower alpha.
        if (done || i == _week)
        {
            if (ObjectAlive(inner))
                inner->set_color(done ? completedWeek : currentWeek);
            continue;
        }
        if (ObjectAlive(inner))
            inner->set_color(otherWeek);
        if (auto own = block->get_gameObject()->GetComponent<UiToolkit::UISprite>(); ObjectAlive(own.Get()))
            own->set_alpha(0.75f);
    }
    WeeklyHuntPageShow(WeeklyHuntPageFind(page, "HuntOver"), _week > kWeeks);
}

void WeeklyHuntPage::Update()
{
    WeeklyHuntManager* hunt = WeeklyHuntManager::get_Instance();
    if (!hunt || _week > kWeeks || !ObjectAlive(_timeRemainingLabel) || !hunt->HuntStartDate)
        return;
    // Keeps only the date, so the weeks turn at midnight whatever time of day the start carries.
    const System::DateTime start(hunt->HuntStartDate->Year, hunt->HuntStartDate->Month, hunt->HuntStartDate->Day);
    // The end is counted from the start of the whole hunt: at 7 days a week, week 2 ends 14 days
    // after it.
    const System::DateTime end = start.AddDays(double(hunt->WeeklyHuntDurationDays) * _week);
    const int64_t remaining = end.get_Ticks() - System::DateTime::get_Now().get_Ticks();
    // Once the week has run out the label keeps its last text, since _week changes only when
    // SetupMenu runs again.
    if (remaining <= 0)
        return;
    _timeRemainingLabel->set_text(FormatTimeLeft(remaining));
}

String* WeeklyHuntPage::FormatTimeLeft(int64_t ticks)
{
    constexpr int64_t kTicksPerSecond = 10000000LL;
    constexpr int64_t kTicksPerDay = 24LL * 3600 * kTicksPerSecond;
    // With 30 hours left the division gives 1, and the text is given 2 days.
    if (ticks > kTicksPerDay)
        return String::Format(WeeklyHuntPageText("Days"),
                              ScriptRuntime::Box<int32_t>(int32_t(ticks / kTicksPerDay) + 1));
    // Exactly a day left reads 24:00:00 rather than wrapping round to 00:00:00.
    const int64_t seconds = ticks / kTicksPerSecond;
    // Room for any three ints, so no value the compiler cannot rule out is cut short.
    char text[36];
    // Hours are not reduced by 24, while minutes and seconds wrap at 60. For 5400 seconds this
    // gives 1, 90 % 60 = 30 and 0, which reads 01:30:00.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
    return String::New(text);
}

}

SCRIPT_DEFINE_CLASS(Game::WeeklyHuntPage, Game::UIScreen, "", "WeeklyHuntPage", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::WeeklyHuntPage;
    SCRIPT_FIELD(currentWeek);
    SCRIPT_FIELD(completedWeek);
    SCRIPT_FIELD(otherWeek);
    // SetupMenu works out this field and _week at each enabling, so neither is serialized.
    SCRIPT_FIELD(_timeRemainingLabel, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_week, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OpenMenu);
    SCRIPT_METHOD(HideMenu);
    SCRIPT_METHOD(PageOpenMenu);
    SCRIPT_METHOD(PageHideMenu);
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(SetupMenu);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(FormatTimeLeft);
}
