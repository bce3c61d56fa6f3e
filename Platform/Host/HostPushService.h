#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The push service as it stands here: a local issuer of device tokens, with no server behind it. A token names
// the application on one device to the service, so every registration on the same device gets the same 32 bytes:
// the SHA-256 of the device profile's vendor identifier, which is already the application's own on that device.
class HostPushService
{
public:
    static constexpr size_t kTokenSize = 32;
    static constexpr const char* kNoTokenError = "the push service could not issue a device token";

    // Empty, with `error` set, when no token could be made (the digest library is missing).
    static std::vector<uint8_t> IssueDeviceToken(std::string* error);
};
