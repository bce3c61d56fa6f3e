/*
 * Converts between script strings and byte arrays in UTF-8, ASCII, ISO-8859-1 and UTF-16. Native
 * callers use the methods of Encoding, which look up a slot number in its script class and call
 * through the object, so that the concrete encoding's own routine runs. The class definitions at
 * the end tie those routines to the slots by script name, so the names there and in the slot
 * lookups must agree. The shared encodings live in static fields and are created on first request.
 * Arguments are checked before an array or script string is allocated, and the code relies on the
 * raise functions not returning.
 */
#include "Platform/ScriptRuntime/Corlib/Encoding.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Utf.h"

#include <cstring>
#include <string>

using namespace ScriptRuntime;

namespace System::Text
{

// The shared instances stay null until first asked for; later requests get the same object.
// Latin-1 has no getter of its own and is filled in by GetEncoding.
Encoding* Encoding::s_UTF8 = nullptr;
Encoding* Encoding::s_ASCII = nullptr;
Encoding* Encoding::s_Latin1 = nullptr;
Encoding* Encoding::s_Unicode = nullptr;
Encoding* Encoding::s_BigEndianUnicode = nullptr;

Encoding* Encoding::get_UTF8()
{
    // The shared instance has the identifier flag on and, through the member default,
    // m_ThrowOnInvalid off, so it decodes malformed bytes leniently instead of raising.
    if (!s_UTF8)
        s_UTF8 = New<UTF8Encoding>(true);
    return s_UTF8;
}

Encoding* Encoding::get_ASCII()
{
    if (!s_ASCII)
        s_ASCII = New<ASCIIEncoding>();
    return s_ASCII;
}

Encoding* Encoding::get_Unicode()
{
    // The arguments are bigEndian, then byteOrderMark: this instance is little-endian, and the one
    // from the next getter differs only in the first.
    if (!s_Unicode)
        s_Unicode = New<UnicodeEncoding>(false, true);
    return s_Unicode;
}

Encoding* Encoding::get_BigEndianUnicode()
{
    if (!s_BigEndianUnicode)
        s_BigEndianUnicode = New<UnicodeEncoding>(true, true);
    return s_BigEndianUnicode;
}

Encoding* Encoding::GetEncoding(String* name)
{
    std::string text = ToUtf8(name);
    // Folds A to Z only, without regard to locale. The names compared below must therefore be
    // written in lower case: "UTF-16BE" is found as "utf-16be".
    for (char& c : text)
        c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    if (text == "utf-8" || text == "utf8")
        return get_UTF8();
    if (text == "us-ascii" || text == "ascii")
        return get_ASCII();
    if (text == "iso-8859-1" || text == "latin1" || text == "iso_8859-1" || text == "l1")
    {
        if (!s_Latin1)
            s_Latin1 = New<Latin1Encoding>();
        return s_Latin1;
    }
    if (text == "utf-16" || text == "utf-16le" || text == "unicode")
        return get_Unicode();
    if (text == "utf-16be" || text == "unicodefffe")
        return get_BigEndianUnicode();
    RaiseArgumentException(("'" + text + "' is not a supported encoding name.").c_str());
}

String* Encoding::get_WebName()
{
    // UTF-8 is the answer for whatever matches none of the tests below, which look at the object's
    // runtime class. Each name returned here is also accepted by GetEncoding.
    const char* name = "utf-8";
    if (As<ASCIIEncoding>(this) != nullptr)
        name = "us-ascii";
    else if (As<Latin1Encoding>(this) != nullptr)
        name = "iso-8859-1";
    else if (UnicodeEncoding* utf16 = As<UnicodeEncoding>(this))
        name = utf16->IsBigEndian() ? "utf-16BE" : "utf-16";
    return String::New(name);
}

namespace
{
// The slots of Encoding's abstract methods, which every encoding overrides.
int32_t EncodingSlot(const char* name, int32_t count)
{
    // The parameter count separates the two GetString overloads: 3 picks the abstract one, while 1
    // would pick the plain method that calls it. The search stays within Encoding's own
    // declarations, so the slot is the one the base class declares.
    return FindMethod(ClassOf<Encoding>(), name, count, kFindDeclaredOnly | kFindInstanceOnly)->slot;
}
}

ArrayOf<uint8_t>* Encoding::GetBytes(String* value)
{
    // The lookup runs once, on the first call, and the slot number then serves every encoding,
    // because an override occupies the slot of the method it replaces.
    static const int32_t s_Slot = EncodingSlot("GetBytes", 1);
    return CallSlot<ArrayOf<uint8_t>*, String*>(this, s_Slot, value);
}

String* Encoding::GetString(ArrayOf<uint8_t>* bytes, int32_t index, int32_t count)
{
    static const int32_t s_Slot = EncodingSlot("GetString", 3);
    return CallSlot<String*, ArrayOf<uint8_t>*, int32_t, int32_t>(this, s_Slot, bytes, index, count);
}

String* Encoding::GetString(ArrayOf<uint8_t>* bytes)
{
    // The length is read here, before the three-argument overload gets to its own null check, so
    // null must be caught first.
    if (!bytes)
        RaiseArgumentNullException("bytes");
    return GetString(bytes, 0, bytes->get_Length());
}

int32_t Encoding::GetByteCount(String* value)
{
    static const int32_t s_Slot = EncodingSlot("GetByteCount", 1);
    return CallSlot<int32_t, String*>(this, s_Slot, value);
}

UTF8Encoding::UTF8Encoding(bool encoderShouldEmitUTF8Identifier) : m_EmitIdentifier(encoderShouldEmitUTF8Identifier)
{
}

UTF8Encoding::UTF8Encoding(bool encoderShouldEmitUTF8Identifier, bool throwOnInvalidBytes)
    : m_EmitIdentifier(encoderShouldEmitUTF8Identifier), m_ThrowOnInvalid(throwOnInvalidBytes)
{
}

ArrayOf<uint8_t>* UTF8Encoding::Utf8GetBytes(String* value)
{
    if (!value)
        RaiseArgumentNullException("s");
    // Goes through a temporary UTF-8 string whose bytes are then copied. m_EmitIdentifier is not
    // consulted, so no identifier bytes are put in front.
    std::string text = value->ToUtf8();
    auto* bytes = ArrayOf<uint8_t>::New(int32_t(text.size()));
    std::memcpy(bytes->Data(), text.data(), text.size());
    return bytes;
}

String* UTF8Encoding::Utf8GetString(ArrayOf<uint8_t>* bytes, int32_t index, int32_t count)
{
    if (!bytes)
        RaiseArgumentNullException("bytes");
    // Subtracting count from the length, rather than adding it to index, cannot overflow, since
    // both are non-negative by then. With length 10 and count 4, index 6 passes and 7 raises; a
    // count above the length makes the right side negative, so every index raises.
    if (index < 0 || count < 0 || index > bytes->get_Length() - count)
        RaiseArgumentOutOfRangeException("index");
    const char* data = reinterpret_cast<const char*>(bytes->Data() + index);
    if (m_ThrowOnInvalid)
    {
        size_t badOffset = 0;
        // The call serves only as a validity check; the length it returns is not used further.
        if (Utf16LengthOfUtf8(data, size_t(count), false, &badOffset) == kUtfInvalid)
        {
            // badOffset counts from data, which already starts at index, so index is added to
            // report a position in the caller's array: index 4 and badOffset 2 give 6.
            std::string message = "Unable to translate bytes at index " + std::to_string(size_t(index) + badOffset) +
                                  " from UTF-8 to Unicode: the bytes are not valid UTF-8.";
            RaiseArgumentException(message.c_str());
        }
    }
    return String::NewLenient(data, size_t(count));
}

int32_t UTF8Encoding::Utf8GetByteCount(String* value)
{
    if (!value)
        RaiseArgumentNullException("chars");
    // Runs the same conversion as Utf8GetBytes and keeps only the size, so the count matches that
    // method's array length at the cost of a temporary string.
    return int32_t(value->ToUtf8().size());
}

namespace
{
// The single-byte encodings: characters below `limit` are their own byte, the rest are written as "?"; bytes
// below the limit read as that character, the rest as "?".
ArrayOf<uint8_t>* SingleByteGetBytes(String* value, char16_t limit)
{
    if (!value)
        RaiseArgumentNullException("s");
    // One byte is written per UTF-16 unit, so a character held as a surrogate pair becomes two
    // "?".
    auto* bytes = ArrayOf<uint8_t>::New(value->get_Length());
    for (int32_t i = 0; i < value->get_Length(); ++i)
    {
        const char16_t c = value->GetChars()[i];
        // U+00E9 shows the effect of the limit: with 0x80 it becomes "?", with 0x100 it becomes
        // the byte 0xE9.
        bytes->Data()[i] = c < limit ? uint8_t(c) : uint8_t('?');
    }
    return bytes;
}

String* SingleByteGetString(ArrayOf<uint8_t>* bytes, int32_t index, int32_t count, char16_t limit)
{
    if (!bytes)
        RaiseArgumentNullException("bytes");
    if (index < 0 || count < 0 || index > bytes->get_Length() - count)
        RaiseArgumentOutOfRangeException("index");
    String* text = String::Allocate(count);
    for (int32_t i = 0; i < count; ++i)
    {
        const uint8_t byte = bytes->Data()[index + i];
        // With limit 0x100 the test holds for every byte, so Latin-1 decoding never substitutes;
        // with 0x80 the byte 0xE9 reads as "?".
        text->GetMutableChars()[i] = byte < limit ? char16_t(byte) : u'?';
    }
    return text;
}

int32_t SingleByteGetByteCount(String* value)
{
    if (!value)
        RaiseArgumentNullException("chars");
    // Equals the array length of SingleByteGetBytes, since a replaced character also takes one
    // byte.
    return value->get_Length();
}
} // namespace

ArrayOf<uint8_t>* ASCIIEncoding::AsciiGetBytes(String* value)
{
    return SingleByteGetBytes(value, 0x80);
}

String* ASCIIEncoding::AsciiGetString(ArrayOf<uint8_t>* bytes, int32_t index, int32_t count)
{
    return SingleByteGetString(bytes, index, count, 0x80);
}

int32_t ASCIIEncoding::AsciiGetByteCount(String* value)
{
    return SingleByteGetByteCount(value);
}

ArrayOf<uint8_t>* Latin1Encoding::Latin1GetBytes(String* value)
{
    return SingleByteGetBytes(value, 0x100);
}

String* Latin1Encoding::Latin1GetString(ArrayOf<uint8_t>* bytes, int32_t index, int32_t count)
{
    return SingleByteGetString(bytes, index, count, 0x100);
}

int32_t Latin1Encoding::Latin1GetByteCount(String* value)
{
    return SingleByteGetByteCount(value);
}

UnicodeEncoding::UnicodeEncoding(bool bigEndian, bool byteOrderMark)
    : m_BigEndian(bigEndian), m_ByteOrderMark(byteOrderMark)
{
}

ArrayOf<uint8_t>* UnicodeEncoding::Utf16GetBytes(String* value)
{
    if (!value)
        RaiseArgumentNullException("s");
    const int32_t length = value->get_Length();
    auto* bytes = ArrayOf<uint8_t>::New(length * 2);
    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t c = value->GetChars()[i];
        // The flag swaps the two positions: U+20AC is written as AC 20 in little-endian order and
        // as 20 AC in big-endian. Surrogates are written as they stand, and no byte order mark is
        // added.
        bytes->Data()[2 * i + (m_BigEndian ? 1 : 0)] = uint8_t(c & 0xFF);
        bytes->Data()[2 * i + (m_BigEndian ? 0 : 1)] = uint8_t(c >> 8);
    }
    return bytes;
}

