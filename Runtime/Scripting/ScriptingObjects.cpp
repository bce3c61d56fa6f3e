/*
 * Gives engine code a flat set of functions over the script runtime's objects, strings, arrays,
 * handles and garbage collector, most of them thin forwards. The work done here is null checks,
 * access to the engine data behind an object's header, and converting or comparing UTF-16 text as
 * UTF-8. Creating an object and running its constructor are separate calls, so a caller can set
 * the instance ID and cached pointer in between.
 */
#include "Runtime/Scripting/ScriptingObjects.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Liveness.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/Statics.h"
#include "Runtime/Scripting/ScriptingExceptionReporting.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Utilities/TextEncoding.h"

#include <cstring>

namespace SR = ScriptRuntime;

namespace
{
// The engine's fields start right after the runtime's object header. Nothing is checked here: the
// object must be non-null and of a class laid out with these fields, or the accessors below would
// read or overwrite another class's data.
ScriptingReferenceData* ReferenceDataOf(ScriptingObjectPtr object)
{
    return reinterpret_cast<ScriptingReferenceData*>(reinterpret_cast<char*>(object) + SR::kObjectHeaderSize);
}
}

ScriptingObjectPtr ScriptingObjectNew(ScriptingClassPtr klass)
{
    return klass ? SR::AllocateObject(klass) : nullptr;
}

void ScriptingObjectRunConstructor(ScriptingObjectPtr object, ScriptingExceptionPtr* exception)
{
    // Cleared first so that the early returns for a null object or a missing constructor also
    // leave the caller with a definite "no exception".
    if (exception)
        *exception = nullptr;
    if (!object)
        return;
    // Asks for an instance constructor with zero parameters declared on this very class; one that
    // only a base class has is not run in its place.
    SR::MethodInfo* constructor =
        SR::FindMethod(object->GetClass(), ".ctor", 0, SR::kFindInstanceOnly | SR::kFindDeclaredOnly);
    if (!constructor)
        return; // a class without a constructor of its own needs nothing run
    SR::Invoke(constructor, object, nullptr, 0, exception);
}

void ScriptingObjectRunDefaultConstructor(ScriptingObjectPtr object)
{
    if (!object)
        return;
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectRunConstructor(object, &exception);
    if (exception)
        LogScriptException(exception, 0, "");
}

ScriptingClassPtr ScriptingObjectGetClass(ScriptingObjectPtr object)
{
    return object ? object->GetClass() : nullptr;
}

int32_t ScriptingObjectGetInstanceID(ScriptingObjectPtr object)
{
    return object ? ReferenceDataOf(object)->instanceID : 0;
}

void ScriptingObjectSetInstanceID(ScriptingObjectPtr object, int32_t instanceID)
{
    if (object)
        ReferenceDataOf(object)->instanceID = instanceID;
}

void* ScriptingObjectGetCachedPtr(ScriptingObjectPtr object)
{
    return object ? ReferenceDataOf(object)->cachedPtr : nullptr;
}

void ScriptingObjectSetCachedPtr(ScriptingObjectPtr object, void* cachedPtr)
{
    if (object)
        ReferenceDataOf(object)->cachedPtr = cachedPtr;
}

ScriptingStringPtr ScriptingStringNew(const char* utf8)
{
    return System::String::New(utf8);
}

ScriptingStringPtr ScriptingStringNewLength(const char* utf8, size_t byteCount)
{
    return System::String::New(utf8, byteCount);
}

ScriptingStringPtr ScriptingStringNewWithLength(const char* utf8, size_t byteCount)
{
    return System::String::New(utf8, byteCount);
}

void ScriptingStringToStdString(std::string& out, ScriptingStringPtr string)
{
    if (string == nullptr)
    {
        out.clear();
        return;
    }
    // Four bytes a unit is room for any character, so the string is sized once and trimmed to what was written.
    const size_t units = size_t(string->get_Length());
    out.resize(units * 4);
    size_t written = 0;
    Utf16BufferToUtf8(reinterpret_cast<const uint16_t*>(string->GetChars()), units, out.data(), written);
    out.resize(written);
}

std::string ScriptingStringToUTF8(ScriptingStringPtr string)
{
    std::string out;
    ScriptingStringToStdString(out, string);
    return out;
}

