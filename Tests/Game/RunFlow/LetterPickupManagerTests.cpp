#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/MetaGame/ChallengeSettings.h"
#include "Game/MetaGame/RewardRecords.h"
#include "Game/MetaGame/User.h"
#include "Tests/Game/RunFlow/GameControllerHooks.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/LetterPickup.h"
#include "Game/RunFlow/LetterPickupManager.h"
#include "Game/Screens/ToastManager.h"
#include "Game/RunFlow/PickupHeroHandlers.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/DebugUtilities.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Backend/KelnetTransportTest.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UILabel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The daily word against answers built here: the hero's own word first, then the backend's words with their
// streak, the day's reward and the kept copy; and the letter pickup's models.

namespace LetterPickupManagerTestsLocal
{

using Game::ChallengeSettings::GetBool;
using Game::ChallengeSettings::GetInt;
using Game::LetterPickupManager;
using ScriptRuntime::New;

int64_t g_LetterNowTicks = 0;

int64_t LetterNow(void*)
{
    return g_LetterNowTicks;
}

std::string LetterAnswer(int day, const std::string& word)
{
    return "{\"$classname\": \"KelnetClient.GrumRally2.DailyChallenge.DailyChallengeResponse\", \"DayOfYear\": " +
           std::to_string(day) + ", \"DailyWord\": \"" + word + "\"}";
}

class LetterPickupManagerTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        SetToday(2026, 1, 15);
        System::DateTime::SetUtcNowSource(&LetterNow, nullptr);
        KelnetClient::KelnetTime::set_ServerDeltaMillis(0);
        GetScriptPlatformServices().hasNetworkRoute = [] { return true; };
        KelnetClient::KelnetTransport::Install(&transport);
        Add<Game::User>("User");
        OrrinEngine::Transform* root = AddChild("UI Root", nullptr);
        frontEnd = AddChild("ManagedLabel DailyWord", root)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
        pause = AddChild("ManagedLabel PauseDailyWord", root)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
        button = AddChild("ManagedButton DailyChallengesFE", root)->get_gameObject();
        button->AddComponent<UiToolkit::UIButton>();
        AddChild("Controller", root)->get_gameObject()->AddComponent<Game::UI>();
        client = std::make_unique<KelnetClient::AuthenticatedKelnetter>(std::vector<std::string>{"node-a:80"});
        transport.calls.back().done({"", {'1'}, {}});
        transport.calls.clear();
        game = AddGameController("Game");
        GameControllerHooks::SetKelnetter(client.get());
        // Coins 10, 20, then a box for every later day.
        auto* rewards = ScriptRuntime::ArrayOf<Game::DailyBonusRewards*>::New(3);
        for (int i = 0; i < 3; ++i)
        {
            (*rewards)[i] = New<Game::DailyBonusRewards>();
            (*rewards)[i]->quantity = (i + 1) * 10;
            (*rewards)[i]->rewardType =
                i == 2 ? Game::DailyBonusRewardType::kRewardSuperMysteryBox : Game::DailyBonusRewardType::kRewardCoins;
        }
        GameControllerHooks::SetDailyRewards(rewards);
        manager = Add<LetterPickupManager>("Word");
        Step();
    }
    void TearDown() override
    {
        GameSceneTest::TearDown();
        client.reset();
        KelnetClient::KelnetTransport::Install(nullptr);
        GetScriptPlatformServices().hasNetworkRoute = nullptr;
        System::DateTime::SetUtcNowSource(nullptr, nullptr);
    }
    static void SetToday(int year, int month, int day)
    {
        g_LetterNowTicks = System::DateTime(year, month, day, 12, 0, 0).get_Ticks();
    }
    void Unlocked() { Game::ChallengeSettings::SetBool(Str(LetterPickupManager::kUnlockedGrum), true); }
    // Asks for the day's word and answers with the text (a network failure for an empty one).
    void Fetch(const std::string& answer)
    {
        manager->GetWordFromServer();
        if (answer.empty())
        {
            ASSERT_FALSE(transport.calls.empty());
            RecordingKelnetTransport::Call call = transport.calls.front();
            transport.calls.erase(transport.calls.begin());
            call.done({"could not connect", {}, {}});
        }
        else
            EXPECT_FALSE(transport.AnswerOldest(answer, "DailyChallengeRequest").empty());
    }
    void Spell(int letters)
    {
        for (int i = 0; i < letters; ++i)
            manager->LetterCollected();
    }
    std::string Text(UiToolkit::UILabel* label) { return label->get_text()->ToUtf8(); }
    int Coins() { return GetInt(Str("Currency_Coins")); }

    RecordingKelnetTransport transport;
    std::unique_ptr<KelnetClient::AuthenticatedKelnetter> client;
    Game::GameFlow* game = nullptr;
    LetterPickupManager* manager = nullptr;
    UiToolkit::UILabel* frontEnd = nullptr;
    UiToolkit::UILabel* pause = nullptr;
    OrrinEngine::GameObject* button = nullptr;
};

