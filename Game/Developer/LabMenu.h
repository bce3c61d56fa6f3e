#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Core/Behaviour.h"

// The developer overlay's way into the labs of a developer build: one user-menu function per lab level, which
// loads that level in place of the running one.

namespace Game
{

class LabMenu : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(LabMenu)
public:
    void Start();
    void OnDestroy();

    // Level names, in menu order, at most kMaxLabs of them.
    System::Collections::Generic::List<System::String*>* labs = nullptr;

    // Menu slots 6 to 14, which nothing else of this build registers: the labs come right after the tester's.
    static constexpr int32_t kFirstLabSlot = 6;
    static constexpr int32_t kMaxLabs = 9;

private:
    int32_t m_Registered = 0;
};

} // namespace Game
