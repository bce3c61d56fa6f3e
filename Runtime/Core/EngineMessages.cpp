#include "Runtime/Core/EngineMessages.h"

#define ORRIN_DEFINE_MESSAGE(Name, ScriptParameter, ParameterType, Options) \
    EngineMessage k##Name = {#Name, ScriptParameter, -1, ParameterType, Options};
ORRIN_ENGINE_MESSAGES(ORRIN_DEFINE_MESSAGE)
#undef ORRIN_DEFINE_MESSAGE

namespace
{
#define ORRIN_LIST_MESSAGE(Name, ScriptParameter, ParameterType, Options) &k##Name,
EngineMessage* const kBuiltinMessages[] = {ORRIN_ENGINE_MESSAGES(ORRIN_LIST_MESSAGE)};
#undef ORRIN_LIST_MESSAGE

EngineMessageList* s_MessageList = nullptr;

// The built-in records in definition order, index -1. Run on the list's first use rather than by a static
// initialiser, so other files' static initialisers may already define messages.
void DefineEngineMessages(EngineMessageList& list)
{
    list.reserve(list.size() + sizeof(kBuiltinMessages) / sizeof(kBuiltinMessages[0]));
    for (EngineMessage* message : kBuiltinMessages)
    {
        message->index = -1;
        list.push_back(message);
    }
}
} // namespace

EngineMessageList& GetEngineMessageList()
{
    if (s_MessageList == nullptr)
    {
        s_MessageList = new EngineMessageList();
        DefineEngineMessages(*s_MessageList);
    }
    return *s_MessageList;
}

void DefineEngineMessage(EngineMessage& message)
{
    message.index = -1;
    GetEngineMessageList().push_back(&message);
}

void ClearEngineMessageList()
{
    delete s_MessageList;
    s_MessageList = nullptr;
}
