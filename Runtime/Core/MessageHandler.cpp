/*
 * Routes engine messages to handlers chosen by the receiver's class ID. Registration gathers
 * handlers per class in a scratch table; resolving fills gaps from base classes and passes the
 * result to the dispatch table, which keeps one bit per message and class. Sending tests that bit
 * before it touches the class's entry. The calls have a fixed order: create the dispatch table,
 * which numbers the messages, then register handlers, then resolve, which empties the scratch
 * table. Both tables are shared by the whole file and used without a lock here.
 */
#include "Runtime/Core/MessageHandler.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
MessageDispatchTable* s_DispatchTable = nullptr;
std::vector<ClassMessageEntry>* s_ScratchTable = nullptr;
// Cached on the first registration, -1 until then; destroying the table resets it so that the next
// one asks the registry again.
int s_HighestComponentClassID = -1;

// Compares the text and not the pointers, so two definitions that spell the same name in different
// literals meet under one key.
struct ByteWiseLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

void LogDispatchError(const std::string& message)
{
    LogMessage(message, 0, "", 0, kLogError, 0);
}

std::vector<ClassMessageEntry>& GetScratchTable()
{
    if (s_ScratchTable == nullptr)
        s_ScratchTable = new std::vector<ClassMessageEntry>();
    return *s_ScratchTable;
}

// The returned pointer goes into a vector that a later call may reallocate, so it must be used
// before the next registration. An ID outside 0 to kClassIDCount - 1 is logged and gives null.
ClassMessageEntry* GrowScratchTableFor(int classID)
{
    if (classID < 0 || classID >= kClassIDCount)
    {
        LogDispatchError(FormatToString("Message handlers registered for an invalid class ID %d.", classID));
        return nullptr;
    }
    if (s_HighestComponentClassID < 0)
    {
        std::vector<int> components;
        ClassRegistry::ListDerivedClassIDs(2, components, false);
        s_HighestComponentClassID = components.empty() ? 0 : components.back();
    }
    std::vector<ClassMessageEntry>& scratch = GetScratchTable();
    // Growing straight to the highest component ID saves repeated resizing: with 223 as the
    // highest, registering class 54 makes 224 entries at once.
    size_t needed = size_t(std::max(classID, s_HighestComponentClassID)) + 1;
    if (scratch.size() < needed)
        scratch.resize(needed);
    return &scratch[classID];
}
} // namespace

// A native handler takes precedence over the script handler, and only one of them runs. The
// kSendToScripts option is not tested here; SendEngineMessageToObject relies on the handled bits
// for that.
void ClassMessageEntry::Dispatch(Object* receiver, int index, MessagePayload& payload) const
{
    if (HasHandler(index))
        handlers[index](receiver, index, payload);
    else if (scriptHandler != nullptr)
        scriptHandler(receiver, index, payload);
}

bool ClassMessageEntry::WillHandle(Object* receiver, const EngineMessage& message) const
{
    if (HasHandler(message.index))
        return true;
    if (scriptHandler != nullptr && message.HasOption(kSendToScripts))
    {
        MessagePayload empty;
        // A script handler alone is not enough: the checker decides per receiver, and without a
        // checker the answer is false.
        return scriptChecker != nullptr && scriptChecker(receiver, message.index, empty);
    }
    return false;
}

// Fills gaps only, so what the class registered itself stays. Calling it for the nearest base
// first therefore lets the nearest handler win.
void ClassMessageEntry::InheritFrom(const ClassMessageEntry& base)
{
    if (handlers.size() < base.handlers.size())
    {
        // Both arrays grow together because they share the message index.
        handlers.resize(base.handlers.size(), nullptr);
        parameterTypes.resize(base.handlers.size(), 0);
    }
    for (size_t i = 0; i < base.handlers.size(); ++i)
    {
        if (handlers[i] == nullptr && base.handlers[i] != nullptr)
        {
            handlers[i] = base.handlers[i];
            parameterTypes[i] = base.parameterTypes[i];
        }
    }
    // Handler and checker are taken as a pair, so a class with its own script handler never gets a
    // base's checker.
    if (scriptHandler == nullptr)
    {
        scriptHandler = base.scriptHandler;
        scriptChecker = base.scriptChecker;
    }
}

