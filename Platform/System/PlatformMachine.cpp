/*
 * Asks the kernel for the architecture and the memory size, with the text of /proc/meminfo as the
 * fallback for memory.
 */
#include "Platform/System/PlatformMachine.h"

#include <fstream>
#include <sstream>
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
    if (pages > 0 && pageSize > 0)
        return uint64_t(pages) * uint64_t(pageSize);
    std::ifstream file("/proc/meminfo");
    std::stringstream text;
    text << file.rdbuf();
    // An unreadable file leaves the text empty, and the sum is then 0.
    return PlatformMemoryFromPageCounts(text.str());
}

uint64_t PlatformMemoryFromPageCounts(const std::string& meminfo)
{
    std::istringstream lines(meminfo);
    std::string line;
    uint64_t kilobytes = 0;
    while (std::getline(lines, line))
    {
        std::istringstream fields(line);
        std::string name;
        uint64_t value = 0;
        // Lines without a name followed by a number are skipped.
        if (!(fields >> name >> value))
            continue;
        if (name == "MemFree:" || name == "Active:" || name == "Inactive:" || name == "Unevictable:")
            kilobytes += value;
    }
    // The values are in units of 1024 bytes: "MemFree: 100" and "Active: 50" give 153600.
    return kilobytes * 1024;
}