// Before the hero is unlocked the word is his name, asked of no one; spelling it unlocks him and pays the first
// day's reward, but leaves the streak alone. The collect message reaches the manager through the hero.
TEST_F(LetterPickupManagerTest, TheHerosWordUnlocksHim)
{
    AddGameScript("Hero", "GrumController");
    Step();
    EXPECT_TRUE(transport.calls.empty());
    EXPECT_EQ(manager->get_CurrentWord()->ToUtf8(), "GRUM");
    EXPECT_TRUE(manager->get_WordActive());
    EXPECT_TRUE(manager->GrumChallengeActive());
    EXPECT_EQ(Text(frontEnd), "G R U M ");
    EXPECT_FALSE(button->get_activeSelf());
    Spell(2);
    EXPECT_EQ(Text(frontEnd), "[FAB600]G R [-]U M ");
    EXPECT_EQ(GetInt(Str(LetterPickupManager::kLetterPickupProgress)), 2);
    Game::TellHeroPickupCollected(Game::ePickups::LetterPickup);
    EXPECT_EQ(manager->GetCurrentLetter(), u'M');
    EXPECT_FALSE(GetBool(Str(LetterPickupManager::kUnlockedGrum)));
    manager->LetterCollected();
    EXPECT_TRUE(GetBool(Str(LetterPickupManager::kUnlockedGrum)));
    EXPECT_TRUE(manager->get_TodayComplete());
    EXPECT_EQ(Coins(), 10);
    EXPECT_FALSE(GetBool(Str(LetterPickupManager::kDailyChallengeComplete)));
    EXPECT_EQ(manager->DailyChallengeIndex, 0);
    EXPECT_EQ(manager->get_DailyChallengeDaysCompleted(), 1);
    // Nothing more is counted once the word is spelt.
    manager->LetterCollected();
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Game::GrumHero::Live()->get_MysteryBoxesCollected(), 0);
}

// Progress is kept for the same day; the streak grows into a new day after a completed word, skipped days
// included, and is lost after an uncompleted one; a streak beyond the reward list takes the last reward.
TEST_F(LetterPickupManagerTest, StreaksFollowTheDayNumber)
{
    Unlocked();
    Fetch(LetterAnswer(15, "cat"));
    EXPECT_TRUE(button->get_activeSelf());
    EXPECT_EQ(Text(frontEnd), "C A T ");
    Spell(1);
    EXPECT_EQ(Text(frontEnd), "[FAB600]c [-]a t ");
    manager->SetupDailyChallengePauseMenu();
    EXPECT_EQ(Text(pause), "[FAB600]C [-]A T ");

    // The same day again restores the letter.
    manager->m_letterProgress = 0;
    Fetch(LetterAnswer(15, "cat"));
    EXPECT_EQ(manager->m_letterProgress, 1);
    Spell(2);
    EXPECT_EQ(Coins(), 10);
    EXPECT_TRUE(GetBool(Str(LetterPickupManager::kDailyChallengeComplete)));
    EXPECT_FALSE(manager->GrumChallengeActive());

    const struct
    {
        int year, month, day, dayOfYear;
        bool spell;
        int index;
    } days[] = {
        {2026, 1, 16, 16, true, 1},   // the next day
        {2026, 1, 17, 17, true, 2},   // and the next
        {2026, 1, 18, 18, true, 3},   // beyond the list of three
        {2026, 1, 20, 20, false, 4},  // a skipped day keeps the streak
        {2026, 1, 21, 21, true, 0},   // after an uncompleted word
        {2026, 1, 22, 22, true, 1},
    };
    for (const auto& d : days)
    {
        SetToday(d.year, d.month, d.day);
        Fetch(LetterAnswer(d.dayOfYear, "ox"));
        EXPECT_EQ(manager->DailyChallengeIndex, d.index) << d.year << "/" << d.day;
        EXPECT_EQ(manager->m_letterProgress, 0) << d.year << "/" << d.day;
        EXPECT_EQ(manager->get_DailyChallengeIndexSafe(), std::min(d.index, 2));
        const int before = Coins();
        if (d.spell)
            Spell(2);
        // The fourth day and later pay the last reward, a box, not coins.
        EXPECT_EQ(Coins() - before, d.spell && d.index < 2 ? (d.index + 1) * 10 : 0) << d.day;
    }
}