// Encodes one character at a time into a small buffer and compares it at once with the next bytes
// of `utf8`, so nothing is allocated and the first difference ends the work. An empty script
// string equals an empty `utf8`, while null equals nothing, not even another null.
bool ScriptingStringEqualsUTF8(ScriptingStringPtr string, const char* utf8)
{
    if (string == nullptr || utf8 == nullptr)
        return false;
    const char16_t* units = string->GetChars();
    const int32_t count = string->get_Length();
    const auto* expected = reinterpret_cast<const unsigned char*>(utf8);
    for (int32_t i = 0; i < count; ++i)
    {
        uint32_t code = units[i];
        // A high surrogate followed by a low one is joined into one character, and the extra ++i
        // consumes the second unit: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
        // i + 1 < count test keeps a high surrogate at the end from reading past the text.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
            code = 0x10000 + ((code - 0xD800) << 10) + (uint32_t(units[++i]) - 0xDC00);
        // Encoded as ScriptingStringToStdString does, an unpaired surrogate in its three-byte form.
        unsigned char bytes[4];
        int length;
        // The ranges are the UTF-8 length limits: 0xE9 becomes C3 A9, 0x20AC becomes E2 82 AC, and
        // 0x1F600 becomes F0 9F 98 80.
        if (code < 0x80)
        {
            bytes[0] = (unsigned char)code;
            length = 1;
        }
        else if (code < 0x800)
        {
            bytes[0] = (unsigned char)(0xC0 | (code >> 6));
            bytes[1] = (unsigned char)(0x80 | (code & 0x3F));
            length = 2;
        }
        else if (code < 0x10000)
        {
            bytes[0] = (unsigned char)(0xE0 | (code >> 12));
            bytes[1] = (unsigned char)(0x80 | ((code >> 6) & 0x3F));
            bytes[2] = (unsigned char)(0x80 | (code & 0x3F));
            length = 3;
        }
        else
        {
            bytes[0] = (unsigned char)(0xF0 | (code >> 18));
            bytes[1] = (unsigned char)(0x80 | ((code >> 12) & 0x3F));
            bytes[2] = (unsigned char)(0x80 | ((code >> 6) & 0x3F));
            bytes[3] = (unsigned char)(0x80 | (code & 0x3F));
            length = 4;
        }
        for (int k = 0; k < length; ++k, ++expected)
            if (*expected != bytes[k]) // also stops at the end of the shorter text
                return false;
    }
    // Every unit matched, so the texts are equal only if `utf8` ends here too: "ab" against "abc"
    // arrives with 'c' left and gives false.
    return *expected == 0;
}

ScriptingArrayPtr ScriptingArrayNew(ScriptingClassPtr elementClass, int32_t, int32_t length)
{
    return System::Array::New(elementClass, length);
}

int32_t ScriptingArrayLength(ScriptingArrayPtr array)
{
    return array ? array->get_Length() : 0;
}

void* ScriptingArrayElementAddress(ScriptingArrayPtr array, int32_t index, int32_t elementSize)
{
    return array->GetElementAddress(index, elementSize);
}

int32_t* ScriptingArrayElementAddress4(ScriptingArrayPtr array, int32_t index)
{
    return static_cast<int32_t*>(array->GetElementAddress(index, 4));
}

void ScriptingArraySetElement(ScriptingArrayPtr array, int32_t index, int32_t value)
{
    *ScriptingArrayElementAddress4(array, index) = value;
}

// Passes the pointer size as the element size, where the 32-bit store above uses 4; that one would
// address the wrong bytes in a reference array wherever pointers are wider.
void ScriptingArraySetReference(ScriptingArrayPtr array, int32_t index, ScriptingObjectPtr object)
{
    *static_cast<ScriptingObjectPtr*>(array->GetElementAddress(index, int32_t(sizeof(void*)))) = object;
}

ScriptingObjectPtr ScriptingArrayGetElement(ScriptingArrayPtr array, int32_t index)
{
    return *static_cast<ScriptingObjectPtr*>(array->GetElementAddress(index, int32_t(sizeof(void*))));
}

ScriptingGCHandle ScriptingGCHandleNew(ScriptingObjectPtr object)
{
    return SR::GCHandleNew(object);
}

void ScriptingGCHandleFree(ScriptingGCHandle handle)
{
    SR::GCHandleFree(handle);
}

ScriptingObjectPtr GCHandleGetTarget(ScriptingGCHandle handle)
{
    return SR::GCHandleGetTarget(handle);
}

// Wraps the runtime's own walk state, so users of the header need not know the runtime's type.
// ScriptingLivenessBegin allocates it and the caller must hand it to ScriptingLivenessEnd, which
// deletes it.
struct ScriptingLivenessState
{
    SR::LivenessState* walk;
};

ScriptingLivenessState* ScriptingLivenessBegin(ScriptingClassPtr classFilter, int32_t maximumCount,
                                               ScriptingLivenessCallback callback, void* userData)
{
    return new ScriptingLivenessState{SR::LivenessBegin(classFilter, maximumCount, callback, userData)};
}

void ScriptingLivenessFromStatics(ScriptingLivenessState* state)
{
    if (state)
        SR::LivenessFromStatics(state->walk);
}

void ScriptingLivenessFromRoot(ScriptingLivenessState* state, ScriptingObjectPtr root)
{
    if (state)
        SR::LivenessFromRoot(state->walk, root);
}

void ScriptingLivenessEnd(ScriptingLivenessState* state)
{
    if (!state)
        return;
    SR::LivenessEnd(state->walk);
    delete state;
}

void ScriptingCollectGarbage()
{
    SR::Collect();
}

void ScriptingResetStaticReferences()
{
    SR::ResetStaticReferences();
}

int ScriptingRunPendingFinalizers()
{
    return SR::RunPendingFinalizers();
}
