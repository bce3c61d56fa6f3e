#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Audio/BaseWebCamTexture.h"

// One camera of the device list: its unique name and flags (1 faces the user).
struct WebCamDeviceEntry
{
    std::string name;
    int32_t flags = 0;
};

// A texture showing a camera through the shell's capture: each captured frame is a GPU texture of the shell's,
// and the texture's id is pointed at it. The pixels come to the CPU only when read, once per frame.
class WebCamTexture : public BaseWebCamTexture
{
    DECLARE_OBJECT_CLASS(WebCamTexture, BaseWebCamTexture, 158)

    WebCamTexture(MemLabelId label, ObjectCreationMode mode);
    ~WebCamTexture() override;

    uint32_t* GetImageBuffer() override;
    void UpdateFrame() override;
    bool Play() override;
    void Pause() override;
    void Stop() override;
    int GetVideoRotationAngle() const override;
    bool IsVideoVerticallyMirrored() const override;
    TextureFormat GetBufferTextureFormat() const override { return TextureFormat::BGRA32; }
    bool CanSetReadable(bool readable) const override;
    bool IsCreated() const { return m_CaptureExists; }

    // The shell's frame callback: the frame's native texture and the capture record it was opened with.
    static void DidCaptureFrame(intptr_t nativeTexture, void* record);
    // The cameras with names made unique (a second "Camera" is "Camera 1"), as the device list answers them.
    static std::vector<WebCamDeviceEntry> GetDeviceList();
    // The index of the named camera ("" is the first), or −1 with the reason logged.
    static int GetDeviceIdFromDeviceList(const std::string& name);

private:
    struct WebCamCapture;

    void InitCamera();

    bool m_CaptureExists = false;
    WebCamCapture* m_Capture = nullptr;
};
