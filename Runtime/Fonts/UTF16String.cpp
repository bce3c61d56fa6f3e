#include "Runtime/Fonts/UTF16String.h"

#include <cstdlib>
#include <cstring>

#include "Platform/ScriptRuntime/Corlib/String.h"

namespace
{
// Strict UTF-8 to UTF-16: overlong forms, surrogates, values above U+10FFFF and truncated sequences are illegal.
// Returns the number of units written, or -1.
int32_t DecodeUTF8(const unsigned char* in, size_t size, uint16_t* out)
{
    int32_t written = 0;
    size_t i = 0;
    while (i < size)
    {
        uint32_t c = in[i];
        int extra = 0;
        uint32_t minimum = 0;
        if (c < 0x80)
            extra = 0;
        else if ((c & 0xE0) == 0xC0)
            extra = 1, c &= 0x1F, minimum = 0x80;
        else if ((c & 0xF0) == 0xE0)
            extra = 2, c &= 0x0F, minimum = 0x800;
        else if ((c & 0xF8) == 0xF0)
            extra = 3, c &= 0x07, minimum = 0x10000;
        else
            return -1;
        if (i + size_t(extra) >= size && extra > 0)
            return -1;
        for (int k = 1; k <= extra; ++k)
        {
            const uint32_t next = in[i + size_t(k)];
            if ((next & 0xC0) != 0x80)
                return -1;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return -1;
        i += size_t(extra) + 1;
        if (c >= 0x10000)
        {
            c -= 0x10000;
            out[written++] = uint16_t(0xD800 + (c >> 10));
            out[written++] = uint16_t(0xDC00 + (c & 0x3FF));
        }
        else
            out[written++] = uint16_t(c);
    }
    return written;
}

void AppendUTF8(std::string& out, uint32_t c)
{
    if (c < 0x80)
        out += char(c);
    else if (c < 0x800)
    {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    else
    {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}
} // namespace

UTF16String::UTF16String(const char* utf8)
{
    const size_t size = utf8 != nullptr ? std::strlen(utf8) : 0;
    if (size == 0)
        return;
    // Two bytes a unit per input byte is always enough: a unit never takes fewer than one byte.
    m_Data = static_cast<uint16_t*>(std::malloc(size * sizeof(uint16_t)));
    m_Owns = true;
    const int32_t length = DecodeUTF8(reinterpret_cast<const unsigned char*>(utf8), size, m_Data);
    m_Length = length < 0 ? 0 : length;
}

UTF16String::UTF16String(const std::string& utf8) : UTF16String(utf8.c_str())
{
    // A text with an embedded zero is cut there, as its C form is.
}

UTF16String::UTF16String(const uint16_t* units, int32_t length, bool copy)
{
    if (copy)
        CopyFrom(units, length);
    else
    {
        m_Data = const_cast<uint16_t*>(units);
        m_Length = length;
    }
}

UTF16String::UTF16String(const UTF16String& other)
{
    CopyFrom(other.m_Data, other.m_Length);
}

UTF16String& UTF16String::operator=(const UTF16String& other)
{
    if (this != &other)
    {
        Free();
        CopyFrom(other.m_Data, other.m_Length);
    }
    return *this;
}

UTF16String::~UTF16String()
{
    Free();
}

UTF16String UTF16String::FromScriptString(System::String* string)
{
    if (string == nullptr)
        return UTF16String();
    return UTF16String(reinterpret_cast<const uint16_t*>(string->GetChars()), string->get_Length(), false);
}

void UTF16String::CopyFrom(const uint16_t* units, int32_t length)
{
    m_Data = nullptr;
    m_Length = 0;
    m_Owns = false;
    if (length <= 0 || units == nullptr)
        return;
    m_Data = static_cast<uint16_t*>(std::malloc(size_t(length) * sizeof(uint16_t)));
    std::memcpy(m_Data, units, size_t(length) * sizeof(uint16_t));
    m_Length = length;
    m_Owns = true;
}

void UTF16String::Free()
{
    if (m_Owns)
        std::free(m_Data);
    m_Data = nullptr;
    m_Length = 0;
    m_Owns = false;
}

bool UTF16String::operator==(const UTF16String& other) const
{
    if (m_Length != other.m_Length)
        return false;
    if (other.m_Data == nullptr || m_Data == nullptr)
        return true;
    return std::memcmp(m_Data, other.m_Data, size_t(m_Length) * sizeof(uint16_t)) == 0;
}

std::string UTF16String::ToUTF8() const
{
    std::string out;
    for (int32_t i = 0; i < m_Length; ++i)
    {
        uint32_t c = m_Data[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < m_Length && m_Data[i + 1] >= 0xDC00 && m_Data[i + 1] <= 0xDFFF)
        {
            c = 0x10000 + ((c - 0xD800) << 10) + (m_Data[i + 1] - 0xDC00);
            ++i;
        }
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        AppendUTF8(out, c);
    }
    return out;
}
