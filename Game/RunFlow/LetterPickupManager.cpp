#include "Game/RunFlow/LetterPickupManager.h"

#include "Game/Backend/GrumRally2/ChallengeMessages.h"
#include "Game/Backend/KelnetClient/BasicKelnetter.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/Backend/Network/GameClient.h"
#include "Game/Backend/Online/KQAchievementManager.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/AwardManager.h"
#include "Game/MetaGame/ChallengeSettings.h"
#include "Game/MetaGame/DailyRewards.h"
#include "Game/MetaGame/MetricsManager.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/MetaGame/RewardRecords.h"
#include "Game/MetaGame/RunState.h"
#include "Game/MetaGame/ScreenRequests.h"
#include "Game/MetaGame/StoreCatalogue.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/RunFlow/RunFlowFaces.h"
#include "Game/Shared/Json.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/PickupTypes.h"
#include "Game/Track/Objects/PlaceholderPickupMgr.h"
#include "Game/Track/RunnerView.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UILabel.h"

#include <algorithm>
#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;
namespace LetterWire = KelnetClient::GrumRally2::DailyChallenge;

namespace
{
String* LetterLocalised(const char* key)
{
    return LocalisationManager::Localised(String::New(key));
}

String* LetterKey(const char* key)
{
    return String::New(key);
}

void LetterShowFrontEndButton(bool shown)
{
    IScreenRequests* screens = GetScreenRequests();
    UiToolkit::UIButton* button = screens ? screens->Button(Literal<"ManagedButton DailyChallengesFE">()) : nullptr;
    if (OrrinEngine::Object::op_Implicit(button))
        button->get_gameObject()->SetActive(shown);
}

void LetterSetLabel(UiToolkit::UILabel* label, String* text)
{
    if (OrrinEngine::Object::op_Implicit(label))
        label->set_text(text);
}

bool LetterUsableResponse(LetterWire::DailyChallengeResponse* response)
{
    return response && response->DayOfYear >= 1 && response->DayOfYear <= 366 &&
           LetterPickupManager::IsSpellable(response->DailyWord);
}

}

namespace
{
// The word's face for the track's placeholders, while there is a live manager.
class WordFace final : public IRunnerWord
{
public:
    bool WordActive() override { return LetterPickupManager::get_Instance()->get_WordActive(); }
};

WordFace s_WordFace;

}

IRunnerWord* RunnerWordSource()
{
    return LetterPickupManager::get_Instance() ? &s_WordFace : nullptr;
}

void LetterPickupManager::Start()
{
    if (IScreenRequests* screens = GetScreenRequests(); screens && screens->HasFrontEnd())
        m_frontendText = screens->Label(Literal<"ManagedLabel DailyWord">());
}

bool LetterPickupManager::get_WordActive()
{
    return m_currentWord && m_letterProgress < m_currentWord->get_Length();
}

int32_t LetterPickupManager::get_DailyChallengeIndexSafe()
{
    IDailyRewards* game = GetDailyRewards();
    const int32_t last = game && game->Rewards() ? game->Rewards()->get_Length() - 1 : 0;
    return std::max(0, std::min(DailyChallengeIndex, last));
}

char16_t LetterPickupManager::GetCurrentLetter()
{
    if (!get_WordActive() || m_letterProgress < 0)
        return u'\0';
    return m_currentWord->GetChars()[m_letterProgress];
}