// Name to record, ordered byte-wise, from the definition list; the first definition of a name stays.
static std::map<const char*, EngineMessage*, ByteWiseLess> CollectEngineMessages(EngineMessageList& definitions)
{
    std::map<const char*, EngineMessage*, ByteWiseLess> byName;
    for (EngineMessage* message : definitions)
    {
        if (message->HasOption(kExcludedFromTable))
            continue;
        auto inserted = byName.emplace(message->name, message);
        if (inserted.second)
            continue;
        const EngineMessage& first = *inserted.first->second;
        // A missing script parameter name counts as an empty one, so null and "" do not conflict.
        const char* firstScriptName = first.scriptParameterName ? first.scriptParameterName : "";
        const char* scriptName = message->scriptParameterName ? message->scriptParameterName : "";
        if (first.parameterType != message->parameterType || std::strcmp(firstScriptName, scriptName) != 0)
            LogDispatchError(std::string("There are conflicting definitions of the message: ") + message->name +
                             ". The parameter of one message has to be the same across all definitions of that "
                             "message.");
        if (first.options != message->options)
            LogDispatchError(std::string("There are conflicting options of the message: ") + message->name);
    }
    return byName;
}

// Numbers messages by the byte order of their names, so the indexes do not depend on the order of
// definitions. Definitions OnB, OnA, OnB give OnA 0 and OnB 1.
void MessageDispatchTable::Initialize()
{
    EngineMessageList& definitions = GetEngineMessageList();
    std::map<const char*, EngineMessage*, ByteWiseLess> byName = CollectEngineMessages(definitions);

    m_Messages.clear();
    m_NameToIndex.clear();
    m_Messages.resize(byName.size());
    int index = 0;
    for (auto& entry : byName)
    {
        m_NameToIndex.emplace(entry.first, index);
        m_Messages[index] = *entry.second;
        m_Messages[index].index = index;
        ++index;
    }
    // Writes the index back to every definition of a name, not just the first, since handlers and
    // senders use the index of whichever definition they hold.
    for (EngineMessage* message : definitions)
    {
        auto found = m_NameToIndex.find(message->name);
        if (found != m_NameToIndex.end())
            message->index = found->second;
    }
}

void MessageDispatchTable::BuildHandledBits(std::vector<ClassMessageEntry>& entries)
{
    // A copy, which lets the caller clear its scratch table afterwards.
    m_Entries = entries;
    m_ClassCount = int32_t(m_Entries.size());
    m_MessageCount = int32_t(m_Messages.size());
    size_t bitCount = size_t(m_ClassCount) * size_t(m_MessageCount);
    // Rounded up to whole 32-bit words: 33 bits take two.
    m_HandledBits.assign((bitCount + 31) / 32, 0u);
    for (int c = 0; c < m_ClassCount; ++c)
    {
        const ClassMessageEntry& entry = m_Entries[c];
        for (int m = 0; m < m_MessageCount; ++m)
        {
            const EngineMessage& message = m_Messages[m];
            bool hasHandler = entry.HasHandler(m);
            bool answers = hasHandler || (entry.scriptHandler != nullptr && message.HasOption(kSendToScripts));
            if (!answers)
                continue;
            // A handler registered with parameter type 0 skips this check. On a mismatch the bit
            // stays clear, so the message is not sent to that class, even if it has a script
            // handler.
            if (hasHandler && entry.parameterTypes[m] != 0 && entry.parameterTypes[m] != message.parameterType)
            {
                LogDispatchError(FormatToString("The message: %s in the class with classID: %d uses a parameter type "
                                                "that is different from the message's parameter type: %d != %d.",
                                                message.name, c, entry.parameterTypes[m], message.parameterType));
                continue;
            }
            // Each message has a row of m_ClassCount bits. With 300 classes, message 2 and class 5
            // give bit 605, which is bit 29 of word 18.
            uint32_t bit = uint32_t(m) * uint32_t(m_ClassCount) + uint32_t(c);
            m_HandledBits[bit >> 5] |= 1u << (bit & 31);
        }
    }
}

bool MessageDispatchTable::WillHandle(Object* receiver, const EngineMessage& message) const
{
    int classID = receiver->GetClassID();
    // The unsigned cast turns a negative ID into a huge one, so a single comparison rejects both
    // ends of the range.
    if (uint32_t(classID) >= m_Entries.size())
        return false;
    return m_Entries[classID].WillHandle(receiver, message);
}

const char* MessageDispatchTable::GetMessageName(int index) const
{
    return uint32_t(index) < m_Messages.size() ? m_Messages[index].name : nullptr;
}

int MessageDispatchTable::GetParameterType(int index) const
{
    return uint32_t(index) < m_Messages.size() ? m_Messages[index].parameterType : 0;
}

EngineMessage MessageDispatchTable::GetEngineMessage(int index) const
{
    if (uint32_t(index) < m_Messages.size())
        return m_Messages[index];
    return EngineMessage{nullptr, nullptr, -1, 0, 0};
}

