#include "Platform/Camera/CaptureDevice.h"

namespace
{
std::vector<CaptureDeviceRef>& Synthetic()
{
    static std::vector<CaptureDeviceRef> devices;
    return devices;
}
} // namespace

std::vector<CaptureDeviceRef> CaptureDevicesList()
{
    std::vector<CaptureDeviceRef> devices = CaptureDevicesFindV4L2();
    devices.insert(devices.end(), Synthetic().begin(), Synthetic().end());
    return devices;
}

void CaptureDevicesAddSynthetic(CaptureDeviceRef device)
{
    if (device)
        Synthetic().push_back(std::move(device));
}

void CaptureDevicesClearSynthetic()
{
    Synthetic().clear();
}

int CaptureAuthorization(int mediaType)
{
    return mediaType == 1 || mediaType == 2 ? 1 : 2;
}
