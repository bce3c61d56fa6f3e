#include "Platform/ScriptRuntime/Corlib/Globalization.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"

using namespace ScriptRuntime;

namespace System
{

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

SCRIPT_DEFINE_ENUM(System::Globalization, NumberStyles, "System.Globalization", "NumberStyles",
                   ScriptRuntime::GetCorlibImage)
{
    using System::Globalization::NumberStyles;
    builder.Constant("None", NumberStyles::None);
    builder.Constant("AllowLeadingWhite", NumberStyles::AllowLeadingWhite);
    builder.Constant("AllowTrailingWhite", NumberStyles::AllowTrailingWhite);
    builder.Constant("AllowLeadingSign", NumberStyles::AllowLeadingSign);
    builder.Constant("AllowTrailingSign", NumberStyles::AllowTrailingSign);
    builder.Constant("AllowParentheses", NumberStyles::AllowParentheses);
    builder.Constant("AllowDecimalPoint", NumberStyles::AllowDecimalPoint);
    builder.Constant("AllowThousands", NumberStyles::AllowThousands);
    builder.Constant("AllowExponent", NumberStyles::AllowExponent);
    builder.Constant("AllowCurrencySymbol", NumberStyles::AllowCurrencySymbol);
    builder.Constant("AllowHexSpecifier", NumberStyles::AllowHexSpecifier);
    builder.Constant("Integer", NumberStyles::Integer);
    builder.Constant("HexNumber", NumberStyles::HexNumber);
    builder.Constant("Number", NumberStyles::Number);
    builder.Constant("Float", NumberStyles::Float);
    builder.Constant("Currency", NumberStyles::Currency);
    builder.Constant("Any", NumberStyles::Any);
}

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
    builder.Override<&CultureInfo::CultureToString>("ToString");
}
