#pragma once

#include <cstdint>
#include <string>

namespace System
{
class String;
}

// Text as UTF-16 code units with a length; the units are not terminated. A string that allocated its units frees
// them; one that points at a script string's characters does not (the script string must outlive it).
class UTF16String
{
public:
    UTF16String() = default;
    // Illegal UTF-8 gives the empty text; a sequence cut off at the end is dropped.
    explicit UTF16String(const char* utf8);
    explicit UTF16String(const std::string& utf8);
    UTF16String(const uint16_t* units, int32_t length, bool copy);
    UTF16String(const UTF16String& other);
    UTF16String& operator=(const UTF16String& other);
    ~UTF16String();

    // The characters of a script string, not copied.
    static UTF16String FromScriptString(System::String* string);

    const uint16_t* data() const { return m_Data; }
    int32_t length() const { return m_Length; }
    bool owns() const { return m_Owns; }
    uint16_t operator[](int32_t index) const { return m_Data[index]; }

    // Same length and either side without units (the cache's key compare) or every unit equal.
    bool operator==(const UTF16String& other) const;
    bool operator!=(const UTF16String& other) const { return !(*this == other); }

    // Back to UTF-8 (unpaired surrogates become U+FFFD).
    std::string ToUTF8() const;

private:
    void CopyFrom(const uint16_t* units, int32_t length);
    void Free();

    uint16_t* m_Data = nullptr;
    int32_t m_Length = 0;
    bool m_Owns = false;
};
