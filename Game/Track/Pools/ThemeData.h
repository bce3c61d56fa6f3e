#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <cstdint>
#include <string_view>

namespace System::Collections::Generic
{
template <class T>
class List;
}

// A theme's index: the files of the theme folder, each a path relative to it with its extension. Its text is
// the number of files on the first line, then one path a line (lines end in a line feed, a carriage return or
// both). The number only presizes the list. A path is a key into the theme's folder, never a way out of it:
// an empty line, an absolute path or one with a ".." part is refused with an error line and left out.

namespace Game
{

class ThemeData : public System::Object
{
    SCRIPT_CLASS(ThemeData)
public:
    ThemeData();

    // Adds the listed paths to files; a first line that is no file count is ignored with a warning.
    void LoadFromString(System::String* str);
    // The count, then each path, every line ended by a line feed.
    System::String* WriteToString();

    // Whether a listed path names a file inside the theme folder.
    static bool IsThemeFilePath(std::u16string_view path);

    System::Collections::Generic::List<System::String*>* files = nullptr;
};

}
