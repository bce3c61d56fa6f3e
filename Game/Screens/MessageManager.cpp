/*
 * Queues messages by type name and shows them one at a time, each on its type's panel, while a
 * screen that allows the type is active. Panel events from the UI track the active screen; Update
 * walks the types in list order and offers queued messages to TryShow, which checks the type's
 * blackout and the panel's readiness. A chosen message moves from the queue to _activeMessage,
 * where it blocks others until it is cleared, and is shown at once or through DelayedShowPanel.
 * The time of the last showing is kept per type in the user's settings.
 */
#include "Game/Screens/MessageManager.h"

#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/RunState.h"
#include "Game/MetaGame/User.h"
#include "Game/Screens/IDelayedMessage.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/Component.h"
#include "ScriptApi/Core/GameObject.h"
#include "UiToolkit/UIPanel.h"

#include <vector>

SCRIPT_DEFINE_ENUM_TABLE(Game, EDisplayType, "", "EDisplayType", Game::GetScriptImage, GRUM_ENUM_EDisplayType)

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

namespace
{
constexpr int64_t kMessageMillisPerHour = 3600000;

// A type named "Gift" is stored under "MM_Gift". The key comes from the type name alone, so
// renaming a type loses its blackout history.
String* MessageSettingKey(MessageTypePriority* type)
{
    return String::Concat(Literal<"MM_">(), type->typeName);
}

bool MessageListHas(System::Collections::Generic::List<String*>* names, String* name)
{
    for (int32_t i = 0; names && i < names->get_Count(); ++i)
        if (String::Equals(names->get_Item(i), name))
            return true;
    return false;
}
}

// Resolved on first use and then cached. A failed lookup leaves the field null, so the next call
// tries again.
MessageTypePriority* MessageData::get_messagePriorityRef()
{
    if (!_messagePriorityRef)
        if (MessageManager* manager = MessageManager::get_Instance())
            _messagePriorityRef = manager->LookupMessagePriority(this);
    return _messagePriorityRef;
}

// A tick is 100 ns, so 10,000 make a millisecond: one second past the epoch is 10,000,000 ticks
// and gives 1000.
int64_t MessageManager::NowMillis()
{
    return (KelnetClient::KelnetTime::get_UtcNow().get_Ticks() - System::DateTime::kUnixEpochTicks) / 10000;
}

// Created on first use, so messages can be queued before Start has run.
MessageManager::MessageList* MessageManager::Queue()
{
    if (!_messageQueue)
        _messageQueue = ScriptRuntime::New<MessageList>();
    return _messageQueue;
}

void MessageManager::Start()
{
    if (UI* ui = UI::get_Instance())
    {
        ui->add_OnPanelEnabled(
            UIBaseCore::PanelChanged::FromMember<&MessageManager::UIPanelEnabled, UIBaseCore::PanelChanged>(this));
        ui->add_OnPanelDisabled(
            UIBaseCore::PanelChanged::FromMember<&MessageManager::UIPanelDisabled, UIBaseCore::PanelChanged>(this));
    }
}

// These delegates are new objects, so removal relies on them comparing equal by target and method
// to the ones added in Start.
void MessageManager::OnDestroy()
{
    if (UI* ui = UI::get_Instance())
    {
        ui->remove_OnPanelEnabled(
            UIBaseCore::PanelChanged::FromMember<&MessageManager::UIPanelEnabled, UIBaseCore::PanelChanged>(this));
        ui->remove_OnPanelDisabled(
            UIBaseCore::PanelChanged::FromMember<&MessageManager::UIPanelDisabled, UIBaseCore::PanelChanged>(this));
    }
    SingletonScriptBehaviour<MessageManager>::OnDestroy();
}

// A type already waiting in the queue is not queued twice: the second call returns and its payload
// is dropped. The active message has left the queue, so another of its type can be queued behind
// it.
void MessageManager::CreateMessage(String* typeName, System::Object* payload)
{
    MessageList* queue = Queue();
    for (int32_t i = 0; i < queue->get_Count(); ++i)
        if (String::Equals(queue->get_Item(i)->messageTypeName, typeName))
            return;
    Ref<MessageData> message = ScriptRuntime::New<MessageData>();
    message->messageTypeName = typeName;
    message->messageData = payload;
    // Queued before the panel's components are set up, so a MessageSetup that cancels the message
    // would find it in the queue.
    queue->Add(message.Get());
    InitDelayedMessage(message.Get());
}

