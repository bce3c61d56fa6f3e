/*
 * Takes a screenshot in stages: a request fills a single pending slot,
 * CaptureScreenshotIfRequested reads the window's pixels, and a writer thread encodes them as PNG
 * and stores the file. From super size 2 on, the frame is rendered factor * factor times with
 * slightly shifted projections, and the results are interleaved into one larger image. The pending
 * slot has no lock, so requesting and capturing belong on one thread. Only the write job crosses
 * to the writer, which then owns it.
 */
#include "Runtime/Camera/Screenshot.h"

#include "Platform/System/PlatformAtomicFile.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/ImageFileCoding.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Past this a side, a super-sized image is refused before anything is allocated for it.
constexpr int64_t kMaxScreenshotSide = 16384;

// Crosses threads as a raw pointer; StoreScreenshotToFile puts it back into a unique_ptr, which
// frees it on success and failure alike.
struct ScreenshotWriteJob
{
    std::string path;
    Image image;
};

// There is one slot, so a second request made before the capture replaces the first.
struct PendingScreenshot
{
    bool pending = false;
    std::string path;
    int32_t superSize = 0;
};

PendingScreenshot& Pending()
{
    static PendingScreenshot pending;
    return pending;
}

// Never destroyed: the engine's shutdown joins it, and statics may go in any order after that.
Thread& ScreenshotWriter()
{
    static Thread* thread = [] {
        auto* created = new Thread();
        created->SetName("OrrinScreenshot");
        return created;
    }();
    return *thread;
}

int32_t StoreScreenshotToFile(void* userData)
{
    std::unique_ptr<ScreenshotWriteJob> job(static_cast<ScreenshotWriteJob*>(userData));
    // Dropping the alpha channel keeps whatever alpha the frame held from making the picture
    // transparent.
    job->image.ReformatImage(job->image.GetWidth(), job->image.GetHeight(), TextureFormat::RGB24);
    std::vector<uint8_t> bytes;
    // Encoding is tried first, so when it fails the file at that path is not touched.
    if (!EncodeImageToPNG(job->image, bytes) ||
        PlatformReplaceFile(job->path.c_str(), bytes.data(), bytes.size(), PlatformReplaceSync::AtomicOnly) ==
            PlatformReplaceResult::Failed)
        ErrorString("Failed to store screen shot");
    return 0;
}

// Keeps an id instead of a pointer: it is resolved anew at each use, and a camera that has gone in
// the meantime is skipped.
struct SavedCamera
{
    int instanceID;
    Rectf viewport;
};

struct SavedTexture
{
    int instanceID;
    float mipBias;
};

Camera* ResolveScreenshotCamera(int instanceID)
{
    return dynamic_pptr_cast<Camera>(FindLoadedObject(instanceID));
}

// Shifts the picture by a fraction of a pixel. Clip space is 2 wide, so a pixel is 2 / width: with
// width 100, factor 2 and column 0, ox is -0.5 / 50 = -0.01, half a pixel; column 1 gives 0.
void OffsetProjection(Camera& camera, int row, int column, int factor)
{
    // Without the reset, the shift would add to the one set for the previous pass.
    camera.ResetProjectionMatrix();
    const Rectf pixels = camera.GetPixelRect(false);
    Matrix4x4f projection = camera.GetProjectionMatrix();
    const float ox = (float(column) / float(factor) - 0.5f) / (pixels.width / 2.0f);
    const float oy = (float(row) / float(factor) - 0.5f) / (pixels.height / 2.0f);
    if (camera.GetOrthographic())
    {
        projection.Get(0, 3) -= ox;
        projection.Get(1, 3) -= oy;
    }
    else
    {
        // In perspective this column is multiplied by the view depth and then divided by w, which
        // is minus that depth, so adding here moves the picture the same way as subtracting does
        // above.
        projection.Get(0, 2) += ox;
        projection.Get(1, 2) += oy;
    }
    camera.SetProjectionMatrix(projection);
}

void RenderFullFrame()
{
    GetCameraRegistry().RenderCameras();
    // The GUI is optional and comes after the cameras, so that it lands on top of their picture.
    if (PlayerLoopServiceFunction repaint = GetPlayerLoopService(kServiceGUIRepaint))
        repaint();
}

