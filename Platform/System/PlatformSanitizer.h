#pragma once

// PLATFORM_ADDRESS_SANITIZER is 1 in builds with the address sanitizer (and its leak checker). g++ says so with
// a macro, clang only through a feature test: code that shows the leak checker its roots must see both.
#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef PLATFORM_ADDRESS_SANITIZER
#define PLATFORM_ADDRESS_SANITIZER 0
#endif
