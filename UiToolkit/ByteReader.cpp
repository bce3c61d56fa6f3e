/*
 * Cuts a byte buffer into lines and builds key tables and CSV records from them. ReadLine moves
 * mOffset past each line it returns, and ReadDictionary and ReadCSV both read through it, so all
 * three share one forward position and each continues where the last call stopped. ReadDictionary
 * consumes the rest of the buffer, while ReadCSV takes as many lines as one record needs. Cells
 * are gathered in the static mTemp, so a caller has to copy what it wants to keep before any
 * reader parses another record.
 */
#include "UiToolkit/ByteReader.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Assets/TextAsset.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <cstdio>
#include <limits>
#include <string>

namespace UiToolkit
{

namespace
{
using Table = System::Collections::Generic::Dictionary<System::String*, System::String*>;

// The two characters backslash and n stand for a line break inside a value.
System::String* UnescapeNewlines(System::String* s)
{
    return s->Replace(ScriptRuntime::Literal<"\\n">(), ScriptRuntime::Literal<"\n">());
}

// Includes U+FEFF, so a byte order mark that reaches the text is trimmed from the front of the
// first key.
bool IsWhite(char16_t c)
{
    return c == ' ' || (c >= 9 && c <= 13) || c == 0x85 || c == 0xa0 || c == 0x2028 || c == 0x2029 || c == 0x3000 ||
           c == 0xfeff || (c >= 0x2000 && c <= 0x200a);
}

std::u16string_view Trim(std::u16string_view s)
{
    while (!s.empty() && IsWhite(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back()))
        s.remove_suffix(1);
    return s;
}

// Takes the characters from start up to but not including end and turns each doubled quote into
// one, so a""b becomes a"b.
System::String* Unquote(System::String* line, int32_t start, int32_t end)
{
    return line->Substring(start, end - start)->Replace(ScriptRuntime::Literal<"\"\"">(), ScriptRuntime::Literal<"\"">());
}
}

BetterList<System::String*>* ByteReader::mTemp = nullptr;

ByteReader::ByteReader(OrrinEngine::TextAsset* asset) : mBuffer(ScriptRuntime::NullCheck(asset)->get_bytes()) {}

ByteReader* ByteReader::Open(System::String* path)
{
    const std::string file = ScriptRuntime::ToUtf8(ScriptRuntime::NullCheck(path));
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr)
        return nullptr;
    ByteReader* reader = nullptr;
    if (std::fseek(f, 0, SEEK_END) == 0)
    {
        const long size = std::ftell(f);
        // A length that does not fit a 32-bit count is refused like a file that cannot be opened.
        if (size >= 0 && size <= std::numeric_limits<int32_t>::max() && std::fseek(f, 0, SEEK_SET) == 0)
        {
            ScriptRuntime::ArrayOf<uint8_t>* bytes = ScriptRuntime::ArrayOf<uint8_t>::New(int32_t(size));
            // A short read leaves the reader null, so the caller never gets a partly filled
            // buffer.
            if (std::fread(bytes->Data(), 1, size_t(size), f) == size_t(size))
                reader = ScriptRuntime::New<ByteReader>(bytes);
        }
    }
    std::fclose(f);
    return reader;
}

System::String* ByteReader::ReadLine(ScriptRuntime::ArrayOf<uint8_t>* buffer, int32_t start, int32_t count)
{
    return System::String::NewLenient(reinterpret_cast<const char*>(buffer->Data() + start), size_t(count));
}

System::String* ByteReader::ReadLine(bool skipEmptyLines)
{
    const int32_t max = ScriptRuntime::NullCheck(mBuffer)->get_Length();
    const uint8_t* data = mBuffer->Data();
    // Tabs count as control bytes here, so they are also lost from the front of a line; a space is
    // 32 and stays.
    if (skipEmptyLines)
        while (mOffset < max && data[mOffset] < 32)
            ++mOffset;
    if (mOffset >= max)
    {
        // Reading a last line without a line break leaves the offset one past the length; this
        // brings it back.
        mOffset = max;
        return nullptr;
    }
    int32_t end = mOffset;
    while (end < max && data[end] != '\n' && data[end] != '\r')
        ++end;
    System::String* line = ReadLine(mBuffer, mOffset, end - mOffset);
    mOffset = end + 1;
    return line;
}

