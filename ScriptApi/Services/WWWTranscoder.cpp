#include "ScriptApi/Services/WWWTranscoder.h"

#include <cstring>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Encoding.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

using TranscoderBytes = WWWTranscoder::Bytes;
using System::String;
using System::Text::Encoding;

TranscoderBytes* WWWTranscoder::ucHexChars = nullptr;
TranscoderBytes* WWWTranscoder::lcHexChars = nullptr;
uint8_t WWWTranscoder::urlEscapeChar = '%';
uint8_t WWWTranscoder::urlSpace = '+';
TranscoderBytes* WWWTranscoder::urlForbidden = nullptr;
uint8_t WWWTranscoder::qpEscapeChar = '=';
uint8_t WWWTranscoder::qpSpace = '_';
TranscoderBytes* WWWTranscoder::qpForbidden = nullptr;

namespace
{
TranscoderBytes* WWWTranscoderBytesOf(const char* text)
{
    return WWWTranscoder::NewBytes(reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}

TranscoderBytes* RequireBytes(TranscoderBytes* bytes)
{
    return ScriptRuntime::NullCheck(bytes);
}
} // namespace

TranscoderBytes* WWWTranscoder::NewBytes(const uint8_t* data, size_t length)
{
    TranscoderBytes* bytes = TranscoderBytes::New(int32_t(length));
    if (length > 0)
        std::memcpy(bytes->Data(), data, length);
    return bytes;
}

void WWWTranscoder::EnsureTables()
{
    if (ucHexChars != nullptr)
        return;
    ucHexChars = WWWTranscoderBytesOf("0123456789ABCDEF");
    lcHexChars = WWWTranscoderBytesOf("0123456789abcdef");
    urlForbidden = WWWTranscoderBytesOf("@&;:<>=?\"'/\\!#%+$,{}|^[]`");
    qpForbidden = WWWTranscoderBytesOf("&;=?\"'%+_");
}

TranscoderBytes* WWWTranscoder::Byte2Hex(uint8_t b, TranscoderBytes* hexChars)
{
    TranscoderBytes* result = TranscoderBytes::New(2);
    (*result)[0] = (*RequireBytes(hexChars))[b >> 4];
    (*result)[1] = (*hexChars)[b & 15];
    return result;
}

uint8_t WWWTranscoder::Hex2Byte(TranscoderBytes* b, int32_t offset)
{
    uint8_t result = 0;
    for (int32_t i = offset; i < offset + 2; ++i)
    {
        int32_t d = (*RequireBytes(b))[i];
        if (d >= '0' && d <= '9')
            d -= 48;
        else if (d >= 'A' && d <= 'K')
            d -= 55;
        else if (d >= 'a' && d <= 'f')
            d -= 87;
        if (d > 15)
            return '?';
        result = uint8_t(result * 16 + d);
    }
    return result;
}

bool WWWTranscoder::ByteArrayContains(TranscoderBytes* array, uint8_t b)
{
    for (uint8_t value : *RequireBytes(array))
        if (value == b)
            return true;
    return false;
}

bool WWWTranscoder::SevenBitClean(TranscoderBytes* input)
{
    for (uint8_t value : *RequireBytes(input))
        if (value < 32 || value > 126)
            return false;
    return true;
}

bool WWWTranscoder::SevenBitClean(String* s, Encoding* e)
{
    ScriptRuntime::NullCheck(e);
    return SevenBitClean(e->GetBytes(s));
}

TranscoderBytes* WWWTranscoder::Encode(TranscoderBytes* input, uint8_t escapeChar, uint8_t space, TranscoderBytes* forbidden, bool uppercase)
{
    EnsureTables();
    RequireBytes(input);
    TranscoderBytes* hex = uppercase ? ucHexChars : lcHexChars;
    std::vector<uint8_t> out;
    out.reserve(size_t(input->get_Length()) * 2);
    for (uint8_t b : *input)
    {
        if (b == 32)
            out.push_back(space);
        else if (b < 32 || b > 126 || ByteArrayContains(forbidden, b))
        {
            out.push_back(escapeChar);
            out.push_back((*hex)[b >> 4]);
            out.push_back((*hex)[b & 15]);
        }
        else
            out.push_back(b);
    }
    return NewBytes(out.data(), out.size());
}

TranscoderBytes* WWWTranscoder::Decode(TranscoderBytes* input, uint8_t escapeChar, uint8_t space)
{
    RequireBytes(input);
    const int32_t length = input->get_Length();
    std::vector<uint8_t> out;
    out.reserve(size_t(length));
    for (int32_t i = 0; i < length; ++i)
    {
        const uint8_t b = (*input)[i];
        if (b == space)
            out.push_back(32);
        else if (b == escapeChar && i + 2 < length)
        {
            out.push_back(Hex2Byte(input, i + 1));
            i += 2;
        }
        else
            out.push_back(b);
    }
    return NewBytes(out.data(), out.size());
}

TranscoderBytes* WWWTranscoder::URLEncode(TranscoderBytes* toEncode)
{
    EnsureTables();
    return Encode(toEncode, urlEscapeChar, urlSpace, urlForbidden, false);
}

String* WWWTranscoder::URLEncode(String* toEncode, Encoding* e)
{
    EnsureTables();
    ScriptRuntime::NullCheck(e);
    return Encoding::get_ASCII()->GetString(Encode(e->GetBytes(toEncode), urlEscapeChar, urlSpace, urlForbidden, false));
}

String* WWWTranscoder::QPEncode(String* toEncode, Encoding* e)
{
    EnsureTables();
    ScriptRuntime::NullCheck(e);
    return Encoding::get_ASCII()->GetString(Encode(e->GetBytes(toEncode), qpEscapeChar, qpSpace, qpForbidden, true));
}

String* WWWTranscoder::URLDecode(String* toEncode, Encoding* e)
{
    ScriptRuntime::NullCheck(e);
    return e->GetString(Decode(Encoding::get_ASCII()->GetBytes(toEncode), urlEscapeChar, urlSpace));
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::WWWTranscoder, System::Object, "OrrinEngine", "WWWTranscoder",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::WWWTranscoder;
    using Bytes = WWWTranscoder::Bytes;
    using System::String;
    using System::Text::Encoding;
    builder.StaticField<&WWWTranscoder::ucHexChars>("ucHexChars", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&WWWTranscoder::lcHexChars>("lcHexChars", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&WWWTranscoder::urlEscapeChar>("urlEscapeChar", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&WWWTranscoder::urlSpace>("urlSpace", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&WWWTranscoder::urlForbidden>("urlForbidden", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&WWWTranscoder::qpEscapeChar>("qpEscapeChar", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&WWWTranscoder::qpSpace>("qpSpace", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&WWWTranscoder::qpForbidden>("qpForbidden", ScriptRuntime::kFieldPrivate);
    builder.Method<static_cast<Bytes* (*)(Bytes*)>(&WWWTranscoder::URLEncode)>("URLEncode");
    builder.Method<static_cast<String* (*)(String*, Encoding*)>(&WWWTranscoder::URLEncode)>("URLEncode");
    builder.Method<&WWWTranscoder::QPEncode>("QPEncode");
    builder.Method<&WWWTranscoder::URLDecode>("URLDecode");
    builder.Method<&WWWTranscoder::Encode>("Encode");
    builder.Method<&WWWTranscoder::Decode>("Decode");
    builder.Method<&WWWTranscoder::Byte2Hex>("Byte2Hex");
    builder.Method<&WWWTranscoder::Hex2Byte>("Hex2Byte");
    builder.Method<&WWWTranscoder::ByteArrayContains>("ByteArrayContains");
    builder.Method<static_cast<bool (*)(Bytes*)>(&WWWTranscoder::SevenBitClean)>("SevenBitClean");
    builder.Method<static_cast<bool (*)(String*, Encoding*)>(&WWWTranscoder::SevenBitClean)>("SevenBitClean");
}
