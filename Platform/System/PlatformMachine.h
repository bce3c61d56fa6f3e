#pragma once

#include <cstdint>
#include <string>

// What the machine is: its processor architecture and its memory.

// The architecture the kernel reports ("x86_64", "aarch64"); empty when it cannot be read.
std::string PlatformProcessorType();
// Physical memory in bytes; 0 when it cannot be read.
uint64_t PlatformPhysicalMemoryBytes();
