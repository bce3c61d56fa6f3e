#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Behaviour.h"

namespace System
{
class String;
}
namespace UiToolkit
{
class UIButton;
class UILabel;
class UIPanel;
class UISprite;
class UITexture;
}

// The base of most screens: it finds the UI controller whenever it starts or is enabled and forwards panel and
// control look-ups to it, so a screen addresses any panel or managed control of the scene by name.

namespace Game
{

class UI;

class UIScreen : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIScreen)
public:
    UIScreen() {}

    // Virtual; screens that override them call these.
    void Start();
    void OnEnable();

    UiToolkit::UIPanel* GetPanel(System::String* name);
    UiToolkit::UIPanel* DisplayPanel(System::String* name, bool show);
    // Virtual.
    UiToolkit::UISprite* GetSprite(System::String* name);
    UiToolkit::UITexture* GetTexture(System::String* name);
    UiToolkit::UILabel* GetLabel(System::String* name);
    UiToolkit::UIButton* GetButton(System::String* name);

    // Null before the screen's first Start or OnEnable.
    UI* get_UiInstance() { return m_UiInstance.Get(); }

    ScriptRuntime::Ref<UI> m_UiInstance;
};

}
