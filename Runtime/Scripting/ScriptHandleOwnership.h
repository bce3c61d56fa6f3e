#pragma once

#include "Platform/System/PlatformSanitizer.h"

#if PLATFORM_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

// A native record that, from now on, the finaliser of the script object holding it releases. The leak checker
// cannot see into the collector's heap and finalisers do not run at exit, so it is told not to count the record.
inline void MarkOwnedByScriptHandle(const void* native)
{
#if PLATFORM_ADDRESS_SANITIZER
    __lsan_ignore_object(native);
#else
    (void)native;
#endif
}
