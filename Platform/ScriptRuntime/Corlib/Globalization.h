#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"

// The culture side of formatting and parsing. The class library formats and parses in the invariant culture
// only: CultureInfo.CurrentCulture is the invariant culture, and a format provider passed to ToString or Parse
// is accepted and changes nothing.

namespace System
{

struct IFormatProvider
{
    SCRIPT_INTERFACE(IFormatProvider)
    Object* GetFormat(Type* formatType);
};

namespace Globalization
{

enum class NumberStyles : int32_t
{
    None = 0,
    AllowLeadingWhite = 0x1,
    AllowTrailingWhite = 0x2,
    AllowLeadingSign = 0x4,
    AllowTrailingSign = 0x8,
    AllowParentheses = 0x10,
    AllowDecimalPoint = 0x20,
    AllowThousands = 0x40,
    AllowExponent = 0x80,
    AllowCurrencySymbol = 0x100,
    AllowHexSpecifier = 0x200,
    Integer = 0x7,
    HexNumber = 0x203,
    Number = 0x6F,
    Float = 0xA7,
    Currency = 0x17F,
    Any = 0x1FF,
};
SCRIPT_ENUM(NumberStyles);

class CultureInfo : public Object, public IFormatProvider
{
    SCRIPT_CLASS(CultureInfo)
public:
    static CultureInfo* get_InvariantCulture();
    static CultureInfo* get_CurrentCulture() { return get_InvariantCulture(); }
    String* get_Name();
    String* get_DisplayName();
    Object* GetFormat(Type* formatType);
    String* CultureToString() { return get_Name(); }

private:
    static CultureInfo* s_Invariant;
};

}

}
