#pragma once

#include <vector>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Physics/PhysicsRecords.h"

// The main scene's report receivers. During a step they only append to the manager's queues; no engine object
// is touched until the manager delivers the queues after the step (a broken joint's kit pointer excepted).
class TriggerMessage : public PhysicsTriggerReport
{
public:
    explicit TriggerMessage(std::vector<TriggerRecord>& queue) : m_Queue(&queue) {}
    void OnTrigger(PhysicsShape& trigger, PhysicsShape& other, int status) override;

private:
    std::vector<TriggerRecord>* m_Queue;
};

class ContactMessage : public PhysicsContactReport
{
public:
    explicit ContactMessage(std::vector<ContactPairRecord>& queue) : m_Queue(&queue) {}
    void OnContact(const PhysicsContactPair& pair, uint32_t events) override;

private:
    std::vector<ContactPairRecord>* m_Queue;
};

class BrokenJointMessage : public PhysicsUserNotify
{
public:
    explicit BrokenJointMessage(std::vector<JointBreakRecord>& queue) : m_Queue(&queue) {}
    // Forgets the kit joint in its owner (the kit releases it) and records the break; answers true.
    bool OnJointBreak(float impulse, PhysicsJoint& joint) override;

private:
    std::vector<JointBreakRecord>* m_Queue;
};

// The kit's reports in the engine log: errors with the kit's file and line (debug warnings dropped), failed
// checks as asserts that let the kit go on, prints as plain lines.
class ErrorStream : public PhysicsErrorStream
{
public:
    void ReportError(int code, const char* message, const char* file, int line) override;
    bool ReportAssertViolation(const char* message, const char* file, int line) override;
    void Print(const char* message) override;
};
