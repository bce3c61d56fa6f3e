#pragma once

#include "UiToolkit/UIBasicSprite.h"

namespace System
{
class String;
}

// A widget that draws one named sprite of an atlas, in any of the sprite layouts. The sprite record is looked up
// lazily by name and again whenever the widget has changed, so edits to the atlas show.

namespace UiToolkit
{

class UIAtlas;
class UISpriteData;

class UISprite : public UIBasicSprite
{
    SCRIPT_CLASS(UISprite)
public:
    UISprite() {}

    UIAtlas* get_atlas() { return mAtlas; }
    // Re-links the name on the new atlas (its first sprite when there is no name).
    void set_atlas(UIAtlas* value);
    System::String* get_spriteName() { return mSpriteName; }
    // A null or empty name clears it; a change drops the cached record and marks the widget changed.
    void set_spriteName(System::String* value);
    bool get_isValid() { return GetAtlasSprite() != nullptr; }
    bool get_fillCenter() { return centerType != AdvancedType::Invisible; }
    void set_fillCenter(bool value);
    UISpriteData* GetAtlasSprite();
    void SetAtlasSprite(UISpriteData* sp);

    // Overrides.
    OrrinEngine::Material* SpriteGetMaterial();
    bool SpriteGetPremultipliedAlpha();
    float SpriteGetPixelSize();
    OrrinEngine::Vector4 SpriteGetBorder();
    int32_t SpriteMinWidth();
    int32_t SpriteMinHeight();
    OrrinEngine::Vector4 SpriteDrawingDimensions();
    void SpriteMakePixelPerfect();
    void SpriteOnFill(BetterList<OrrinEngine::Vector3>* verts, BetterList<OrrinEngine::Vector2>* uvs,
                      BetterList<OrrinEngine::Color32>* cols);
    void SpriteOnInit();
    void SpriteOnUpdate();

    UIAtlas* mAtlas = nullptr;
    System::String* mSpriteName = nullptr;
    bool mFillCenter = true;
    UISpriteData* mSprite = nullptr;
    bool mSpriteSet = false;
};

}
