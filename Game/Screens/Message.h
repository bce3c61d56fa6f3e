#pragma once

#include "Game/Screens/SingletonUIPanel.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"

namespace System
{
class String;
}
namespace UiToolkit
{
class UILabel;
class UISprite;
}

// The modal popup on the panel "Message": a notice with one button, a yes/no question or a social-network offer.
// Callers pass texts already localised; the pressed button's action runs after the popup has closed.

namespace Game
{

class Message : public SingletonUIPanel<Message>
{
    SCRIPT_CLASS(Message)
public:
    Message() {}

    static void DisplaySimpleMessage(System::String* title, System::String* text, System::Action<>* onTick);
    static void DisplayYesNoMessage(System::String* title, System::String* text, System::Action<>* onYes,
                                    System::Action<>* onNo);
    static void DisplayFacebookOrCancelMessage(System::String* title, System::String* text,
                                               System::Action<>* onFacebook, System::Action<>* onCancel);
    void SetMessageIcon(System::String* spriteName);
    void OnTickPressed();
    void OnCrossPressed();
    void _GetLabels();
    void _DisableAllButtonSets();
    // The popup with its panel shown, or null (logged) when the scene lacks it.
    static Message* _GetAndDisplayPopup();

    OrrinEngine::GameObject* m_SimpleGroup = nullptr;
    OrrinEngine::GameObject* m_YesNoGroup = nullptr;
    OrrinEngine::GameObject* m_FacebookOrCancelGroup = nullptr;
    UiToolkit::UISprite* m_MessageIcon = nullptr;
    System::Action<>* m_TickCallback = nullptr;
    System::Action<>* m_CancelCallback = nullptr;
    UiToolkit::UILabel* m_TitleLabel = nullptr;
    UiToolkit::UILabel* m_MessageLabel = nullptr;

private:
    static Message* Show(OrrinEngine::GameObject* Message::*group, System::String* title, System::String* text);
    void Close(System::Action<>* action);
};

}
