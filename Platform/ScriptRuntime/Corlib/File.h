#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <string>

// System.IO files, folders and paths. Script file calls reach only the game's data folder (read only) and its
// save folder (read and write): a path is made absolute (relative paths start at the working folder), its "."
// and ".." parts are resolved, then every symbolic link of its existing part, and the result must lie inside one
// of the two folders; the call then works on that resolved path. Anything else raises
// System.UnauthorizedAccessException "Access to the path '...' is denied.", as writing into the data folder
// does. Text is read as UTF-8 unless a byte-order mark names UTF-16 or UTF-32, and written as UTF-8 without one.

namespace System::Text
{
class Encoding;
}

namespace ScriptRuntime
{
// The two folders; an empty one is not reachable. The data folder defaults to the runtime's data directory.
void SetFileAccessFolders(const std::string& dataFolder, const std::string& saveFolder);
// The resolved path, or the exception above (System.ArgumentException for an empty or malformed path).
std::string ResolveScriptPath(System::String* path, bool write);
// The exception a script author expects for a failed call on the path (errno value).
[[noreturn]] void RaiseFileError(System::String* path, int error);
// File content as text: by its byte-order mark, else by the fallback encoding, else UTF-8 (invalid bytes become
// U+FFFD).
System::String* DecodeFileText(const char* bytes, size_t size, System::Text::Encoding* fallback);
}

namespace System::IO
{

class Path : public Object
{
    SCRIPT_CLASS(Path)
public:
    static constexpr char16_t DirectorySeparatorChar = u'/';
    static constexpr char16_t AltDirectorySeparatorChar = u'/';
    static constexpr char16_t PathSeparator = u':';

    // The second path alone when it is rooted; a separator is added between the two when needed.
    static String* Combine(String* path1, String* path2);
    static String* Combine(String* path1, String* path2, String* path3);
    static String* GetFileName(String* path);
    static String* GetFileNameWithoutExtension(String* path);
    // With its dot (".png"); empty when there is none.
    static String* GetExtension(String* path);
    // Null for a root or for a path without a folder part; empty for a name alone.
    static String* GetDirectoryName(String* path);
    static String* ChangeExtension(String* path, String* extension);
    static bool HasExtension(String* path);
    static bool IsPathRooted(String* path);
    // Absolute, with "." and ".." resolved (no link is followed and nothing is checked).
    static String* GetFullPath(String* path);
};

class File : public Object
{
    SCRIPT_CLASS(File)
public:
    // False, never an exception, for anything that is not a reachable file.
    static bool Exists(String* path);
    static ScriptRuntime::ArrayOf<uint8_t>* ReadAllBytes(String* path);
    static String* ReadAllText(String* path);
    static String* ReadAllText(String* path, Text::Encoding* encoding);
    static ScriptRuntime::ArrayOf<String*>* ReadAllLines(String* path);
    static void WriteAllBytes(String* path, ScriptRuntime::ArrayOf<uint8_t>* bytes);
    static void WriteAllText(String* path, String* contents);
    // The encoding's bytes, after the UTF-8 byte-order mark when it is a UTF-8 encoding that writes one.
    static void WriteAllText(String* path, String* contents, Text::Encoding* encoding);
    static void WriteAllLines(String* path, ScriptRuntime::ArrayOf<String*>* contents);
    static void AppendAllText(String* path, String* contents);
    // A missing file is no error; a missing folder is.
    static void Delete(String* path);
    static void Copy(String* source, String* destination);
    static void Copy(String* source, String* destination, bool overwrite);
    static void Move(String* source, String* destination);
};

class Directory : public Object
{
    SCRIPT_CLASS(Directory)
public:
    static bool Exists(String* path);
    // Creates the folder and its missing parents.
    static void CreateDirectory(String* path);
    static void Delete(String* path);
    static void Delete(String* path, bool recursive);
    // The entries' paths (the given path joined with each name), sorted; the pattern takes * and ?.
    static ScriptRuntime::ArrayOf<String*>* GetFiles(String* path);
    static ScriptRuntime::ArrayOf<String*>* GetFiles(String* path, String* searchPattern);
    static ScriptRuntime::ArrayOf<String*>* GetDirectories(String* path);
    static ScriptRuntime::ArrayOf<String*>* GetDirectories(String* path, String* searchPattern);
};

}
