/*
 * Joins and splits path texts by their characters alone, without asking the file system. The
 * extension functions search for the last "/" or "." together, while the leaf and directory
 * functions split at the last "/". Results are new strings, independent of the views passed in.
 */
#include "Runtime/Utilities/PathUtilities.h"

std::string JoinPath(std::string_view a, std::string_view b)
{
    if (a.empty())
        return std::string(b);
    if (b.empty())
        return std::string(a);
    const bool aSlash = a.back() == '/';
    const bool bSlash = b.front() == '/';
    std::string result;
    result.reserve(a.size() + b.size() + 1);
    result.append(a);
    // "a/" with "/b" and "a" with "b" both give "a/b".
    if (aSlash && bSlash)
        b.remove_prefix(1);
    else if (!aSlash && !bSlash)
        result.push_back('/');
    result.append(b);
    return result;
}

std::string AddPathExtension(std::string_view path, std::string_view extension)
{
    std::string result(path);
    if (!extension.empty())
    {
        result.push_back('.');
        result.append(extension);
    }
    return result;
}

std::string GetPathExtension(std::string_view path)
{
    // Meeting "/" first means the last component has no ".", so "a.b/c" has no extension.
    const size_t found = path.find_last_of("/.");
    if (found == std::string_view::npos || path[found] == '/')
        return std::string();
    return std::string(path.substr(found + 1));
}

std::string StripPathExtension(std::string_view path)
{
    const size_t found = path.find_last_of("/.");
    if (found == std::string_view::npos || path[found] == '/')
        return std::string(path);
    return std::string(path.substr(0, found));
}

std::string GetPathLeaf(std::string_view path)
{
    // A path ending in "/" has an empty leaf.
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string GetPathDirectory(std::string_view path)
{
    // "/a" gives an empty directory, just as "a" does.
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}