// The markup of a word: no marks without progress, an opening mark and no closing one when all is collected, and
// a bracket of the word's own never opens markup.
TEST_F(LetterPickupManagerTest, WordMarkup)
{
    auto* word = Str("CAT");
    manager->m_letterProgress = 0;
    EXPECT_EQ(manager->WordToHUD(word)->ToUtf8(), "C A T ");
    manager->m_letterProgress = 3;
    EXPECT_EQ(manager->WordToHUD(word)->ToUtf8(), "[FAB600]C A T ");
    manager->m_letterProgress = 0;
    EXPECT_EQ(manager->WordToHUD(Str("[FF0000]"))->ToUtf8().find("[FF0000]"), std::string::npos);
}

// Words the letters cannot spell are refused and the kept copy used instead; a kept copy that cannot be read is
// dropped with a log line, leaving no word and the button hidden; a network failure falls back to the copy.
TEST_F(LetterPickupManagerTest, BadWordsAndCopiesFallBack)
{
    Unlocked();
    Fetch(LetterAnswer(15, "DOG"));
    EXPECT_EQ(manager->get_CurrentWord()->ToUtf8(), "DOG");
    for (const char* bad : {"G[U", "", "CAFÉ", "A B"})
    {
        LogCapture log;
        Fetch(LetterAnswer(15, bad));
        EXPECT_EQ(manager->get_CurrentWord()->ToUtf8(), "DOG") << bad;
        ASSERT_FALSE(log.Errors().empty()) << bad;
        EXPECT_TRUE(log.Errors()[0].starts_with("Could not get daily challenge from server.")) << log.Errors()[0];
    }
    // A day out of range is no usable answer either.
    Fetch(LetterAnswer(400, "EEL"));
    EXPECT_EQ(manager->get_CurrentWord()->ToUtf8(), "DOG");
    Fetch("");
    EXPECT_EQ(manager->get_CurrentWord()->ToUtf8(), "DOG");

    for (const char* corrupt : {"{not json", "[1, 2]", "{\"DayOfYear\": \"x\", \"DailyWord\": \"DOG\"}",
                                "{\"DayOfYear\": 15, \"DailyWord\": \"D]G\"}"})
    {
        OrrinEngine::PlayerPrefs::DeleteAll();
        Unlocked();
        Game::ChallengeSettings::SetString(Str(LetterPickupManager::kActiveDailyChallenge), Str(corrupt));
        manager->m_currentWord = nullptr;
        manager->m_wordReady = false;
        LogCapture log;
        Fetch("");
        EXPECT_FALSE(manager->get_WordAvailable()) << corrupt;
        EXPECT_FALSE(manager->get_WordActive()) << corrupt;
        EXPECT_FALSE(button->get_activeSelf()) << corrupt;
        EXPECT_FALSE(Game::ChallengeSettings::Has(Str(LetterPickupManager::kActiveDailyChallenge))) << corrupt;
        const std::vector<std::string> errors = log.Errors();
        const auto logged = [&errors](const char* start) {
            return std::count_if(errors.begin(), errors.end(), [start](const std::string& e) { return e.starts_with(start); });
        };
        EXPECT_EQ(logged("Could not get daily challenge from server."), 1) << corrupt;
        EXPECT_EQ(logged("The cached daily challenge"), 1) << corrupt;
    }
}

