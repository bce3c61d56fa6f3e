/*
 * Carries text messages from other threads to script methods through two vectors. Queue appends to
 * m_Messages under the mutex; SendMessages swaps that vector with the empty m_Delivering and works
 * through it unlocked, round after round. DeliverScriptMessage looks the target up by path at
 * delivery, so the object has to exist then, not when the message was queued.
 */
#include "Runtime/Misc/ScriptMessageQueue.h"

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Scripting/ScriptComponentQueries.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
void DeliverScriptMessage(const ScriptMessage& message)
{
    Transform* found = Orrin::GameObject::FindByPath(message.objectName.c_str());
    // A message without a target is logged and dropped, not kept for a later frame.
    if (found == nullptr)
    {
        LogPrintf("SendMessage: object %s not found!\n", message.objectName.c_str());
        return;
    }
    auto argument = reinterpret_cast<ScriptingObjectPtr>(
        ScriptingStringNewWithLength(message.message.data(), message.message.size()));
    if (!SendMessageToGameObject(found->GetGameObject(), message.methodName.c_str(), argument))
        LogPrintf("SendMessage: object %s does not have receiver for function %s!\n", message.objectName.c_str(),
                  message.methodName.c_str());
}
} // namespace

void ScriptMessageQueue::Queue(const char* objectName, const char* methodName, const char* message)
{
    // The strings are copied before the lock is taken, which keeps allocation out of the locked
    // part.
    ScriptMessage entry{objectName ? objectName : "", methodName ? methodName : "", message ? message : ""};
    Mutex::AutoLock lock(m_Mutex);
    m_Messages.push_back(std::move(entry));
}

void ScriptMessageQueue::SendMessages()
{
    // A receiver that queues one message to itself on each call gets eight calls in this pass; the
    // ninth message stays in m_Messages.
    for (int round = 0; round < kMaxRounds; ++round)
    {
        {
            Mutex::AutoLock lock(m_Mutex);
            if (m_Messages.empty())
                return;
            m_Delivering.swap(m_Messages);
        }
        // Receivers that call Queue grow m_Messages, not the vector walked here, so the iteration
        // stays valid.
        for (const ScriptMessage& message : m_Delivering)
            DeliverScriptMessage(message);
        m_Delivering.clear();
    }
}

size_t ScriptMessageQueue::GetQueuedCount()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Messages.size();
}

ScriptMessageQueue& GetScriptMessageQueue()
{
    // A function-local static is made once even when the first producers race; it is never destroyed, since
    // plug-in threads may still queue while the process exits.
    static ScriptMessageQueue* const s_Queue = new ScriptMessageQueue();
    return *s_Queue;
}

void QueueScriptMessage(const char* objectName, const char* methodName, const char* message)
{
    GetScriptMessageQueue().Queue(objectName, methodName, message);
}

void SendQueuedScriptMessages()
{
    GetScriptMessageQueue().SendMessages();
}
