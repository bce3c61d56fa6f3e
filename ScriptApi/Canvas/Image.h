#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Canvas/MaskableGraphic.h"
#include "ScriptApi/Core/SerializationCallbackReceiver.h"
#include "ScriptApi/Maths/Vector4.h"

// OrrinEngine.UI.Image: the canvas graphic that draws a sprite as one quad, a nine-slice grid, tiles or a filled
// fraction; it can refuse pointer hits on transparent texels and reports the size its sprite wants to layout.

namespace OrrinEngine
{
class Sprite;
}

namespace OrrinEngine::UI
{
#define ORRIN_ENUM_ImageType(ENTRY) ENTRY(Simple, 0) ENTRY(Sliced, 1) ENTRY(Tiled, 2) ENTRY(Filled, 3)
enum class ImageType : int32_t
{
    ORRIN_ENUM_ImageType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ImageType);

#define ORRIN_ENUM_FillMethod(ENTRY) \
    ENTRY(Horizontal, 0) ENTRY(Vertical, 1) ENTRY(Radial90, 2) ENTRY(Radial180, 3) ENTRY(Radial360, 4)
enum class FillMethod : int32_t
{
    ORRIN_ENUM_FillMethod(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(FillMethod);

// The values of the fill origin for each method.
#define ORRIN_ENUM_OriginHorizontal(ENTRY) ENTRY(Left, 0) ENTRY(Right, 1)
enum class OriginHorizontal : int32_t
{
    ORRIN_ENUM_OriginHorizontal(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(OriginHorizontal);
#define ORRIN_ENUM_OriginVertical(ENTRY) ENTRY(Bottom, 0) ENTRY(Top, 1)
enum class OriginVertical : int32_t
{
    ORRIN_ENUM_OriginVertical(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(OriginVertical);
#define ORRIN_ENUM_Origin90(ENTRY) ENTRY(BottomLeft, 0) ENTRY(TopLeft, 1) ENTRY(TopRight, 2) ENTRY(BottomRight, 3)
enum class Origin90 : int32_t
{
    ORRIN_ENUM_Origin90(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(Origin90);
#define ORRIN_ENUM_Origin180(ENTRY) ENTRY(Bottom, 0) ENTRY(Left, 1) ENTRY(Top, 2) ENTRY(Right, 3)
enum class Origin180 : int32_t
{
    ORRIN_ENUM_Origin180(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(Origin180);
#define ORRIN_ENUM_Origin360(ENTRY) ENTRY(Bottom, 0) ENTRY(Right, 1) ENTRY(Top, 2) ENTRY(Left, 3)
enum class Origin360 : int32_t
{
    ORRIN_ENUM_Origin360(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(Origin360);

class Image : public MaskableGraphic,
              public ISerializationCallbackReceiver,
              public ILayoutElement,
              public ICanvasRaycastFilter
{
    SCRIPT_CLASS(Image)
public:
    Image() {}

    Sprite* get_sprite() { return m_Sprite; }
    void set_sprite(Sprite* value);
    // The override while one is set, else the sprite.
    Sprite* get_overrideSprite();
    void set_overrideSprite(Sprite* value);
    ImageType get_type() { return m_Type; }
    void set_type(ImageType value);
    bool get_preserveAspect() { return m_PreserveAspect; }
    void set_preserveAspect(bool value);
    bool get_fillCenter() { return m_FillCenter; }
    void set_fillCenter(bool value);
    FillMethod get_fillMethod() { return m_FillMethod; }
    void set_fillMethod(FillMethod value);
    float get_fillAmount() { return m_FillAmount; }
    void set_fillAmount(float value);
    bool get_fillClockwise() { return m_FillClockwise; }
    void set_fillClockwise(bool value);
    int32_t get_fillOrigin() { return m_FillOrigin; }
    // An origin the fill method does not have is refused with a warning.
    void set_fillOrigin(int32_t value);
    float get_eventAlphaThreshold() { return m_EventAlphaThreshold; }
    void set_eventAlphaThreshold(float value) { m_EventAlphaThreshold = value; }
    bool get_hasBorder();
    // Sprite pixels per canvas unit, from the assigned sprite even while an override shows.
    float get_pixelsPerUnit();

    Texture* get_mainTexture();
    void SetNativeSize();
    void OnFillVBO(VertexList* vbo);
    void OnBeforeSerialize() {}
    void OnAfterDeserialize();

    void CalculateLayoutInputHorizontal() {}
    void CalculateLayoutInputVertical() {}
    float get_minWidth() { return 0; }
    float get_preferredWidth();
    float get_flexibleWidth() { return -1; }
    float get_minHeight() { return 0; }
    float get_preferredHeight();
    float get_flexibleHeight() { return -1; }
    int32_t get_layoutPriority() { return 0; }
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera);

    // The rectangle the visible pixels cover: xMin, yMin, xMax, yMax in local space.
    Vector4 GetDrawingDimensions(bool shouldPreserveAspect);
    // Opposite borders shrunk in proportion until they fit the rectangle.
    static Vector4 GetAdjustedBorders(Vector4 border, Rect rect);
    // Cuts the quad to the part a fill of a quarter turn around the corner sweeps; false when nothing is left.
    static bool RadialCut(Vector2* xy, Vector2* uv, float fill, bool invert, int32_t corner);
    static void RadialCut(Vector2* xy, float cos, float sin, bool invert, int32_t corner);
    // A point of the element (from its lower-left corner) in the sprite's pixels, following the mesh style.
    Vector2 MapCoordinate(Vector2 local, Rect rect);

    Sprite* m_Sprite = nullptr;
    Sprite* m_OverrideSprite = nullptr;
    ImageType m_Type = ImageType::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    int32_t m_FillOrigin = 0;
    float m_EventAlphaThreshold = 1.0f;

private:
    void GenerateSimpleSprite(VertexList* vbo, bool preserveAspect);
    void GenerateSlicedSprite(VertexList* vbo);
    void GenerateTiledSprite(VertexList* vbo);
    void GenerateFilledSprite(VertexList* vbo, bool preserveAspect);
};
} // namespace OrrinEngine::UI
