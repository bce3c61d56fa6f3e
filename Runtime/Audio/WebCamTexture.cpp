/*
 * Connects a texture to the shell's camera capture. Play opens the camera when no capture exists
 * and hands the shell a capture record; each frame the shell delivers comes back through
 * DidCaptureFrame, which points the texture id at the frame and marks it new. UpdateFrame then
 * takes over the frame's size, while GetImageBuffer copies pixels only when somebody asks.
 * Whenever m_CaptureExists is true, m_Capture and its controller are non-null, so the methods test
 * that flag before using either. Stop ends the capture and deletes the record, and a later Play
 * opens a fresh one.
 */
#include "Runtime/Audio/WebCamTexture.h"

#include <cmath>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Audio/CameraCaptureService.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(WebCamTexture)

namespace
{
// Built on first use, so the shell can register its functions whatever the order in which static
// objects are constructed.
CameraCaptureService& WebCamCaptureService()
{
    static CameraCaptureService service;
    return service;
}

// " N" appended, N counting up, while a listed camera has the name (a third "X" becomes "X 1 2").
std::string MakeUniqueDeviceName(const std::vector<WebCamDeviceEntry>& devices, std::string name)
{
    auto listed = [&](const std::string& candidate) {
        for (const WebCamDeviceEntry& device : devices)
            if (device.name == candidate)
                return true;
        return false;
    };
    for (int n = 1; listed(name); ++n)
        name += " " + std::to_string(n);
    return name;
}

// Receives one camera from enumerateDevices, with GetDeviceList's vector as the user data. Entries
// are appended in the order of the calls, so a position in the list is also the index that init
// expects; sorting or filtering here would open the wrong camera.
void AddWebCamDevice(void* userData, const char* name, int frontFacing)
{
    auto& devices = *static_cast<std::vector<WebCamDeviceEntry>*>(userData);
    WebCamDeviceEntry entry;
    entry.name = MakeUniqueDeviceName(devices, name ? name : "");
    entry.flags = frontFacing ? 1 : 0;
    devices.push_back(entry);
}

bool IsMetalRendering()
{
    return GetGfxDeviceChoice().api == kRenderingAPIMetal;
}
} // namespace

// The record is copied, so the caller need not keep its own. The functions are looked up again at
// each use, so a replaced service also receives the controllers that the earlier one opened.
void SetCameraCaptureService(const CameraCaptureService& service)
{
    WebCamCaptureService() = service;
}

const CameraCaptureService& GetCameraCaptureService()
{
    return WebCamCaptureService();
}

// The user data of one open capture, which the shell passes back with each frame. newFrame is
// cleared by UpdateFrame and frameRead is set by GetImageBuffer; they are separate flags because
// either method may be the first to see a frame.
struct WebCamTexture::WebCamCapture
{
    WebCamTexture* owner = nullptr;
    void* controller = nullptr;
    intptr_t nativeTexture = 0;
    TextureID textureID;
    bool newFrame = false;
    bool frameRead = false;
};

WebCamTexture::WebCamTexture(MemLabelId label, ObjectCreationMode mode) : BaseWebCamTexture(label, mode)
{
    m_IsReadable = false;
}

// The capture stops before its record goes, so the shell never delivers a frame to a freed record.
WebCamTexture::~WebCamTexture()
{
    Stop();
}

std::vector<WebCamDeviceEntry> WebCamTexture::GetDeviceList()
{
    std::vector<WebCamDeviceEntry> devices;
    if (const auto enumerate = GetCameraCaptureService().enumerateDevices)
        enumerate(&devices, &AddWebCamDevice);
    return devices;
}

// Compares against the names made unique by GetDeviceList, so the second of two cameras called
// "Camera" is found only as "Camera 1".
int WebCamTexture::GetDeviceIdFromDeviceList(const std::string& name)
{
    const std::vector<WebCamDeviceEntry> devices = GetDeviceList();
    if (!name.empty())
    {
        for (size_t i = 0; i < devices.size(); ++i)
            if (devices[i].name == name)
                return int(i);
        ErrorString("Cannot find webcam device " + name + ".");
        return -1;
    }
    if (devices.empty())
    {
        ErrorString("No available webcams are found. Either there is no webcam connected, or they are all in use by "
                    "other applications.");
        return -1;
    }
    return 0;
}

void WebCamTexture::InitCamera()
{
    m_IsReadable = false;
    const int index = GetDeviceIdFromDeviceList(m_DeviceName);
    const CameraCaptureService& service = GetCameraCaptureService();
    if (index >= 0 && service.init)
    {
        // The owner and texture id are filled in before init receives the record, so a frame
        // delivered from then on finds the texture it belongs to.
        m_Capture = new WebCamCapture();
        m_Capture->owner = this;
        m_Capture->textureID = GetTextureID();
        m_Capture->controller = service.init(index, m_RequestedWidth, m_RequestedHeight, m_RequestedFPS, m_Capture);
        m_CaptureExists = m_Capture->controller != nullptr;
        // A camera that failed to open leaves a record with a null controller; Stop deletes it
        // without calling the shell's stop.
        if (!m_CaptureExists)
            Stop();
        else if (IsMetalRendering())
            SetPlaceholderTexture(m_Capture->textureID); // until its first frame
    }
}

