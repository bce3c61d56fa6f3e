#pragma once

#include <cstddef>

// Replacing a file in one step. The bytes go to a new temporary file beside it ("<path>.<pid>-<n>.tmp", locked
// by its writer while it lives), which is synced and renamed over the path; then the folder is synced. A reader,
// a kill or a power cut finds the old file or the new one whole, never a mix.

// The syncs cost a disk round trip each, which output that is cheap to make again (pictures, caches) can skip:
// a reader or a kill still finds one file whole, only a power cut may leave it empty or old.
enum class PlatformReplaceSync
{
    Durable,
    AtomicOnly,
};

enum class PlatformReplaceResult
{
    Replaced,   // the new file is in place and on disk
    NotDurable, // the new file is in place, but its folder could not be synced: a power cut may bring back the old
    Failed,     // nothing changed and the temporary is gone
};

// A new file gets the permissions less the umask. errno says why unless the answer is Replaced.
PlatformReplaceResult PlatformReplaceFile(const char* path, const void* data, size_t size,
                                          PlatformReplaceSync sync = PlatformReplaceSync::Durable,
                                          unsigned permissions = 0666);

// The temporaries of replacements of path that a killed process left behind ("<name>.tmp" and "<name>.<tag>.tmp"
// beside it) are removed; those a live writer holds stay. Answers how many were removed.
int PlatformRemoveStaleTemporaries(const char* path);
// The same for every "*.tmp" file of a folder that only replaced files live in.
int PlatformRemoveStaleTemporariesIn(const char* folder);
