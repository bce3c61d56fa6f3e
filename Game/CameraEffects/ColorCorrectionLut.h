#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"

namespace OrrinEngine
{
class Texture2D;
class Texture3D;
}

// Recolours the frame through a three-dimensional lookup table: each pixel's red, green and blue address a
// volume texture. The table is the identity (made on demand, 16 a side) or converted from a strip in which the
// blue slices lie side by side; the conversion is for authoring tools, its result kept in converted3DLut.

namespace Game
{

class ColorCorrectionLut : public PostEffectsBase
{
    SCRIPT_CLASS(ColorCorrectionLut)
public:
    ColorCorrectionLut();

    bool CheckResourcesOverride();
    void OnDisable();
    void OnDestroy();
    void SetIdentityLut() { ScriptRuntime::CallVirtual<&ColorCorrectionLut::BaseSetIdentityLut>(this); }
    bool ValidDimensions(OrrinEngine::Texture2D* tex2d)
    {
        return ScriptRuntime::CallVirtual<&ColorCorrectionLut::BaseValidDimensions>(this, tex2d);
    }
    void Convert(OrrinEngine::Texture2D* temp2DTex, System::String* path)
    {
        ScriptRuntime::CallVirtual<&ColorCorrectionLut::BaseConvert>(this, temp2DTex, path);
    }
    void BaseSetIdentityLut();
    bool BaseValidDimensions(OrrinEngine::Texture2D* tex2d);
    void BaseConvert(OrrinEngine::Texture2D* temp2DTex, System::String* path);
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    OrrinEngine::Shader* shader = nullptr;
    OrrinEngine::Material* material = nullptr;
    OrrinEngine::Texture3D* converted3DLut = nullptr;
    System::String* basedOnTempTex = nullptr;
};

}
