// libFuzzer target for the serialized forms of textures: the first byte picks the class (2D, cube, volume), the
// rest is the object's stored bytes. Whatever is read must upload and be read back without leaving the copy.
#include <vector>

#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Tests/Fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static NullGfxDevice* device = [] {
        FuzzSupport::RegisterClassesQuietly();
        auto* made = new NullGfxDevice();
        SetGfxDevice(made);
        return made;
    }();
    (void)device;
    if (size == 0)
        return 0;
    const std::vector<uint8_t> bytes(data + 1, data + size);
    const int kind = data[0] % 3;
    Texture* texture = kind == 0   ? static_cast<Texture*>(CreateObjectFromCode<Texture2D>())
                       : kind == 1 ? static_cast<Texture*>(CreateObjectFromCode<Cubemap>())
                                   : static_cast<Texture*>(CreateObjectFromCode<Texture3D>());
    ReadObjectFromBuffer(*texture, bytes, 0);
    texture->AwakeFromLoad(kDidLoadFromDisk);
    if (auto* flat = dynamic_pptr_cast<Texture2D>(texture); flat != nullptr && flat->GetImageCount() > 0)
    {
        Image sample(2, 2, TextureFormat::RGBA32);
        flat->ExtractScaledImage(sample, 0);
        ColorRGBAf colors[4];
        flat->GetPixels(0, 0, 1, 1, 0, colors, 0);
    }
    texture->UploadToGfxDevice();
    DestroyObjectNow(texture);
    return 0;
}
