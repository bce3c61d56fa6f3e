/*
 * Holds UTF-16 text that is either allocated here or only pointed at, and converts it from and to
 * UTF-8. The pointer, the length and m_Owns change together, since Free decides from m_Owns alone
 * whether to release the units. CopyFrom sets all three without releasing what was there, so
 * assignment has to call Free first. ToUTF8 joins surrogate pairs into code points and hands each
 * one to AppendUTF8.
 */
#include "Runtime/Fonts/UTF16String.h"

#include <cstdlib>
#include <cstring>

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Utilities/TextEncoding.h"

namespace
{
// Picks one to four bytes by the size of c. U+20AC takes three: 0xE0 | 2, 0x80 | 0x02 and 0x80 |
// 0x2C give E2 82 AC.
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
    // One unit per input byte is always enough: a unit never takes fewer than one byte.
    m_Data = static_cast<uint16_t*>(std::malloc(size * sizeof(uint16_t)));
    m_Owns = true;
    size_t length = 0;
    Utf8BufferToUtf16(utf8, size, m_Data, length);
    m_Length = int32_t(length);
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
        // The const_cast only lets both kinds of string share one field; units are written only to
        // memory this class allocated.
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
    // Without this test, self-assignment would free the units and then have nothing left to copy.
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
    // The lengths are equal here; leaving now also keeps a null pointer out of memcmp.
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
        // The bound on i + 1 is tested before the next unit is read, so a high surrogate at the
        // very end counts as unpaired.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < m_Length && m_Data[i + 1] >= 0xDC00 && m_Data[i + 1] <= 0xDFFF)
        {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra ++i skips the low half.
            c = 0x10000 + ((c - 0xD800) << 10) + (m_Data[i + 1] - 0xDC00);
            ++i;
        }
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        AppendUTF8(out, c);
    }
    return out;
}