// The letter pickup: its models found by the last letter of their names, either case; the model of the word's
// next letter shown; and the checks of its set-up.
TEST_F(LetterPickupManagerTest, LetterPickupShowsTheNextLetter)
{
    auto* pickup = InstanceOf<Game::LetterPickup>(
        AddInactive("Pickup_LetterPickup", ScriptRuntime::ClassOf<Game::LetterPickup>()));
    OrrinEngine::Transform* root = AddChild("Letters", pickup->get_transform().Get());
    std::vector<OrrinEngine::GameObject*> models;
    for (int i = 0; i < 26; ++i)
    {
        const std::string name = std::string("Letter_") + char(i == 16 ? 'q' : 'A' + i);
        models.push_back(AddChild(name.c_str(), root)->get_gameObject().Get());
    }
    pickup->letterModelRoot = root;
    manager->m_currentWord = Str("QUIZ");
    manager->m_letterProgress = 1;
    pickup->get_gameObject()->SetActive(true);
    EXPECT_EQ(Game::LetterPickup::CharToLetterIndex(u'q'), 16);
    EXPECT_EQ(Game::LetterPickup::CharToLetterIndex(u'['), -1);
    EXPECT_EQ((*pickup->letters)[16], models[16]);
    EXPECT_EQ(pickup->currentLetterId, 20);
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(models[size_t(i)]->get_activeSelf(), i == 20) << i;
    pickup->SetLetter(u'z');
    EXPECT_FALSE(models[20]->get_activeSelf());
    EXPECT_TRUE(models[25]->get_activeSelf());
    pickup->OnWillPresentForLoad();
    EXPECT_TRUE(models[0]->get_activeSelf());
    pickup->OnDidPresentForLoad();
    EXPECT_FALSE(models[0]->get_activeSelf());
    EXPECT_TRUE(models[25]->get_activeSelf());
    pickup->DisableAllCharacters();
    EXPECT_EQ(pickup->currentLetterId, -1);
    EXPECT_FALSE(models[25]->get_activeSelf());

    const auto failure = [pickup]() -> std::string {
        try
        {
            pickup->RunValidation();
        }
        catch (const ScriptRuntime::ScriptException& error)
        {
            return error.what();
        }
        return "";
    };
    (*pickup->letters)[4] = nullptr;
    EXPECT_NE(failure().find("Missing Letter: 'E'"), std::string::npos) << failure();
    pickup->letterModelRoot = nullptr;
    EXPECT_NE(failure().find("LetterModelRoot is not set!"), std::string::npos) << failure();
}

// Each letter queues the word's toast (marked up while letters remain, plain once spelt); the finished day's word
// then queues the day's toast with its reward, and the hero's own word the unlock toast.
TEST_F(LetterPickupManagerTest, SpellingQueuesToasts)
{
    AddGameScript("Hero", "GrumController");
    Step();
    auto* toasts = InstanceOf<Game::ToastManager>(AddInactive("Toasts", ScriptRuntime::ClassOf<Game::ToastManager>()));
    Game::ToastManager::s_Slot = reinterpret_cast<System::Object*>(toasts);
    struct Forget
    {
        ~Forget() { Game::ToastManager::s_Slot = nullptr; }
    } forget;
    const auto queued = [&] {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < toasts->Queue()->get_Count(); ++i)
        {
            Game::ToastMessageData* toast = toasts->Queue()->get_Item(i);
            texts.push_back(toast->message->ToUtf8() + (toast->rewardDesc ? " " + toast->rewardDesc->ToUtf8() : "") +
                            (toast->rewardSprite ? " " + toast->rewardSprite->ToUtf8() : ""));
        }
        toasts->Queue()->Clear();
        return texts;
    };
    Spell(4);
    const std::vector<std::string> hero = queued();
    ASSERT_EQ(hero.size(), 5u);
    EXPECT_EQ(hero[0], "[FAB600]G [-]R U M ");
    EXPECT_EQ(hero[3], "GRUM");

    SetToday(2026, 1, 16);
    Fetch(LetterAnswer(16, "ox"));
    Spell(2);
    const std::vector<std::string> day = queued();
    ASSERT_EQ(day.size(), 3u);
    EXPECT_EQ(day[1], "ox");
    EXPECT_NE(day[2].find(" 10 Icon_Graphic_CoinBag"), std::string::npos);
}

}
