#pragma once

#include <string>
#include <string_view>

// Deleting and lock checks that keep to one root folder, for callers (the caches) that build paths from
// names they did not choose. A path is taken relative to the root, or may be absolute when it lies inside
// the root. Refused, with a message and false: any ".." component, an absolute path outside the root, and
// a symbolic link anywhere between the root and the target (the target included).

// On success resolved is the root's canonical path joined with the path's components.
// operation names the caller's action in the refusal message ("delete", ...).
bool ResolvePathInRoot(std::string_view root, std::string_view path, std::string& resolved,
                       const char* operation);

// DeletePathRecursive inside root; the root itself is never deleted.
bool DeletePathRecursiveInRoot(std::string_view root, std::string_view path);
// IsPathLocked inside root; the path may name the root itself. A refused path counts as locked, so that
// a caller that asks before deleting leaves it alone.
bool IsPathLockedInRoot(std::string_view root, std::string_view path);
