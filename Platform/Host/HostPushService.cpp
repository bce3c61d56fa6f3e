/*
 * Derives the device token by hashing the current profile's vendor identifier, so an unchanged
 * identifier gives the same token.
 */
#include "Platform/Host/HostPushService.h"

#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/System/PlatformDigest.h"

std::vector<uint8_t> HostPushService::IssueDeviceToken(std::string* error)
{
    const std::string& key = HostCurrentDeviceProfile().vendorIdentifier;
    std::vector<uint8_t> token(kTokenSize);
    if (!PlatformComputeDigest(PlatformDigestKind::SHA256, key.data(), key.size(), token.data(), token.size()))
    {
        // The reason is optional; the empty result alone signals failure.
        if (error != nullptr)
            *error = kNoTokenError;
        return {};
    }
    return token;
}
