#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

// Blurs the frame outside a band (tilt shift) or a circle (iris) about the screen's centre, at one of three
// qualities; optionally blurred at a lower resolution and composited with the sharp frame.

namespace Game
{

#define GRUM_ENUM_TiltShiftHdrTiltShiftMode(ENTRY) \
    ENTRY(TiltShiftMode, 0) \
    ENTRY(IrisMode, 1)
enum class TiltShiftHdrTiltShiftMode : int32_t
{
    GRUM_ENUM_TiltShiftHdrTiltShiftMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TiltShiftHdrTiltShiftMode);

#define GRUM_ENUM_TiltShiftHdrTiltShiftQuality(ENTRY) \
    ENTRY(Preview, 0) \
    ENTRY(Normal, 1) \
    ENTRY(High, 2)
enum class TiltShiftHdrTiltShiftQuality : int32_t
{
    GRUM_ENUM_TiltShiftHdrTiltShiftQuality(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TiltShiftHdrTiltShiftQuality);

class TiltShiftHdr : public PostEffectsBase
{
    SCRIPT_CLASS(TiltShiftHdr)
public:
    using TiltShiftMode = TiltShiftHdrTiltShiftMode;
    using TiltShiftQuality = TiltShiftHdrTiltShiftQuality;

    TiltShiftHdr() {}

    bool CheckResourcesOverride();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    TiltShiftMode mode = TiltShiftMode::TiltShiftMode;
    TiltShiftQuality quality = TiltShiftQuality::Normal;
    float blurArea = 1.0f;
    float maxBlurSize = 5.0f;
    int32_t downsample = 0;
    OrrinEngine::Shader* tiltShiftShader = nullptr;
    OrrinEngine::Material* tiltShiftMaterial = nullptr;
};

}
