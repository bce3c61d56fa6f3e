#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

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
struct ScriptArrayValue;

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

// The elements of a plain kind (numbers, bool, the common structs) as the native side holds them:
// elementSize bytes each; managedStride is the element size of the managed array they come from or go to.
struct ScriptPlainVector
{
    int32_t elementSize = 0;
    int32_t managedStride = 0;
    std::vector<uint8_t> bytes;

    int32_t Count() const { return elementSize > 0 ? int32_t(bytes.size() / size_t(elementSize)) : 0; }
    // count zeroed elements.
    void Resize(int32_t count) { bytes.assign(size_t(count) * size_t(elementSize), 0); }
    uint8_t* Element(int32_t index) { return bytes.data() + size_t(index) * size_t(elementSize); }
    const uint8_t* Element(int32_t index) const { return bytes.data() + size_t(index) * size_t(elementSize); }
};

// One native GUIStyle per element, each made through the installed exchange.
using ScriptGUIStyleVector = std::deque<ScriptGUIStyleTemporary>;

// A managed array (or the first count items of a list) into a temporary native vector of as many elements.
// Null string elements become empty strings; null special elements keep the default native value and no
// wrapper is made for them.
void ScriptArrayToNativeVector(ScriptPlainVector& vector, const ScriptArrayValue& value);
void ScriptArrayToNativeVector(std::vector<std::string>& vector, const ScriptArrayValue& value);
void ScriptArrayToNativeVector(std::vector<AnimationCurve>& vector, const ScriptArrayValue& value);
void ScriptArrayToNativeVector(std::vector<Gradient>& vector, const ScriptArrayValue& value);
void ScriptArrayToNativeVector(std::vector<NativeRectOffset>& vector, const ScriptArrayValue& value);
void ScriptArrayToNativeVector(ScriptGUIStyleVector& vector, const ScriptArrayValue& value);

// The vector into the managed array: an array of another length (or none, count -1) is replaced by a new one
// of the element class, the caller storing it; special elements that are null receive a new wrapper.
void NativeVectorToScriptArray(const ScriptPlainVector& vector, ScriptArrayValue& value,
                               ScriptingClassPtr elementClass);
void NativeVectorToScriptArray(const std::vector<std::string>& vector, ScriptArrayValue& value,
                               ScriptingClassPtr elementClass);
void NativeVectorToScriptArray(const std::vector<AnimationCurve>& vector, ScriptArrayValue& value,
                               ScriptingClassPtr elementClass);
void NativeVectorToScriptArray(const std::vector<Gradient>& vector, ScriptArrayValue& value,
                               ScriptingClassPtr elementClass);
void NativeVectorToScriptArray(const std::vector<NativeRectOffset>& vector, ScriptArrayValue& value,
                               ScriptingClassPtr elementClass);
void NativeVectorToScriptArray(const ScriptGUIStyleVector& vector, ScriptArrayValue& value,
                               ScriptingClassPtr elementClass);
