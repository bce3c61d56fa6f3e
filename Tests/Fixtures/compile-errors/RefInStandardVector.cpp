// Must not compile: a standard container's buffer is not scanned by the collector.
#include "Platform/ScriptRuntime/Ref.h"

#include <vector>

namespace System
{
class Object;
}

void Hold(System::Object* object)
{
    std::vector<ScriptRuntime::Ref<System::Object>> held;
    held.push_back(object);
}
