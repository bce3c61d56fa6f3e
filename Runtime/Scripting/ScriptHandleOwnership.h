#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// A native record that, from now on, the finaliser of the script object holding it releases. The leak checker
// cannot see into the collector's heap and finalisers do not run at exit, so it is told not to count the record.
inline void MarkOwnedByScriptHandle(const void* native)
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_ignore_object(native);
#else
    (void)native;
#endif
}
