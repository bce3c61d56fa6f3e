/*
 * Copies native strings into a new script array in order, passing each length explicitly so that a
 * zero byte inside a string does not end it early.
 */
#include "Runtime/Scripting/ScriptStringArray.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Scripting/ScriptingObjects.h"

ScriptingArrayPtr StringVectorToScriptArray(const std::vector<std::string>& strings)
{
    auto* array = ScriptRuntime::ArrayOf<System::String*>::New(int32_t(strings.size()));
    for (size_t i = 0; i < strings.size(); ++i)
        array->Data()[i] = ScriptingStringNewLength(strings[i].data(), strings[i].size());
    return array;
}
