/*
 * Fills one reward tile and lets a logged-in player post the reward to the social network. Init
 * copies the texts, picks the icon and prepares the share message from the reward's kind; it has
 * to run before the share button can be used, because it also binds that button. A tap builds the
 * post from the prepared message, or from a friend-challenge text, and the network's answer comes
 * back later to _FacebookCallback.
 */
#include "Game/Screens/ChallengeRewardTile.h"

#include "Game/Backend/GrumRally2/ChallengeMessages.h"
#include "Game/Backend/GrumRally2/FriendChallengeMessages.h"
#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/ChallengeManager.h"
#include "Game/MetaGame/ChallengeStats.h"
#include "Game/Screens/ChallengeScreenParts.h"
#include "Game/Screens/Message.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/Services/SocialNetworkClient.h"
#include "ScriptApi/Core/GameObject.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UILabel.h"

namespace Game
{

namespace
{
using OrrinEngine::GameObject;
using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

// Indexed by reward kind, in the same order as the icons in Init. Each ending begins with a space
// because it is joined straight onto the number.
const char* const kRewardTileEndings[] = {" Gems from a Grum Rally Challenge!", " Coins from a Grum Rally Challenge!",
                                          " Skateboards from a Grum Rally Challenge!",
                                          " Boosts from a Grum Rally Challenge!"};

// A missing string becomes an empty one, so an unset link or message can still be put into a post.
std::string RewardTileUtf8(String* text)
{
    return text ? text->ToUtf8() : std::string();
}
}

void ChallengeRewardTile::Init(DataPack* pack)
{
    m_DataPack = pack;
    Ref<DataPack> data = pack;
    m_ChallengeName->set_text(data->m_ChallengeName);
    m_ChallengeSummary->set_text(data->m_ChallengeSummary);
    Ref<KelnetClient::GrumRally2::Challenge::KelnetChallengeReward> reward = data->m_Reward;
    String* value = ChallengeScreenParts::Decimal(reward->m_RewardValue);
    m_ValueLabel->set_text(value);

    const int32_t kind = int32_t(ChallengeManager::ParseRewardType(reward->m_RewardType));
    if (kind >= 0 && kind < 4)
    {
        m_ShareMessage = String::Concat(Literal<"I just earned ">(), value, String::New(kRewardTileEndings[kind]));
        // The icons stand in the order of the reward kinds' values.
        const Ref<GameObject> icons[] = {m_GemsIcon, m_CoinsIcon, m_BoardsIcon, m_BoostsIcon};
        for (int32_t i = 0; i < 4; ++i)
            Ref<GameObject>(icons[i])->SetActive(i == kind);
    }

    Ref<UiToolkit::UIButton> share = m_ShareButton;
    // Login is checked when the tile is filled: a player who logs in later gets no share button on
    // a tile already shown.
    const bool loggedIn = SocialNetworkClient::Shared().IsLoggedIn();
    share->get_gameObject()->SetActive(loggedIn);
    if (loggedIn)
    {
        share->onClick = ScriptRuntime::New<UiToolkit::EventDelegate::List>();
        share->onClick->Add(ScriptRuntime::New<UiToolkit::EventDelegate>(this, Literal<"_ShareButtonPressed">()));
    }
}

void ChallengeRewardTile::_ShareButtonPressed()
{
    SocialNetworkClient& client = SocialNetworkClient::Shared();
    // Checked again because the login may have ended since Init showed the button.
    if (!client.IsLoggedIn())
        return;
    String* description = m_ShareMessage.Get();
    // A friend challenge swaps the prepared message for its own text, with # replaced by the
    // challenger's name. The name comes from the challenge that is active at the tap, not from the
    // tile's data.
    if (m_DataPack.Get() != nullptr && m_DataPack->m_WasFriendChallengeReward)
    {
        Ref<ChallengeManager::FriendChallenge> active = Ref<ChallengeManager>(ChallengeManager::get_Instance())->get_ActiveFriendChallenge();
        description = ChallengeScreenParts::Text("Challenge_FriendVictoryGloat")
                          ->Replace(Literal<"#">(), active->Challenger->DisplayName);
    }
    SocialNetworkFeedPost post;
    post.link = RewardTileUtf8(m_FeedLink.Get());
    post.linkName = "Grum Rally 2";
    post.linkDescription = RewardTileUtf8(description);
    // The answer arrives from outside the collector's sight: the tile is held by a handle until then.
    ScriptRuntime::StrongRef<ChallengeRewardTile> self(this);
    // The handle keeps the script object, but the tile itself may be destroyed before the answer
    // comes, for instance when the reward screen is disabled. The test then drops the answer.
    client.Feed(post, [self](const std::string& error) {
        if (OrrinEngine::Object::op_Implicit(self.Get()))
            self->_FacebookCallback(String::New(error));
    });
}

// An empty error means the post went through. After a failure the button stays, so the player can
// try again.
void ChallengeRewardTile::_FacebookCallback(String* error)
{
    if (String::IsNullOrEmpty(error))
    {
        // One post per tile.
        m_ShareButton->get_gameObject()->SetActive(false);
        return;
    }
    Message::DisplaySimpleMessage(Literal<"Facebook">(), Literal<"Unable to post">(), nullptr);
}

}

// m_ShareMessage and m_DataPack are filled by Init; the other fields, the feed link among them,
// are open to scene data.
SCRIPT_DEFINE_CLASS(Game::ChallengeRewardTile, OrrinEngine::ScriptBehaviour, "", "ChallengeRewardTile", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_ChallengeName);
    SCRIPT_FIELD(m_ChallengeSummary);
    SCRIPT_FIELD(m_ValueLabel);
    SCRIPT_FIELD(m_CoinsIcon);
    SCRIPT_FIELD(m_GemsIcon);
    SCRIPT_FIELD(m_BoostsIcon);
    SCRIPT_FIELD(m_BoardsIcon);
    SCRIPT_FIELD(m_ShareButton);
    SCRIPT_FIELD(m_ShareMessage, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DataPack, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_FeedLink);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(_ShareButtonPressed);
    SCRIPT_METHOD(_FacebookCallback);
}