String* UnicodeEncoding::Utf16GetString(ArrayOf<uint8_t>* bytes, int32_t index, int32_t count)
{
    if (!bytes)
        RaiseArgumentNullException("bytes");
    if (index < 0 || count < 0 || index > bytes->get_Length() - count)
        RaiseArgumentOutOfRangeException("index");
    // A leading byte order mark gets no special treatment: in the matching byte order it decodes
    // to U+FEFF and stays in the text.
    const uint8_t* data = bytes->Data() + index;
    // Rounding up gives an odd last byte a unit of its own. Count 5 makes 3 units, and for i = 2
    // the test 2 * 2 + 1 < 5 fails, so that unit becomes U+FFFD without a read past the range.
    const int32_t units = (count + 1) / 2;
    String* text = String::Allocate(units);
    char16_t* out = text->GetMutableChars();
    for (int32_t i = 0; i < units; ++i)
        out[i] = 2 * i + 1 < count ? char16_t(m_BigEndian ? (data[2 * i] << 8) | data[2 * i + 1]
                                                          : (data[2 * i + 1] << 8) | data[2 * i])
                                   : u'\uFFFD';
    // A surrogate without its partner is no character: it reads as the replacement character.
    for (int32_t i = 0; i < units; ++i)
    {
        const bool high = out[i] >= 0xD800 && out[i] < 0xDC00, low = out[i] >= 0xDC00 && out[i] < 0xE000;
        // A valid pair is skipped as a whole; without the extra step its low half would come next
        // and be taken for an unpaired one. D83D DE00 is kept, while DE00 D83D becomes two
        // replacement characters. Looking one unit ahead is why this pass runs after all units are
        // decoded.
        if (high && i + 1 < units && out[i + 1] >= 0xDC00 && out[i + 1] < 0xE000)
            ++i;
        else if (high || low)
            out[i] = u'\uFFFD';
    }
    return text;
}

