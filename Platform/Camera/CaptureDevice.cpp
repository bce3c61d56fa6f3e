/*
 * Joins the V4L2 cameras, searched for anew on each call, with a process-wide list of added
 * devices, and keeps one authorization answer per media type.
 */
#include "Platform/Camera/CaptureDevice.h"

#include <atomic>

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
    // A null device is dropped here, so the joined list gets no null entry from this side.
    if (device)
        Synthetic().push_back(std::move(device));
}

void CaptureDevicesClearSynthetic()
{
    Synthetic().clear();
}

namespace
{
// The host's answers for video and audio; -1 is the default (granted).
std::atomic<int> s_CaptureAuthorization[2] = {-1, -1};
} // namespace

int CaptureAuthorization(int mediaType)
{
    if (mediaType != 1 && mediaType != 2)
        return 2;
    const int status = s_CaptureAuthorization[mediaType - 1].load();
    // A stored -1 reads as 1, so setting 7, which is stored as -1, grants again.
    return status < 0 ? 1 : status;
}

void SetCaptureAuthorization(int mediaType, int status)
{
    if (mediaType == 1 || mediaType == 2)
        s_CaptureAuthorization[mediaType - 1] = status < 0 || status > 2 ? -1 : status;
}