bool LetterPickupManager::IsSpellable(String* word)
{
    if (String::IsNullOrEmpty(word))
        return false;
    for (int32_t i = 0; i < word->get_Length(); ++i)
    {
        const char16_t c = word->GetChars()[i];
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return true;
}

String* LetterPickupManager::WordToHUD(String* word)
{
    std::u16string text;
    bool open = false;
    const int32_t length = word ? word->get_Length() : 0;
    for (int32_t i = 0; i < length; ++i)
    {
        if (i < m_letterProgress && !open)
            text += u"[FAB600]", open = true;
        else if (i >= m_letterProgress && open)
            text += u"[-]", open = false;
        const char16_t c = word->GetChars()[i];
        text += c;
        // A bracket of the word's own must not open markup: a zero-width space breaks any symbol it starts.
        if (c == u'[')
            text += u'\u200B';
        text += u' ';
    }
    return String::NewUtf16(text);
}

void LetterPickupManager::ShowWord(String* word)
{
    LetterSetLabel(m_frontendText, WordToHUD(word));
}

void LetterPickupManager::LimitLetterPickups()
{
    PlaceholderPickupMgr* placement = PlaceholderPickupMgr::get_Instance();
    if (OrrinEngine::Object::op_Implicit(placement) && m_currentWord)
        placement->OverrideMaxPickups(ePickups::LetterPickup, m_currentWord->get_Length());
}

void LetterPickupManager::GetWordFromServer()
{
    LetterShowFrontEndButton(false);
    if (!ChallengeSettings::GetBool(LetterKey(kUnlockedGrum)))
    {
        m_currentWord = String::New(kHeroWord);
        m_wordReady = true;
        m_letterProgress = ChallengeSettings::GetInt(LetterKey(kLetterPickupProgress));
        ShowWord(m_currentWord->ToUpper());
        LimitLetterPickups();
        return;
    }
    KelnetClient::AuthenticatedKelnetter* client = GetGameClient();
    if (!client)
    {
        OnDailyChallengeAnswer(nullptr);
        return;
    }
    Ref<LetterWire::DailyChallengeRequest> request = ScriptRuntime::New<LetterWire::DailyChallengeRequest>();
    LetterPickupManager* self = this;
    auto* handler = System::Action<KelnetClient::KelnetRequest*>::FromLambda([self](KelnetClient::KelnetRequest* done) {
        if (OrrinEngine::Object::op_Implicit(self))
            self->OnDailyChallengeAnswer(done);
    });
    request->set_kelnetRequestCompleteCallback(handler);
    KelnetClient::BasicKelnetter::Options options;
    options.networkErrorAsKelnetError = true;
    m_wordRequested = true;
    static_cast<KelnetClient::BasicKelnetter*>(client)->Send(request.Get(), &options);
}

LetterPickupManager::DailyChallengeResponse* LetterPickupManager::CachedResponse()
{
    String* key = LetterKey(kActiveDailyChallenge);
    if (!ChallengeSettings::Has(key))
        return nullptr;
    try
    {
        auto* members = ScriptRuntime::As<JsonObject>(Json::Deserialize(ChallengeSettings::GetString(key)));
        if (!members)
            ScriptRuntime::Throw(ScriptRuntime::New<System::FormatException>(Literal<"The text is no JSON object.">()));
        Ref<LetterWire::DailyChallengeResponse> response = ScriptRuntime::New<LetterWire::DailyChallengeResponse>();
        response->Deserialise(members);
        if (LetterUsableResponse(response.Get()))
            return response.Get();
        OrrinEngine::Debug::LogError(
            reinterpret_cast<System::Object*>(Literal<"The cached daily challenge holds no usable word; it is dropped.">()));
    }
    catch (const ScriptRuntime::ScriptException& error)
    {
        OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(String::Concat(
            Literal<"The cached daily challenge cannot be read; it is dropped: ">(), String::New(error.what()))));
    }
    ChallengeSettings::Clear(key);
    return nullptr;
}

