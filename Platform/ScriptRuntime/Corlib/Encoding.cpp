#include "Platform/ScriptRuntime/Corlib/Encoding.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Utf.h"

#include <cstring>
#include <string>

using namespace ScriptRuntime;

namespace System::Text
{

Encoding* Encoding::s_UTF8 = nullptr;
Encoding* Encoding::s_ASCII = nullptr;

Encoding* Encoding::get_UTF8()
{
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

Encoding* Encoding::GetEncoding(String* name)
{
    std::string text = ToUtf8(name);
    for (char& c : text)
        c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    if (text == "utf-8" || text == "utf8")
        return get_UTF8();
    if (text == "us-ascii" || text == "ascii")
        return get_ASCII();
    RaiseArgumentException(("'" + text + "' is not a supported encoding name.").c_str());
}

namespace
{
// The slots of Encoding's abstract methods, which every encoding overrides.
int32_t EncodingSlot(const char* name, int32_t count)
{
    return FindMethod(ClassOf<Encoding>(), name, count, kFindDeclaredOnly | kFindInstanceOnly)->slot;
}
}

ArrayOf<uint8_t>* Encoding::GetBytes(String* value)
{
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
    std::string text = value->ToUtf8();
    auto* bytes = ArrayOf<uint8_t>::New(int32_t(text.size()));
    std::memcpy(bytes->Data(), text.data(), text.size());
    return bytes;
}

String* UTF8Encoding::Utf8GetString(ArrayOf<uint8_t>* bytes, int32_t index, int32_t count)
{
    if (!bytes)
        RaiseArgumentNullException("bytes");
    if (index < 0 || count < 0 || index > bytes->get_Length() - count)
        RaiseArgumentOutOfRangeException("index");
    const char* data = reinterpret_cast<const char*>(bytes->Data() + index);
    if (m_ThrowOnInvalid)
    {
        size_t badOffset = 0;
        if (Utf16LengthOfUtf8(data, size_t(count), false, &badOffset) == kUtfInvalid)
        {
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
    return int32_t(value->ToUtf8().size());
}

ArrayOf<uint8_t>* ASCIIEncoding::AsciiGetBytes(String* value)
{
    if (!value)
        RaiseArgumentNullException("s");
    auto* bytes = ArrayOf<uint8_t>::New(value->get_Length());
    for (int32_t i = 0; i < value->get_Length(); ++i)
    {
        const char16_t c = value->GetChars()[i];
        bytes->Data()[i] = c < 0x80 ? uint8_t(c) : uint8_t('?');
    }
    return bytes;
}

String* ASCIIEncoding::AsciiGetString(ArrayOf<uint8_t>* bytes, int32_t index, int32_t count)
{
    if (!bytes)
        RaiseArgumentNullException("bytes");
    if (index < 0 || count < 0 || index > bytes->get_Length() - count)
        RaiseArgumentOutOfRangeException("index");
    String* text = String::Allocate(count);
    for (int32_t i = 0; i < count; ++i)
    {
        const uint8_t byte = bytes->Data()[index + i];
        text->GetMutableChars()[i] = byte < 0x80 ? char16_t(byte) : u'?';
    }
    return text;
}

int32_t ASCIIEncoding::AsciiGetByteCount(String* value)
{
    if (!value)
        RaiseArgumentNullException("chars");
    return value->get_Length();
}

}

SCRIPT_DEFINE_ABSTRACT_CLASS(System::Text::Encoding, System::Object, "System.Text", "Encoding",
                             ScriptRuntime::GetCorlibImage)
{
    using System::Text::Encoding;
    builder.StaticField<&Encoding::s_UTF8>("utf8Encoding", kFieldPrivate);
    builder.StaticField<&Encoding::s_ASCII>("asciiEncoding", kFieldPrivate);
    builder.Method<&Encoding::get_UTF8>("get_UTF8");
    builder.Method<&Encoding::get_ASCII>("get_ASCII");
    builder.Method<&Encoding::get_Default>("get_Default");
    builder.Method<&Encoding::GetEncoding>("GetEncoding");
    builder.Method<static_cast<System::String* (Encoding::*)(ArrayOf<uint8_t>*)>(&Encoding::GetString)>("GetString");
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
    builder.Constructor<>();
    builder.Constructor<bool>();
    builder.Constructor<bool, bool>();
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
