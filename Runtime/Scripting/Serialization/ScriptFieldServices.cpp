#include "Runtime/Scripting/Serialization/ScriptFieldServices.h"

#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Scripting/ScriptingObjects.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace
{
const ScriptFieldCommonClasses s_NoCommonClasses;
// Published whole, so a thread compiling lists never sees a table half written; replaced tables are kept,
// since a compile on another thread may still read them (they are few and small).
std::atomic<const ScriptFieldCommonClasses*> s_CommonClasses{&s_NoCommonClasses};
ScriptFieldServices s_Services;
std::mutex s_PublishMutex;
}

void SetScriptFieldCommonClasses(const ScriptFieldCommonClasses& classes)
{
    // Never destroyed, so the kept tables stay reachable to the leak checker at exit.
    static auto* s_Published = new std::vector<std::unique_ptr<const ScriptFieldCommonClasses>>();
    std::lock_guard<std::mutex> lock(s_PublishMutex);
    s_Published->push_back(std::make_unique<const ScriptFieldCommonClasses>(classes));
    s_CommonClasses.store(s_Published->back().get(), std::memory_order_release);
}

const ScriptFieldCommonClasses& GetScriptFieldCommonClasses()
{
    return *s_CommonClasses.load(std::memory_order_acquire);
}

void SetScriptFieldServices(const ScriptFieldServices& services)
{
    s_Services = services;
}

const ScriptFieldServices& GetScriptFieldServices()
{
    return s_Services;
}

ScriptingObjectPtr ScriptFieldInstanceIDToObject(int32_t instanceID, ScriptingClassPtr klass, uint32_t transferFlags)
{
    if (instanceID == 0 || s_Services.instanceIDToScriptingObject == nullptr)
        return nullptr;
    ScriptingObjectPtr object = s_Services.instanceIDToScriptingObject(instanceID, klass, transferFlags);
    // A stored ID that names an object of another class must not land in a field typed for this one.
    if (object != nullptr && klass != nullptr && !ScriptRuntime::IsSubclassOf(ScriptingObjectGetClass(object), klass))
        return nullptr;
    return object;
}
