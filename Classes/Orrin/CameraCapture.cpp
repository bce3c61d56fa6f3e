/*
 * Runs a camera as a source of textures for the engine. The engine reaches it through free
 * functions, installed as a table of function pointers, which forward to a controller passed
 * around as an opaque handle. The controller opens a device and settles its size and rate; once
 * started, each frame is sampled into a texture, its size is recorded, and the texture goes to one
 * process-wide callback with the controller's user data. Initialisation has to succeed before a
 * start has effect, and stopping through the entry function destroys the handle.
 */
#include "Classes/Orrin/CameraCapture.h"

#include "Classes/ShellServiceHooks.h"
#include "Platform/Host/HostRunLoop.h"
#include "Runtime/Audio/CameraCaptureService.h"
#include "Runtime/Audio/WebCamTexture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Shared by all controllers, which are told apart by the user data passed along; while it is null,
// frames are still sampled but reported to nobody.
OrrinCameraFrameCallback g_FrameCallback = nullptr;

void ShellAssertMessage(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
}
} // namespace

// Keep the widths ascending: a tie in the width search goes to the smaller entry, and the fallback
// in initCapture takes the last supported one as the largest.
const CameraCapturePreset CameraCaptureController::kPresets[4] = {
    {"352x288", 352, 288},
    {"640x480", 640, 480},
    {"1280x720", 1280, 720},
    {"1920x1080", 1920, 1080},
};
const CameraCapturePreset CameraCaptureController::kHighPreset = {"high", 0, 0};

void CameraCaptureSetFrameCallback(OrrinCameraFrameCallback callback)
{
    g_FrameCallback = callback;
}

CameraCaptureController::~CameraCaptureController()
{
    stop();
}

const CameraCapturePreset* CameraCaptureController::pickPresetFromWidth(int width, int /*height*/) const
{
    const CameraCapturePreset* best = nullptr;
    // Far from real widths, so the first supported preset is accepted. For a width of 800 the
    // distances are 448, 160, 480 and 1120, which picks 640x480 if the device supports it; at 960
    // both 640 and 1280 are 320 away, and the earlier 640 stays.
    int bestWidth = -10000;
    for (const CameraCapturePreset& preset : kPresets)
        if (std::abs(width - preset.width) < std::abs(width - bestWidth) && m_CaptureDevice &&
            m_CaptureDevice->SupportsSize(preset.width, preset.height))
        {
            best = &preset;
            bestWidth = preset.width;
        }
    if (!best)
    {
        ShellAssertMessage("Cannot pick capture preset");
        return &kHighPreset;
    }
    return best;
}

int CameraCaptureController::pickFrameRateRange(float fps) const
{
    if (!m_CaptureDevice)
        return -1;
    std::vector<CaptureFrameRateRange> ranges = m_CaptureDevice->GetFrameRateRanges();
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < ranges.size(); ++i)
    {
        const CaptureFrameRateRange& r = ranges[i];
        // The rate is clamped into the range and the distance to it compared: 60 against 15 to 30
        // gives 30 and a distance of 30, while 24 lies inside and gives 0. Of equally near ranges
        // the first wins.
        double clamped = fps > r.maxRate ? r.maxRate : fps > r.minRate ? fps : r.minRate;
        double distance = std::fabs(fps - clamped);
        if (distance < bestDistance)
        {
            best = int(i);
            bestDistance = distance;
        }
    }
    if (best < 0)
    {
        ShellAssertMessage("Cannot pick frame rate range");
        // With ranges present this is reached when no distance compared as smaller, as with a NaN
        // rate; the first range is used then.
        return ranges.empty() ? -1 : 0;
    }
    return best;
}

