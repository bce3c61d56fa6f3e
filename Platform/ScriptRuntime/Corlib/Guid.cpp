/*
 * Converts a 128-bit identifier between its integer fields, a 16-byte array and text, and
 * registers the struct with the script runtime. Two byte orders meet here: text and freshly
 * generated bytes pass through ToCanonical and FromCanonical, most significant byte first, while
 * FromBytes and ToByteArray put the first three groups least significant byte first. Parse and
 * TryParse share one parser that reports failure by its return value; only Parse turns that into
 * an exception. The last eight fields are treated as one run of bytes in either order.
 */
#include "Platform/ScriptRuntime/Corlib/Guid.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/NumberParse.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/System/PlatformUuid.h"

#include <cstring>
#include <string>

using namespace ScriptRuntime;

namespace System
{

namespace
{
// The 16 bytes in text order (the canonical big-endian reading of the fields).
void ToCanonical(const Guid& guid, uint8_t out[16])
{
    const uint32_t a = uint32_t(guid._a);
    const uint16_t b = uint16_t(guid._b);
    const uint16_t c = uint16_t(guid._c);
    const uint8_t bytes[16] = {uint8_t(a >> 24), uint8_t(a >> 16), uint8_t(a >> 8), uint8_t(a),
                               uint8_t(b >> 8),  uint8_t(b),       uint8_t(c >> 8), uint8_t(c),
                               guid._d,          guid._e,          guid._f,         guid._g,
                               guid._h,          guid._i,          guid._j,         guid._k};
    std::memcpy(out, bytes, 16);
}

// The inverse of ToCanonical: bytes 00 11 22 33 at the front give _a = 0x00112233.
Guid FromCanonical(const uint8_t in[16])
{
    Guid guid;
    // Each byte is widened to uint32_t first; as a plain int, a byte of 0x80 or more shifted by 24
    // would run into the sign bit.
    guid._a = int32_t(uint32_t(in[0]) << 24 | uint32_t(in[1]) << 16 | uint32_t(in[2]) << 8 | in[3]);
    guid._b = int16_t(uint16_t(in[4] << 8 | in[5]));
    guid._c = int16_t(uint16_t(in[6] << 8 | in[7]));
    guid._d = in[8];
    guid._e = in[9];
    guid._f = in[10];
    guid._g = in[11];
    guid._h = in[12];
    guid._i = in[13];
    guid._j = in[14];
    guid._k = in[15];
    return guid;
}

// Raises nothing and writes result only when the whole text is valid.
bool ParseGuidText(std::u16string_view text, Guid& result)
{
    // Spaces and the control characters 9 to 13 (tab to carriage return) are dropped at both ends
    // before the length decides the form.
    while (!text.empty() && (text.front() == u' ' || (text.front() >= 9 && text.front() <= 13)))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || (text.back() >= 9 && text.back() <= 13)))
        text.remove_suffix(1);
    // 38 is the 36 characters of the dashed form plus a matching pair. A mismatched pair keeps its
    // 38 characters and is refused by the length test below, as are 32 bare digits in braces.
    if (text.size() == 38 && ((text.front() == u'{' && text.back() == u'}') || (text.front() == u'(' && text.back() == u')')))
        text = text.substr(1, 36);
    bool dashed;
    // The length alone picks the form: 32 digits, or 32 digits and 4 dashes. It also bounds the
    // loop, which reads two digits for each of 16 bytes and so ends exactly at the end of the
    // text.
    if (text.size() == 36)
        dashed = true;
    else if (text.size() == 32)
        dashed = false;
    else
        return false;
    uint8_t bytes[16];
    size_t at = 0;
    for (int32_t i = 0; i < 16; ++i)
    {
        // These offsets follow 8, 12, 16 and 20 digits, counting the dashes already passed. In the
        // 32-digit form a dash is refused as a bad digit instead.
        if (dashed && (at == 8 || at == 13 || at == 18 || at == 23))
        {
            if (text[at] != u'-')
                return false;
            ++at;
        }
        const int32_t high = HexDigitValue(text[at]);
        const int32_t low = HexDigitValue(text[at + 1]);
        if (high < 0 || low < 0)
            return false;
        // The first digit is the high half: "7f" gives 7 << 4 | 15 = 127.
        bytes[i] = uint8_t(high << 4 | low);
        at += 2;
    }
    result = FromCanonical(bytes);
    return true;
}
}

Guid Guid::NewGuid()
{
    // FromCanonical reads indexes 0 to 15, so kPlatformUuidSize must not be below 16.
    uint8_t bytes[kPlatformUuidSize];
    if (!PlatformCreateUuid(bytes))
        RaiseInvalidOperationException("The system gave no random bytes for a new Guid.");
    return FromCanonical(bytes);
}

Guid Guid::FromBytes(ArrayOf<uint8_t>* bytes)
{
    if (!bytes)
        RaiseArgumentNullException("b");
    if (bytes->get_Length() != 16)
        RaiseArgumentException("Byte array for GUID must be exactly 16 bytes long.");
    const uint8_t* b = bytes->Data();
    Guid guid;
    // Least significant byte first, unlike FromCanonical: 33 22 11 00 gives _a = 0x00112233.
    guid._a = int32_t(uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0]);
    guid._b = int16_t(uint16_t(b[5] << 8 | b[4]));
    guid._c = int16_t(uint16_t(b[7] << 8 | b[6]));
    // Copies _d to _k in one go, which relies on them staying eight adjacent bytes in this order
    // in the struct.
    std::memcpy(&guid._d, b + 8, 8);
    return guid;
}

