#pragma once

#include "Platform/Video/VideoPixelBuffer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class HostRunLoop;

struct CaptureFrameRateRange
{
    double minRate = 0; // frames per second
    double maxRate = 0;
};

// A camera. Frames are BGRA buffers handed to the handler on the run loop given to Start, so they arrive on
// the main thread between other work.
class CaptureDevice
{
public:
    using FrameHandler = std::function<void(const VideoPixelBufferRef& frame, double time)>;

    virtual ~CaptureDevice() = default;
    virtual const std::string& GetName() const = 0;
    virtual bool IsFrontFacing() const = 0;
    // Whether the device delivers frames of exactly this size.
    virtual bool SupportsSize(int width, int height) const = 0;
    virtual std::vector<CaptureFrameRateRange> GetFrameRateRanges() const = 0;

    // The device's input; false (with the reason) when the device cannot be used.
    virtual bool Open(std::string* error) = 0;
    // The frame size and rate of the next Start; false when the device cannot deliver them.
    virtual bool Configure(int width, int height, double framesPerSecond) = 0;
    virtual bool Start(HostRunLoop& loop, FrameHandler handler) = 0;
    virtual void Stop() = 0;
    virtual void Close() = 0;
};

using CaptureDeviceRef = std::shared_ptr<CaptureDevice>;

// The cameras of this machine, in a stable order: Video4Linux2 capture devices, then the synthetic ones added.
std::vector<CaptureDeviceRef> CaptureDevicesList();
void CaptureDevicesAddSynthetic(CaptureDeviceRef device);
void CaptureDevicesClearSynthetic();

// Capture authorization for a media type (1 video, 2 audio): 0 not determined, 1 granted, 2 denied or
// unavailable. Nothing asks the user here: video and audio are granted, other types unavailable, unless the host
// has set another answer.
int CaptureAuthorization(int mediaType);
// The answer for a media type from now on (a host that denies the camera; tests); -1 restores the default.
void SetCaptureAuthorization(int mediaType, int status);

// Video4Linux2 capture devices found under /dev.
std::vector<CaptureDeviceRef> CaptureDevicesFindV4L2();
