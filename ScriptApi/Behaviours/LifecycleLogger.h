#pragma once

#include "ScriptApi/Core/Behaviour.h"

// A diagnostic behaviour that logs each entry point the engine calls, so a headless run shows the order:
// Awake, OnEnable, Start, then FixedUpdate, Update and LateUpdate for the first `framesToLog` frames.

namespace OrrinEngine
{

class LifecycleLogger : public ScriptBehaviour
{
    SCRIPT_CLASS(LifecycleLogger)
public:
    void Awake() { Log("Awake"); }
    void OnEnable() { Log("OnEnable"); }
    void Start() { Log("Start"); }
    void FixedUpdate() { LogFrame("FixedUpdate", m_FixedLogged); }
    void Update() { LogFrame("Update", m_UpdateLogged); }
    void LateUpdate() { LogFrame("LateUpdate", m_LateLogged); }
    void OnDisable() { Log("OnDisable"); }
    void OnDestroy() { Log("OnDestroy"); }

    // Serialized: how many frames of per-frame entries are logged.
    int32_t framesToLog = 2;

private:
    void Log(const char* entry);
    void LogFrame(const char* entry, int32_t& logged);

    int32_t m_FixedLogged = 0;
    int32_t m_UpdateLogged = 0;
    int32_t m_LateLogged = 0;
};

}