void LetterPickupManager::OnDailyChallengeAnswer(KelnetClient::KelnetRequest* done)
{
    m_wordRequested = false;
    KelnetClient::KelnetError* error = done ? done->kelnetError.Get() : nullptr;
    auto* answer = done && !ScriptRuntime::As<KelnetClient::KelnetNetworkAccessError>(error)
                       ? ScriptRuntime::As<LetterWire::DailyChallengeResponse>(
                             reinterpret_cast<System::Object*>(done->kelnetResponse.Get()))
                       : nullptr;
    LetterWire::DailyChallengeResponse* response = nullptr;
    if (answer && LetterUsableResponse(answer))
    {
        response = answer;
        ChallengeSettings::SetString(LetterKey(kActiveDailyChallenge), answer->Serialise());
    }
    else
    {
        String* why = error && error->message ? error->message
                      : answer               ? Literal<"the word is not made of the letters A to Z">()
                                             : Literal<"no answer">();
        OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(String::Concat(
            Literal<"Could not get daily challenge from server. Checking for cached version. ">(), why)));
        response = CachedResponse();
    }
    if (response)
        StartDay(response);
}

void LetterPickupManager::StartDay(DailyChallengeResponse* response)
{
    m_currentWord = response->DailyWord;
    m_wordReady = true;
    LetterShowFrontEndButton(true);
    const int32_t storedDay = ChallengeSettings::GetInt(LetterKey(kLetterPickupDay));
    DailyChallengeIndex = ChallengeSettings::GetInt(LetterKey(kCurrentIndex));
    if (response->DayOfYear == storedDay)
        m_letterProgress = ChallengeSettings::GetInt(LetterKey(kLetterPickupProgress));
    else
    {
        MetricsManager::LogEvent(Literal<"DailyWord_Start">(), false);
        // Only the day number is compared: days skipped after a completed word keep the streak.
        if (ChallengeSettings::GetBool(LetterKey(kDailyChallengeComplete)))
            ++DailyChallengeIndex;
        else
        {
            MetricsManager::LogEventWithParameter(Literal<"DailyChallengeStreak">(), Literal<"LastStreakDays">(),
                                                  String::New(std::to_string(DailyChallengeIndex)));
            DailyChallengeIndex = 0;
        }
        ChallengeSettings::SetInt(LetterKey(kCurrentIndex), DailyChallengeIndex);
        ChallengeSettings::SetBool(LetterKey(kDailyChallengeComplete), false);
        ChallengeSettings::SetInt(LetterKey(kLetterPickupDay), response->DayOfYear);
        ChallengeSettings::SetInt(LetterKey(kLetterPickupProgress), 0);
        m_letterProgress = 0;
    }
    ShowWord(m_currentWord->ToUpper());
    LimitLetterPickups();
}

void LetterPickupManager::LetterCollected()
{
    if (!get_WordActive())
        return;
    ++m_letterProgress;
    Vorrel::Log(String::Concat(Literal<"Current word progress : ">(), m_currentWord->Substring(0, m_letterProgress)));
    ShowWord(m_currentWord);
    const bool complete = !get_WordActive();
    if (IScreenRequests* screens = GetScreenRequests())
        screens->QueueDailyWordToast(complete ? m_currentWord : WordToHUD(m_currentWord), complete);
    ChallengeSettings::SetInt(LetterKey(kLetterPickupProgress), m_letterProgress);
    if (!complete)
        return;
    DailyBonusRewards* reward = GrantDailyReward();
    if (ChallengeSettings::GetBool(LetterKey(kUnlockedGrum)))
    {
        MetricsManager::LogEvent(Literal<"DailyWord_Complete">(), false);
        ChallengeSettings::SetBool(LetterKey(kDailyChallengeComplete), true);
        if (MissionManager* missions = MissionManager::get_Instance(); OrrinEngine::Object::op_Implicit(missions))
            missions->IncrementMissionScore(EMissionType::k_completeDailyChallenge, 1);
        const bool box = reward && reward->rewardType != DailyBonusRewardType::kRewardCoins;
        if (IScreenRequests* screens = GetScreenRequests())
            screens->QueueMessageToast(LetterLocalised("Challenge_DayComplete"),
                                       String::New(box ? "Icon_Graphic_MysteryBox" : "Icon_Graphic_CoinBag"),
                                       String::New(std::to_string(reward ? reward->quantity : 0)));
        if (AwardManager* awards = AwardManager::get_Instance(); OrrinEngine::Object::op_Implicit(awards))
            awards->OnDailyChallengeCompleted(DailyChallengeIndex);
    }
    else
    {
        UnlockHero();
        if (IScreenRequests* screens = GetScreenRequests())
            screens->QueueMessageToast(LetterLocalised("DailyChallenge_GrumComplete"), nullptr, nullptr);
    }
}

