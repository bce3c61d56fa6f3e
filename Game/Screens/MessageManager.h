#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

#include <cstdint>

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
}
namespace UiToolkit
{
class UIPanel;
}

// The queue of promotional messages by type name ("RateMe", ...). A message is shown on one of its type's
// screens once no other is up and its type's blackout has passed since it was last shown; types go in the order
// of MessageTypes. The last display of each type is kept in the setting "MM_" + type, in milliseconds since 1970
// on the server-corrected clock.

namespace Game
{

#define GRUM_ENUM_EDisplayType(ENTRY) \
    ENTRY(DisplayPanel, 0) \
    ENTRY(DelayedPanel, 1)
enum class EDisplayType : int32_t
{
    GRUM_ENUM_EDisplayType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(EDisplayType);

class MessageTypePriority : public System::Object
{
    SCRIPT_CLASS(MessageTypePriority)
public:
    MessageTypePriority() {}

    System::String* typeName = nullptr;
    System::Collections::Generic::List<System::String*>* activeScreens = nullptr;
    EDisplayType displayType = EDisplayType::DisplayPanel;
    // The UI panel that shows the message.
    System::String* param1 = nullptr;
    float displayBlackout = 0.0f; // hours
    float showDelay = 0.0f;       // seconds
};

class MessageData : public System::Object
{
    SCRIPT_CLASS(MessageData)
public:
    MessageData() {}

    MessageTypePriority* get_messagePriorityRef();
    void set_messagePriorityRef(MessageTypePriority* value) { _messagePriorityRef = value; }

    System::String* messageTypeName = nullptr;
    System::String* panelName = nullptr;
    System::Object* messageData = nullptr;
    MessageTypePriority* _messagePriorityRef = nullptr;
};

class MessageManager : public SingletonScriptBehaviour<MessageManager>
{
    SCRIPT_CLASS(MessageManager)
public:
    using MessageList = System::Collections::Generic::List<MessageData*>;

    MessageManager() {}

    void Start();
    void OnDestroy();
    void Update();

    // Ignored when a message of the type is already waiting.
    void CreateMessage(System::String* typeName) { CreateMessage(typeName, nullptr); }
    void CreateMessage(System::String* typeName, System::Object* payload);
    void CancelMessage(MessageData* message);
    MessageData* GetActiveMessage() { return _activeMessage; }
    MessageTypePriority* LookupMessagePriority(MessageData* message);
    // Every component of the message's panel that sets itself up for messages does so for this one.
    static void InitDelayedMessage(MessageData* message);
    // The first such component of the message's panel says whether it can be shown; a panel without one can.
    static bool ReadyToDisplayMessage(MessageData* message);
    void DelayedShowPanel();
    void UIPanelEnabled(UiToolkit::UIPanel* panel);
    void UIPanelDisabled(UiToolkit::UIPanel* panel);
    // Milliseconds since 1970 on the server-corrected clock.
    static int64_t NowMillis();

    ScriptRuntime::ArrayOf<System::String*>* ActiveScreenNames = nullptr;
    System::Collections::Generic::List<MessageTypePriority*>* MessageTypes = nullptr;
    bool _managerActive = false;
    System::String* _activeScreen = nullptr;
    int32_t m_delayedMessageRetryInterval = 0; // minutes
    MessageList* _messageQueue = nullptr;
    MessageData* _activeMessage = nullptr;
    // The active message waits out its type's show delay.
    bool _activeMessageDelayed = false;

private:
    MessageList* Queue();
    bool TryShow(MessageTypePriority* type, MessageData* message);
    void ShowNow(MessageData* message);
};

}
