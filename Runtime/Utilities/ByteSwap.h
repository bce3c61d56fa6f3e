#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

// The value with its bytes in reverse order (any trivially copyable type of any size).
template <class T>
T SwapBytes(T value)
{
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    std::reverse(bytes, bytes + sizeof(T));
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}
