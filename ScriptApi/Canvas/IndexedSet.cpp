/*
 * Raises the script exceptions for the operations IndexedSet<T> refuses; both functions are
 * noreturn, which is why its two GetEnumerator forms can call one and still return no value.
 */
#include "ScriptApi/Canvas/IndexedSet.h"

#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace OrrinEngine::UI::IndexedSetErrors
{
void RaiseRandomInsertion()
{
    ScriptRuntime::RaiseNotSupportedException(
        "Random Insertion is semantically invalid, since this structure does not guarantee ordering.");
}

void RaiseNotImplemented()
{
    ScriptRuntime::RaiseByName(ScriptRuntime::GetCorlibImage(), "System", "NotImplementedException",
                               "The method or operation is not implemented.");
}
} // namespace OrrinEngine::UI::IndexedSetErrors
