#pragma once

// Raising script exceptions from native code. Each call unwinds to the calling script code and does not
// return. Messages are formatted printf-style into 5120 bytes; a longer text keeps its first 5119 bytes.

constexpr int kScriptingExceptionMessageSize = 5120;

[[noreturn]] void RaiseScriptingException(const char* nameSpace, const char* name, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
[[noreturn]] void RaiseIndexOutOfRangeException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseNullReferenceException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseSecurityException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseNullReferenceExceptionEmpty();
// OrrinEngine.OrrinException of the engine's script assembly (the first assembly image).
[[noreturn]] void RaiseOrrinException(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Returns the pointer; raises System.NullReferenceException "(null)" for null.
void* ScriptingNullCheckPointer(const void* pointer);
template <class T>
T* ScriptingNullCheck(T* pointer)
{
    ScriptingNullCheckPointer(pointer);
    return pointer;
}
