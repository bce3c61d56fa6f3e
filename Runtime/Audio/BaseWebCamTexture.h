#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Audio/BaseVideoTexture.h"

// A video texture fed by a camera: the request it opens the camera with.
class BaseWebCamTexture : public BaseVideoTexture
{
public:
    using Super = BaseVideoTexture;

    BaseWebCamTexture(MemLabelId label, ObjectCreationMode mode) : BaseVideoTexture(label, mode) {}

    // 0 asks for the camera's own size or rate.
    void SetRequestedWidth(int width) { m_RequestedWidth = width; }
    void SetRequestedHeight(int height) { m_RequestedHeight = height; }
    void SetRequestedFPS(int fps) { m_RequestedFPS = fps; }
    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    int GetRequestedFPS() const { return m_RequestedFPS; }
    // "" is the first camera.
    void SetDevice(const std::string& name) { m_DeviceName = name; }
    const std::string& GetDevice() const { return m_DeviceName; }

protected:
    int m_RequestedWidth = 0;
    int m_RequestedHeight = 0;
    int m_RequestedFPS = 0;
    std::string m_DeviceName;
};
