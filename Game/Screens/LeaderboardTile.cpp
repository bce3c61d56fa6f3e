/*
 * Fills one leaderboard row from an entry and looks after its profile picture. Init writes the
 * texts, colours and medal, then StartPictureLoad either shows the picture the entry carries or
 * starts a coroutine that downloads one. The coroutine loads the download into a texture held in
 * m_LoadedProfilePic, which OnDestroy releases. The medal table is static, so the tiles share it.
 * The class block at the end makes the fields and methods known to the script runtime by name.
 */
#include "Game/Screens/LeaderboardTile.h"

#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/Backend/KelnetClient/LeaderboardMessages.h"
#include "Game/Backend/Online/OutsidePicture.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/Shared/Localisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Convert.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/WWW.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITexture.h"

namespace Game
{

namespace
{
using KelnetClient::GrumRally2::LeaderboardOverride::DecoratedLeaderboardEntry;
using KelnetClient::Leaderboards::Standard::LeaderboardEntry;
using ScriptRuntime::Ref;
using System::String;

// Indexed by the values Medals() gives, so the two orders must stay in step: "Silver" maps to 2,
// and entry 2 is awards_star_silver.
const char* const kMedalSprites[] = {"awards_star_off", "awards_star_gold", "awards_star_silver",
                                     "awards_star_bronze"};
}

LeaderboardTile::MedalTable* LeaderboardTile::Medals()
{
    if (s_MedalTable == nullptr)
    {
        MedalTable* table = ScriptRuntime::New<MedalTable>();
        table->set_Item(ScriptRuntime::Str("Platinum"), 0);
        table->set_Item(ScriptRuntime::Str("Gold"), 1);
        table->set_Item(ScriptRuntime::Str("Silver"), 2);
        table->set_Item(ScriptRuntime::Str("Bronze"), 3);
        // Stored in the static only once all four names are in, so a non-null table is a filled
        // one.
        s_MedalTable = table;
    }
    return s_MedalTable;
}

void LeaderboardTile::Init(LeaderboardEntry* entry, String* position, OrrinEngine::Color background,
                           OrrinEngine::Color text, OrrinEngine::Color meBackground, OrrinEngine::Color meText,
                           OrrinEngine::ScriptBehaviour* coroutineHost)
{
    Ref<LeaderboardEntry> data = entry;
    m_Data = data;
    // The player's own row replaces the passed colours before they are used below. The parameters
    // are copies, so the caller's colours do not change.
    if (data->IsMe)
    {
        background = meBackground;
        text = meText;
    }

    Ref<KelnetClient::UserAccount::Common::BasicSocialUserInformation> user = data->User;
    String* name = user->DisplayName;
    if (String::IsNullOrEmpty(name) && data->IsMe)
        name = LocalisationManager::Localised(ScriptRuntime::Str("Me"));
    m_PlayerName->set_text(name);
    m_ResultLabel->set_text(System::Convert::ToString(int64_t(data->Score), 10));
    m_PlayerPos->set_text(position);
    m_PlayerName->set_color(text);
    m_ResultLabel->set_color(text);
    m_PlayerPos->set_color(text);
    m_BackgroundSprite->set_color(background);
    get_gameObject()->SetActive(true);

    // As gives null for an entry that is not decorated, and the award object is then hidden.
    // MedalType is read only from a decorated entry.
    auto* decorated = ScriptRuntime::As<DecoratedLeaderboardEntry>(entry);
    if (m_Award.Get() != nullptr)
    {
        Ref<UiToolkit::UISprite> award = m_Award;
        award->get_gameObject()->SetActive(decorated != nullptr);
        // A null or unknown medal name ends the condition early and leaves the sprite name as it
        // was. The range test keeps the index inside the four sprite names.
        int32_t medal = -1;
        if (decorated != nullptr && decorated->MedalType != nullptr &&
            Medals()->TryGetValue(decorated->MedalType, medal) && medal >= 0 && medal < 4)
            award->set_spriteName(ScriptRuntime::Str(kMedalSprites[medal]));
    }

    // Passes the user's own DisplayName, not the "Me" text, because the coroutine uses it only to
    // name textures.
    StartPictureLoad(coroutineHost, data->Image.Get(), user->ImageUrl, user->DisplayName);
}

void LeaderboardTile::StartPictureLoad(OrrinEngine::ScriptBehaviour* coroutineHost, OrrinEngine::Texture2D* image,
                                       String* url, String* displayName)
{
    // A picture that comes with the entry is shown directly and not stored in m_LoadedProfilePic,
    // so OnDestroy does not destroy a texture the tile did not make.
    if (image != nullptr)
    {
        m_ProfilePicture->set_mainTexture(image);
        return;
    }
    Ref<OrrinEngine::ScriptBehaviour> host = coroutineHost != nullptr ? coroutineHost : this;
    host->StartCoroutine(LoadSocialNetworkProfilePictureAsync(url, m_ProfilePicture.Get(), displayName));
}

ScriptRuntime::Enumerator LeaderboardTile::LoadSocialNetworkProfilePictureAsync(String* url,
                                                                                 UiToolkit::UITexture* target,
                                                                                 String* displayName)
{
    // Without an address no request is made, and the widget keeps whatever texture it had.
    if (url == nullptr)
        co_return;
    Ref<OrrinEngine::WWW> request = ScriptRuntime::New<OrrinEngine::WWW>(url);
    // Hands the request to the coroutine's host; the lines below run when the host resumes the
    // coroutine.
    co_yield request.Get();
    String* failure = nullptr;
    // Outside bytes: bounded and checked before they are decoded.
    if (Ref<OrrinEngine::Texture2D> download = OutsidePicture::Decode(request.Get(), failure); download.Get())
    {
        m_StaticTempTexture = download.Get();
        download->set_name(String::Concat(ScriptRuntime::Str("www_image_"), displayName));
        // The decoded download supplies the size for a second texture, created as RGB565 at 16
        // bits a pixel: 64 by 64 takes 8192 bytes. The request's image is then loaded into that
        // one.
        Ref<OrrinEngine::Texture2D> picture = ScriptRuntime::New<OrrinEngine::Texture2D>(
            download->get_width(), download->get_height(), OrrinEngine::TextureFormat::RGB565, false);
        picture->set_name(String::Concat(ScriptRuntime::Str("ProfilePic_"), displayName));
        m_LoadedProfilePic = picture;
        request->LoadImageIntoTexture(picture.Get());
        Ref<UiToolkit::UITexture>(target)->set_mainTexture(picture.Get());
        // The first texture has served its purpose, so it goes at once instead of staying in
        // memory beside the kept picture.
        OrrinEngine::Object::DestroyImmediate(download.Get());
    }
    else
    {
        Vorrel::Log(String::Concat(ScriptRuntime::Str("[UI] Error downloading image at url:"), url,
                                   ScriptRuntime::Str("  error: "), failure));
    }
    // Reached after success and after failure alike, so the request is released on both paths.
    request->Dispose();
}

void LeaderboardTile::OnDestroy()
{
    Vorrel::LogWarning(ScriptRuntime::Str("[UI]Destroying textures from leaderboard tile."));
    // The widget lets go of the texture before it is destroyed, or it would still refer to a dead
    // one.
    if (m_ProfilePicture.Get() != nullptr)
        m_ProfilePicture->set_mainTexture(nullptr);
    OrrinEngine::Object::DestroyImmediate(m_LoadedProfilePic.Get());
    m_LoadedProfilePic = nullptr;
    StopAllCoroutines();
}

}

SCRIPT_DEFINE_CLASS(Game::LeaderboardTile, OrrinEngine::ScriptBehaviour, "", "LeaderboardTile", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::LeaderboardTile;
    SCRIPT_FIELD(m_PlayerPos);
    SCRIPT_FIELD(m_ProfilePicture);
    SCRIPT_FIELD(m_PlayerName);
    SCRIPT_FIELD(m_ResultLabel);
    SCRIPT_FIELD(m_Award);
    SCRIPT_FIELD(m_BackgroundSprite);
    // This field and m_Data are filled at run time, so they are kept out of serialization.
    SCRIPT_FIELD(m_LoadedProfilePic, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Data, kFieldPrivate | kFieldNotSerialized);
    builder.StaticField<&Self::m_StaticTempTexture>("m_StaticTempTexture", kFieldPrivate);
    // Registered as "_medalTable", which differs from the C++ name; a lookup by name has to use
    // the registered one.
    builder.StaticField<&Self::s_MedalTable>("_medalTable", kFieldPrivate);
    builder.Virtual<&Self::Init>("Init");
    SCRIPT_METHOD(LoadSocialNetworkProfilePictureAsync);
    SCRIPT_METHOD(OnDestroy);
}
