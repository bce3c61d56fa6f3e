#pragma once

#include <cstdint>

// Forward declarations of the script runtime's records and core classes, for headers that only pass them on.

namespace System
{
class Object;
class String;
class Array;
class Exception;
class Type;
class Delegate;
class MulticastDelegate;
namespace Reflection
{
class MethodBase;
class MethodInfo;
class FieldInfo;
class ParameterInfo;
}
}

namespace ScriptRuntime
{
struct Class;
struct MethodInfo;
struct FieldInfo;
struct RuntimeType;
struct Image;
struct Domain;
struct ThreadRecord;

using GCHandle = uint32_t;

// Size of the object header: the class word.
constexpr int32_t kObjectHeaderSize = sizeof(void*);
// Arrays: the header, a 32-bit bounds word (0 for vectors) and the 32-bit length, then the elements.
constexpr int32_t kArrayHeaderSize = kObjectHeaderSize + 8;
}
