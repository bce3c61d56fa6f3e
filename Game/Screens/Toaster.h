#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"
#include "UiToolkit/EventDelegate.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace OrrinEngine
{
class GameObject;
}
namespace UiToolkit
{
class UILabel;
class UISprite;
class UITexture;
}

// The toast banner: five layouts (text only, text with a reward line, text with a picture, an award, a finished
// mission), each holding its own copies of the named widgets, so filling every copy shows the toast whichever
// layout is up.

namespace Game
{

class ToastMessageData;

class Toaster : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Toaster)
public:
    Toaster() {}

    void Initialise();
    void Set(ToastMessageData* data);

    ScriptRuntime::ArrayOf<UiToolkit::UISprite*>* backgrounds = nullptr;
    ScriptRuntime::ArrayOf<UiToolkit::UITexture*>* rewardTextures = nullptr;
    ScriptRuntime::ArrayOf<UiToolkit::UISprite*>* rewardSprites = nullptr;
    ScriptRuntime::ArrayOf<UiToolkit::UILabel*>* rewardTexts = nullptr;
    ScriptRuntime::ArrayOf<UiToolkit::UILabel*>* messages = nullptr;
    OrrinEngine::Color completeBgColor{1.0f, 1.0f, 1.0f, 1.0f};
    OrrinEngine::Color incompleteBgColor{1.0f, 1.0f, 1.0f, 1.0f};
    OrrinEngine::GameObject* rootMessageOnly = nullptr;
    OrrinEngine::GameObject* rootRewardMessage = nullptr;
    OrrinEngine::GameObject* rootImageMessage = nullptr;
    OrrinEngine::GameObject* rootAward = nullptr;
    OrrinEngine::GameObject* rootMissionComplete = nullptr;
};

// The banner of the panel "ToastMessage": its root and the toaster under it, wired so that the end of the
// banner's last tween ends the toast.
class ToastInstance : public System::Object
{
    SCRIPT_CLASS(ToastInstance)
public:
    ToastInstance() {}
    ToastInstance(OrrinEngine::GameObject* root, UiToolkit::EventDelegate::Callback* finished);

    OrrinEngine::GameObject* m_Root = nullptr;
    Toaster* m_Toast = nullptr;
};

}