int MessageDispatchTable::GetMessageIndex(const char* name) const
{
    auto found = name ? m_NameToIndex.find(name) : m_NameToIndex.end();
    if (found == m_NameToIndex.end())
    {
        LogDispatchError(std::string("Unknown engine message: ") + (name ? name : "(null)"));
        return -1;
    }
    return found->second;
}

// Starts from nothing: an earlier table and any handlers still waiting in the scratch table are
// dropped, so registration has to follow this call.
void CreateMessageDispatchTable()
{
    DestroyMessageDispatchTable();
    s_DispatchTable = new MessageDispatchTable();
    GetScratchTable();
    s_DispatchTable->Initialize();
}

void DestroyMessageDispatchTable()
{
    delete s_DispatchTable;
    s_DispatchTable = nullptr;
    delete s_ScratchTable;
    s_ScratchTable = nullptr;
    s_HighestComponentClassID = -1;
}

MessageDispatchTable* GetMessageDispatchTablePtr()
{
    return s_DispatchTable;
}

// Needs a created table; GetMessageDispatchTablePtr gives null instead when there is none.
MessageDispatchTable& GetMessageDispatchTable()
{
    return *s_DispatchTable;
}

void AddMessageCallback(int classID, const EngineMessage& message, MessageHandlerFunction handler, int parameterType)
{
    // An unindexed message has no slot in the table; registering it would write at index -1.
    if (message.index < 0)
    {
        LogDispatchError(std::string("The message: ") + message.name +
                         " is not part of the message table and cannot have a handler.");
        return;
    }
    ClassMessageEntry* entry = GrowScratchTableFor(classID);
    if (entry == nullptr)
        return;
    // Grows only as far as this message's index, with null handlers in the gap marking messages
    // the class does not handle.
    if (entry->handlers.size() <= size_t(message.index))
    {
        entry->handlers.resize(size_t(message.index) + 1, nullptr);
        entry->parameterTypes.resize(size_t(message.index) + 1, 0);
    }
    // A second registration for the same class and message replaces the first.
    entry->handlers[message.index] = handler;
    entry->parameterTypes[message.index] = parameterType;
}

void SetScriptMessageHandlers(int classID, MessageHandlerFunction handler, MessageCheckerFunction checker)
{
    ClassMessageEntry* entry = GrowScratchTableFor(classID);
    if (entry == nullptr)
        return;
    entry->scriptHandler = handler;
    entry->scriptChecker = checker;
}

// Without a dispatch table this returns early and keeps the scratch entries.
void ResolveClassMessageHandlers()
{
    if (s_DispatchTable == nullptr)
        return;
    int highest = -1;
    for (int id = 0; id < kClassIDCount; ++id)
        if (ClassRegistry::IsRegistered(id))
            highest = id;
    // At least one entry, even when no class is registered.
    int classCount = highest < 0 ? 1 : highest + 1;
    std::vector<ClassMessageEntry>& scratch = GetScratchTable();
    if (scratch.size() < size_t(classCount))
        scratch.resize(classCount);

    for (int c = 0; c < int(scratch.size()); ++c)
    {
        if (!ClassRegistry::IsRegistered(c))
            continue;
        // Bounded by the class-ID space so that a broken base chain cannot loop forever.
        int steps = 0;
        // Walks from the direct base upwards and stops before class 0, so handlers registered for
        // ID 0 are not passed down.
        for (int b = ClassRegistry::GetSuperClassID(c); b != 0 && steps < kClassIDCount;
             b = ClassRegistry::GetSuperClassID(b), ++steps)
        {
            // A negative ID becomes a huge size_t here and is skipped like one past the end.
            if (size_t(b) < scratch.size())
                scratch[c].InheritFrom(scratch[b]);
        }
    }
    s_DispatchTable->BuildHandledBits(scratch);
    // A second resolve would see only handlers registered since, and would replace the table's
    // entries with those, so all registration belongs before the first.
    scratch.clear();
}

void SendEngineMessageToObject(Object* object, const EngineMessage& message, MessagePayload& payload)
{
    MessageDispatchTable* table = s_DispatchTable;
    if (object == nullptr || table == nullptr)
        return;
    int classID = object->GetClassID();
    // The bit guards the entry: it is set only for a native handler that passed the parameter type
    // check, or for a script handler on a message with kSendToScripts. Otherwise the message is
    // dropped silently and the payload is left as it was.
    if (table->HasBit(message.index, classID))
        table->GetEntry(classID).Dispatch(object, message.index, payload);
}
