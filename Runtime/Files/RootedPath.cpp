/*
 * Confines deleting and lock checks to one root folder. ResolvePathInRoot does the checking: it
 * finds the root's canonical path, reduces the given path to components below it, and walks them
 * one by one looking for links. The two operations call it first and hand only the resolved path
 * to the general functions in FileUtilities.
 */
#include "Runtime/Files/RootedPath.h"

#include "Platform/System/PlatformFile.h"
#include "Runtime/Files/File.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathUtilities.h"
#include "Runtime/Utilities/WordUtilities.h"

#include <vector>

#define FILE_ERROR(msg) LogMessage((msg), 0, "", __LINE__, kLogError)

namespace
{
// Turns "/data//" into "/data" but keeps a lone "/". RelativeToRoot relies on this, as it expects
// the slash right after the root's last character.
std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The part of an absolute path below root, or false when the path is not root or below it.
bool RelativeToRoot(std::string_view path, std::string_view root, std::string_view& relative)
{
    // This root ends in a slash itself, so the boundary test below would look at the "a" of "/a"
    // and refuse it.
    if (root == "/")
    {
        relative = path.substr(1);
        return true;
    }
    // The character after the root must be a slash: "/data/cache2/x" starts with "/data/cache" but
    // lies outside it, while "/data/cache/x" yields "/x".
    if (!StartsWith(path, root) || (path.size() > root.size() && path[root.size()] != '/'))
        return false;
    relative = path.substr(root.size());
    return true;
}

std::string Refusal(const char* operation, std::string_view path, std::string_view root, const std::string& why)
{
    return "Refusing to " + std::string(operation) + " \"" + std::string(path) + "\": " + why + " (root folder \"" +
           std::string(root) + "\")";
}
} // namespace

bool ResolvePathInRoot(std::string_view root, std::string_view path, std::string& resolved, const char* operation)
{
    const std::string absoluteRoot = WithoutTrailingSlashes(MakeAbsolutePath(root));
    std::string canonicalRoot;
    // An empty root is refused explicitly, because MakeAbsolutePath would turn it into the base
    // directory.
    if (root.empty() || !PlatformRealPath(absoluteRoot.c_str(), canonicalRoot) || !DirectoryExists(canonicalRoot))
    {
        FILE_ERROR(Refusal(operation, path, root, "the root folder does not exist"));
        return false;
    }

    std::string_view relative = path;
    if (!path.empty() && path.front() == '/')
    {
        // The root as given and its canonical form both name the same folder.
        if (!RelativeToRoot(path, absoluteRoot, relative) && !RelativeToRoot(path, canonicalRoot, relative))
        {
            FILE_ERROR(Refusal(operation, path, root, "an absolute path outside the root"));
            return false;
        }
    }

    const std::vector<std::string> components = SplitString(relative, '/');
    for (const std::string& component : components)
    {
        // Judged by the text alone, before the disk is consulted, so "a/../b" is refused even
        // though it would end inside the root.
        if (component == "..")
        {
            FILE_ERROR(Refusal(operation, path, root, "\"..\" may lead out of the root"));
            return false;
        }
    }

    std::string current = canonicalRoot;
    bool exists = true;
    for (const std::string& component : components)
    {
        if (component == ".")
            continue;
        current = JoinPath(current, component);
        // Nothing below a missing component can be a link; the caller's operation reports the absence.
        if (!exists)
            continue;
        // Links are not followed here, otherwise the kind reported would be that of the target and
        // the link would go unnoticed.
        const PlatformPathKind kind = PlatformGetPathKind(current.c_str(), false);
        if (kind == PlatformPathKind::SymbolicLink)
        {
            FILE_ERROR(Refusal(operation, path, root, current + " is a symbolic link"));
            return false;
        }
        exists = kind != PlatformPathKind::Missing;
    }
    resolved = current;
    return true;
}

bool DeletePathRecursiveInRoot(std::string_view root, std::string_view path)
{
    std::string resolved;
    if (!ResolvePathInRoot(root, path, resolved, "delete"))
        return false;
    std::string canonicalRoot;
    // ResolvePathInRoot accepts the root itself, for instance as "." or by its absolute path. Each
    // such spelling resolves to the canonical root, so one comparison covers them.
    if (PlatformRealPath(WithoutTrailingSlashes(MakeAbsolutePath(root)).c_str(), canonicalRoot) &&
        resolved == canonicalRoot)
    {
        FILE_ERROR(Refusal("delete", path, root, "it is the root folder itself"));
        return false;
    }
    return DeletePathRecursive(resolved);
}

bool IsPathLockedInRoot(std::string_view root, std::string_view path)
{
    std::string resolved;
    if (!ResolvePathInRoot(root, path, resolved, "check the lock of"))
        return true;
    return IsPathLocked(resolved);
}
