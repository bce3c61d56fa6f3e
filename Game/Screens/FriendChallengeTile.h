/*
 * Keeps one challenge next to the widgets that display it, together with a coroutine that takes a
 * picture's URL and the texture widget meant for it. The challenge is read and replaced through
 * get_m_Challenge and set_m_Challenge, and destroying the tile stops the coroutines it has
 * started.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Behaviour.h"

namespace System
{
class String;
}
namespace OrrinEngine
{
class Texture2D;
class Transform;
}
namespace UiToolkit
{
class UIButton;
class UILabel;
class UITexture;
}
namespace KelnetClient::GrumRally2::FriendChallenge
{
class FriendChallenge;
}

// One waiting friend challenge: the challenger's name and picture, the result to beat and its board.

namespace Game
{

class FriendChallengeTile : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(FriendChallengeTile)
public:
    using Challenge = KelnetClient::GrumRally2::FriendChallenge::FriendChallenge;

    FriendChallengeTile() {}

    void Init(Challenge* challenge);
    void _GetReferences();
    ScriptRuntime::Enumerator LoadSocialNetworkProfilePictureAsync(System::String* url, UiToolkit::UITexture* texture);
    void BoxingGlovePressed();
    // A download in flight ends with the tile.
    void OnDestroy() { StopAllCoroutines(); }

    Challenge* get_m_Challenge() { return m_ChallengeValue.Get(); }
    // Swaps the held challenge and touches no label, picture or group, so a tile already on screen
    // needs its widgets refreshed separately.
    void set_m_Challenge(Challenge* value) { m_ChallengeValue = value; }

    ScriptRuntime::Ref<UiToolkit::UILabel> m_NameLabel;
    ScriptRuntime::Ref<UiToolkit::UILabel> m_ValueLabel;
    ScriptRuntime::Ref<UiToolkit::UITexture> m_ProfilePicture;
    ScriptRuntime::Ref<OrrinEngine::Transform> m_ScoreGroup;
    ScriptRuntime::Ref<OrrinEngine::Transform> m_DistanceGroup;
    ScriptRuntime::Ref<OrrinEngine::Transform> m_CoinGroup;
    ScriptRuntime::Ref<UiToolkit::UIButton> m_ChallengeButton;
    ScriptRuntime::Ref<OrrinEngine::Texture2D> m_StaticTempTexture;
    // One pointer for the whole class, null at first: a picture stored by one tile is seen by the
    // others, and OnDestroy leaves it set.
    static inline OrrinEngine::Texture2D* m_LoadedProfilePic = nullptr;
    ScriptRuntime::Ref<Challenge> m_ChallengeValue;
};

}
