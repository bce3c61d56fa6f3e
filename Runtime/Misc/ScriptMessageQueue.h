#pragma once

#include <string>
#include <vector>

#include "Runtime/Threads/Mutex.h"

// Messages that native plug-ins send to scripts by game object name, method name and a text: queued from any
// thread, delivered on the main thread once a frame by the player loop.
struct ScriptMessage
{
    std::string objectName;
    std::string methodName;
    std::string message;
};

class ScriptMessageQueue
{
public:
    // Null names are kept as empty ones, a null message as "".
    void Queue(const char* objectName, const char* methodName, const char* message);
    // Delivers what is queued, and what receivers queue meanwhile, in arrival order. The lock is held only to
    // take the queued messages, never while a script runs, so producers on other threads never wait for a
    // receiver. Main thread only.
    void SendMessages();
    size_t GetQueuedCount();

    // Rounds of a pass: messages queued during the last round wait for the next frame, so a receiver that
    // queues a message to itself cannot hold the frame forever.
    static constexpr int kMaxRounds = 8;

private:
    Mutex m_Mutex;
    std::vector<ScriptMessage> m_Messages;
    std::vector<ScriptMessage> m_Delivering;
};

// The process's queue, made on first use by whichever thread comes first.
ScriptMessageQueue& GetScriptMessageQueue();
// Any thread.
void QueueScriptMessage(const char* objectName, const char* methodName, const char* message);
// The player loop's step.
void SendQueuedScriptMessages();
