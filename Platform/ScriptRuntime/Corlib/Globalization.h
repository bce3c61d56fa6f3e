#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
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

#define ORRIN_ENUM_NumberStyles(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(AllowLeadingWhite, 0x1) \
    ENTRY(AllowTrailingWhite, 0x2) \
    ENTRY(AllowLeadingSign, 0x4) \
    ENTRY(AllowTrailingSign, 0x8) \
    ENTRY(AllowParentheses, 0x10) \
    ENTRY(AllowDecimalPoint, 0x20) \
    ENTRY(AllowThousands, 0x40) \
    ENTRY(AllowExponent, 0x80) \
    ENTRY(AllowCurrencySymbol, 0x100) \
    ENTRY(AllowHexSpecifier, 0x200) \
    ENTRY(Integer, 0x7) \
    ENTRY(HexNumber, 0x203) \
    ENTRY(Number, 0x6F) \
    ENTRY(Float, 0xA7) \
    ENTRY(Currency, 0x17F) \
    ENTRY(Any, 0x1FF)
enum class NumberStyles : int32_t
{
    ORRIN_ENUM_NumberStyles(SCRIPT_ENUM_VALUE)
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
