/*
 * Implements the script classes Path, File and Directory on top of the platform file calls. Path
 * works on the text alone, apart from GetFullPath, which also asks for the working folder. File
 * and Directory first pass a script path through ResolveScriptPath, which makes it absolute,
 * resolves links and raises an exception unless the result lies in a permitted folder; the
 * platform calls then use that resolved path, while error messages keep the text the script gave.
 * The permitted folders are shared state behind a mutex, set by SetFileAccessFolders. Platform
 * failures become script exceptions in RaiseFileError, which doesn't return, and the blocks at the
 * end register the methods with the runtime.
 */
#include "Platform/ScriptRuntime/Corlib/File.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Encoding.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/Utf.h"
#include "Platform/System/PlatformFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

using namespace ScriptRuntime;

namespace ScriptRuntime
{

namespace
{
// The mutex guards the other members. While dataSet is false, ResolveScriptPath uses
// GetDataDirectory for the data folder; the save folder has no such default, and while it is empty
// writes are denied.
struct FileFolders
{
    std::mutex mutex;
    std::string data;
    std::string save;
    bool dataSet = false;
};

// Created on first use and not deleted here, so it stays usable while static objects are being
// destroyed at exit.
FileFolders& Folders()
{
    static FileFolders* s_Folders = new FileFolders;
    return *s_Folders;
}

// Falls back to the root when getcwd fails, for example because the name doesn't fit the buffer.
std::string WorkingFolder()
{
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string("/");
}

// Absolute, with "." and ".." resolved by the text alone.
std::string Normalized(const std::string& path)
{
    // With the working folder "/w", the path "a/../b" becomes "/w/a/../b" here and "/w/b" at the
    // end.
    const std::string absolute = !path.empty() && path[0] == '/' ? path : WorkingFolder() + "/" + path;
    std::vector<std::string> parts;
    size_t start = 0;
    // The bound includes the size itself, so a trailing slash gives one last empty part, which is
    // dropped. The end then equals the size and start moves past it, which ends the loop.
    while (start <= absolute.size())
    {
        size_t end = absolute.find('/', start);
        if (end == std::string::npos)
            end = absolute.size();
        const std::string part = absolute.substr(start, end - start);
        if (part == "..")
        {
            // A ".." at the root has nothing to remove and is ignored, so "/../x" becomes "/x".
            if (!parts.empty())
                parts.pop_back();
        }
        else if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    std::string result;
    for (const std::string& part : parts)
        result += "/" + part;
    return result.empty() ? "/" : result;
}

// Every link in the existing part resolved; the missing rest (which holds no links) appended.
std::string Resolved(const std::string& normalized)
{
    // Cuts names off the end until the platform can resolve what is left, then puts them back. For
    // "/save/new/a.txt", where just "/save" exists and links to "/mnt/s", rest grows to "/a.txt"
    // and then "/new/a.txt", and the result is "/mnt/s/new/a.txt".
    std::string existing = normalized;
    std::string rest;
    while (true)
    {
        std::string real;
        if (PlatformRealPath(existing.c_str(), real))
            return rest.empty() ? real : (real == "/" ? "" : real) + rest;
        const size_t slash = existing.rfind('/');
        // Not even the root could be resolved, so there is nothing left to cut and the input goes
        // back unchanged.
        if (slash == std::string::npos || existing == "/")
            return normalized;
        rest = existing.substr(slash) + rest;
        existing = slash == 0 ? "/" : existing.substr(0, slash);
    }
}

// Expects a path that is already resolved, and resolves the folder itself so that both sides are
// compared in the same form. A folder that is empty or can't be resolved contains nothing.
bool Inside(const std::string& path, const std::string& folder)
{
    if (folder.empty())
        return false;
    std::string root;
    if (!PlatformRealPath(folder.c_str(), root))
        return false;
    // The character after the prefix must be a slash: with the root "/data/save", the path
    // "/data/save2/x" matches the first 10 characters but has '2' next and is refused. The root
    // "/" is a case of its own because its slash is already part of the prefix.
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                            (root == "/" || path[root.size()] == '/'));
}

// Names the path as the script wrote it, not the resolved one.
[[noreturn]] void RaiseDenied(System::String* path)
{
    const std::string message = "Access to the path '" + ToUtf8(path) + "' is denied.";
    Throw(New<System::UnauthorizedAccessException>(System::String::New(message)));
}

// Checks a script path before it is used for file access and returns it as UTF-8. An empty path is
// refused together with one of spaces and tabs, because blank then stays true.
std::string RequirePathText(System::String* path, const char* name = "path")
{
    if (!path)
        RaiseArgumentNullException(name);
    bool blank = true;
    for (char16_t c : path->View())
    {
        // The platform calls take C strings, which would end at an embedded zero and so name a
        // different file.
        if (c == 0)
            RaiseArgumentException("Illegal characters in path.");
        if (c != u' ' && c != u'\t')
            blank = false;
    }
    if (blank)
        RaiseArgumentException("Empty path name is not legal.");
    return path->ToUtf8();
}
}

namespace
{
// UTF-32 to UTF-16, with U+FFFD for values that are not characters.
void AppendUtf32(std::u16string& out, uint32_t c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        out += u'\uFFFD';
    else if (c >= 0x10000)
    {
        // Splits the value into a surrogate pair. U+1F600 leaves 0xF600, whose upper bits 0x3D
        // give 0xD83D and whose low ten bits 0x200 give 0xDE00.
        c -= 0x10000;
        out += char16_t(0xD800 + (c >> 10));
        out += char16_t(0xDC00 + (c & 0x3FF));
    }
    else
        out += char16_t(c);
}

}

// Picks the decoding from the byte order mark at the start, which wins over the fallback encoding.
// The mark itself doesn't become part of the text.
System::String* DecodeFileText(const char* data, size_t n, System::Text::Encoding* fallback)
{
    using System::String;
    const auto* b = reinterpret_cast<const unsigned char*>(data);
    // Has to be tested before UTF-16, because the little-endian UTF-32 mark starts with the two
    // bytes of the little-endian UTF-16 mark.
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0)
    {
        std::u16string text;
        // One to three bytes left over at the end are dropped. The bytes are widened to uint32_t
        // first so that the shift by 24 can't reach the sign bit of an int.
        for (size_t i = 4; i + 3 < n; i += 4)
            AppendUtf32(text, uint32_t(b[i]) | uint32_t(b[i + 1]) << 8 | uint32_t(b[i + 2]) << 16 | uint32_t(b[i + 3]) << 24);
        return String::NewUtf16(text);
    }
    if (n >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF)
    {
        std::u16string text;
        for (size_t i = 4; i + 3 < n; i += 4)
            AppendUtf32(text, uint32_t(b[i]) << 24 | uint32_t(b[i + 1]) << 16 | uint32_t(b[i + 2]) << 8 | b[i + 3]);
        return String::NewUtf16(text);
    }
    if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF)))
    {
        // One loop serves both byte orders. Units are copied as they stand, so surrogate pairs
        // pass through unchanged, and an odd last byte is dropped.
        const bool little = b[0] == 0xFF;
        std::u16string text;
        for (size_t i = 2; i + 1 < n; i += 2)
            text += char16_t(little ? (b[i] | b[i + 1] << 8) : (b[i] << 8 | b[i + 1]));
        return String::NewUtf16(text);
    }
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return String::NewLenient(data + 3, n - 3);
    if (fallback)
    {
        // The encoding works on a script byte array, so the data is copied into one. Its length is
        // an int32_t; for files read here, ReadBytes has already enforced that limit.
        auto* array = ArrayOf<uint8_t>::New(int32_t(n));
        std::memcpy(array->Data(), data, n);
        return fallback->GetString(array);
    }
    return String::NewLenient(data, n);
}

