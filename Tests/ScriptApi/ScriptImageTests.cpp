#include "BindingTestSupport.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Player/EngineModules.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "Tests/Support/LogCapture.h"

#include <string>
#include <vector>

// Whole-program checks of the script metadata: a registration mistake aborts at a class's first use and a
// missing binding raises at its first call, so both are looked for here, for every class and call site the
// program links, instead of in some later run.

namespace
{
using ScriptRuntime::Class;
using ScriptRuntime::Image;

// Every class of every image, the classes that making others ready adds included.
std::vector<Class*> ReadyEveryClass()
{
    ScriptRuntime::GetCorlibImage();
    OrrinEngine::GetScriptImage();
    std::vector<Class*> all;
    for (Image* image : ScriptRuntime::GetImages())
    {
        image->EnsurePopulated();
        for (size_t i = 0;; ++i)
        {
            Class* klass = nullptr;
            {
                std::lock_guard<std::mutex> lock(image->mutex);
                if (i >= image->classes.size())
                    break;
                klass = image->classes[i];
            }
            klass->EnsureReady();
            all.push_back(klass);
        }
    }
    return all;
}

bool IsBehaviourClass(Class* klass)
{
    return !klass->IsAbstract() && !klass->IsGenericDefinition() &&
           (ScriptRuntime::IsSubclassOf(klass, ScriptRuntime::ClassOf<OrrinEngine::ScriptBehaviour>()) ||
            ScriptRuntime::IsSubclassOf(klass, ScriptRuntime::ClassOf<OrrinEngine::ScriptableObject>()));
}

using ScriptImages = ScriptApiTest;

// Every class becomes ready; each behaviour and scriptable object class has its own parameterless constructor,
// registers every data member it has, and offers the engine its entry points in forms the engine accepts.
TEST_F(ScriptImages, EveryClassIsReadyAndEveryBehaviourIsComplete)
{
    std::vector<Class*> classes = ReadyEveryClass();
    EXPECT_GT(classes.size(), 100u);
    int behaviours = 0;
    for (Class* klass : classes)
    {
        EXPECT_TRUE(klass->IsReady()) << ScriptRuntime::GetClassFullName(klass);
        if (!IsBehaviourClass(klass))
            continue;
        ++behaviours;
        const std::string name = ScriptRuntime::GetClassFullName(klass);
        EXPECT_TRUE(ScriptRuntime::DeclaresMethod(klass, ".ctor", 0)) << name;
        for (const ScriptRuntime::ByteRange& range : ScriptRuntime::FindUnregisteredBytes(klass))
            ADD_FAILURE() << name << ": bytes " << range.begin << " to " << range.end << " have no registered field";
        LogCapture log;
        ScriptAssetCache* cache = ScriptAssetCache::Acquire(klass, false, nullptr);
        EXPECT_TRUE(IsValidScriptType(cache->GetScriptType())) << name;
        ScriptAssetCache::Release(cache);
        for (const LogCapture::Entry& entry : log.All())
            ADD_FAILURE() << name << ": " << entry.message;
    }
    EXPECT_GT(behaviours, 0);
}

// Every internal call that a script method makes resolves once the player's bindings are registered.
TEST_F(ScriptImages, EveryInternalCallResolves)
{
    RegisterAllInternalCalls();
    const std::vector<std::string> names = ScriptRuntime::GetInternalCallSiteNames();
    EXPECT_GT(names.size(), 100u);
    for (const std::string& name : names)
        EXPECT_NE(ScriptRuntime::ResolveInternalCall(name.c_str()), nullptr) << name;
}

}
