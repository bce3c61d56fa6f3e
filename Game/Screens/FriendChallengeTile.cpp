/*
 * Fills one tile of the friend challenge grid from a challenge record. Init stores the record,
 * finds the child widgets on first use, writes the challenger's name and result, shows the group
 * for the kind of board and wires the button. It then starts a coroutine that downloads the
 * profile picture, so the rest of the tile does not wait for the network. The picture passes
 * through two textures: a checked decode that gives the size, and a second one, created at that
 * size, that goes on the widget.
 */
#include "Game/Screens/FriendChallengeTile.h"

#include "Game/Backend/GrumRally2/FriendChallengeMessages.h"
#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/Backend/Online/OutsidePicture.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/ChallengeManager.h"
#include "Game/Screens/ChallengeScreenParts.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/WWW.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UITexture.h"

namespace Game
{

namespace
{
using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;
using Board = KelnetClient::GrumRally2::Leaderboard::LeaderboardType;

// The path must lead to an existing child, as the found transform is used without a test.
template <class C>
C* FriendTileComponent(OrrinEngine::Transform* root, const char* path)
{
    Ref<OrrinEngine::Transform> found = Ref<OrrinEngine::Transform>(root)->Find(String::New(path));
    return found->get_gameObject()->GetComponent<C>().Get();
}

OrrinEngine::Transform* FriendTileGroup(OrrinEngine::Transform* root, const char* path)
{
    return Ref<OrrinEngine::Transform>(root)->Find(String::New(path));
}
}

void FriendChallengeTile::_GetReferences()
{
    OrrinEngine::Transform* root = get_transform().Get();
    // The paths have to match the tile's hierarchy exactly; the picture's widget sits directly
    // under the root, beside Sprite Background and not inside it.
    m_NameLabel = FriendTileComponent<UiToolkit::UILabel>(root, "Sprite Background/Label Name");
    m_ValueLabel = FriendTileComponent<UiToolkit::UILabel>(root, "Sprite Background/Label Value");
    m_ScoreGroup = FriendTileGroup(root, "Sprite Background/Score");
    m_DistanceGroup = FriendTileGroup(root, "Sprite Background/Distance");
    m_CoinGroup = FriendTileGroup(root, "Sprite Background/Coins");
    m_ChallengeButton = FriendTileComponent<UiToolkit::UIButton>(root, "Sprite Background/Button Challenge");
    m_ProfilePicture = FriendTileComponent<UiToolkit::UITexture>(root, "Texture");
}

void FriendChallengeTile::Init(Challenge* challenge)
{
    set_m_Challenge(challenge);
    // The name label stands for the whole set of references, so the lookups are not repeated once
    // it is set; they must come before the first label is written.
    if (m_NameLabel.Get() == nullptr)
        _GetReferences();
    Ref<Challenge> record = challenge;
    Ref<KelnetClient::UserAccount::Common::BasicSocialUserInformation> challenger = record->Challenger;
    m_NameLabel->set_text(challenger->DisplayName);
    m_ValueLabel->set_text(ChallengeScreenParts::Decimal(record->Result));

    const auto kind = ScriptRuntime::Unbox<Board>(System::Enum::Parse(ScriptRuntime::TypeObjectOf<Board>(), record->LeaderboardType));
    // For BestScore the score group is switched on and the other two off. Any other board leaves
    // the three groups as they were.
    if (kind == Board::BestCoins || kind == Board::BestScore || kind == Board::BestDistance)
    {
        m_CoinGroup->get_gameObject()->SetActive(kind == Board::BestCoins);
        m_ScoreGroup->get_gameObject()->SetActive(kind == Board::BestScore);
        m_DistanceGroup->get_gameObject()->SetActive(kind == Board::BestDistance);
    }
    // A fresh list replaces earlier handlers, so a second Init does not make one press fire twice.
    // The handler is given by name, which has to match the method registered for scripts below.
    m_ChallengeButton->onClick = ScriptRuntime::New<UiToolkit::EventDelegate::List>();
    m_ChallengeButton->onClick->Add(ScriptRuntime::New<UiToolkit::EventDelegate>(this, Literal<"BoxingGlovePressed">()));
    StartCoroutine(LoadSocialNetworkProfilePictureAsync(challenger->ImageUrl, m_ProfilePicture.Get()));
}

ScriptRuntime::Enumerator FriendChallengeTile::LoadSocialNetworkProfilePictureAsync(String* url, UiToolkit::UITexture* texture)
{
    // Ends before a request exists, so nothing needs disposing and the widget keeps its texture.
    if (url == nullptr)
        co_return;
    Ref<OrrinEngine::WWW> request = ScriptRuntime::New<OrrinEngine::WWW>(url);
    co_yield request.Get();
    // Read after the wait, from the tile's current challenge, which may have changed meanwhile; it
    // serves only to name the textures.
    String* name = m_ChallengeValue.Get() && m_ChallengeValue->Challenger.Get() ? m_ChallengeValue->Challenger->DisplayName
                                                                               : Literal<"">();
    String* failure = nullptr;
    // Outside bytes: bounded and checked before they are decoded.
    Ref<OrrinEngine::Texture2D> download = OutsidePicture::Decode(request.Get(), failure);
    if (download.Get() != nullptr)
    {
        m_StaticTempTexture = download;
        download->set_name(String::Concat(Literal<"www_image_">(), name));
        Ref<OrrinEngine::Texture2D> picture = ScriptRuntime::New<OrrinEngine::Texture2D>(
            download->get_width(), download->get_height(), OrrinEngine::TextureFormat::RGB565, false);
        m_LoadedProfilePic = picture.Get();
        picture->set_name(String::Concat(Literal<"ProfilePic_">(), name));
        // The downloaded bytes are loaded a second time, and only after Decode has accepted them.
        request->LoadImageIntoTexture(picture.Get());
        Ref<UiToolkit::UITexture>(texture)->set_mainTexture(picture.Get());
        // The decoded copy served only the check and the size, so it is destroyed as soon as the
        // widget has its own picture, and the field is cleared with it.
        OrrinEngine::Object::DestroyImmediate(m_StaticTempTexture.Get());
        m_StaticTempTexture = nullptr;
    }
    else
    {
        Vorrel::Log(String::Concat(Literal<"[UI] Error downloading image at url:">(), url, Literal<"  error: ">(), failure));
    }
    // Reached after success and failure alike, so the request is released on both paths.
    request->Dispose();
}

void FriendChallengeTile::BoxingGlovePressed()
{
    // The glove asks for the challenge manager and takes nothing up yet.
    *Ref<ChallengeManager>(ChallengeManager::get_Instance());
}

}

SCRIPT_DEFINE_CLASS(Game::FriendChallengeTile, OrrinEngine::ScriptBehaviour, "", "FriendChallengeTile", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::FriendChallengeTile;
    SCRIPT_FIELD(m_NameLabel);
    SCRIPT_FIELD(m_ValueLabel);
    SCRIPT_FIELD(m_ProfilePicture);
    SCRIPT_FIELD(m_ScoreGroup);
    SCRIPT_FIELD(m_DistanceGroup);
    SCRIPT_FIELD(m_CoinGroup);
    SCRIPT_FIELD(m_ChallengeButton);
    SCRIPT_FIELD(m_StaticTempTexture, kFieldPrivate | kFieldNotSerialized);
    builder.StaticField<&Self::m_LoadedProfilePic>("m_LoadedProfilePic", kFieldPrivate);
    SCRIPT_FIELD(m_ChallengeValue, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(_GetReferences);
    SCRIPT_METHOD(LoadSocialNetworkProfilePictureAsync);
    SCRIPT_METHOD(BoxingGlovePressed);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(get_m_Challenge);
    SCRIPT_METHOD(set_m_Challenge);
}
