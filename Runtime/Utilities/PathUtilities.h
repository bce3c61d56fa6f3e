#pragma once

#include <string>
#include <string_view>

// Path texts with "/" as the only separator. "." and ".." parts are left as they are.

std::string JoinPath(std::string_view a, std::string_view b);
std::string AddPathExtension(std::string_view path, std::string_view extension);
// The text after the last "." of the last path component; empty when that component has no ".".
std::string GetPathExtension(std::string_view path);
std::string StripPathExtension(std::string_view path);
std::string GetPathLeaf(std::string_view path);
std::string GetPathDirectory(std::string_view path);
