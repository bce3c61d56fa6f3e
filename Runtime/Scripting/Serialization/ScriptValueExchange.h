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

struct ScriptGUIStyleExchange;

// A native GUIStyle made through the installed exchange for the length of one command; empty (Get() null)
// when no exchange is installed.
class ScriptGUIStyleTemporary
{
public:
    ScriptGUIStyleTemporary();
    ~ScriptGUIStyleTemporary();
    ScriptGUIStyleTemporary(const ScriptGUIStyleTemporary&) = delete;
    ScriptGUIStyleTemporary& operator=(const ScriptGUIStyleTemporary&) = delete;

    void* Get() const { return m_Style; }
    const ScriptGUIStyleExchange& Exchange() const { return *m_Exchange; }

private:
    const ScriptGUIStyleExchange* m_Exchange;
    void* m_Style = nullptr;
};

// As the special values above, for a GUIStyle: the native styles are the exchange's.
void ScriptGUIStyleToNative(ScriptingClassPtr klass, ScriptingObjectPtr& slot,
                            const ScriptGUIStyleTemporary& destination);
void NativeToScriptGUIStyle(ScriptingClassPtr klass, const ScriptGUIStyleTemporary& source, ScriptingObjectPtr& slot);
// Runs the style's "InternalOnAfterDeserialize" (found on its class or a base) when it has one; exceptions are
// logged.
void InvokeGUIStyleAfterDeserialize(ScriptingObjectPtr style);

// The wrapper's native value; null when the object has no "m_Ptr" or it is not set.
void* ScriptWrapperNativePointer(ScriptingObjectPtr wrapper);

// UTF-8 of a script string up to its first NUL; empty for null.
void AssignScriptString(ScriptingStringPtr string, std::string& out);
// A new script string from stored bytes, ending at the first zero byte; bytes that are not UTF-8 become U+FFFD.
ScriptingStringPtr NewScriptStringFromBytes(const char* bytes, size_t count);
