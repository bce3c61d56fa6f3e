// The built-in textures a texture property's default names, sampled on the Metal device through the shader system.

#include "Tests/Runtime/Shaders/ShaderMaterialScenes.h"
#include "Tests/Tools/MetalShaderSceneDevice.h"

namespace
{
using MetalTextureDefaultImages = ShaderMaterialScenes<MetalShaderSceneTest>;

TEST_F(MetalTextureDefaultImages, TexturePropertyDefaultsSampleTheirBuiltinTextures)
{
    ExpectTextureDefaultsSampled();
}
} // namespace
