#pragma once

#include "Platform/ScriptRuntime/CollectorPrivate.h"
#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"

#include <thread>

namespace ScriptRuntime
{

// One attached thread. Lives in scanned collector memory because the free lists below hold objects the
// collector must not hand out twice.
struct ThreadRecord
{
    std::thread::id id;
    bool isMain = false;
    void* freeLists[GC_TINY_FREELISTS] = {}; // small scanned objects, by size in granules
};

namespace Detail
{
extern thread_local constinit ThreadRecord* t_Thread;
}

}
