#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Behaviour.h"

namespace System
{
class String;
}
namespace OrrinEngine
{
class GameObject;
}
namespace UiToolkit
{
class UIButton;
class UILabel;
}

// One earned reward on the reward panel, which the player may post to the social network feed while logged in.

namespace Game
{

class DataPack;

class ChallengeRewardTile : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(ChallengeRewardTile)
public:
    ChallengeRewardTile() {}

    void Init(DataPack* pack);
    void _ShareButtonPressed();
    // The post's answer: an empty error text means it went out.
    void _FacebookCallback(System::String* error);

    ScriptRuntime::Ref<UiToolkit::UILabel> m_ChallengeName;
    ScriptRuntime::Ref<UiToolkit::UILabel> m_ChallengeSummary;
    ScriptRuntime::Ref<UiToolkit::UILabel> m_ValueLabel;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_CoinsIcon;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_GemsIcon;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_BoostsIcon;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_BoardsIcon;
    ScriptRuntime::Ref<UiToolkit::UIButton> m_ShareButton;
    ScriptRuntime::Ref<System::String> m_ShareMessage;
    ScriptRuntime::Ref<DataPack> m_DataPack;
    // The feed's link: the maker's site, a setting of the scene.
    ScriptRuntime::Ref<System::String> m_FeedLink;
};

}