int32_t UnicodeEncoding::Utf16GetByteCount(String* value)
{
    if (!value)
        RaiseArgumentNullException("chars");
    // Two bytes per unit, the size Utf16GetBytes allocates; m_ByteOrderMark does not add to it.
    return value->get_Length() * 2;
}

}

SCRIPT_DEFINE_ABSTRACT_CLASS(System::Text::Encoding, System::Object, "System.Text", "Encoding",
                             ScriptRuntime::GetCorlibImage)
{
    using System::Text::Encoding;
    builder.StaticField<&Encoding::s_UTF8>("utf8Encoding", kFieldPrivate);
    builder.StaticField<&Encoding::s_ASCII>("asciiEncoding", kFieldPrivate);
    builder.StaticField<&Encoding::s_Latin1>("latin1Encoding", kFieldPrivate);
    builder.StaticField<&Encoding::s_Unicode>("unicodeEncoding", kFieldPrivate);
    builder.StaticField<&Encoding::s_BigEndianUnicode>("bigEndianUnicode", kFieldPrivate);
    builder.Method<&Encoding::get_UTF8>("get_UTF8");
    builder.Method<&Encoding::get_ASCII>("get_ASCII");
    builder.Method<&Encoding::get_Unicode>("get_Unicode");
    builder.Method<&Encoding::get_BigEndianUnicode>("get_BigEndianUnicode");
    builder.Method<&Encoding::get_Default>("get_Default");
    builder.Method<&Encoding::GetEncoding>("GetEncoding");
    builder.Method<&Encoding::get_WebName>("get_WebName");
    builder.Method<&Encoding::get_HeaderName>("get_HeaderName");
    // The cast selects the one-argument overload, an ordinary method; the three-argument one is
    // declared abstract below and reached through its slot.
    builder.Method<static_cast<System::String* (Encoding::*)(ArrayOf<uint8_t>*)>(&Encoding::GetString)>("GetString");
    // EncodingSlot searches for these declarations by name and parameter count, so a change to
    // either must be repeated in the dispatching methods.
    builder.AbstractMethod<ArrayOf<uint8_t>*(System::String*)>("GetBytes");
    builder.AbstractMethod<System::String*(ArrayOf<uint8_t>*, int32_t, int32_t)>("GetString");
    builder.AbstractMethod<int32_t(System::String*)>("GetByteCount");
}