// After Pause the capture still exists, so this only starts it again; after Stop the camera is
// looked up and opened anew.
bool WebCamTexture::Play()
{
    if (!m_CaptureExists)
        InitCamera();
    if (m_CaptureExists)
        if (const auto start = GetCameraCaptureService().start)
            start(m_Capture->controller);
    m_IsPlaying = true;
    return true;
}

void WebCamTexture::Pause()
{
    if (m_CaptureExists)
        if (const auto pause = GetCameraCaptureService().pause)
            pause(m_Capture->controller);
    m_IsPlaying = false;
}

// Works in any state: with no capture, with a record whose controller is null, and when called
// repeatedly.
void WebCamTexture::Stop()
{
    if (m_Capture)
    {
        if (m_Capture->controller)
            if (const auto stop = GetCameraCaptureService().stop)
                stop(m_Capture->controller);
        delete m_Capture;
        m_Capture = nullptr;
    }
    m_CaptureExists = false;
    ReleaseVideoMemory();
    m_IsPlaying = false;
}

// Only stores the frame and redirects the texture id; no pixels are copied. A frame that arrives
// before the last one was consumed simply replaces it.
void WebCamTexture::DidCaptureFrame(intptr_t nativeTexture, void* record)
{
    auto* capture = static_cast<WebCamCapture*>(record);
    if (!capture)
        return;
    capture->nativeTexture = nativeTexture;
    capture->newFrame = true;
    capture->frameRead = false;
    if (GfxDevice* device = GetGfxDevicePtr())
        device->UpdateTextureFromNative(capture->textureID, nativeTexture);
}

void WebCamTexture::UpdateFrame()
{
    if (!m_CaptureExists || !m_Capture->newFrame)
        return;
    if (const auto extents = GetCameraCaptureService().extents)
        extents(m_Capture->controller, &m_VideoWidth, &m_VideoHeight);
    // The padded size is 0 until a size is known; a camera texture has no padding, so all three
    // sizes are equal.
    if (m_PaddedWidth == 0 || m_PaddedHeight == 0)
    {
        m_TextureWidth = m_PaddedWidth = m_VideoWidth;
        m_TextureHeight = m_PaddedHeight = m_VideoHeight;
    }
    GfxDevice* device = GetGfxDevicePtr();
    if (device && !IsMetalRendering())
    {
        device->SetTexture(kShaderFragment, 0, 0, GetTextureID(), kTexDim2D, INFINITY);
        device->SetTextureParams(GetTextureID(), kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 1, false, 0);
    }
    m_DidUpdateThisFrame = true;
    m_Capture->newFrame = false;
}

// Copies the current frame on the first call after it arrives and answers later calls from the
// same buffer. A 640 × 480 frame takes 640 × 480 × 4 = 1,228,800 bytes. Without a capture, or
// while the extents are still 0, it returns the buffer as it stands, which may be null.
uint32_t* WebCamTexture::GetImageBuffer()
{
    if (!m_CaptureExists)
        return m_ImageBuffer;
    if (m_Capture->frameRead)
        return m_ImageBuffer;
    const CameraCaptureService& service = GetCameraCaptureService();
    int width = 0, height = 0;
    if (service.extents)
        service.extents(m_Capture->controller, &width, &height);
    if (width <= 0 || height <= 0)
        return m_ImageBuffer;
    m_VideoWidth = width;
    m_VideoHeight = height;
    if (!m_ImageBuffer || m_TextureWidth != width || m_TextureHeight != height)
    {
        m_TextureWidth = m_PaddedWidth = width;
        m_TextureHeight = m_PaddedHeight = height;
        ReleaseVideoMemory();
        // A camera texture's buffer is a block of its own, with no padding row before it.
        m_ImageBlock = LabeledMalloc(size_t(width) * size_t(height) * 4, 16, kMemTexture,
                                     kAllocateOptionReturnNullIfOutOfMemory);
        m_ImageBuffer = static_cast<uint32_t*>(m_ImageBlock);
        // frameRead stays false here, so the next call tries the allocation again.
        if (!m_ImageBuffer)
            return nullptr;
    }
    if (service.readToMemory)
        service.readToMemory(m_Capture->controller, m_ImageBuffer, width, height);
    m_Capture->frameRead = true;
    return m_ImageBuffer;
}

int WebCamTexture::GetVideoRotationAngle() const
{
    const auto rotation = GetCameraCaptureService().videoRotationDeg;
    return m_CaptureExists && rotation ? rotation(m_Capture->controller) : 0;
}

bool WebCamTexture::IsVideoVerticallyMirrored() const
{
    const auto mirrored = GetCameraCaptureService().verticallyMirrored;
    return m_CaptureExists && mirrored ? mirrored(m_Capture->controller) : false;
}

// Refuses any change during playback. Otherwise switching reading on is accepted, while switching
// it off needs the shell's texture cache.
bool WebCamTexture::CanSetReadable(bool readable) const
{
    if (IsPlaying())
    {
        ErrorString("Can't change readable state while already playing.");
        return false;
    }
    const auto cache = GetCameraCaptureService().textureCacheSupported;
    if (readable || (cache && cache()))
        return true;
    WarningString("Can't change readable state because CVOpenGLESTextureCache is not supported.");
    return false;
}
