#pragma once

#include "Game/Backend/KelnetClient/KelnetWWWSpool.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Core/Object.h"

// The backend queue as the scenes give it: a component on a game object of its own, woken as it is added and
// destroyed with the test.
class SceneSpool
{
public:
    SceneSpool() = default;
    SceneSpool(const SceneSpool&) = delete;
    SceneSpool& operator=(const SceneSpool&) = delete;
    ~SceneSpool() { Destroy(); }

    KelnetClient::KelnetWWWSpool* Wake()
    {
        auto* holder = ScriptRuntime::New<OrrinEngine::GameObject>(System::String::New("KelnetWWWSpool"));
        m_Spool.Reset(holder->AddComponent<KelnetClient::KelnetWWWSpool>().Get());
        return m_Spool.Get();
    }
    void Destroy()
    {
        // A queue another one replaced has gone already.
        KelnetClient::KelnetWWWSpool* spool = m_Spool.Get();
        if (OrrinEngine::Object::op_Implicit(reinterpret_cast<OrrinEngine::Object*>(spool)))
            OrrinEngine::Object::DestroyImmediate(reinterpret_cast<OrrinEngine::Object*>(spool->get_gameObject().Get()));
        m_Spool.Reset();
    }

    KelnetClient::KelnetWWWSpool* Get() const { return m_Spool.Get(); }
    KelnetClient::KelnetWWWSpool* operator->() const { return m_Spool.Get(); }

private:
    ScriptRuntime::StrongRef<KelnetClient::KelnetWWWSpool> m_Spool;
};
