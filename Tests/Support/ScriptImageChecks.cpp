/*
 * Makes the classes of the registered script images ready, then checks the concrete ones that
 * derive from the given bases. The list that the first function returns is the input for the
 * second, which expects each class in it to be ready already. Problems are recorded as non-fatal
 * gtest failures, so one bad class does not hide the next.
 */
#include "Tests/Support/ScriptImageChecks.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>

std::vector<ScriptRuntime::Class*> ReadyEveryScriptClass()
{
    std::vector<ScriptRuntime::Class*> all;
    for (ScriptRuntime::Image* image : ScriptRuntime::GetImages())
    {
        image->EnsurePopulated();
        for (size_t i = 0;; ++i)
        {
            ScriptRuntime::Class* klass = nullptr;
            {
                // The lock covers only the size test and the read of one element, and is gone
                // before EnsureReady runs. Because that call can add classes, the loop goes by
                // index and reads the size again each turn.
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

int ExpectEveryBehaviourClassComplete(const std::vector<ScriptRuntime::Class*>& classes,
                                      std::initializer_list<ScriptRuntime::Class*> bases)
{
    int behaviours = 0;
    for (ScriptRuntime::Class* klass : classes)
    {
        const std::string name = ScriptRuntime::GetClassFullName(klass);
        EXPECT_TRUE(klass->IsReady()) << name;
        if (klass->IsAbstract() || klass->IsGenericDefinition() ||
            std::none_of(bases.begin(), bases.end(),
                         [&](ScriptRuntime::Class* base) { return ScriptRuntime::IsSubclassOf(klass, base); }))
            continue;
        ++behaviours;
        EXPECT_TRUE(ScriptRuntime::DeclaresMethod(klass, ".ctor", 0)) << name;
        for (const ScriptRuntime::ByteRange& range : ScriptRuntime::FindUnregisteredBytes(klass))
            ADD_FAILURE() << name << ": bytes " << range.begin << " to " << range.end << " have no registered field";
        // Created just before Acquire and read after Release, so messages from both calls count
        // against this class and earlier ones do not.
        LogCapture log;
        ScriptAssetCache* cache = ScriptAssetCache::Acquire(klass, false, nullptr);
        EXPECT_TRUE(IsValidScriptType(cache->GetScriptType())) << name;
        ScriptAssetCache::Release(cache);
        for (const LogCapture::Entry& entry : log.All())
            ADD_FAILURE() << name << ": " << entry.message;
    }
    return behaviours;
}
