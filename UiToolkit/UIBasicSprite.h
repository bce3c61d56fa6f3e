#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector4.h"
#include "UiToolkit/UIWidget.h"

namespace OrrinEngine
{
class Shader;
}

// The common base of the image widgets: it turns the drawing rectangle, a texture region and a border into quads
// in one of five layouts. A subclass works out the outer and inner texture rectangles of its image and hands them
// to Fill from its OnFill. Simple, sliced and tiled are here; filled, radial and advanced in
// UIBasicSpriteFill.cpp.

namespace UiToolkit
{

#define GRUM_ENUM_SpriteType(ENTRY) \
    ENTRY(Simple, 0) \
    ENTRY(Sliced, 1) \
    ENTRY(Tiled, 2) \
    ENTRY(Filled, 3) \
    ENTRY(Advanced, 4)
enum class SpriteType : int32_t
{
    GRUM_ENUM_SpriteType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(SpriteType);

#define GRUM_ENUM_FillDirection(ENTRY) \
    ENTRY(Horizontal, 0) \
    ENTRY(Vertical, 1) \
    ENTRY(Radial90, 2) \
    ENTRY(Radial180, 3) \
    ENTRY(Radial360, 4)
enum class FillDirection : int32_t
{
    GRUM_ENUM_FillDirection(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(FillDirection);

#define GRUM_ENUM_AdvancedType(ENTRY) \
    ENTRY(Invisible, 0) \
    ENTRY(Sliced, 1) \
    ENTRY(Tiled, 2)
enum class AdvancedType : int32_t
{
    GRUM_ENUM_AdvancedType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(AdvancedType);

#define GRUM_ENUM_Flip(ENTRY) \
    ENTRY(Nothing, 0) \
    ENTRY(Horizontally, 1) \
    ENTRY(Vertically, 2) \
    ENTRY(Both, 3)
enum class Flip : int32_t
{
    GRUM_ENUM_Flip(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(Flip);

class UIBasicSprite : public UIWidget
{
    SCRIPT_CLASS(UIBasicSprite)
public:
    using Type = SpriteType;
    using FillDirection = UiToolkit::FillDirection;
    using AdvancedType = UiToolkit::AdvancedType;
    using Flip = UiToolkit::Flip;

    // Tiles one widget may lay down; past it the rest of the widget stays empty and a warning is logged, so a
    // tiny tile cannot push its panel's draw call over the vertex limit and lose the whole panel.
    static constexpr int32_t maxTiles = 4096;

    UIBasicSprite() {}

    Type get_type();
    void set_type(Type value);
    bool get_premultipliedAlpha();
    float get_pixelSize();
    Flip get_flip() { return mFlip; }
    void set_flip(Flip value);
    FillDirection get_fillDirection() { return mFillDirection; }
    void set_fillDirection(FillDirection value);
    float get_fillAmount() { return mFillAmount; }
    void set_fillAmount(float value);
    bool get_invert() { return mInvert; }
    void set_invert(bool value);
    bool get_hasBorder();
    OrrinEngine::Vector4 get_drawingUVs();
    OrrinEngine::Color32 get_drawingColor();

    void Fill(BetterList<OrrinEngine::Vector3>* verts, BetterList<OrrinEngine::Vector2>* uvs,
              BetterList<OrrinEngine::Color32>* cols, OrrinEngine::Rect outer, OrrinEngine::Rect inner);
    void SimpleFill(BetterList<OrrinEngine::Vector3>* verts, BetterList<OrrinEngine::Vector2>* uvs,
                    BetterList<OrrinEngine::Color32>* cols);
    void SlicedFill(BetterList<OrrinEngine::Vector3>* verts, BetterList<OrrinEngine::Vector2>* uvs,
                    BetterList<OrrinEngine::Color32>* cols);
    void TiledFill(BetterList<OrrinEngine::Vector3>* verts, BetterList<OrrinEngine::Vector2>* uvs,
                   BetterList<OrrinEngine::Color32>* cols);
    void FilledFill(BetterList<OrrinEngine::Vector3>* verts, BetterList<OrrinEngine::Vector2>* uvs,
                    BetterList<OrrinEngine::Color32>* cols);
    void AdvancedFill(BetterList<OrrinEngine::Vector3>* verts, BetterList<OrrinEngine::Vector2>* uvs,
                      BetterList<OrrinEngine::Color32>* cols);
    // Fill for a texture of tw x th pixels, from outer and inner rectangles in its pixels; then onPostFill.
    void FillFromPixels(BetterList<OrrinEngine::Vector3>* verts, BetterList<OrrinEngine::Vector2>* uvs,
                        BetterList<OrrinEngine::Color32>* cols, OrrinEngine::Rect outer, OrrinEngine::Vector4 border,
                        float tw, float th);
    // Boxes the drawn region to an image of that width-to-height ratio, centred in the widget.
    void FitDrawRegion(float imageAspect);
    // Whether the shader's name marks it as drawing premultiplied alpha.
    static bool IsPremultiplied(OrrinEngine::Shader* shader);
    // Cuts one quad to what a pie fill leaves; false when nothing is left.
    static bool RadialCut(ScriptRuntime::ArrayOf<OrrinEngine::Vector2>* xy,
                          ScriptRuntime::ArrayOf<OrrinEngine::Vector2>* uv, float fill, bool invert, int32_t corner);
    static void RadialCut(ScriptRuntime::ArrayOf<OrrinEngine::Vector2>* xy, float cos, float sin, bool invert,
                          int32_t corner);
    static void Fill(BetterList<OrrinEngine::Vector3>* verts, BetterList<OrrinEngine::Vector2>* uvs,
                     BetterList<OrrinEngine::Color32>* cols, float v0x, float v1x, float v0y, float v1y, float u0x,
                     float u1x, float u0y, float u1y, OrrinEngine::Color col);

    Type BaseGetType() { return mType; }
    void BaseSetType(Type value);
    bool BaseGetPremultipliedAlpha() { return false; }
    float BaseGetPixelSize() { return 1.0f; }
    int32_t SpriteMinWidth();
    int32_t SpriteMinHeight();

    Type mType = Type::Simple;
    FillDirection mFillDirection = FillDirection::Radial360;
    float mFillAmount = 1.0f;
    bool mInvert = false;
    Flip mFlip = Flip::Nothing;
    OrrinEngine::Rect mInnerUV;
    OrrinEngine::Rect mOuterUV;
    AdvancedType centerType = AdvancedType::Sliced;
    AdvancedType leftType = AdvancedType::Sliced;
    AdvancedType rightType = AdvancedType::Sliced;
    AdvancedType bottomType = AdvancedType::Sliced;
    AdvancedType topType = AdvancedType::Sliced;

    static ScriptRuntime::ArrayOf<OrrinEngine::Vector2>* mTempPos;
    static ScriptRuntime::ArrayOf<OrrinEngine::Vector2>* mTempUVs;

protected:
    // One quad, corners left-bottom, left-top, right-top, right-bottom.
    static void AddQuad(BetterList<OrrinEngine::Vector3>* verts, BetterList<OrrinEngine::Vector2>* uvs,
                        BetterList<OrrinEngine::Color32>* cols, float x0, float y0, float x1, float y1, float u0,
                        float v0, float u1, float v1, OrrinEngine::Color32 c);
    // Loads the 3 x 3 grid of positions and texture coordinates into the scratch arrays.
    void LoadSlices(OrrinEngine::Vector4 v, OrrinEngine::Vector4 br);
    // True while another tile may be laid; the first refusal is logged.
    bool TakeTile(int32_t& laid);
    static ScriptRuntime::ArrayOf<OrrinEngine::Vector2>* TempPos();
    static ScriptRuntime::ArrayOf<OrrinEngine::Vector2>* TempUVs();
};

}
