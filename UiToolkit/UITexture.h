#pragma once

#include "UiToolkit/UIBasicSprite.h"

namespace OrrinEngine
{
class Material;
class Shader;
class Texture;
}

// A widget that draws a whole texture, or a rectangle of it, outside any atlas, in any of the sprite layouts; it
// can keep the texture's aspect ratio by boxing it inside the widget. A texture widget alone in its draw call
// hands a new texture or shader straight to the draw call.

namespace UiToolkit
{

class UITexture : public UIBasicSprite
{
    SCRIPT_CLASS(UITexture)
public:
    UITexture() {}

    OrrinEngine::Rect get_uvRect() { return mRect; }
    void set_uvRect(OrrinEngine::Rect value);
    bool get_fixedAspect() { return mFixedAspect; }
    void set_fixedAspect(bool value);

    // Overrides.
    OrrinEngine::Texture* TextureGetMainTexture();
    void TextureSetMainTexture(OrrinEngine::Texture* value);
    OrrinEngine::Material* TextureGetMaterial() { return mMat; }
    void TextureSetMaterial(OrrinEngine::Material* value);
    OrrinEngine::Shader* TextureGetShader();
    void TextureSetShader(OrrinEngine::Shader* value);
    bool TextureGetPremultipliedAlpha();
    OrrinEngine::Vector4 TextureGetBorder() { return mBorder; }
    void TextureSetBorder(OrrinEngine::Vector4 value);
    OrrinEngine::Vector4 TextureDrawingDimensions();
    void TextureMakePixelPerfect();
    void TextureOnFill(BetterList<OrrinEngine::Vector3>* verts, BetterList<OrrinEngine::Vector2>* uvs,
                       BetterList<OrrinEngine::Color32>* cols);
    void TextureOnUpdate();

    OrrinEngine::Rect mRect = OrrinEngine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
    OrrinEngine::Texture* mTexture = nullptr;
    OrrinEngine::Material* mMat = nullptr;
    OrrinEngine::Shader* mShader = nullptr;
    OrrinEngine::Vector4 mBorder;
    bool mFixedAspect = false;
    int32_t mPMA = -1;
};

}