// May be called again, and later path checks use the new folders. Both are stored under one lock,
// so a reader can't see a new data folder with an old save folder.
void SetFileAccessFolders(const std::string& dataFolder, const std::string& saveFolder)
{
    FileFolders& folders = Folders();
    std::lock_guard<std::mutex> lock(folders.mutex);
    folders.data = dataFolder;
    folders.save = saveFolder;
    folders.dataSet = true;
}

// Returns the path to hand to the platform, or raises an exception. Writing needs a path inside
// the save folder; reading also accepts the data folder, so a script can read a file in the data
// folder but is denied when it tries to change it there.
std::string ResolveScriptPath(System::String* path, bool write)
{
    const std::string resolved = Resolved(Normalized(RequirePathText(path)));
    std::string data, save;
    {
        // The folders are copied out so that the file system work in Inside runs after the lock is
        // released.
        FileFolders& folders = Folders();
        std::lock_guard<std::mutex> lock(folders.mutex);
        data = folders.dataSet ? folders.data : GetDataDirectory();
        save = folders.save;
    }
    if (Inside(resolved, save) || (!write && Inside(resolved, data)))
        return resolved;
    RaiseDenied(path);
}

// Turns an errno value into the matching script exception. Some callers pass a value of their own
// choosing to select the exception, such as ENOTDIR for a missing folder.
void RaiseFileError(System::String* path, int error)
{
    const std::string text = ToUtf8(path);
    switch (error)
    {
    case ENOENT:
    {
        // ENOENT doesn't tell whether the file or its folder is missing, so the parent is looked
        // up. For "/a/b.txt" the parent is "/a"; for "/b.txt" the slash is at 0 and the minimum of
        // 1 keeps "/".
        const std::string normalized = Normalized(text);
        const std::string parent = normalized.substr(0, std::max<size_t>(1, normalized.rfind('/')));
        if (PlatformGetPathKind(parent.c_str(), true) != PlatformPathKind::Directory)
            Throw(New<System::IO::DirectoryNotFoundException>(
                System::String::New("Could not find a part of the path '" + text + "'.")));
        Throw(New<System::IO::FileNotFoundException>(System::String::New("Could not find file '" + text + "'.")));
    }
    case ENOTDIR:
        Throw(New<System::IO::DirectoryNotFoundException>(
            System::String::New("Could not find a part of the path '" + text + "'.")));
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        // No break is needed, since RaiseDenied doesn't return.
        RaiseDenied(path);
    case EEXIST:
        Throw(New<System::IO::IOException>(System::String::New("The file '" + text + "' already exists.")));
    case ENOSPC:
        Throw(New<System::IO::IOException>(System::String::New("Disk full. Path " + text)));
    default:
        Throw(New<System::IO::IOException>(System::String::New(PlatformErrorText(error) + " : '" + text + "'")));
    }
}

}