namespace
{
// The components of the message type's panel that set themselves up for messages, in component order.
std::vector<IDelayedMessage*> MessagePanelDelayed(MessageTypePriority* type)
{
    std::vector<IDelayedMessage*> found;
    UI* ui = UI::get_Instance();
    UiToolkit::UIPanel* panel = ui && type ? ui->GetPanel(type->param1) : nullptr;
    if (!panel)
        return found;
    auto* components = static_cast<ScriptRuntime::ArrayOf<OrrinEngine::Component*>*>(
        panel->get_gameObject()->GetComponents(ScriptRuntime::TypeObjectOf<OrrinEngine::Component>()));
    for (int32_t i = 0; components && i < components->get_Length(); ++i)
        if (OrrinEngine::Component* component = (*components)[i];
            component && ScriptRuntime::IsAssignableFrom(ScriptRuntime::ClassOf<IDelayedMessage>(),
                                                         reinterpret_cast<System::Object*>(component)->GetClass()))
            found.push_back(reinterpret_cast<IDelayedMessage*>(component));
    return found;
}
}

// An unknown type, or one whose panel is not found, yields no components, and the message simply
// stays queued without setup.
void MessageManager::InitDelayedMessage(MessageData* message)
{
    MessageManager* manager = get_Instance();
    if (!manager)
        return;
    for (IDelayedMessage* delayed : MessagePanelDelayed(manager->LookupMessagePriority(message)))
        delayed->MessageSetup(message);
}

// Only the first delayed component on the panel is asked; a panel with none counts as ready.
bool MessageManager::ReadyToDisplayMessage(MessageData* message)
{
    const std::vector<IDelayedMessage*> delayed = MessagePanelDelayed(message->get_messagePriorityRef());
    return delayed.empty() || delayed.front()->ReadyToDisplayMessage();
}

// Works for a queued message and for the active one. It does not hide a panel that is already
// showing.
void MessageManager::CancelMessage(MessageData* message)
{
    Vorrel::Log(Literal<"Canceling message in queue">());
    if (_activeMessage == message)
    {
        // The timer has to go along with the active slot; left running, it could fire early for
        // the next delayed message.
        _activeMessage = nullptr;
        _activeMessageDelayed = false;
        CancelInvoke(Literal<"DelayedShowPanel">());
    }
    Queue()->Remove(message);
}

// The first entry with the name wins. Null means the type is not configured.
MessageTypePriority* MessageManager::LookupMessagePriority(MessageData* message)
{
    for (int32_t i = 0; MessageTypes && i < MessageTypes->get_Count(); ++i)
        if (MessageTypePriority* type = MessageTypes->get_Item(i))
            if (String::Equals(type->typeName, message->messageTypeName))
                return type;
    return nullptr;
}

// Only a listed screen opened after the tutorial is complete becomes the active one. A screen
// opened earlier does not count until it is enabled again.
void MessageManager::UIPanelEnabled(UiToolkit::UIPanel* panel)
{
    String* name = panel->get_name();
    bool listed = false;
    for (int32_t i = 0; ActiveScreenNames && i < ActiveScreenNames->get_Length(); ++i)
        listed = listed || String::Equals((*ActiveScreenNames)[i], name);
    IRunState* game = GetRunState();
    if (!listed || !game || !game->TutorialComplete())
        return;
    _managerActive = true;
    _activeScreen = name;
}

void MessageManager::UIPanelDisabled(UiToolkit::UIPanel* panel)
{
    String* name = panel->get_name();
    // Compared by name because the next screen may be enabled before the old one is disabled: if B
    // has replaced A, the late event for A leaves B active.
    if (String::Equals(name, _activeScreen))
    {
        _managerActive = false;
        _activeScreen = nullptr;
        // A message still waiting out its delay would never show on a screen that is gone, and would hold the
        // queue: it goes back to the front of the queue instead.
        if (_activeMessage && _activeMessageDelayed)
        {
            CancelInvoke(Literal<"DelayedShowPanel">());
            Queue()->Insert(0, _activeMessage);
            _activeMessage = nullptr;
            _activeMessageDelayed = false;
        }
    }
    // The message's own panel has closed, which frees the slot for the next message.
    if (_activeMessage && String::Equals(_activeMessage->panelName, name))
        _activeMessage = nullptr;
}

void MessageManager::Update()
{
    if (!_managerActive || _activeMessage || Queue()->get_Count() == 0)
        return;
    // The order of MessageTypes is the priority: an earlier type is tried before a later one,
    // however long the later one's message has waited. A type that cannot show now does not hold
    // back those after it.
    for (int32_t t = 0; MessageTypes && t < MessageTypes->get_Count() && !_activeMessage; ++t)
    {
        MessageTypePriority* type = MessageTypes->get_Item(t);
        if (!type || !MessageListHas(type->activeScreens, _activeScreen))
            continue;
        for (int32_t i = 0; i < Queue()->get_Count() && !_activeMessage; ++i)
        {
            MessageData* message = Queue()->get_Item(i);
            // TryShow removes the message from the queue when it succeeds, so the index loop must
            // not go on.
            if (String::Equals(message->messageTypeName, type->typeName) && TryShow(type, message))
                break;
        }
    }
}

