#include "Tests/Runtime/Camera/LightingScenes.h"
#include "Tests/Support/ShaderImageTest.h"

// The lighting scenes drawn on the OpenGL ES 2 device.

namespace
{
// As for the device's own pictures: llvmpipe draws these exactly, softpipe within 1.
constexpr int kLightingTolerance = 1;

class LightingImages : public LightingScenes<GLES2DeviceTest>, public testing::WithParamInterface<LightingSceneCase>
{
};

TEST_P(LightingImages, MatchesItsReference)
{
    DrawScene(GetParam().scene);
    ExpectPicture(GetParam().reference, kLightingTolerance);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LightingImages, testing::ValuesIn(kLightingScenes), LightingSceneName);
} // namespace
