/*
 * Keeps the UI singleton in m_UiInstance and passes look-ups by name straight to it. The look-ups
 * use that reference without a null test, so Start or OnEnable must have run while the controller
 * existed.
 */
#include "Game/Screens/UIScreen.h"

#include "Game/GameImage.h"
#include "Game/Screens/UI.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITexture.h"

namespace Game
{

void UIScreen::Start()
{
    m_UiInstance = UI::get_Instance();
}

// An override that leaves out this call keeps whatever controller was found earlier, or none if
// Start has not run either.
void UIScreen::OnEnable()
{
    m_UiInstance = UI::get_Instance();
}

UiToolkit::UIPanel* UIScreen::GetPanel(System::String* name)
{
    return m_UiInstance->GetPanel(name);
}

UiToolkit::UIPanel* UIScreen::DisplayPanel(System::String* name, bool show)
{
    return m_UiInstance->DisplayPanel(name, show);
}

UiToolkit::UISprite* UIScreen::GetSprite(System::String* name)
{
    return m_UiInstance->GetSprite(name);
}

UiToolkit::UITexture* UIScreen::GetTexture(System::String* name)
{
    return m_UiInstance->GetTexture(name);
}

UiToolkit::UILabel* UIScreen::GetLabel(System::String* name)
{
    return m_UiInstance->GetLabel(name);
}

UiToolkit::UIButton* UIScreen::GetButton(System::String* name)
{
    return m_UiInstance->GetButton(name);
}

}

SCRIPT_DEFINE_CLASS(Game::UIScreen, OrrinEngine::ScriptBehaviour, "", "UIScreen", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::UIScreen;
    SCRIPT_FIELD(m_UiInstance, kFieldPrivate | kFieldNotSerialized);
    // These are virtual to the script runtime only. The C++ declarations are not, so a direct C++
    // call through a UIScreen pointer runs the body above even when a screen overrides it.
    builder.Virtual<&Self::Start>("Start");
    builder.Virtual<&Self::OnEnable>("OnEnable");
    builder.Virtual<&Self::GetSprite>("GetSprite");
    builder.Virtual<&Self::GetTexture>("GetTexture");
    builder.Virtual<&Self::GetLabel>("GetLabel");
    builder.Virtual<&Self::GetButton>("GetButton");
    SCRIPT_METHOD(GetPanel);
    SCRIPT_METHOD(DisplayPanel);
    SCRIPT_METHOD(get_UiInstance);
}