SCRIPT_DEFINE_CLASS(System::Text::UTF8Encoding, System::Text::Encoding, "System.Text", "UTF8Encoding",
                    ScriptRuntime::GetCorlibImage)
{
    using System::Text::UTF8Encoding;
    builder.Field<&UTF8Encoding::m_EmitIdentifier>("emitUTF8Identifier", kFieldPrivate);
    builder.Field<&UTF8Encoding::m_ThrowOnInvalid>("isThrowException", kFieldPrivate);
    // The form without arguments leaves both flags false, unlike the shared instance from
    // get_UTF8, whose identifier flag is true.
    builder.Constructor<>();
    builder.Constructor<bool>();
    builder.Constructor<bool, bool>();
    // The native routine has another name than the script method, so it does not hide
    // Encoding::GetBytes in C++: a call through a UTF8Encoding pointer still goes through the
    // slot.
    builder.Override<&UTF8Encoding::Utf8GetBytes>("GetBytes");
    builder.Override<&UTF8Encoding::Utf8GetString>("GetString");
    builder.Override<&UTF8Encoding::Utf8GetByteCount>("GetByteCount");
}

SCRIPT_DEFINE_CLASS(System::Text::ASCIIEncoding, System::Text::Encoding, "System.Text", "ASCIIEncoding",
                    ScriptRuntime::GetCorlibImage)
{
    using System::Text::ASCIIEncoding;
    builder.Constructor<>();
    builder.Override<&ASCIIEncoding::AsciiGetBytes>("GetBytes");
    builder.Override<&ASCIIEncoding::AsciiGetString>("GetString");
    builder.Override<&ASCIIEncoding::AsciiGetByteCount>("GetByteCount");
}