bool CameraCaptureController::initCapture(const CaptureDeviceRef& device, int width, int height, float fps)
{
    // Only a camera the user granted is opened.
    if (CaptureAuthorization(1) != 1 || !device)
        return false;
    // Set before the two pick functions run, since both question this member. The failure paths
    // reset it, which leaves start() with nothing to do.
    m_CaptureDevice = device;
    std::string error;
    if (!device->Open(&error))
    {
        std::fprintf(stderr, "Camera capture: %s\n", error.c_str());
        m_CaptureDevice.reset();
        return false;
    }
    // With a range the device runs at up to the range's highest rate; without one, at the rate asked for.
    int range = pickFrameRateRange(fps);
    std::vector<CaptureFrameRateRange> ranges = device->GetFrameRateRanges();
    // The index was found in a separate query, so both queries must list the ranges in the same
    // order. Asking for 24 with a range of 15 to 30 configures 30.
    double rate = range >= 0 ? ranges[size_t(range)].maxRate : fps > 0 ? fps : 30;
    m_Preset = pickPresetFromWidth(width, height);
    int w = m_Preset->width, h = m_Preset->height;
    // The high preset has no size of its own, so the last supported table entry supplies it. If
    // there is none, w stays 0 and the configuration fails below.
    if (m_Preset == &kHighPreset)
        for (const CameraCapturePreset& p : kPresets)
            if (device->SupportsSize(p.width, p.height))
                w = p.width, h = p.height;
    m_Configured = w > 0 && device->Configure(w, h, rate);
    if (!m_Configured)
    {
        device->Close();
        m_CaptureDevice.reset();
        return false;
    }
    m_FrameRate = rate;
    InitVideoSampling(&m_CMVideoSampling);
    // The extents read 0 by 0 until the first frame arrives.
    _width = _height = 0;
    return true;
}

void CameraCaptureController::start()
{
    HostRunLoop* loop = HostRunLoop::GetMain();
    if (!m_CaptureDevice || m_Running || !loop)
        return;
    // The callback captures this, so the device must be stopped before the controller goes away;
    // the destructor sees to that through stop(). If Start fails, m_Running stays false and
    // start() can be tried again.
    m_Running = m_CaptureDevice->Start(*loop, [this](const VideoPixelBufferRef& frame, double) { captureOutput(frame); });
}

void CameraCaptureController::pause()
{
    // The device stays open and configured and the last texture is kept, so start() can resume
    // from here.
    if (m_CaptureDevice && m_Running)
        m_CaptureDevice->Stop();
    m_Running = false;
}

void CameraCaptureController::stop()
{
    // Frames are stopped before the device is closed and the sampling they write to is released. A
    // second call, as from the destructor after an explicit stop, finds nothing left to do.
    pause();
    if (m_CaptureDevice)
        m_CaptureDevice->Close();
    m_CaptureDevice.reset();
    ReleaseVideoSampling(&m_CMVideoSampling);
}

void CameraCaptureController::captureOutput(const VideoPixelBufferRef& frame)
{
    int width = 0, height = 0;
    intptr_t texture = SampleVideoFrame(&m_CMVideoSampling, frame, &width, &height);
    // Recorded before the callback, so code that asks for the extents from inside it gets this
    // frame's size.
    _width = unsigned(width);
    _height = unsigned(height);
    if (g_FrameCallback)
        g_FrameCallback(_userData, texture);
}

void OrrinEnumVideoCaptureDevices(void* userData, void (*callback)(void*, const char*, int))
{
    // Without access to the cameras none is listed.
    if (!callback || CaptureAuthorization(1) != 1)
        return;
    // The position in this list is the index OrrinInitCameraCapture expects. The name pointer is
    // to be used only during the callback.
    for (const CaptureDeviceRef& device : CaptureDevicesList())
        callback(userData, device->GetName().c_str(), device->IsFrontFacing() ? 1 : 0);
}

CameraCaptureController* OrrinInitCameraCapture(int deviceIndex, int width, int height, int fps, void* userData)
{
    std::vector<CaptureDeviceRef> devices = CaptureDevicesList();
    // The index comes from the engine; one outside the list gives no capture rather than a bad read.
    if (deviceIndex < 0 || size_t(deviceIndex) >= devices.size())
        return nullptr;
    auto* controller = new CameraCaptureController();
    if (!controller->initCapture(devices[size_t(deviceIndex)], width, height, float(fps)))
    {
        delete controller;
        return nullptr;
    }
    // Set before the handle is returned, and so before a start can deliver frames that carry it.
    controller->_userData = userData;
    return controller;
}

void OrrinStartCameraCapture(CameraCaptureController* controller)
{
    if (controller)
        controller->start();
}

void OrrinPauseCameraCapture(CameraCaptureController* controller)
{
    if (controller)
        controller->pause();
}

void OrrinStopCameraCapture(CameraCaptureController* controller)
{
    if (!controller)
        return;
    controller->stop();
    delete controller;
}

void OrrinCameraCaptureExtents(CameraCaptureController* controller, int* width, int* height)
{
    if (width)
        *width = controller ? int(controller->_width) : 0;
    if (height)
        *height = controller ? int(controller->_height) : 0;
}

