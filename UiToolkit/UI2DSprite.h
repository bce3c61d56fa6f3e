#pragma once

#include "UiToolkit/UIBasicSprite.h"

namespace OrrinEngine
{
class Material;
class Shader;
class Sprite;
class Texture;
}

// A widget that draws an engine sprite (a region of a texture outside the toolkit's atlases) in any of the sprite
// layouts. Its draw call depends on the sprite's texture, the material and the shader, so a change of any of them
// takes the widget out of its panel and back; a sprite handed in through `nextSprite` is applied at the widget's
// own update, so a flip-book changes it once a frame.

namespace UiToolkit
{

class UI2DSprite : public UIBasicSprite
{
    SCRIPT_CLASS(UI2DSprite)
public:
    UI2DSprite() {}

    OrrinEngine::Sprite* get_sprite2D() { return mSprite; }
    void set_sprite2D(OrrinEngine::Sprite* value);

    // Overrides.
    OrrinEngine::Material* SpriteGetMaterial() { return mMat; }
    void SpriteSetMaterial(OrrinEngine::Material* value);
    OrrinEngine::Shader* SpriteGetShader();
    void SpriteSetShader(OrrinEngine::Shader* value);
    OrrinEngine::Texture* SpriteGetMainTexture();
    bool SpriteGetPremultipliedAlpha();
    float SpriteGetPixelSize() { return mPixelSize; }
    OrrinEngine::Vector4 SpriteGetBorder() { return mBorder; }
    void SpriteSetBorder(OrrinEngine::Vector4 value);
    OrrinEngine::Vector4 SpriteDrawingDimensions();
    void SpriteOnUpdate();
    void SpriteMakePixelPerfect();
    void SpriteOnFill(BetterList<OrrinEngine::Vector3>* verts, BetterList<OrrinEngine::Vector2>* uvs,
                      BetterList<OrrinEngine::Color32>* cols);

    OrrinEngine::Sprite* mSprite = nullptr;
    OrrinEngine::Material* mMat = nullptr;
    OrrinEngine::Shader* mShader = nullptr;
    OrrinEngine::Vector4 mBorder;
    bool mFixedAspect = false;
    float mPixelSize = 1.0f;
    OrrinEngine::Sprite* nextSprite = nullptr;
    int32_t mPMA = -1;
};

}
