#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

class Gradient;
template <class T>
class AnimationCurveTpl;
using AnimationCurve = AnimationCurveTpl<float>;

// The native value behind a script RectOffset wrapper.
struct NativeRectOffset
{
    int32_t m_Left = 0;
    int32_t m_Right = 0;
    int32_t m_Top = 0;
    int32_t m_Bottom = 0;
};

// The script API's AnimationCurve, Gradient and RectOffset are wrappers whose field "m_Ptr" points to their native
// value. A null slot first receives a new wrapper of the class with its constructor run.
void ScriptSpecialValueToNative(ScriptingClassPtr klass, ScriptingObjectPtr& slot, AnimationCurve& destination);
void ScriptSpecialValueToNative(ScriptingClassPtr klass, ScriptingObjectPtr& slot, Gradient& destination);
void ScriptSpecialValueToNative(ScriptingClassPtr klass, ScriptingObjectPtr& slot, NativeRectOffset& destination);
void NativeToScriptSpecialValue(ScriptingClassPtr klass, const AnimationCurve& source, ScriptingObjectPtr& slot);
void NativeToScriptSpecialValue(ScriptingClassPtr klass, const Gradient& source, ScriptingObjectPtr& slot);
void NativeToScriptSpecialValue(ScriptingClassPtr klass, const NativeRectOffset& source, ScriptingObjectPtr& slot);

// The wrapper's native value; null when the object has no "m_Ptr" or it is not set.
void* ScriptWrapperNativePointer(ScriptingObjectPtr wrapper);

// UTF-8 of a script string up to its first NUL; empty for null.
void AssignScriptString(ScriptingStringPtr string, std::string& out);
// A new script string from stored bytes, ending at the first zero byte; bytes that are not UTF-8 become U+FFFD.
ScriptingStringPtr NewScriptStringFromBytes(const char* bytes, size_t count);
