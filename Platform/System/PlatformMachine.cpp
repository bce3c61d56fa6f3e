#include "Platform/System/PlatformMachine.h"

#include <sys/utsname.h>
#include <unistd.h>

std::string PlatformProcessorType()
{
    struct utsname name;
    if (uname(&name) != 0)
        return std::string();
    return name.machine;
}

uint64_t PlatformPhysicalMemoryBytes()
{
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return uint64_t(pages) * uint64_t(pageSize);
}
