#pragma once

#include <cstdint>

// The app shell's camera capture, as camera textures reach it: the shell fills the record at start-up (tests
// fill it with their own); unset functions mean there is no camera. Controllers are the shell's, by an opaque
// handle. Main thread only.
struct CameraCaptureService
{
    // Calls back once per camera the host may use, in its order, with its name (UTF-8) and whether it faces the
    // user; nothing when access to cameras is not granted.
    void (*enumerateDevices)(void* userData, void (*device)(void* userData, const char* name, int frontFacing)) =
        nullptr;
    // Opens the camera at the index for frames near the requested size and rate (0: any); null when it cannot.
    // Each frame reaches WebCamTexture::DidCaptureFrame with the user data.
    void* (*init)(int deviceIndex, int width, int height, int fps, void* userData) = nullptr;
    void (*start)(void* controller) = nullptr;
    void (*pause)(void* controller) = nullptr;
    // Stops the capture and releases the controller.
    void (*stop)(void* controller) = nullptr;
    void (*extents)(void* controller, int* width, int* height) = nullptr;
    // The latest frame as BGRA rows of width × 4 bytes; width and height must be the current extents.
    bool (*readToMemory)(void* controller, void* destination, int width, int height) = nullptr;
    int (*videoRotationDeg)(void* controller) = nullptr;
    bool (*verticallyMirrored)(void* controller) = nullptr;
    // Whether frames reach the GPU without a copy (a texture cache); pixels can then not be read back.
    bool (*textureCacheSupported)() = nullptr;
};

void SetCameraCaptureService(const CameraCaptureService& service);
const CameraCaptureService& GetCameraCaptureService();
