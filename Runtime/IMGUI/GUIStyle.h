#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

class CachedTextGeometry;
class Font;
class GUIState;
class Texture;
class Texture2D;
struct NativeGUIContent;
namespace Orrin
{
class Material;
}

// One of a style's eight looks: a background texture and a text colour.
struct GUIStyleState
{
    PPtr<Texture2D> background;
    ColorRGBAf textColor{0, 0, 0, 1};

    static const char* GetTypeString() { return "GUIStyleState"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(background, "m_Background");
        transfer.Transfer(textColor, "m_TextColor");
    }
};

struct RectOffset
{
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    Rectf Add(const Rectf& r) const
    {
        return Rectf(r.x - left, r.y - top, r.width + left + right, r.height + top + bottom);
    }
    Rectf Remove(const Rectf& r) const
    {
        return Rectf(r.x + left, r.y + top, r.width - left - right, r.height - top - bottom);
    }

    static const char* GetTypeString() { return "RectOffset"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(left, "m_Left");
        transfer.Transfer(right, "m_Right");
        transfer.Transfer(top, "m_Top");
        transfer.Transfer(bottom, "m_Bottom");
    }
};

enum ImagePosition
{
    kImageLeft = 0,
    kImageAbove = 1,
    kImageOnly = 2,
    kTextOnly = 3,
};

// Where a content's image and text are placed.
struct GUIContentRects
{
    Rectf image{0, 0, 0, 0};
    Rectf text{0, 0, 0, 0};
    Vector2f total{0, 0};
};
// How a control looks: a background and text colour for each state, offsets, font, text placement and fixed
// sizes. It draws only while the GUI state is in a repaint, inside the current clip; text comes from the text
// geometry cache, so measuring in the layout event and drawing in the repaint reuse one mesh.
class GUIStyle
{
public:
    enum StateIndex
    {
        kNormal = 0,
        kHover,
        kActive,
        kFocused,
        kOnNormal,
        kOnHover,
        kOnActive,
        kOnFocused,
        kStateCount,
    };
    enum OffsetIndex
    {
        kBorder = 0,
        kMargin,
        kPadding,
        kOverflow,
    };

    // Draws for a control: hover, active and focus follow the GUI state and the identifier.
    void Draw(GUIState& state, const Rectf& rect, const NativeGUIContent& content, int controlID, bool on);
    void DrawWithFlags(GUIState& state, const Rectf& rect, const NativeGUIContent& content, bool isHover, bool isActive,
                       bool on, bool hasKeyboardFocus);
    // The state a draw with these flags shows; a state without a background never shows.
    const GUIStyleState& GetStyleStateForDraw(const GUIState& state, bool isHover, bool isActive, bool on,
                                              bool hasKeyboardFocus) const;

    Vector2f CalcSize(GUIState& state, const NativeGUIContent& content);
    float CalcHeight(GUIState& state, const NativeGUIContent& content, float width);
    void CalcMinMaxWidth(GUIState& state, const NativeGUIContent& content, float& minWidth, float& maxWidth);
    float GetLineHeight() const;
    Vector2f GetCursorPixelPosition(GUIState& state, const Rectf& rect, const NativeGUIContent& content, int index);

    // Where image and text go inside a content rectangle, by image position, alignment and content offset.
    static GUIContentRects CalcContentRects(const Rectf& content, Vector2f imageSize, Vector2f textSize,
                                            int imagePosition, int alignment, const Vector2f& contentOffset);
    // The whole texture nine-sliced over the rectangle with the borders in texels, blended.
    static void DrawTextureWithBorder(const Rectf& rect, Texture* texture, int left, int right, int top, int bottom,
                                      ColorRGBA32 color);

    // The style's font, else the default GUI font, else the built-in default font.
    Font* GetCurrentFont() const;
    RectOffset& GetOffset(int index) { return (&m_Border)[index]; }

    // Null selects the built-in "Arial.ttf".
    static void SetDefaultFont(Font* font);

    // The stored layout of a style (a script GUIStyle field), in GUIStyleSerialization.cpp.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    std::string m_Name;
    GUIStyleState m_States[kStateCount];
    RectOffset m_Border;
    RectOffset m_Margin;
    RectOffset m_Padding;
    RectOffset m_Overflow;
    PPtr<Font> m_Font;
    int32_t m_Alignment = 0;
    bool m_WordWrap = false;
    bool m_RichText = true;
    int32_t m_TextClipping = 0;
    int32_t m_ImagePosition = kImageLeft;
    Vector2f m_ContentOffset{0, 0};
    Vector2f m_ClipOffset{0, 0};
    float m_FixedWidth = 0;
    float m_FixedHeight = 0;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    bool m_StretchWidth = true;
    bool m_StretchHeight = false;

private:
    CachedTextGeometry* GetTextGeometry(GUIState& state, const Rectf& rect, const NativeGUIContent& content);
    CachedTextGeometry* GetTextGeometryWithColor(const Rectf& rect, const NativeGUIContent& content,
                                                 const ColorRGBAf& color);
    void DrawBackground(GUIState& state, const Rectf& rect, const GUIStyleState& look);
    void DrawContent(GUIState& state, const Rectf& rect, const NativeGUIContent& content, const GUIStyleState& look);
    void DrawText(const Rectf& rect, CachedTextGeometry& geometry, const ColorRGBAf& color);
};

// The text geometry of a content in a rectangle (padding already taken off); none for an image-only style.
CachedTextGeometry* GetGUIContentGeometry(const Rectf& rect, const NativeGUIContent& content, Font* font, int alignment,
                                          bool wordWrap, bool richText, ColorRGBA32 color, int fontSize, int fontStyle,
                                          int imagePosition);

Font* GetBuiltinDefaultFont();
// The materials that draw GUI textures with blending (backgrounds, images) or without, and GUI text; made on
// first use from the built-in GUI shaders, with the GUI clip texture. Null when the shader is missing.
Orrin::Material* GetGUIBlendMaterial();
Orrin::Material* GetGUIBlitMaterial();
Orrin::Material* GetGUITextMaterial();
// Forgets the materials and fonts made on first use (engine shutdown).
void ResetGUIStyleResources();
// For tests without built-in resources: the three materials to use (null ones are made as usual).
void SetGUIStyleMaterialsForTests(Orrin::Material* blend, Orrin::Material* blit, Orrin::Material* text);
