#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Ref.h"

#include <cstdint>

#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

namespace OrrinEngine
{

// One bone of an avatar's skeleton in its rest pose: the transform's name and its local position, rotation
// and scale. The engine keeps the class of the record for the arrays it exchanges with avatar building.
// Holds a script string: lives on the collector's heap (in arrays or script objects), never only in native memory.
struct SkeletonBone
{
    ScriptRuntime::Ref<System::String> name = nullptr;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    int32_t transformModified = 0;
};

SCRIPT_STRUCT(SkeletonBone);

}
