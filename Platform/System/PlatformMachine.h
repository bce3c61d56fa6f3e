#pragma once

#include <cstdint>
#include <string>

// What the machine is: its processor architecture and its memory.

// The architecture the kernel reports ("x86_64", "aarch64"); empty when it cannot be read.
std::string PlatformProcessorType();
// Physical memory in bytes; when the kernel does not say, the memory its pages are counted in (below); 0 when
// neither can be read.
uint64_t PlatformPhysicalMemoryBytes();
// The free, active, inactive and wired (unevictable) memory of a /proc/meminfo text, in bytes.
uint64_t PlatformMemoryFromPageCounts(const std::string& meminfo);
