#pragma once

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"

#include <cstdint>

// The handle types through which engine code refers to the script runtime's classes, methods and objects.

using ScriptingObjectPtr = System::Object*;
using ScriptingStringPtr = System::String*;
using ScriptingArrayPtr = System::Array*;
using ScriptingExceptionPtr = System::Exception*;
using ScriptingClassPtr = ScriptRuntime::Class*;
using ScriptingFieldPtr = ScriptRuntime::FieldInfo*;
using ScriptingTypePtr = ScriptRuntime::RuntimeType*;
using ScriptingImagePtr = ScriptRuntime::Image*;
using ScriptingDomainPtr = ScriptRuntime::Domain*;
using ScriptingThreadPtr = ScriptRuntime::ThreadRecord*;
using ScriptingGCHandle = uint32_t;

// A script method: the runtime's method plus one spare word that no operation reads. No method: both null.
struct ScriptingMethodPtr
{
    ScriptRuntime::MethodInfo* method = nullptr;
    void* spare = nullptr;

    ScriptingMethodPtr() = default;
    ScriptingMethodPtr(ScriptRuntime::MethodInfo* runtimeMethod) : method(runtimeMethod) {}
    bool IsNull() const { return method == nullptr; }
    explicit operator bool() const { return method != nullptr; }
    bool operator==(const ScriptingMethodPtr& other) const { return method == other.method; }
};

constexpr ScriptingMethodPtr kScriptingNoMethod{};

// The first instance field of every script engine object (OrrinEngine.Object.m_OrrinRuntimeReferenceData).
struct ScriptingReferenceData
{
    int32_t instanceID;
    void* cachedPtr;
};