bool CaptureSuperSized(Image& result, int x, int y, int width, int height, int factor)
{
    // Widened to 64 bits before multiplying, so the product cannot overflow. At factor 16, a width
    // of 1024 gives 16384 and passes, while 1025 gives 16400 and is refused.
    if (int64_t(width) * factor > kMaxScreenshotSide || int64_t(height) * factor > kMaxScreenshotSide)
    {
        ErrorString(FormatToString("Screen shot of %d x %d at super size %d is over %d pixels a side", width, height,
                                   factor, int(kMaxScreenshotSide)));
        return false;
    }
    result.SetImageSize(width * factor, height * factor, TextureFormat::RGBA32);
    Image frame(width, height, TextureFormat::RGBA32);

    std::vector<SavedCamera> cameras;
    for (int id : GetCameraRegistry().GetOnScreenCameras())
        if (Camera* camera = ResolveScreenshotCamera(id))
            cameras.push_back({id, camera->GetNormalizedViewportRect()});
    std::vector<Object*> textures;
    Object::CollectObjectsOfClass(Texture::kClassID, &textures, false);
    std::vector<SavedTexture> savedTextures;
    // Sampling from the finer mips keeps the interleaved frames as sharp as one frame of the full size.
    const float bias = 1.0f + std::log2(float(factor));
    for (Object* object : textures)
    {
        auto* texture = static_cast<Texture*>(object);
        savedTextures.push_back({texture->GetInstanceID(), texture->GetSettings().m_MipBias});
        // Factor 2 lowers the bias by 1 + 1 = 2, factor 4 by 1 + 2 = 3. The old value has to be
        // saved first, since this changes it in place.
        if (texture->HasMipMap())
            texture->GetSettings().m_MipBias -= bias;
        texture->ApplySettings();
    }
    int anisoMin = 0;
    int anisoMax = 0;
    Texture::GetGlobalAnisoLimits(anisoMin, anisoMax);
    Texture::SetGlobalAnisoLimits(16, 16);

    for (int row = 0; row < factor; ++row)
        for (int column = 0; column < factor; ++column)
        {
            for (const SavedCamera& saved : cameras)
                if (Camera* camera = ResolveScreenshotCamera(saved.instanceID))
                    OffsetProjection(*camera, row, column, factor);
            RenderFullFrame();
            GetGfxDevice().CaptureScreenshot(x, y, width, height, frame.GetImageData());
            for (int r = 0; r < height; ++r)
            {
                const uint32_t* source = reinterpret_cast<const uint32_t*>(frame.GetRowPtr(r));
                // Pixel (r, c) of a pass goes to (r * factor + row, c * factor + column): at
                // factor 2, pass row 1, column 0 puts source pixel (3, 5) at (7, 10). Together the
                // passes fill each target pixel once.
                uint32_t* target = reinterpret_cast<uint32_t*>(result.GetRowPtr(r * factor + row));
                for (int c = 0; c < width; ++c)
                    target[c * factor + column] = source[c];
            }
        }

    // From here on the shared state is put back. The size check is the only early return and comes
    // before any of it is changed.
    Texture::SetGlobalAnisoLimits(anisoMin, anisoMax);
    for (const SavedTexture& saved : savedTextures)
        if (auto* texture = dynamic_pptr_cast<Texture>(FindLoadedObject(saved.instanceID)))
        {
            texture->GetSettings().m_MipBias = saved.mipBias;
            texture->ApplySettings();
        }
    for (const SavedCamera& saved : cameras)
        if (Camera* camera = ResolveScreenshotCamera(saved.instanceID))
        {
            camera->SetNormalizedViewportRect(saved.viewport);
            camera->ResetProjectionMatrix();
        }
    return true;
}
} // namespace

void RequestScreenshot(const std::string& path, int32_t superSize)
{
    PendingScreenshot& pending = Pending();
    // An empty path withdraws a request that is still waiting.
    pending.pending = !path.empty();
    pending.path = path;
    // Clamped to 0 through 16: -3 becomes 0 and 40 becomes 16. Values below 2 lead to a plain
    // capture.
    pending.superSize = superSize < 0 ? 0 : (superSize > 16 ? 16 : superSize);
}

bool IsScreenshotRequested()
{
    return Pending().pending;
}

bool GetPendingScreenshot(std::string& path, int32_t& superSize)
{
    const PendingScreenshot& pending = Pending();
    path = pending.path;
    superSize = pending.superSize;
    return pending.pending;
}

void CaptureScreenshotIfRequested()
{
    PendingScreenshot& pending = Pending();
    if (!pending.pending)
        return;
    const Rectf window = GetCameraRegistry().GetWindowRect();
    const int x = int(window.x);
    const int y = int(window.y);
    const int width = int(window.width);
    const int height = int(window.height);
    auto job = std::make_unique<ScreenshotWriteJob>();
    job->path = pending.path;
    bool captured = false;
    // An empty window or a missing device leaves captured false, which ends in the error below.
    if (width > 0 && height > 0 && GetGfxDevicePtr() != nullptr)
    {
        if (pending.superSize < 2)
        {
            job->image.SetImageSize(width, height, TextureFormat::RGBA32);
            captured = GetGfxDevice().CaptureScreenshot(x, y, width, height, job->image.GetImageData());
        }
        else
            captured = CaptureSuperSized(job->image, x, y, width, height, pending.superSize);
    }
    // Cleared before the outcome is checked, so a failed capture is not tried again on the next
    // call. The job already has its copy of the path.
    pending = PendingScreenshot();
    if (!captured)
    {
        ErrorString("Failed to capture screen shot");
        return;
    }
    Thread& writer = ScreenshotWriter();
    // One thread object serves all captures, so a new one waits here until the previous file is
    // done.
    writer.Join(true);
    writer.Start(&StoreScreenshotToFile, job.release());
}

void WaitForScreenshotWriter()
{
    ScreenshotWriter().Join(true);
}