// Mirrors FromBytes, so feeding the result back gives an equal Guid. Each call makes a new array.
ArrayOf<uint8_t>* Guid::ToByteArray() const
{
    auto* bytes = ArrayOf<uint8_t>::New(16);
    uint8_t* b = bytes->Data();
    const uint32_t a = uint32_t(_a);
    b[0] = uint8_t(a);
    b[1] = uint8_t(a >> 8);
    b[2] = uint8_t(a >> 16);
    b[3] = uint8_t(a >> 24);
    b[4] = uint8_t(uint16_t(_b));
    b[5] = uint8_t(uint16_t(_b) >> 8);
    b[6] = uint8_t(uint16_t(_c));
    b[7] = uint8_t(uint16_t(_c) >> 8);
    std::memcpy(b + 8, &_d, 8);
    return bytes;
}

Guid Guid::Parse(String* text)
{
    if (!text)
        RaiseArgumentNullException("input");
    Guid result;
    if (!ParseGuidText(text->View(), result))
        RaiseFormatException("Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx).");
    return result;
}

// Null text counts as a failure here, not an error, and a failed call leaves result all zero.
bool Guid::TryParse(String* text, Guid& result)
{
    result = Guid{};
    if (text && ParseGuidText(text->View(), result))
        return true;
    result = Guid{};
    return false;
}

String* Guid::ToString() const
{
    return ToString(nullptr);
}

String* Guid::ToString(String* format) const
{
    // A null or empty format keeps this default.
    char16_t letter = u'D';
    if (format && format->get_Length() > 0)
    {
        if (format->get_Length() != 1)
            RaiseFormatException("Format String can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\" or \"b\".");
        // Clearing bit 0x20 folds lower case to upper: 'd' (0x64) becomes 'D' (0x44).
        letter = char16_t(format->View()[0] & ~0x20);
        if (letter != u'D' && letter != u'N' && letter != u'B' && letter != u'P')
            RaiseFormatException("Format String can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\" or \"b\".");
    }
    uint8_t bytes[16];
    ToCanonical(*this, bytes);
    std::string hex;
    // Two hex digits and the terminator that snprintf writes.
    char pair[3];
    for (int32_t i = 0; i < 16; ++i)
    {
        // Dashes go before bytes 4, 6, 8 and 10, giving groups of 8, 4, 4, 4 and 12 digits. "B"
        // and "P" keep them too.
        if (letter != u'N' && (i == 4 || i == 6 || i == 8 || i == 10))
            hex += '-';
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        hex += pair;
    }
    if (letter == u'B')
        hex = "{" + hex + "}";
    else if (letter == u'P')
        hex = "(" + hex + ")";
    return String::New(hex);
}

bool Guid::operator==(const Guid& other) const
{
    return _a == other._a && _b == other._b && _c == other._c && std::memcmp(&_d, &other._d, 8) == 0;
}

}

namespace
{
System::String* GuidToString(System::Guid* guid)
{
    return guid->ToString();
}

bool GuidEquals(System::Guid* guid, System::Object* other)
{
    // The class of other is read only after unboxing gave an address, and it must be exactly Guid
    // for the values to be compared.
    void* value = UnboxAddress(other, ClassOf<System::Guid>());
    return value && other->GetClass() == ClassOf<System::Guid>() && *static_cast<System::Guid*>(value) == *guid;
}

int32_t GuidGetHashCode(System::Guid* guid)
{
    // Only _a, _b, _c, _f and _k take part, so Guids that differ elsewhere share a hash, while
    // equal ones always agree. The uint16_t cast keeps a negative _c from spreading its sign over
    // the bits of _b. With _a = 1, _b = 2, _c = 3, _f = 0 and _k = 4 the result is 0x20006.
    return guid->_a ^ ((int32_t(guid->_b) << 16) | uint16_t(guid->_c)) ^ ((int32_t(guid->_f) << 24) | guid->_k);
}
}

SCRIPT_DEFINE_STRUCT(System, Guid, "System", "Guid", ScriptRuntime::GetCorlibImage)
{
    using System::Guid;
    builder.Field<&Guid::_a>("_a", kFieldPrivate);
    builder.Field<&Guid::_b>("_b", kFieldPrivate);
    builder.Field<&Guid::_c>("_c", kFieldPrivate);
    builder.Field<&Guid::_d>("_d", kFieldPrivate);
    builder.Field<&Guid::_e>("_e", kFieldPrivate);
    builder.Field<&Guid::_f>("_f", kFieldPrivate);
    builder.Field<&Guid::_g>("_g", kFieldPrivate);
    builder.Field<&Guid::_h>("_h", kFieldPrivate);
    builder.Field<&Guid::_i>("_i", kFieldPrivate);
    builder.Field<&Guid::_j>("_j", kFieldPrivate);
    builder.Field<&Guid::_k>("_k", kFieldPrivate);
    builder.Constant("Empty", Guid{});
    builder.OverrideFunction<&GuidToString>("ToString");
    builder.OverrideFunction<&GuidEquals>("Equals");
    builder.OverrideFunction<&GuidGetHashCode>("GetHashCode");
    // The cast selects the overload that takes a format; the one without arguments is registered
    // above as an override.
    builder.Method<static_cast<System::String* (Guid::*)(System::String*) const>(&Guid::ToString)>("ToString");
    builder.Method<&Guid::NewGuid>("NewGuid");
    // Scripts see FromBytes under the name CreateGuid.
    builder.Method<&Guid::FromBytes>("CreateGuid");
    builder.Method<&Guid::Parse>("Parse");
    builder.Method<&Guid::TryParse>("TryParse");
    builder.Method<&Guid::ToByteArray>("ToByteArray");
    builder.Method<&Guid::op_Equality>("op_Equality");
    builder.Method<&Guid::op_Inequality>("op_Inequality");
}