DailyBonusRewards* LetterPickupManager::GrantDailyReward()
{
    IDailyRewards* game = GetDailyRewards();
    if (!game || !game->Rewards() || game->Rewards()->get_Length() == 0)
        return nullptr;
    DailyBonusRewards* reward = (*game->Rewards())[get_DailyChallengeIndexSafe()];
    if (!reward)
        return nullptr;
    if (reward->rewardType != DailyBonusRewardType::kRewardCoins)
    {
        if (IRunHero* hero = GetRunHero())
            hero->AddRunMysteryBox();
        if (AwardManager* awards = AwardManager::get_Instance(); OrrinEngine::Object::op_Implicit(awards))
            awards->OnCollectPickup(ePickups::MysteryBox, eAwardCollectType::DailyWord, 1);
    }
    else
        ChallengeSettings::Increment(Literal<"Currency_Coins">(), reward->quantity);
    return reward;
}

void LetterPickupManager::UnlockHero()
{
    IStoreCatalogue::StoreItem* item = nullptr;
    if (IStoreCatalogue* store = GetStoreCatalogue())
        item = store->FindItemName(Literal<"Character">(), Literal<"Character00">());
    ChallengeSettings::SetBool(LetterKey(kUnlockedGrum), true);
    if (KQAchievementManager* achievements = KQAchievementManager::get_Instance();
        OrrinEngine::Object::op_Implicit(achievements))
        achievements->CompleteChallenge(Literal<"TheGreatDane">());
    if (IScreenRequests* screens = GetScreenRequests())
        screens->AddHeroUnlockBadges(item);
}

void LetterPickupManager::SetupDailyChallengePauseMenu()
{
    if (!get_WordActive())
        return;
    if (IScreenRequests* screens = GetScreenRequests(); screens && screens->HasFrontEnd())
        LetterSetLabel(screens->Label(Literal<"ManagedLabel PauseDailyWord">()), WordToHUD(m_currentWord->ToUpper()));
}

bool LetterPickupManager::GrumChallengeActive()
{
    if (!ChallengeSettings::GetBool(LetterKey(kUnlockedGrum)))
        return true;
    return DailyChallengeIndex == 0 && !ChallengeSettings::GetBool(LetterKey(kDailyChallengeComplete));
}

}

SCRIPT_DEFINE_CLASS(Game::LetterPickupManager, Game::SingletonBehaviourBase, "", "LetterPickupManager",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_wordReady);
    SCRIPT_FIELD(m_wordRequested, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_letterProgress);
    SCRIPT_FIELD(m_frontendText);
    SCRIPT_FIELD(m_menuTimer);
    SCRIPT_FIELD(DailyChallengeIndex);
    SCRIPT_FIELD(m_currentWord);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(GetWordFromServer);
    SCRIPT_METHOD(LetterCollected);
    SCRIPT_METHOD(WordToHUD);
    SCRIPT_METHOD(SetupDailyChallengePauseMenu);
    SCRIPT_METHOD(GrumChallengeActive);
    SCRIPT_METHOD(OnApplicationPause);
    SCRIPT_METHOD(get_WordAvailable);
    SCRIPT_METHOD(get_WordActive);
    SCRIPT_METHOD(get_TodayComplete);
    SCRIPT_METHOD(get_DailyChallengeDaysCompleted);
    SCRIPT_METHOD(get_DailyChallengeIndexSafe);
    SCRIPT_METHOD(get_CurrentWord);
    SCRIPT_METHOD(set_CurrentWord);
}
