#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Ref.h"

namespace System
{
class String;
class Type;
} // namespace System

// The values a coroutine yields to ask the engine when to resume it. The engine finds these classes and their
// fields by name, so their names and field names are fixed.

namespace OrrinEngine
{

class Object;

class YieldInstruction : public System::Object
{
    SCRIPT_CLASS(YieldInstruction)
public:
    YieldInstruction() {}
};

class WaitForSeconds : public YieldInstruction
{
    SCRIPT_CLASS(WaitForSeconds)
public:
    explicit WaitForSeconds(float seconds) : m_Seconds(seconds) {}
    float m_Seconds = 0.0f;
};

class WaitForFixedUpdate : public YieldInstruction
{
    SCRIPT_CLASS(WaitForFixedUpdate)
public:
    WaitForFixedUpdate() {}
};

class WaitForEndOfFrame : public YieldInstruction
{
    SCRIPT_CLASS(WaitForEndOfFrame)
public:
    WaitForEndOfFrame() {}
};

// The handle of a running coroutine; m_Ptr is the engine's record, set by the engine.
class Coroutine : public YieldInstruction
{
    SCRIPT_CLASS(Coroutine)
public:
    Coroutine() {}
    void ReleaseCoroutine();
    void FinalizeOverride();
    void* m_Ptr = nullptr;
};

// An engine asynchronous operation; the handle holds one reference on it. Scripts can only hold and yield it.
class AsyncOperation : public YieldInstruction
{
    SCRIPT_CLASS(AsyncOperation)
public:
    AsyncOperation() {}
    void InternalDestroy();
    void FinalizeOverride();
    void* m_Ptr = nullptr;
};

// The asset is looked up again on each read, the way Resources.Load finds it.
class ResourceRequest : public AsyncOperation
{
    SCRIPT_CLASS(ResourceRequest)
public:
    ResourceRequest() {}
    OrrinEngine::Object* get_asset();
    ScriptRuntime::Ref<System::String> m_Path = nullptr;
    ScriptRuntime::Ref<System::Type> m_Type = nullptr;
};

}
