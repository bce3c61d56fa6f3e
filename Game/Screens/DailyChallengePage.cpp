/*
 * Fills the daily word page each time it is enabled and then runs its countdown. OnEnable lays out
 * the five day blocks from the letter manager's word progress and the day index, then fixes the
 * moment at which the countdown ends. Setup also looks up the timer label, without which Update
 * does nothing. The blocks are found by their object names, so the scene's hierarchy and the
 * strings used here have to agree.
 */
#include "Game/Screens/DailyChallengePage.h"

#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/DailyRewards.h"
#include "Game/MetaGame/RewardRecords.h"
#include "Game/RunFlow/LetterPickupManager.h"
#include "Game/Screens/RazzleDazzle.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/Localisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Convert.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISprite.h"

#include <cstdio>

namespace Game
{

namespace
{
using OrrinEngine::Transform;
using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

// Searches only below the given root, so every day block can use the same child names. Gives null
// when the child is not found.
template <class T>
T* DailyPageComponent(Transform* root, const char* name)
{
    Transform* found = Transform_FindInChildren::FindInChildren(root, String::New(name));
    return found ? found->get_gameObject()->GetComponent<T>().Get() : nullptr;
}

enum class DailyPageDay
{
    // Also covers today once its word is complete.
    Done,
    Current,
    Future,
};
}

void DailyChallengePage::OpenMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"DailyChallenge">(), true);
}

void DailyChallengePage::HideMenu()
{
    UI* ui = UI::get_Instance();
    // Without a front end there is no panel to close, and no interstitial is asked for either.
    if (!ui)
        return;
    ui->DisplayPanel(Literal<"DailyChallenge">(), false);
    ui->ShowInterstitial();
}

void DailyChallengePage::OnEnable()
{
    UIScreen::OnEnable();
    SetupDailyChallengeMenu();
    // Cutting the server's UTC time to its date and adding a day gives the coming midnight: 15:30
    // on the 4th leads to 00:00 on the 5th, 8 h 30 min away.
    _targetTime = KelnetClient::KelnetTime::get_UtcNow().get_Date().AddDays(1.0);
}

