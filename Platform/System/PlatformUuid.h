#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Random (version 4, RFC 4122 variant) identifiers from the kernel's random source.

constexpr int kPlatformUuidSize = 16;

// Fills out with a new identifier; false only when the kernel gives no random bytes (out is then zeroed).
bool PlatformCreateUuid(uint8_t out[kPlatformUuidSize]);

// Fills out with bytes from the kernel's random source; false when it cannot (out is then zeroed).
bool PlatformRandomBytes(void* out, size_t count);

// The canonical 8-4-4-4-12 lower-case form.
std::string PlatformUuidToCanonicalString(const uint8_t uuid[kPlatformUuidSize]);
