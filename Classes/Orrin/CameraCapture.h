#pragma once

#include "Classes/Orrin/CMVideoSampling.h"
#include "Platform/Camera/CaptureDevice.h"

#include <cstdint>
#include <string>

// The engine's camera texture hears of every frame: its record (the user data) and the frame's texture.
using OrrinCameraFrameCallback = void (*)(void* userData, intptr_t nativeTexture);
void CameraCaptureSetFrameCallback(OrrinCameraFrameCallback callback);

struct CameraCapturePreset
{
    const char* name;
    int width;
    int height;
};

// One capture session on one camera: configured close to the requested width and frame rate, frames
// sampled into a texture on the main thread and handed to the engine's camera texture.
class CameraCaptureController
{
public:
    // The presets in the order tried.
    static const CameraCapturePreset kPresets[4];
    // What "high" stands for when no preset fits: the largest the device has.
    static const CameraCapturePreset kHighPreset;

    CameraCaptureController() = default;
    ~CameraCaptureController();
    CameraCaptureController(const CameraCaptureController&) = delete;
    CameraCaptureController& operator=(const CameraCaptureController&) = delete;

    bool initCapture(const CaptureDeviceRef& device, int width, int height, float fps);
    void start();
    void pause();
    void stop();
    const CameraCapturePreset* pickPresetFromWidth(int width, int height) const;
    // Index into the device's frame-rate ranges, or -1 for none.
    int pickFrameRateRange(float fps) const;
    void captureOutput(const VideoPixelBufferRef& frame);

    const CaptureDeviceRef& captureDevice() const { return m_CaptureDevice; }
    bool isRunning() const { return m_Running; }
    CMVideoSampling& videoSampling() { return m_CMVideoSampling; }
    const CameraCapturePreset* sessionPreset() const { return m_Preset; }
    double frameRate() const { return m_FrameRate; }

    void* _userData = nullptr;
    unsigned _width = 0;
    unsigned _height = 0;

private:
    CaptureDeviceRef m_CaptureDevice;
    CMVideoSampling m_CMVideoSampling;
    const CameraCapturePreset* m_Preset = nullptr;
    double m_FrameRate = 0;
    bool m_Configured = false;
    bool m_Running = false;
};

// Entry functions of the engine's camera texture; a handle is returned with one reference.
void OrrinEnumVideoCaptureDevices(void* userData, void (*callback)(void* userData, const char* name, int frontFacing));
CameraCaptureController* OrrinInitCameraCapture(int deviceIndex, int width, int height, int fps, void* userData);
void OrrinStartCameraCapture(CameraCaptureController* controller);
void OrrinPauseCameraCapture(CameraCaptureController* controller);
void OrrinStopCameraCapture(CameraCaptureController* controller);
void OrrinCameraCaptureExtents(CameraCaptureController* controller, int* width, int* height);
// Copies the latest frame bottom row first, width × 4 bytes a row. False, copying nothing, when the size
// asked for is not the frame's or there is no frame.
bool OrrinCameraCaptureReadToMemory(CameraCaptureController* controller, void* destination, int width, int height);
int OrrinCameraCaptureVideoRotationDeg(CameraCaptureController* controller);
bool OrrinCameraCaptureVerticallyMirrored(CameraCaptureController* controller);

// Hands the engine's camera textures these entries and their frames; Uninstall takes them back.
void InstallCameraCaptureForEngine();
void UninstallCameraCaptureForEngine();
