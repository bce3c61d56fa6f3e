#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

// Whole-file operations and directory calls. Paths go through MakeAbsolutePath except in RenamePath.

// The size of the file; 0 (and a message) when it cannot be opened.
int32_t GetFileLength(const std::string& path);
// True only when the file holds at least count bytes and the first count were read into buffer. On false
// buffer holds count zero bytes, and a message says why.
bool ReadFileBytes(const std::string& path, void* buffer, int32_t count);
// The whole file; on false (with a message) text is left as it was when the file could not be opened and
// emptied when it could not be read through.
bool ReadFileToString(std::string& text, const std::string& path);
// Creates or truncates the file and writes the bytes; true only when they reached the system.
bool WriteBytesToFile(const void* data, int32_t count, const std::string& path);

// The path exists and is a regular file / a directory, following symbolic links.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// Adds JoinPath(path, name) for each entry of one directory level, skipping hidden names, "cvs" in any case,
// names ending in "~" and names ending in ".tmp" in any case. False (nothing added) when it cannot be read.
bool ListDirectory(const std::string& path, std::set<std::string>& entries);

// Creates the last component with permissions 0755; true when a directory is there, false when a file is.
bool MakeDirectory(const std::string& path);
// Deletes a file, or a directory with everything below it; symbolic links are removed, never followed.
bool DeletePathRecursive(const std::string& path);
// The platform rename of the two paths exactly as passed.
bool RenamePath(const std::string& from, const std::string& to);

// True when a file, or any file below a directory, is locked by another holder or cannot be opened.
// Symbolic links below a directory are not followed.
bool IsPathLocked(const std::string& path);