bool OrrinCameraCaptureReadToMemory(CameraCaptureController* controller, void* destination, int width, int height)
{
    if (!controller || !destination)
        return false;
    // The size must match the last frame's. Before the first frame 0 by 0 passes this test, and
    // the missing image stops it below.
    if (width != int(controller->_width) || height != int(controller->_height))
    {
        ShellAssertMessage("w == controller->_width && h == controller->_height");
        return false;
    }
    const VideoPixelBufferRef& image = controller->videoSampling().cvImageBuffer;
    if (!image || !image->IsConsistent() || image->width != width || image->height != height)
        return false;
    // A copy of the locked buffer first, as the frame may be replaced while rows are written out.
    std::vector<uint8_t> copy(image->pixels.begin(), image->pixels.begin() + size_t(image->bytesPerRow) * size_t(height));
    uint8_t* out = static_cast<uint8_t*>(destination);
    size_t rowBytes = size_t(width) * 4;
    // With a height of 3, output row 0 is taken from source row 2. The source steps by bytesPerRow
    // and the output by width * 4, which drops row padding; the destination needs width * 4 *
    // height bytes.
    for (int y = 0; y < height; ++y)
        std::memcpy(out + size_t(y) * rowBytes, copy.data() + size_t(height - 1 - y) * size_t(image->bytesPerRow),
                    rowBytes);
    return true;
}

int OrrinCameraCaptureVideoRotationDeg(CameraCaptureController* controller)
{
    // Only orientations 3 and 4 depend on this: a front camera swaps their 0 and 180, while 1 and
    // 2 give the same angle for both kinds.
    bool front = controller && controller->captureDevice() && controller->captureDevice()->IsFrontFacing();
    switch (ShellServicesCurrentOrientation())
    {
    case 1: return 90;
    case 2: return 270;
    case 3: return front ? 180 : 0;
    case 4: return front ? 0 : 180;
    default: ShellAssertMessage("bad orientation returned from OrrinCurrentOrientation()"); return 0;
    }
}

bool OrrinCameraCaptureVerticallyMirrored(CameraCaptureController* controller)
{
    return controller && VideoSamplingTextureFlipped(&controller->videoSampling());
}

void InstallCameraCaptureForEngine()
{
    // Frames are uploaded into the shell's own textures, so no texture cache stands between them.
    CameraCaptureService camera;
    // The service passes handles as void*, so the lambdas cast them back to the controller type;
    // they capture nothing and can serve as plain function pointers.
    camera.enumerateDevices = &OrrinEnumVideoCaptureDevices;
    camera.init = [](int index, int width, int height, int fps, void* user) -> void* {
        return OrrinInitCameraCapture(index, width, height, fps, user);
    };
    camera.start = [](void* c) { OrrinStartCameraCapture(static_cast<CameraCaptureController*>(c)); };
    camera.pause = [](void* c) { OrrinPauseCameraCapture(static_cast<CameraCaptureController*>(c)); };
    camera.stop = [](void* c) { OrrinStopCameraCapture(static_cast<CameraCaptureController*>(c)); };
    camera.extents = [](void* c, int* w, int* h) {
        OrrinCameraCaptureExtents(static_cast<CameraCaptureController*>(c), w, h);
    };
    camera.readToMemory = [](void* c, void* destination, int w, int h) {
        return OrrinCameraCaptureReadToMemory(static_cast<CameraCaptureController*>(c), destination, w, h);
    };
    camera.videoRotationDeg = [](void* c) {
        return OrrinCameraCaptureVideoRotationDeg(static_cast<CameraCaptureController*>(c));
    };
    camera.verticallyMirrored = [](void* c) {
        return OrrinCameraCaptureVerticallyMirrored(static_cast<CameraCaptureController*>(c));
    };
    camera.textureCacheSupported = [] { return false; };
    SetCameraCaptureService(camera);
    // The argument order changes here: the callback receives the record first, DidCaptureFrame the
    // texture first.
    CameraCaptureSetFrameCallback([](void* record, intptr_t texture) { WebCamTexture::DidCaptureFrame(texture, record); });
}

void UninstallCameraCaptureForEngine()
{
    // Cleared first, so a controller that is still running no longer reports frames to the
    // engine's texture.
    CameraCaptureSetFrameCallback(nullptr);
    SetCameraCaptureService(CameraCaptureService());
}
