#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"

namespace System
{
class String;
}
namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}
namespace OrrinEngine
{
class Texture2D;
}
namespace KelnetClient::Leaderboards::Standard
{
class LeaderboardEntry;
}
namespace UiToolkit
{
class UILabel;
class UISprite;
class UITexture;
}

// One row of a leaderboard list: the player's position, name, score, medal and profile picture. A picture the
// entry does not carry is downloaded by a coroutine of the row's owner and kept by the tile until it goes.

namespace Game
{

class LeaderboardTile : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(LeaderboardTile)
public:
    using MedalTable = System::Collections::Generic::Dictionary<System::String*, int32_t>;

    LeaderboardTile() {}

    // Virtual. `coroutineHost` runs the picture download; null means the tile itself.
    void Init(KelnetClient::Leaderboards::Standard::LeaderboardEntry* entry, System::String* position,
              OrrinEngine::Color background, OrrinEngine::Color text, OrrinEngine::Color meBackground,
              OrrinEngine::Color meText, OrrinEngine::ScriptBehaviour* coroutineHost);
    ScriptRuntime::Enumerator LoadSocialNetworkProfilePictureAsync(System::String* url,
                                                                    UiToolkit::UITexture* target,
                                                                    System::String* displayName);
    void OnDestroy();

    // "Platinum" 0, "Gold" 1, "Silver" 2, "Bronze" 3; made on first use.
    static MedalTable* Medals();

    ScriptRuntime::Ref<UiToolkit::UILabel> m_PlayerPos;
    ScriptRuntime::Ref<UiToolkit::UITexture> m_ProfilePicture;
    ScriptRuntime::Ref<UiToolkit::UILabel> m_PlayerName;
    ScriptRuntime::Ref<UiToolkit::UILabel> m_ResultLabel;
    ScriptRuntime::Ref<UiToolkit::UISprite> m_Award;
    ScriptRuntime::Ref<UiToolkit::UISprite> m_BackgroundSprite;
    ScriptRuntime::Ref<OrrinEngine::Texture2D> m_LoadedProfilePic;
    ScriptRuntime::Ref<KelnetClient::Leaderboards::Standard::LeaderboardEntry> m_Data;

    static inline OrrinEngine::Texture2D* m_StaticTempTexture = nullptr;
    static inline MedalTable* s_MedalTable = nullptr;

protected:
    void StartPictureLoad(OrrinEngine::ScriptBehaviour* coroutineHost, OrrinEngine::Texture2D* image,
                          System::String* url, System::String* displayName);
};

}
