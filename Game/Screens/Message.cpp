/*
 * Shows one shared popup with a title, a text and one of three button sets, and runs the caller's
 * action when a button is pressed. The static Display methods go through Show, which brings up the
 * panel, finds the labels and turns on one button group; they then store the callbacks on the
 * popup it returns. A press goes through Close, which hides the panel before the action runs.
 * Nothing is queued here, so a new message overwrites the text of one still showing.
 */
#include "Game/Screens/Message.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;

// The component is looked up on the panel after it is shown, so a panel without one is hidden
// again before null is returned. With no UI instance the result is null and nothing is logged.
Message* Message::_GetAndDisplayPopup()
{
    UI* ui = UI::get_Instance();
    if (!ui)
        return nullptr;
    Ref<UiToolkit::UIPanel> panel = ui->DisplayPanel(Literal<"Message">(), true);
    if (!ObjectAlive(panel.Get()))
    {
        Vorrel::LogError(Literal<"Unable to locate the panel 'Message' in the UI panel collection.">());
        return nullptr;
    }
    Ref<Message> popup = panel->get_gameObject()->GetComponent<Message>();
    if (!ObjectAlive(popup.Get()))
    {
        ui->DisplayPanel(Literal<"Message">(), false);
        Vorrel::LogError(Literal<"Message Popup panel did not have the MessagePopup script attached.">());
        return nullptr;
    }
    return popup.Get();
}

// Fetches only labels that are not alive, so later calls reuse the ones already found and a
// destroyed label is looked up again.
void Message::_GetLabels()
{
    UI* ui = UI::get_Instance();
    if (!ui)
        return;
    if (!ObjectAlive(m_TitleLabel))
        m_TitleLabel = ui->GetLabel(Literal<"ManagedLabel MessageTitle">());
    if (!ObjectAlive(m_MessageLabel))
        m_MessageLabel = ui->GetLabel(Literal<"ManagedLabel MessageMessage">());
}

void Message::_DisableAllButtonSets()
{
    for (OrrinEngine::GameObject* group : {m_SimpleGroup, m_YesNoGroup, m_FacebookOrCancelGroup})
        if (ObjectAlive(group))
            group->SetActive(false);
}

// The member pointer lets callers name a button group before they have a popup. A missing group or
// label is skipped; null comes back only without a popup, and the callers then drop their
// callbacks.
Message* Message::Show(OrrinEngine::GameObject* Message::*group, System::String* title, System::String* text)
{
    Message* popup = _GetAndDisplayPopup();
    if (!popup)
        return nullptr;
    popup->_GetLabels();
    // Close leaves the groups as they are, so the previous message's group may still be on and has
    // to go off first.
    popup->_DisableAllButtonSets();
    if (ObjectAlive(popup->*group))
        (popup->*group)->SetActive(true);
    if (ObjectAlive(popup->m_TitleLabel))
        popup->m_TitleLabel->set_text(title);
    if (ObjectAlive(popup->m_MessageLabel))
        popup->m_MessageLabel->set_text(text);
    return popup;
}

void Message::DisplaySimpleMessage(System::String* title, System::String* text, System::Action<>* onTick)
{
    if (Message* popup = Show(&Message::m_SimpleGroup, title, text))
        popup->m_TickCallback = onTick;
}

void Message::DisplayYesNoMessage(System::String* title, System::String* text, System::Action<>* onYes,
                                  System::Action<>* onNo)
{
    if (Message* popup = Show(&Message::m_YesNoGroup, title, text))
    {
        // Yes takes the tick slot and No the cross slot, so the same two press handlers serve this
        // message too.
        popup->m_TickCallback = onYes;
        popup->m_CancelCallback = onNo;
    }
}

void Message::DisplayFacebookOrCancelMessage(System::String* title, System::String* text,
                                             System::Action<>* onFacebook, System::Action<>* onCancel)
{
    if (Message* popup = Show(&Message::m_FacebookOrCancelGroup, title, text))
    {
        popup->m_TickCallback = onFacebook;
        popup->m_CancelCallback = onCancel;
    }
}

// Close hides the icon again, so it lasts for one showing and has to be set anew for each message
// that wants it.
void Message::SetMessageIcon(System::String* spriteName)
{
    if (!ObjectAlive(m_MessageIcon))
        return;
    m_MessageIcon->set_spriteName(spriteName);
    m_MessageIcon->get_gameObject()->SetActive(true);
}

// The action runs last, so one that shows another message does not have its panel hidden by this
// call. It is also passed in as a copy of the pointer, so the callback fields may be overwritten
// while it runs.
void Message::Close(System::Action<>* action)
{
    // Hides by this object's own name, which therefore has to match the panel name used to show
    // it.
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(get_gameObject()->get_name(), false);
    if (ObjectAlive(m_MessageIcon))
        m_MessageIcon->get_gameObject()->SetActive(false);
    if (action)
        action->Invoke();
}

void Message::OnTickPressed()
{
    Close(m_TickCallback);
}

void Message::OnCrossPressed()
{
    Close(m_CancelCallback);
}

}

SCRIPT_DEFINE_CLASS(Game::Message, Game::SingletonUIPanelBase, "", "Message", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_SimpleGroup);
    SCRIPT_FIELD(m_YesNoGroup);
    SCRIPT_FIELD(m_FacebookOrCancelGroup);
    SCRIPT_FIELD(m_MessageIcon);
    // Callbacks and labels are run-time state, filled in for each showing, so they are kept out of
    // serialization.
    SCRIPT_FIELD(m_TickCallback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CancelCallback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_TitleLabel, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_MessageLabel, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(DisplaySimpleMessage);
    SCRIPT_METHOD(DisplayYesNoMessage);
    SCRIPT_METHOD(DisplayFacebookOrCancelMessage);
    SCRIPT_METHOD(SetMessageIcon);
    SCRIPT_METHOD(OnTickPressed);
    SCRIPT_METHOD(OnCrossPressed);
    SCRIPT_METHOD(_GetLabels);
    SCRIPT_METHOD(_DisableAllButtonSets);
    SCRIPT_METHOD(_GetAndDisplayPopup);
}