// Returns true once the message has taken the active slot, even if its panel is still waiting for
// the delay. On false it stays in the queue.
bool MessageManager::TryShow(MessageTypePriority* type, MessageData* message)
{
    message->set_messagePriorityRef(type);
    User* user = User::get_Instance();
    // Without a user this stays 0, so the elapsed time is counted from 1970 and passes any
    // ordinary blackout.
    int64_t since = 0;
    if (user)
        user->GetSetting(MessageSettingKey(type), since);
    const int64_t now = NowMillis();
    // displayBlackout is in hours: 2 gives 7,200,000 ms, and a message exactly that old is still
    // held back, while 7,200,001 ms passes.
    if (double(now - since) <= double(type->displayBlackout) * double(kMessageMillisPerHour))
        return false;
    if (!ReadyToDisplayMessage(message))
    {
        // Not ready: asked again after the retry interval on top of the type's blackout.
        if (user)
            user->SetSetting(MessageSettingKey(type),
                             int64_t(double(now) + double(m_delayedMessageRetryInterval) * 60000.0 +
                                     double(type->displayBlackout) * double(kMessageMillisPerHour)));
        return false;
    }
    _activeMessage = message;
    // UIPanelDisabled compares this name to tell when the message has been closed, so it is set
    // before the panel can show.
    message->panelName = type->param1;
    Queue()->Remove(message);
    if (type->showDelay > 0.0f)
    {
        _activeMessageDelayed = true;
        // The method is found by this string, which has to match the registered name and the one
        // given to CancelInvoke.
        Invoke(Literal<"DelayedShowPanel">(), type->showDelay);
    }
    else
        ShowNow(message);
    return true;
}

// Callers make sure the message's type is resolved, as it is used here without a check.
void MessageManager::ShowNow(MessageData* message)
{
    // Cleared before the panel opens, so if opening it disables the active screen, UIPanelDisabled
    // does not put a message being shown back in the queue.
    _activeMessageDelayed = false;
    MessageTypePriority* type = message->get_messagePriorityRef();
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(type->param1, true);
    // The blackout runs from the moment of showing, not from when the message was queued or
    // closed.
    if (User* user = User::get_Instance())
        user->SetSetting(MessageSettingKey(type), NowMillis());
}

// Checks the screen again because another may have become active during the delay. If the type
// does not allow it, the message stays pending until that screen is disabled, which returns it to
// the queue.
void MessageManager::DelayedShowPanel()
{
    MessageData* message = _activeMessage;
    if (!message || !_activeMessageDelayed)
        return;
    MessageTypePriority* type = message->get_messagePriorityRef();
    if (!type || !MessageListHas(type->activeScreens, _activeScreen))
        return;
    ShowNow(message);
}

}

// Marked serializable, unlike MessageData: these entries are the configuration held in the
// manager's MessageTypes, while messages exist only at run time.
SCRIPT_DEFINE_CLASS_FLAGS(Game::MessageTypePriority, System::Object, "", "MessageTypePriority", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(typeName);
    SCRIPT_FIELD(activeScreens);
    SCRIPT_FIELD(displayType);
    SCRIPT_FIELD(param1);
    SCRIPT_FIELD(displayBlackout);
    SCRIPT_FIELD(showDelay);
}

SCRIPT_DEFINE_CLASS(Game::MessageData, System::Object, "", "MessageData", Game::GetScriptImage)
{
    SCRIPT_FIELD(messageTypeName);
    SCRIPT_FIELD(panelName);
    SCRIPT_FIELD(messageData);
    SCRIPT_FIELD(_messagePriorityRef, ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(get_messagePriorityRef);
    SCRIPT_METHOD(set_messagePriorityRef);
}

SCRIPT_DEFINE_CLASS(Game::MessageManager, Game::SingletonBehaviourBase, "", "MessageManager", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::MessageManager;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(ActiveScreenNames);
    SCRIPT_FIELD(MessageTypes);
    SCRIPT_FIELD(_managerActive, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_activeScreen, kFieldPrivate | kFieldNotSerialized);
    // In minutes: TryShow multiplies it by 60,000, so 5 becomes 300,000 ms.
    SCRIPT_FIELD(m_delayedMessageRetryInterval);
    SCRIPT_FIELD(_messageQueue, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_activeMessage, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_activeMessageDelayed, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    // CreateMessage is overloaded, so each version needs a cast to pick its signature; the plain
    // name would be ambiguous.
    builder.Method<static_cast<void (Self::*)(System::String*)>(&Self::CreateMessage)>("CreateMessage");
    builder.Method<static_cast<void (Self::*)(System::String*, System::Object*)>(&Self::CreateMessage)>(
        "CreateMessage");
    SCRIPT_METHOD(CancelMessage);
    SCRIPT_METHOD(GetActiveMessage);
    SCRIPT_METHOD(LookupMessagePriority);
    SCRIPT_METHOD(DelayedShowPanel);
    SCRIPT_METHOD(UIPanelEnabled);
    SCRIPT_METHOD(UIPanelDisabled);
}
