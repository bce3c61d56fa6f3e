#pragma once

#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class GameObject;
class Transform;
}
namespace UiToolkit
{
class UILabel;
class UIProgressBar;
class UIRoot;
}

// The local ad provider's rewarded video as the player sees it: while one plays, a dark screen over the game with
// the seconds left, a bar that fills as it plays and its close control, drawn where the provider takes the touch
// that closes it.

namespace Game
{

class VideoAdCover : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(VideoAdCover)
public:
    VideoAdCover() {}

    void Update();

    OrrinEngine::GameObject* m_Cover = nullptr;
    UiToolkit::UIProgressBar* m_Progress = nullptr;
    UiToolkit::UILabel* m_SecondsLeft = nullptr;
    OrrinEngine::Transform* m_Close = nullptr;
    UiToolkit::UIRoot* m_Root = nullptr;

    int32_t m_SecondsShown = -1;
};

}