Table* ByteReader::ReadDictionary()
{
    Table* dict = ScriptRuntime::New<Table>();
    while (get_canRead())
    {
        System::String* line = ReadLine(true);
        // Happens when only control bytes were left, although get_canRead was still true.
        if (line == nullptr)
            break;
        const std::u16string_view text = line->View();
        if (text.substr(0, 2) == u"//")
            continue;
        // Split in at most two pieces at the first '=', dropping empty pieces.
        const size_t eq = text.find(u'=');
        // Lines without '=', or with nothing on one side of it, are skipped. Only the first '='
        // splits, so "a = b=c" gives the key "a" and the value "b=c".
        if (eq == std::u16string_view::npos || eq == 0 || eq + 1 == text.size())
            continue;
        System::String* key = System::String::NewUtf16(Trim(text.substr(0, eq)));
        System::String* value = UnescapeNewlines(System::String::NewUtf16(Trim(text.substr(eq + 1))));
        // A repeated key replaces the earlier value.
        dict->set_Item(key, value);
    }
    return dict;
}

BetterList<System::String*>* ByteReader::ReadCSV()
{
    if (mTemp == nullptr)
        mTemp = ScriptRuntime::New<BetterList<System::String*>>();
    mTemp->Clear();
    System::String* line = System::String::GetEmpty();
    bool insideQuotes = false;
    int32_t wordStart = 0;

    while (get_canRead())
    {
        if (insideQuotes)
        {
            // An open quote keeps blank lines, since they belong to the cell. The end of the data
            // before the closing quote gives null and the unfinished record is dropped.
            System::String* s = ReadLine(false);
            if (s == nullptr)
                return nullptr;
            line = System::String::Concat(line, ScriptRuntime::Literal<"\n">(), UnescapeNewlines(s));
        }
        else
        {
            line = ReadLine(true);
            if (line == nullptr)
                return nullptr;
            line = UnescapeNewlines(line);
            wordStart = 0;
        }

        const int32_t max = line->get_Length();
        const char16_t* chars = line->GetChars();
        // After a continued line, wordStart still marks the start of the open cell, so that cell
        // is scanned again from there in the joined text. For a,"b followed by c",d it stays at 3
        // and the cells come out as a, b and c joined by a line break, and d.
        for (int32_t i = wordStart; i < max; ++i)
        {
            const char16_t ch = chars[i];
            if (ch == ',')
            {
                if (!insideQuotes)
                {
                    mTemp->Add(line->Substring(wordStart, i - wordStart));
                    wordStart = i + 1;
                }
            }
            else if (ch == '"')
            {
                if (insideQuotes)
                {
                    if (i + 1 >= max)
                    {
                        mTemp->Add(Unquote(line, wordStart, i));
                        // Returns at once because wordStart still points at this cell, and the
                        // code after the loop would add it a second time.
                        return mTemp;
                    }
                    if (chars[i + 1] != '"')
                    {
                        mTemp->Add(Unquote(line, wordStart, i));
                        insideQuotes = false;
                        if (chars[i + 1] == ',')
                        {
                            // Steps over the comma that ends the quoted cell; handled as an
                            // ordinary comma it would add another cell.
                            ++i;
                            wordStart = i + 1;
                        }
                    }
                    else
                        ++i;
                }
                else
                {
                    wordStart = i + 1;
                    insideQuotes = true;
                }
            }
        }

        if (wordStart < max)
        {
            if (insideQuotes)
                continue;
            mTemp->Add(line->Substring(wordStart, max - wordStart));
        }
        return mTemp;
    }
    return nullptr;
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::ByteReader, System::Object, "", "ByteReader", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::ByteReader;
    SCRIPT_FIELD(mBuffer, kFieldPrivate);
    SCRIPT_FIELD(mOffset, kFieldPrivate);
    builder.StaticField<&Self::mTemp>("mTemp", kFieldPrivate);
    SCRIPT_METHOD(get_canRead);
    builder.Method<static_cast<System::String* (Self::*)(bool)>(&Self::ReadLine)>("ReadLine");
    SCRIPT_METHOD(ReadDictionary);
    SCRIPT_METHOD(ReadCSV);
}
