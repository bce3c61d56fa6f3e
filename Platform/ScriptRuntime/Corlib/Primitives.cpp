#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

// The primitive value types of the core library.

using namespace ScriptRuntime;

namespace
{

template <class T>
System::String* PrimitiveToString(T* value)
{
    char text[64];
    if constexpr (std::is_same_v<T, bool>)
        return System::String::New(*value ? "True" : "False");
    else if constexpr (std::is_same_v<T, char16_t>)
        return System::String::NewUtf16(value, 1);
    else if constexpr (std::is_floating_point_v<T>)
    {
        const double v = double(*value);
        if (std::isnan(v))
            return System::String::New("NaN");
        if (std::isinf(v))
            return System::String::New(v > 0 ? "Infinity" : "-Infinity");
        std::snprintf(text, sizeof text, std::is_same_v<T, float> ? "%.7G" : "%.15G", v);
        // The core library writes exponents as E+20, E-05.
        return System::String::New(text);
    }
    else if constexpr (std::is_same_v<T, void*>)
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(reinterpret_cast<intptr_t>(*value)));
    else if constexpr (std::is_signed_v<T>)
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(*value));
    else
        std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(*value));
    return System::String::New(text);
}

template <class T>
bool PrimitiveEquals(T* value, System::Object* other)
{
    void* address = UnboxAddress(other, ClassOf<T>());
    if (!address || other->GetClass() != ClassOf<T>())
        return false;
    if constexpr (std::is_floating_point_v<T>)
    {
        const T a = *value;
        const T b = *static_cast<T*>(address);
        return a == b || (a != a && b != b); // NaN equals NaN
    }
    else
        return std::memcmp(value, address, sizeof(T)) == 0;
}

template <class T>
int32_t PrimitiveGetHashCode(T* value)
{
    if constexpr (sizeof(T) <= 4 && !std::is_floating_point_v<T>)
        return int32_t(*value);
    else
    {
        uint64_t bits = 0;
        std::memcpy(&bits, value, sizeof(T));
        return int32_t(uint32_t(bits) ^ uint32_t(bits >> 32));
    }
}

template <class T>
void DefinePrimitive(ClassBuilder<T>& builder)
{
    builder.template OverrideFunction<&PrimitiveToString<T>>("ToString");
    builder.template OverrideFunction<&PrimitiveEquals<T>>("Equals");
    builder.template OverrideFunction<&PrimitiveGetHashCode<T>>("GetHashCode");
}

}

#define ORRIN_DEFINE_PRIMITIVE(CppType, Name, Kind)                                                             \
    static Class* Name##Class()                                                                                 \
    {                                                                                                           \
        static Class* const s_Class =                                                                           \
            DeclareValueClass<CppType>("System", #Name, &GetCorlibImage, TypeKind::Kind, kClassPrimitive);      \
        return s_Class;                                                                                         \
    }                                                                                                           \
    template <>                                                                                                 \
    void ScriptRuntime::ClassDefinition<CppType>::Define(ScriptRuntime::ClassBuilder<CppType>& builder)         \
    {                                                                                                           \
        DefinePrimitive(builder);                                                                               \
    }

ORRIN_DEFINE_PRIMITIVE(bool, Boolean, Boolean)
ORRIN_DEFINE_PRIMITIVE(char16_t, Char, Char)
ORRIN_DEFINE_PRIMITIVE(int8_t, SByte, I1)
ORRIN_DEFINE_PRIMITIVE(uint8_t, Byte, U1)
ORRIN_DEFINE_PRIMITIVE(int16_t, Int16, I2)
ORRIN_DEFINE_PRIMITIVE(uint16_t, UInt16, U2)
ORRIN_DEFINE_PRIMITIVE(int32_t, Int32, I4)
ORRIN_DEFINE_PRIMITIVE(uint32_t, UInt32, U4)
ORRIN_DEFINE_PRIMITIVE(int64_t, Int64, I8)
ORRIN_DEFINE_PRIMITIVE(uint64_t, UInt64, U8)
ORRIN_DEFINE_PRIMITIVE(float, Single, R4)
ORRIN_DEFINE_PRIMITIVE(double, Double, R8)
ORRIN_DEFINE_PRIMITIVE(void*, IntPtr, I)

namespace
{
Class* VoidClass()
{
    static Class* const s_Class = [] {
        ClassDeclaration declaration;
        declaration.nameSpace = "System";
        declaration.name = "Void";
        declaration.image = &GetCorlibImage;
        declaration.parent = GetValueTypeClass();
        declaration.flags = kTypePublic | kTypeSealed;
        declaration.traits = kClassValueType | kClassPrimitive;
        declaration.instanceSize = kObjectHeaderSize;
        declaration.valueSize = 0;
        declaration.elementSize = 0;
        declaration.kind = TypeKind::Void;
        return DeclareClass(declaration);
    }();
    return s_Class;
}
}

namespace ScriptRuntime
{

Class* GetPrimitiveClass(TypeKind kind)
{
    switch (kind)
    {
    case TypeKind::Void: return VoidClass();
    case TypeKind::Boolean: return BooleanClass();
    case TypeKind::Char: return CharClass();
    case TypeKind::I1: return SByteClass();
    case TypeKind::U1: return ByteClass();
    case TypeKind::I2: return Int16Class();
    case TypeKind::U2: return UInt16Class();
    case TypeKind::I4: return Int32Class();
    case TypeKind::U4: return UInt32Class();
    case TypeKind::I8: return Int64Class();
    case TypeKind::U8: return UInt64Class();
    case TypeKind::R4: return SingleClass();
    case TypeKind::R8: return DoubleClass();
    case TypeKind::I: return IntPtrClass();
    default: return nullptr;
    }
}

}
