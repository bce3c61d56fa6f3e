#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Maths/Color.h"

#include <cstdint>

namespace OrrinEngine
{
class GameObject;
class Texture2D;
}
namespace UiToolkit
{
class UILabel;
class UITexture;
}

// The capture service's own screens, drawn with the game's widgets: the sharing dialog of the last recording and
// the player that plays a recording back. The service says which one is shown and what it shows; the buttons
// answer it.

namespace Game
{

class GameplayVideoScreens : public SingletonScriptBehaviour<GameplayVideoScreens>
{
    SCRIPT_CLASS(GameplayVideoScreens)
public:
    GameplayVideoScreens() {}

    void Awake();
    void Update();
    // 0 none, 1 the sharing dialog, 2 the player.
    void Present(int32_t screen);
    void ShareButton();
    void CloseButton();

    ScriptRuntime::Ref<OrrinEngine::GameObject> m_SharingDialog;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_Player;
    ScriptRuntime::Ref<UiToolkit::UILabel> m_DialogMessage;
    ScriptRuntime::Ref<UiToolkit::UILabel> m_PlayerMessage;
    ScriptRuntime::Ref<UiToolkit::UILabel> m_PlayerCounter;
    ScriptRuntime::Ref<UiToolkit::UITexture> m_PlayerPicture;

private:
    void ShowPlayerFrame();

    ScriptRuntime::Ref<OrrinEngine::Texture2D> m_Frame;
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OrrinEngine::Color>> m_Pixels;
    uint64_t m_ShownSerial = 0;
};

}