namespace System::IO
{

namespace
{
// Opens the resolved path and uses the script's path for error messages alone, so the caller must
// have resolved it first.
std::string ReadBytes(String* path, const std::string& resolved)
{
    // Checked before opening, so that a folder is reported as denied access whatever the platform
    // would do on opening or reading it.
    if (PlatformGetPathKind(resolved.c_str(), true) == PlatformPathKind::Directory)
        RaiseFileError(path, EACCES);
    PlatformFileStream* file = PlatformFileOpen(resolved.c_str(), "rb");
    if (!file)
        RaiseFileError(path, PlatformLastError());
    std::string bytes;
    char buffer[65536];
    bool error = false;
    // A read of zero ends the loop both at the end of the file and on failure; the error flag
    // tells the two apart.
    for (size_t read; (read = PlatformFileRead(file, buffer, sizeof buffer, &error)) > 0;)
        bytes.append(buffer, read);
    // The error code is saved before closing, which may overwrite it, and the file is closed
    // before raising, which would otherwise skip the close.
    const int failure = error ? PlatformLastError() : 0;
    PlatformFileClose(file);
    if (error)
        RaiseFileError(path, failure);
    // Script arrays are indexed by int32_t, so 2147483647 bytes is the largest size accepted.
    if (bytes.size() > size_t(INT32_MAX))
        Throw(ScriptRuntime::New<IOException>(String::New("The file is too long.")));
    return bytes;
}

// Resolves the path for writing itself, so callers pass the script's path. Without append, opening
// the file empties it, so a write that fails later doesn't leave the old content in place.
void WriteBytes(String* path, const char* data, size_t size, bool append)
{
    const std::string resolved = ResolveScriptPath(path, true);
    PlatformFileStream* file = PlatformFileOpen(resolved.c_str(), append ? "ab" : "wb");
    if (!file)
        RaiseFileError(path, PlatformLastError());
    const bool written = PlatformFileWrite(file, data, size) == size;
    const int failure = written ? 0 : PlatformLastError();
    // The close stands first in the condition so that it also runs after a failed write. It can
    // fail by itself when buffered data is flushed, and that is reported here unless the write had
    // already failed, in which case the earlier code is used below.
    if (!PlatformFileClose(file) && written)
        RaiseFileError(path, PlatformLastError());
    if (!written)
        RaiseFileError(path, failure);
}

// Breaks at "\n", "\r" or "\r\n". The text "a\r\nb\n\nc" gives "a", "b", "" and "c".
ArrayOf<String*>* SplitLines(String* text)
{
    std::vector<String*> lines;
    const std::u16string_view view = text->View();
    size_t start = 0;
    for (size_t i = 0; i < view.size(); ++i)
    {
        if (view[i] != u'\n' && view[i] != u'\r')
            continue;
        lines.push_back(String::NewUtf16(view.substr(start, i - start)));
        // Steps onto the "\n" of a pair so that it doesn't count as a second, empty line.
        if (view[i] == u'\r' && i + 1 < view.size() && view[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Text after the last break forms a line, but a final break adds none: "a\n" gives one line
    // and empty text gives none.
    if (start < view.size())
        lines.push_back(String::NewUtf16(view.substr(start)));
    auto* result = ArrayOf<String*>::New(int32_t(lines.size()));
    std::copy(lines.begin(), lines.end(), result->Data());
    return result;
}

bool Matches(const char* name, const char* pattern)
{
    // Glob with * and ?, by backtracking on the last star.
    const char* star = nullptr;
    // The place in the name where the last star stops matching. For "aab" and "*ab", the star
    // first covers nothing and 'b' fails against the second 'a'; the name then resumes one
    // character later and "ab" fits.
    const char* resume = nullptr;
    while (*name)
    {
        if (*pattern == '?' || *pattern == *name)
        {
            ++name;
            ++pattern;
        }
        else if (*pattern == '*')
        {
            star = pattern++;
            resume = name;
        }
        else if (star)
        {
            pattern = star + 1;
            name = ++resume;
        }
        else
            return false;
    }
    // Stars left over can match nothing, so "a*" accepts "a".
    while (*pattern == '*')
        ++pattern;
    return !*pattern;
}

// Lists the direct entries of one folder, either its folders or everything else, without
// descending into them.
ArrayOf<String*>* ListEntries(String* path, String* pattern, bool directories)
{
    const std::string resolved = ResolveScriptPath(path, false);
    if (!pattern)
        RaiseArgumentNullException("searchPattern");
    const std::string glob = pattern->ToUtf8();
    PlatformDirectory* directory = PlatformOpenDirectory(resolved.c_str());
    // A missing folder is reported by the platform as ENOENT, which could surface as a missing
    // file; ENOTDIR selects DirectoryNotFoundException instead.
    if (!directory)
        RaiseFileError(path, PlatformLastError() == ENOENT ? ENOTDIR : PlatformLastError());
    std::vector<std::string> names;
    for (std::string name; PlatformReadDirectory(directory, name);)
    {
        if (name == "." || name == ".." || !Matches(name.c_str(), glob.c_str()))
            continue;
        // Follows links, so a link to a folder is listed as a folder, and one whose target is
        // missing is left out.
        const PlatformPathKind kind = PlatformGetPathKind((resolved + "/" + name).c_str(), true);
        if ((kind == PlatformPathKind::Directory) == directories && kind != PlatformPathKind::Missing)
            names.push_back(name);
    }
    PlatformCloseDirectory(directory);
    // The platform gives no order to rely on, so sorting by bytes keeps the result stable.
    std::sort(names.begin(), names.end());
    // Results start with the folder as the script wrote it, not the resolved one: "save" and
    // "a.txt" give "save/a.txt".
    std::string prefix = path->ToUtf8();
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    auto* result = ArrayOf<String*>::New(int32_t(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        result->Data()[i] = String::New(prefix + names[i]);
    return result;
}

// Removes a folder's content; links are removed, never followed.
bool RemoveTree(const std::string& folder)
{
    PlatformDirectory* directory = PlatformOpenDirectory(folder.c_str());
    if (!directory)
        return false;
    // A failure doesn't stop the loop. The removal calls stand before "&& ok" so that they still
    // run once ok is false. The folder itself is left for the caller to remove.
    bool ok = true;
    for (std::string name; PlatformReadDirectory(directory, name);)
    {
        if (name == "." || name == "..")
            continue;
        const std::string entry = folder + "/" + name;
        if (PlatformGetPathKind(entry.c_str(), false) == PlatformPathKind::Directory)
            ok = RemoveTree(entry) && PlatformRemoveDirectory(entry.c_str()) && ok;
        else
            ok = PlatformRemoveFile(entry.c_str()) && ok;
    }
    PlatformCloseDirectory(directory);
    return ok;
}

// The looser check for Path: unlike RequirePathText it accepts empty and blank text. It returns
// its argument so that it can be used inside an expression.
String* RequirePath(String* path)
{
    if (!path)
        RaiseArgumentNullException("path");
    for (char16_t c : path->View())
        if (c == 0)
            RaiseArgumentException("Illegal characters in path.");
    return path;
}

// For "a/b.c" this is 2, without a slash it is 0, and after a trailing slash it is the length,
// which means an empty name.
size_t NameStart(std::u16string_view path)
{
    const size_t slash = path.rfind(u'/');
    return slash == std::u16string_view::npos ? 0 : slash + 1;
}

// A dot before the last slash belongs to a folder: in "a.b/c" the dot is at 1 and the name starts
// at 4, so there is no extension.
size_t ExtensionStart(std::u16string_view path)
{
    const size_t dot = path.rfind(u'.');
    return dot == std::u16string_view::npos || dot < NameStart(path) ? std::u16string_view::npos : dot;
}
}

String* Path::Combine(String* path1, String* path2)
{
    RequirePath(path1);
    RequirePath(path2);
    // Must come before the look at the first character of path2, which an empty string doesn't
    // have.
    if (path2->get_Length() == 0)
        return path1;
    // A rooted second path replaces the first: "a" and "/b" give "/b".
    if (path1->get_Length() == 0 || path2->View()[0] == u'/')
        return path2;
    if (path1->View().back() == u'/')
        return String::Concat(path1, path2);
    return String::Concat(path1, String::NewUtf16(u"/", 1), path2);
}

String* Path::Combine(String* path1, String* path2, String* path3)
{
    // Works from left to right, so "a", "/b" and "c" give "/b/c".
    return Combine(Combine(path1, path2), path3);
}

String* Path::GetFileName(String* path)
{
    if (!path)
        return nullptr;
    RequirePath(path);
    return path->Substring(int32_t(NameStart(path->View())));
}

String* Path::GetFileNameWithoutExtension(String* path)
{
    String* name = GetFileName(path);
    if (!name)
        return nullptr;
    // Cuts at the last dot alone: "a.tar.gz" gives "a.tar", and ".x" gives an empty name.
    const size_t dot = name->View().rfind(u'.');
    return dot == std::u16string_view::npos ? name : name->Substring(0, int32_t(dot));
}

String* Path::GetExtension(String* path)
{
    if (!path)
        return nullptr;
    RequirePath(path);
    const size_t dot = ExtensionStart(path->View());
    // The result includes the dot, as in ".txt", but a dot at the very end counts as no extension.
    if (dot == std::u16string_view::npos || dot + 1 == size_t(path->get_Length()))
        return String::GetEmpty();
    return path->Substring(int32_t(dot));
}

String* Path::GetDirectoryName(String* path)
{
    if (!path)
        return nullptr;
    RequirePath(path);
    if (path->get_Length() == 0)
        RaiseArgumentException("The path is not of a legal form.");
    std::u16string_view view = path->View();
    const size_t slash = view.rfind(u'/');
    if (slash == std::u16string_view::npos)
        return String::GetEmpty();
    // Skips a run of slashes, so "a//b" gives "a" and not "a/".
    size_t end = slash;
    while (end > 0 && view[end - 1] == u'/')
        --end;
    // Just slashes stand before the name. "/a" gives "/", while "/" itself has no parent and gives
    // null.
    if (end == 0)
        return view.size() == slash + 1 && slash == 0 ? nullptr : String::NewUtf16(u"/", 1);
    return String::NewUtf16(view.substr(0, end));
}

String* Path::ChangeExtension(String* path, String* extension)
{
    if (!path)
        return nullptr;
    RequirePath(path);
    std::u16string text(path->View());
    const size_t dot = ExtensionStart(text);
    if (dot != std::u16string::npos)
        text.erase(dot);
    // A null extension removes the old one, while an empty one leaves the dot: "a.txt" becomes "a"
    // or "a.". With "md" the missing dot is added, giving "a.md".
    if (extension)
    {
        if (extension->get_Length() == 0 || extension->View()[0] != u'.')
            text += u'.';
        text += extension->View();
    }
    return String::NewUtf16(text);
}

bool Path::HasExtension(String* path)
{
    String* extension = GetExtension(path);
    return extension && extension->get_Length() > 0;
}

bool Path::IsPathRooted(String* path)
{
    // The null test comes first because RequirePath would raise an exception on null, where this
    // method answers false.
    return path && RequirePath(path)->get_Length() > 0 && path->View()[0] == u'/';
}

// Works by text and the working folder, without resolving links or checking the permitted folders,
// so the result may name a path that File would refuse.
String* Path::GetFullPath(String* path)
{
    const std::string text = ToUtf8(RequirePath(path));
    if (text.empty())
        RaiseArgumentException("The path is not of a legal form.");
    return String::New(Normalized(text));
}

// An exception from the path check counts as false, so false can also mean a null, malformed or
// denied path. A folder gives false as well.
bool File::Exists(String* path)
{
    try
    {
        const std::string resolved = ResolveScriptPath(path, false);
        return PlatformGetPathKind(resolved.c_str(), true) == PlatformPathKind::RegularFile;
    }
    catch (const ScriptException&)
    {
        return false;
    }
}

ArrayOf<uint8_t>* File::ReadAllBytes(String* path)
{
    const std::string bytes = ReadBytes(path, ResolveScriptPath(path, false));
    auto* array = ArrayOf<uint8_t>::New(int32_t(bytes.size()));
    std::memcpy(array->Data(), bytes.data(), bytes.size());
    return array;
}

String* File::ReadAllText(String* path)
{
    const std::string bytes = ReadBytes(path, ResolveScriptPath(path, false));
    return DecodeFileText(bytes.data(), bytes.size(), nullptr);
}

String* File::ReadAllText(String* path, Text::Encoding* encoding)
{
    // Checked before the file is touched. The encoding applies to files without a byte order mark.
    if (!encoding)
        RaiseArgumentNullException("encoding");
    const std::string bytes = ReadBytes(path, ResolveScriptPath(path, false));
    return DecodeFileText(bytes.data(), bytes.size(), encoding);
}

ArrayOf<String*>* File::ReadAllLines(String* path)
{
    return SplitLines(ReadAllText(path));
}

void File::WriteAllBytes(String* path, ArrayOf<uint8_t>* bytes)
{
    // Checked before WriteBytes opens the file, which would already have emptied it.
    if (!bytes)
        RaiseArgumentNullException("bytes");
    WriteBytes(path, reinterpret_cast<const char*>(bytes->Data()), size_t(bytes->get_Length()), false);
}

void File::WriteAllText(String* path, String* contents)
{
    const std::string utf8 = ToUtf8(contents);
    WriteBytes(path, utf8.data(), utf8.size(), false);
}

void File::WriteAllText(String* path, String* contents, Text::Encoding* encoding)
{
    if (!encoding)
        RaiseArgumentNullException("encoding");
    auto* utf8 = ScriptRuntime::As<Text::UTF8Encoding>(reinterpret_cast<Object*>(encoding));
    // The mark is written for a UTF8Encoding that asks for it; any other encoding leaves utf8 null
    // and writes none. Null contents then give a file with just the mark, or an empty one.
    std::string bytes = utf8 && utf8->EmitsIdentifier() ? "\xEF\xBB\xBF" : "";
    if (contents)
    {
        ArrayOf<uint8_t>* encoded = encoding->GetBytes(contents);
        bytes.append(reinterpret_cast<const char*>(encoded->Data()), size_t(encoded->get_Length()));
    }
    WriteBytes(path, bytes.data(), bytes.size(), false);
}

void File::WriteAllLines(String* path, ArrayOf<String*>* contents)
{
    if (!contents)
        RaiseArgumentNullException("contents");
    // The last line gets its "\n" too. SplitLines adds no empty line for it, so lines without
    // breaks inside come back in the same number.
    std::string utf8;
    for (String* line : *contents)
        utf8 += ToUtf8(line) + "\n";
    WriteBytes(path, utf8.data(), utf8.size(), false);
}

void File::AppendAllText(String* path, String* contents)
{
    const std::string utf8 = ToUtf8(contents);
    WriteBytes(path, utf8.data(), utf8.size(), true);
}

// A missing file is no error as long as its folder exists. A folder in its place is refused.
void File::Delete(String* path)
{
    const std::string resolved = ResolveScriptPath(path, true);
    const PlatformPathKind kind = PlatformGetPathKind(resolved.c_str(), false);
    if (kind == PlatformPathKind::Missing)
    {
        const size_t slash = resolved.rfind('/');
        // A slash at position 0 means the parent is the root, so one character is kept instead of
        // none.
        if (PlatformGetPathKind(resolved.substr(0, slash ? slash : 1).c_str(), true) != PlatformPathKind::Directory)
            RaiseFileError(path, ENOTDIR);
        return;
    }
    if (kind == PlatformPathKind::Directory)
        RaiseFileError(path, EACCES);
    if (!PlatformRemoveFile(resolved.c_str()))
        RaiseFileError(path, PlatformLastError());
}

void File::Copy(String* source, String* destination)
{
    Copy(source, destination, false);
}

// The source needs read access alone, so a file can be copied from the data folder to the save
// folder. It is read in full before the target is opened, so overwriting a file with itself keeps
// its content.
void File::Copy(String* source, String* destination, bool overwrite)
{
    const std::string bytes = ReadBytes(source, ResolveScriptPath(source, false));
    const std::string target = ResolveScriptPath(destination, true);
    if (!overwrite && PlatformGetPathKind(target.c_str(), false) != PlatformPathKind::Missing)
        RaiseFileError(destination, EEXIST);
    WriteBytes(destination, bytes.data(), bytes.size(), false);
}

// Both paths need write access, because the source disappears. An existing target is refused, and
// a source that is not a regular file is reported as not found.
void File::Move(String* source, String* destination)
{
    const std::string from = ResolveScriptPath(source, true);
    const std::string to = ResolveScriptPath(destination, true);
    if (PlatformGetPathKind(from.c_str(), false) != PlatformPathKind::RegularFile)
        RaiseFileError(source, ENOENT);
    if (PlatformGetPathKind(to.c_str(), false) != PlatformPathKind::Missing)
        Throw(ScriptRuntime::New<IOException>(String::New("Cannot create a file when that file already exists.")));
    if (!PlatformRenamePath(from.c_str(), to.c_str()))
    {
        // A rename can't cross file systems, which EXDEV reports. The copy has to succeed before
        // the source is deleted, so a failed copy leaves the source in place.
        if (PlatformLastError() != EXDEV)
            RaiseFileError(source, PlatformLastError());
        Copy(source, destination, false);
        Delete(source);
    }
}

bool Directory::Exists(String* path)
{
    try
    {
        const std::string resolved = ResolveScriptPath(path, false);
        return PlatformGetPathKind(resolved.c_str(), true) == PlatformPathKind::Directory;
    }
    catch (const ScriptException&)
    {
        return false;
    }
}

// Creates the missing folders from the root down and accepts those that exist. For "/s/a/b" it
// visits "/s", "/s/a" and "/s/a/b".
void Directory::CreateDirectory(String* path)
{
    const std::string resolved = ResolveScriptPath(path, true);
    std::string partial;
    size_t start = 1;
    while (start <= resolved.size())
    {
        size_t end = resolved.find('/', start);
        if (end == std::string::npos)
            end = resolved.size();
        partial = resolved.substr(0, end);
        const PlatformPathKind kind = PlatformGetPathKind(partial.c_str(), true);
        if (kind == PlatformPathKind::Missing)
        {
            // EEXIST is accepted because something else may have created the folder since the
            // check above.
            if (!PlatformMakeDirectory(partial.c_str(), 0755) && PlatformLastError() != EEXIST)
                RaiseFileError(path, PlatformLastError());
        }
        else if (kind != PlatformPathKind::Directory)
            Throw(ScriptRuntime::New<IOException>(
                String::New("Cannot create '" + path->ToUtf8() + "' because a file with the same name already exists.")));
        start = end + 1;
    }
}

void Directory::Delete(String* path)
{
    Delete(path, false);
}

void Directory::Delete(String* path, bool recursive)
{
    const std::string resolved = ResolveScriptPath(path, true);
    // A missing path and one that is not a folder both raise DirectoryNotFoundException.
    if (PlatformGetPathKind(resolved.c_str(), false) != PlatformPathKind::Directory)
        RaiseFileError(path, ENOTDIR);
    if (recursive && !RemoveTree(resolved))
        RaiseFileError(path, PlatformLastError());
    if (!PlatformRemoveDirectory(resolved.c_str()))
    {
        // POSIX allows either code for a folder that isn't empty. Without this test, EEXIST would
        // be reported as a file that already exists.
        if (PlatformLastError() == ENOTEMPTY || PlatformLastError() == EEXIST)
            Throw(ScriptRuntime::New<IOException>(String::New("Directory not empty : '" + path->ToUtf8() + "'")));
        RaiseFileError(path, PlatformLastError());
    }
}

ArrayOf<String*>* Directory::GetFiles(String* path)
{
    return ListEntries(path, String::New("*"), false);
}

ArrayOf<String*>* Directory::GetFiles(String* path, String* searchPattern)
{
    return ListEntries(path, searchPattern, false);
}

ArrayOf<String*>* Directory::GetDirectories(String* path)
{
    return ListEntries(path, String::New("*"), true);
}

ArrayOf<String*>* Directory::GetDirectories(String* path, String* searchPattern)
{
    return ListEntries(path, searchPattern, true);
}

}

// Abstract and sealed together are how .NET metadata marks a static class, which can be neither
// created nor derived from.
SCRIPT_DEFINE_CLASS_FLAGS(System::IO::Path, System::Object, "System.IO", "Path", ScriptRuntime::GetCorlibImage,
                          kTypePublic | kTypeAbstract | kTypeSealed)
{
    using System::String;
    using System::IO::Path;
    builder.Constant("DirectorySeparatorChar", Path::DirectorySeparatorChar);
    builder.Constant("AltDirectorySeparatorChar", Path::AltDirectorySeparatorChar);
    builder.Constant("PathSeparator", Path::PathSeparator);
    // The cast selects one overload, since the bare name would be ambiguous as a template
    // argument. Adding an overload to a method registered without a cast means adding one there
    // too.
    builder.Method<static_cast<String* (*)(String*, String*)>(&Path::Combine)>("Combine");
    builder.Method<static_cast<String* (*)(String*, String*, String*)>(&Path::Combine)>("Combine");
    builder.Method<&Path::GetFileName>("GetFileName");
    builder.Method<&Path::GetFileNameWithoutExtension>("GetFileNameWithoutExtension");
    builder.Method<&Path::GetExtension>("GetExtension");
    builder.Method<&Path::GetDirectoryName>("GetDirectoryName");
    builder.Method<&Path::ChangeExtension>("ChangeExtension");
    builder.Method<&Path::HasExtension>("HasExtension");
    builder.Method<&Path::IsPathRooted>("IsPathRooted");
    builder.Method<&Path::GetFullPath>("GetFullPath");
}

// Overloads are registered under the same script name and differ by their parameters.
SCRIPT_DEFINE_CLASS_FLAGS(System::IO::File, System::Object, "System.IO", "File", ScriptRuntime::GetCorlibImage,
                          kTypePublic | kTypeAbstract | kTypeSealed)
{
    using System::String;
    using System::IO::File;
    using System::Text::Encoding;
    builder.Method<&File::Exists>("Exists");
    builder.Method<&File::ReadAllBytes>("ReadAllBytes");
    builder.Method<static_cast<String* (*)(String*)>(&File::ReadAllText)>("ReadAllText");
    builder.Method<static_cast<String* (*)(String*, Encoding*)>(&File::ReadAllText)>("ReadAllText");
    builder.Method<&File::ReadAllLines>("ReadAllLines");
    builder.Method<&File::WriteAllBytes>("WriteAllBytes");
    builder.Method<static_cast<void (*)(String*, String*)>(&File::WriteAllText)>("WriteAllText");
    builder.Method<static_cast<void (*)(String*, String*, Encoding*)>(&File::WriteAllText)>("WriteAllText");
    builder.Method<&File::WriteAllLines>("WriteAllLines");
    builder.Method<&File::AppendAllText>("AppendAllText");
    builder.Method<&File::Delete>("Delete");
    builder.Method<static_cast<void (*)(String*, String*)>(&File::Copy)>("Copy");
    builder.Method<static_cast<void (*)(String*, String*, bool)>(&File::Copy)>("Copy");
    builder.Method<&File::Move>("Move");
}

SCRIPT_DEFINE_CLASS_FLAGS(System::IO::Directory, System::Object, "System.IO", "Directory",
                          ScriptRuntime::GetCorlibImage, kTypePublic | kTypeAbstract | kTypeSealed)
{
    using System::String;
    using System::IO::Directory;
    using Strings = ArrayOf<String*>*;
    builder.Method<&Directory::Exists>("Exists");
    builder.Method<&Directory::CreateDirectory>("CreateDirectory");
    builder.Method<static_cast<void (*)(String*)>(&Directory::Delete)>("Delete");
    builder.Method<static_cast<void (*)(String*, bool)>(&Directory::Delete)>("Delete");
    builder.Method<static_cast<Strings (*)(String*)>(&Directory::GetFiles)>("GetFiles");
    builder.Method<static_cast<Strings (*)(String*, String*)>(&Directory::GetFiles)>("GetFiles");
    builder.Method<static_cast<Strings (*)(String*)>(&Directory::GetDirectories)>("GetDirectories");
    builder.Method<static_cast<Strings (*)(String*, String*)>(&Directory::GetDirectories)>("GetDirectories");
}