void DailyChallengePage::SetupDailyChallengeMenu()
{
    Ref<LetterPickupManager> letters = LetterPickupManager::get_Instance();
    String* word = letters->m_currentWord;
    // The word is active while letters are still to be collected: with a five-letter word,
    // progress 4 is active and 5 is complete. Having no word at all counts as complete.
    const bool wordActive = word != nullptr && letters->m_letterProgress < word->get_Length();
    Ref<OrrinEngine::GameObject>(m_wordComplete)->SetActive(!wordActive);
    Ref<OrrinEngine::GameObject>(m_wordActive)->SetActive(wordActive);
    // The screen's own UI reference is preferred, with the singleton as the fallback. If both are
    // null, the label found earlier is kept.
    if (UI* ui = get_UiInstance() ? get_UiInstance() : UI::get_Instance())
        m_menuTimer = ui->GetLabel(Literal<"ManagedLabel CollectTime">());

    const int32_t today = letters->get_DailyChallengeIndexSafe();
    ScriptRuntime::ArrayOf<DailyBonusRewards*>* rewards = Ref<IDailyRewards>(GetDailyRewards())->Rewards();
    Transform* root = get_transform().Get();
    for (int32_t d = 0; d < kDays; ++d)
    {
        // The index counts from 0 but the scene's names count from 1, so d = 0 looks for "Day1
        // Block".
        const std::string blockName = "Day" + std::to_string(d + 1) + " Block";
        Ref<Transform> block = Transform_FindInChildren::FindInChildren(root, String::New(blockName));
        Ref<UiToolkit::UILabel> name = DailyPageComponent<UiToolkit::UILabel>(block.Get(), "Day Name");
        // Today's block reads "Today" in place of its number; the others show d + 1, in line with
        // their block names.
        name->set_text(d == today ? LocalisationManager::Localised(Literal<"Today">())
                                  : String::Format(LocalisationManager::Localised(Literal<"Day_X">()),
                                                   ScriptRuntime::Box<int32_t>(d + 1)));
        // A level without prizes for some days shows those days without an amount rather than failing.
        if (auto* quantity = DailyPageComponent<UiToolkit::UILabel>(block.Get(), "Quantity");
            quantity && rewards && d < rewards->get_Length() && (*rewards)[d])
            quantity->set_text(System::Convert::ToString(int64_t(Ref<DailyBonusRewards>((*rewards)[d])->quantity), 10));
        Ref<RazzleDazzle> prize = DailyPageComponent<RazzleDazzle>(block.Get(), "Prize");
        prize->ResetRazzleDazzle();

        // With today = 2 and the word still active, days 0 and 1 are Done, 2 is Current, 3 and 4
        // are Future. Completing the word moves day 2 to Done, and then no day is Current until
        // the index advances.
        const DailyPageDay state = d < today || (d == today && !wordActive) ? DailyPageDay::Done
                                   : d == today                             ? DailyPageDay::Current
                                                                            : DailyPageDay::Future;
        const OrrinEngine::Color& blockColour = state == DailyPageDay::Done      ? m_completedDayColour
                                                : state == DailyPageDay::Current ? m_currentDayColour
                                                                                 : m_futureDayColour;
        const OrrinEngine::Color& textColour = state == DailyPageDay::Done      ? m_completedDayTextColour
                                               : state == DailyPageDay::Current ? m_currentDayTextColour
                                                                                : m_futureDayTextColour;
        Ref<UiToolkit::UISprite>(DailyPageComponent<UiToolkit::UISprite>(block.Get(), "Inner"))->set_color(blockColour);
        name->set_color(textColour);
        Ref<UiToolkit::UISprite>(DailyPageComponent<UiToolkit::UISprite>(block.Get(), "Tick"))
            ->get_gameObject()
            ->SetActive(state == DailyPageDay::Done);
        // Only a day that can still be won gets the effect, so at most one block sparkles.
        const bool sparkle = state == DailyPageDay::Current;
        prize->set_enabled(sparkle);
        prize->SetActive(sparkle);
    }
}

void DailyChallengePage::Update()
{
    if (!OrrinEngine::Object::op_Implicit(m_menuTimer.Get()))
        return;
    System::TimeSpan remaining = System::DateTime::op_Subtraction(_targetTime, KelnetClient::KelnetTime::get_UtcNow());
    // Past midnight the difference turns negative, and its parts would print with minus signs; an
    // empty span holds the clock at zero.
    if (remaining.get_TotalSeconds() <= 0.0)
        remaining = System::TimeSpan();
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", remaining.get_Hours(), remaining.get_Minutes(),
                  remaining.get_Seconds());
    // The localised text holds the placeholder for the clock, so a translation can put the time
    // anywhere in its sentence.
    m_menuTimer->set_text(String::Format(LocalisationManager::Localised(Literal<"DailyChallenge_TimeVar">()),
                                         reinterpret_cast<System::Object*>(String::New(clock))));
}

}

SCRIPT_DEFINE_CLASS(Game::DailyChallengePage, Game::UIScreen, "", "DailyChallengePage", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::DailyChallengePage;
    SCRIPT_FIELD(m_wordActive);
    SCRIPT_FIELD(m_wordComplete);
    SCRIPT_FIELD(m_currentDayColour);
    SCRIPT_FIELD(m_currentDayTextColour);
    SCRIPT_FIELD(m_futureDayColour);
    SCRIPT_FIELD(m_futureDayTextColour);
    SCRIPT_FIELD(m_completedDayColour);
    SCRIPT_FIELD(m_completedDayTextColour);
    SCRIPT_FIELD(_targetTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_menuTimer, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OpenMenu);
    SCRIPT_METHOD(HideMenu);
    SCRIPT_METHOD(PageOpenMenu);
    SCRIPT_METHOD(PageHideMenu);
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(SetupDailyChallengeMenu);
    SCRIPT_METHOD(Update);
}
