/*
 * Fills a friend's row with name, run count, picture and the two actions open to the player,
 * collecting and poking. InitRunCount sets up the whole row and decides which actions show;
 * RefreshUI later updates just the count's text and bar. The last poke is read from the user's
 * settings, under a key made from the friend's identifier.
 */
#include "Game/Screens/RunCountLeaderboardTile.h"

#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/User.h"
#include "Game/Shared/Localisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIProgressBar.h"
#include "UiToolkit/UISprite.h"

namespace Game
{

namespace
{
using ScriptRuntime::Ref;
using System::String;

// The localised text gets the count and the limit as its two arguments, for example 12 and 50.
String* RunCountText(int32_t runCount)
{
    return String::Format(LocalisationManager::Localised(ScriptRuntime::Str("Runs")),
                          ScriptRuntime::Box<int32_t>(runCount),
                          ScriptRuntime::Box<int32_t>(RunCountLeaderboardTile::kMaxRunCount));
}

// Answers milliseconds since the epoch. Without a user it stays 0, which reads as a poke in 1970,
// so the friend can be poked.
int64_t RunCountLastPoke(String* identifier)
{
    int64_t millis = 0;
    if (User* user = User::get_Instance())
        user->GetSetting(String::Format(ScriptRuntime::Str("LastPoke-{0}"), reinterpret_cast<System::Object*>(identifier)),
                         millis);
    return millis;
}
}

// The name, poke label, background, collect button, score panel and bar are used without a test,
// so the tile's prefab must supply them; the result and position labels may be absent. The picture
// loads on coroutineHost, not on the tile.
void RunCountLeaderboardTile::InitRunCount(KelnetClient::UserAccount::Common::BasicSocialUserInformation* user,
                                           int32_t runCount, String* position, OrrinEngine::Color background,
                                           OrrinEngine::Color text, UiToolkit::EventDelegate* collect,
                                           UiToolkit::EventDelegate* poke, OrrinEngine::ScriptBehaviour* coroutineHost)
{
    Ref<KelnetClient::UserAccount::Common::BasicSocialUserInformation> friendUser = user;
    m_PlayerName->set_text(friendUser->DisplayName);
    m_PlayerName->set_color(text);
    if (m_ResultLabel.Get() != nullptr)
    {
        m_ResultLabel->set_text(RunCountText(runCount));
        m_ResultLabel->set_color(text);
    }
    if (m_PlayerPos.Get() != nullptr)
    {
        m_PlayerPos->set_text(position);
        m_PlayerPos->set_color(text);
    }

    const System::DateTime lastPoke = KelnetClient::KelnetTime::EpochToDateTime(RunCountLastPoke(friendUser->Identifier), false);
    const System::TimeSpan since = System::DateTime::op_Subtraction(KelnetClient::KelnetTime::get_UtcNow(), lastPoke);
    // TotalDays carries fractions and the test is strict: 36 hours gives 1.5 and allows a poke,
    // exactly 24 hours gives 1.0 and does not.
    const bool pokeable = since.get_TotalDays() > 1.0;
    m_pokeLabel->get_gameObject()->SetActive(pokeable);
    if (pokeable)
    {
        // The button sits on the label's parent, so hiding the label does not hide the button; the
        // poke handler is added just when a poke is allowed.
        Ref<UiToolkit::UIButton> button = m_pokeLabel->get_transform()->get_parent()->GetComponent<UiToolkit::UIButton>();
        // A button may come without a handler list, and Add needs one to put the delegate in.
        if (button->onClick == nullptr)
            button->onClick = ScriptRuntime::New<UiToolkit::EventDelegate::List>();
        UiToolkit::EventDelegate::Add(button->onClick, poke);
    }

    m_BackgroundSprite->set_color(background);
    get_gameObject()->SetActive(true);
    StartPictureLoad(coroutineHost, friendUser->Image.Get(), friendUser->ImageUrl, friendUser->DisplayName);

    // The button and the score panel exclude each other: at 50 runs or more the button shows and
    // the bar is left alone, at 49 the panel shows with the bar at 0.98.
    const bool collectable = runCount >= kMaxRunCount;
    m_collectButton->get_gameObject()->SetActive(collectable);
    m_scorePanel->get_gameObject()->SetActive(!collectable);
    if (collectable)
    {
        if (m_collectButton->onClick == nullptr)
            m_collectButton->onClick = ScriptRuntime::New<UiToolkit::EventDelegate::List>();
        UiToolkit::EventDelegate::Add(m_collectButton->onClick, collect);
    }
    else
        m_progress->set_value(float(runCount) / float(kMaxRunCount));
}

// Does not touch the collect button or the score panel; their choice stays as InitRunCount made
// it.
void RunCountLeaderboardTile::RefreshUI(int32_t runCount)
{
    if (m_ResultLabel.Get() != nullptr)
        m_ResultLabel->set_text(RunCountText(runCount));
    // Both sides are made float before the division; in integers, each count from 0 to 49 would
    // give 0.
    m_progress->set_value(float(runCount) / float(kMaxRunCount));
}

}

SCRIPT_DEFINE_CLASS(Game::RunCountLeaderboardTile, Game::LeaderboardTile, "", "RunCountLeaderboardTile",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::RunCountLeaderboardTile;
    SCRIPT_FIELD(m_collectButton);
    SCRIPT_FIELD(m_scorePanel);
    SCRIPT_FIELD(m_progress);
    SCRIPT_FIELD(m_pokeLabel);
    // Scripts know this method as "Init", not by its C++ name, so the string must stay when the
    // method is renamed.
    builder.Virtual<&Self::InitRunCount>("Init");
    SCRIPT_METHOD(RefreshUI);
}