SCRIPT_DEFINE_CLASS(System::Text::Latin1Encoding, System::Text::Encoding, "System.Text", "Latin1Encoding",
                    ScriptRuntime::GetCorlibImage)
{
    using System::Text::Latin1Encoding;
    builder.Constructor<>();
    builder.Override<&Latin1Encoding::Latin1GetBytes>("GetBytes");
    builder.Override<&Latin1Encoding::Latin1GetString>("GetString");
    builder.Override<&Latin1Encoding::Latin1GetByteCount>("GetByteCount");
}

SCRIPT_DEFINE_CLASS(System::Text::UnicodeEncoding, System::Text::Encoding, "System.Text", "UnicodeEncoding",
                    ScriptRuntime::GetCorlibImage)
{
    using System::Text::UnicodeEncoding;
    builder.Field<&UnicodeEncoding::m_BigEndian>("bigEndian", kFieldPrivate);
    builder.Field<&UnicodeEncoding::m_ByteOrderMark>("byteOrderMark", kFieldPrivate);
    // Without arguments the member defaults apply: little-endian, with the byte order mark flag
    // set.
    builder.Constructor<>();
    builder.Constructor<bool, bool>();
    builder.Override<&UnicodeEncoding::Utf16GetBytes>("GetBytes");
    builder.Override<&UnicodeEncoding::Utf16GetString>("GetString");
    builder.Override<&UnicodeEncoding::Utf16GetByteCount>("GetByteCount");
}
