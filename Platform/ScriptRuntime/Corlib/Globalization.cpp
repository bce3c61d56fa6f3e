/*
 * Creates one culture object on first request and returns it for both the invariant and the
 * current culture. The blocks at the end describe the provider interface, the number style flags
 * and the culture class to the script runtime.
 */
#include "Platform/ScriptRuntime/Corlib/Globalization.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"

using namespace ScriptRuntime;

namespace System
{

// Forwards to the implementing object's own method, such as CultureInfo::GetFormat.
Object* IFormatProvider::GetFormat(Type* formatType)
{
    SCRIPT_INTERFACE_CALL(Object*, "GetFormat", 1, formatType);
}

namespace Globalization
{

CultureInfo* CultureInfo::s_Invariant = nullptr;

CultureInfo* CultureInfo::get_InvariantCulture()
{
    if (!s_Invariant)
        s_Invariant = ScriptRuntime::New<CultureInfo>();
    return s_Invariant;
}

String* CultureInfo::get_Name()
{
    return String::GetEmpty();
}

String* CultureInfo::get_DisplayName()
{
    return String::New("Invariant Language (Invariant Country)");
}

// Ignores the requested type and returns null, so a caller must cope with getting no format
// object.
Object* CultureInfo::GetFormat(Type*)
{
    return nullptr;
}

}

}

SCRIPT_DEFINE_INTERFACE(System::IFormatProvider, "System", "IFormatProvider", ScriptRuntime::GetCorlibImage)
{
    builder.AbstractMethod<System::Object*(System::Type*)>("GetFormat");
}

// Uses the same entry list as the C++ enum, so both keep equal values. Combined entries are sums
// of flags: Integer, 0x7, is 0x1 + 0x2 + 0x4.
SCRIPT_DEFINE_FLAGS_ENUM_TABLE(System::Globalization, NumberStyles, "System.Globalization", "NumberStyles",
                               ScriptRuntime::GetCorlibImage, ORRIN_ENUM_NumberStyles)

SCRIPT_DEFINE_CLASS(System::Globalization::CultureInfo, System::Object, "System.Globalization", "CultureInfo",
                    ScriptRuntime::GetCorlibImage)
{
    using System::Globalization::CultureInfo;
    builder.Implements<System::IFormatProvider>();
    builder.StaticField<&CultureInfo::s_Invariant>("invariant_culture_info", kFieldPrivate);
    builder.Method<&CultureInfo::get_InvariantCulture>("get_InvariantCulture");
    builder.Method<&CultureInfo::get_CurrentCulture>("get_CurrentCulture");
    builder.Method<&CultureInfo::get_Name>("get_Name");
    builder.Method<&CultureInfo::get_DisplayName>("get_DisplayName");
    builder.Method<&CultureInfo::GetFormat>("GetFormat");
    // ToString therefore gives the same text as get_Name.
    builder.Override<&CultureInfo::CultureToString>("ToString");
}
