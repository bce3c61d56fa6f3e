/*
 * Turns the text of a theme index into a list of paths and back. LoadFromString splits the text
 * into line views, reads the first as a count, and copies each later line into files once
 * IsThemeFilePath has accepted it. Loading appends, so a second call adds to what the first one
 * left.
 */
#include "Game/Track/Pools/ThemeData.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Game
{

using System::String;

namespace
{
// The lines of the text: a terminator ends a line, and text after the last one is a last line.
std::vector<std::u16string_view> ThemeIndexLines(std::u16string_view text)
{
    // The views point into text, so the caller has to keep that string alive while it uses them.
    std::vector<std::u16string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == u'\n' || text[i] == u'\r')
        {
            lines.push_back(text.substr(start, i - start));
            // A carriage return with a line feed is one line end. Two line feeds in a row are two,
            // and give an empty line between them.
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// A decimal count; false for anything else (signs, blanks and counts beyond int32 included).
bool ThemeIndexCount(std::u16string_view line, int64_t& count)
{
    // Ten digits hold INT32_MAX (2147483647) and cannot overflow the int64 sum; the last
    // comparison turns away larger ten-digit values such as 3000000000.
    if (line.empty() || line.size() > 10)
        return false;
    count = 0;
    for (char16_t c : line)
    {
        if (c < u'0' || c > u'9')
            return false;
        count = count * 10 + (c - u'0');
    }
    return count <= INT32_MAX;
}
}

ThemeData::ThemeData() : files(ScriptRuntime::New<System::Collections::Generic::List<String*>>())
{
}

bool ThemeData::IsThemeFilePath(std::u16string_view path)
{
    if (path.empty() || path.front() == u'/' || path.front() == u'\\')
        return false;
    size_t start = 0;
    // Parts are compared whole, so "a/../b" fails and "a..b/c" passes. Start may equal the size,
    // which covers the empty part after a trailing slash; one past that, substr would throw.
    while (start <= path.size())
    {
        size_t end = path.find_first_of(u"/\\", start);
        if (end == std::u16string_view::npos)
            end = path.size();
        if (path.substr(start, end - start) == u"..")
            return false;
        start = end + 1;
    }
    return true;
}

void ThemeData::LoadFromString(String* str)
{
    ScriptRuntime::Ref<String> text(str);
    const std::vector<std::u16string_view> lines = ThemeIndexLines(text->View());
    if (lines.empty())
        return;
    int64_t announced = 0;
    if (!ThemeIndexCount(lines.front(), announced))
        GameLogWarning("[ResMan] Theme index: the first line is not a file count; it is ignored");
    // The announced count is outside input: it presizes no more than the lines there are.
    const int64_t room = std::min<int64_t>(announced, int64_t(lines.size()) - 1);
    // Entries already held count too, and the capacity is not lowered: with 5 held and 3 path
    // lines announced as 1000, at least 8 are asked for.
    files->set_Capacity(std::max<int32_t>(files->get_Capacity(), files->get_Count() + int32_t(room)));
    for (size_t i = 1; i < lines.size(); ++i)
    {
        if (!IsThemeFilePath(lines[i]))
        {
            GameLogError("[ResMan] Theme index line " + std::to_string(i + 1) + " refused: \"" +
                         TrackText(String::NewUtf16(lines[i])) + "\" is not a file inside the theme folder");
            continue;
        }
        files->Add(String::NewUtf16(lines[i]));
    }
}

String* ThemeData::WriteToString()
{
    std::u16string text;
    for (char c : std::to_string(files->get_Count()))
        text += char16_t(c);
    text += u'\n';
    for (int32_t i = 0; i < files->get_Count(); ++i)
    {
        // A null entry still gets its line feed, so the lines written match the count.
        if (String* path = files->get_Item(i))
            text += path->View();
        text += u'\n';
    }
    return String::NewUtf16(text);
}

}

SCRIPT_DEFINE_CLASS(Game::ThemeData, System::Object, "", "ThemeData", Game::GetScriptImage)
{
    SCRIPT_FIELD(files);
    SCRIPT_METHOD(LoadFromString);
    SCRIPT_METHOD(WriteToString);
}
