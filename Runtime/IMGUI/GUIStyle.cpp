/*
 * Measures, places and paints the background, text and image of a control. Draw turns the mouse,
 * hot control and keyboard state into flags, and DrawWithFlags snaps the rectangle, rejects what
 * lies above or below the clip, picks a look and paints background, then content. Measuring and
 * painting both ask the text geometry cache for meshes. The painting methods share a clip
 * rectangle set through SetGUIClipTextureRect, which DrawContent may narrow and then puts back.
 * Fonts and materials sit in file-level slots filled on first use, until ResetGUIStyleResources
 * empties them.
 */
#include "Runtime/IMGUI/GUIStyle.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/RenderUtilities.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/InputEvent.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/GUITextureDrawing.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// A slot that converts to a null pointer counts as not made yet, so the next getter that needs it
// fills it again.
PPtr<Font> s_DefaultGUIFont;
PPtr<Font> s_BuiltinDefaultFont;
PPtr<Orrin::Material> s_GUIBlendMaterial;
PPtr<Orrin::Material> s_GUIBlitMaterial;
PPtr<Orrin::Material> s_GUITextMaterial;

// Halves go up, also below zero: 2.5 gives 3 and -1.5 gives -1. Rounding thus goes the same way on
// both sides of the origin, which a round away from zero would not do.
float RoundGUI(float value)
{
    return std::floor(value + 0.5f);
}

ColorRGBAf MultiplyColors(const ColorRGBAf& a, const ColorRGBAf& b)
{
    return ColorRGBAf(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

ColorRGBA32 ToColor32(const ColorRGBAf& c)
{
    return ConvertToColorRGBA32(c);
}

// The reference is resolved, so a background that is set but yields no texture counts as none.
bool HasBackground(const GUIStyleState& state)
{
    return static_cast<Texture2D*>(state.background) != nullptr;
}

// The identifier is looked up again on each call and no pointer is kept. Zero means no image, and
// an object that is not a texture gives null through the dynamic cast.
Texture* ResolveContentImage(const NativeGUIContent& content)
{
    if (content.imageInstanceID == 0)
        return nullptr;
    return dynamic_cast<Texture*>(Object::IDToPointer(content.imageInstanceID));
}

// Cut to the other rectangle; a negative size becomes 0.
void IntersectGUIRect(Rectf& rect, const Rectf& other)
{
    const float x0 = std::max(rect.x, other.x), y0 = std::max(rect.y, other.y);
    const float x1 = std::min(rect.GetXMax(), other.GetXMax()), y1 = std::min(rect.GetYMax(), other.GetYMax());
    rect = Rectf(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Horizontal and vertical factors of an anchor: left, centre, right and upper, middle, lower.
void AnchorFactors(int alignment, float& hf, float& vf)
{
    // An anchor outside 0 to 8 is treated as upper left.
    if (alignment < 0 || alignment > 8)
    {
        hf = vf = 0;
        return;
    }
    // The nine anchors run row by row, three to a row. Anchor 5 has column 2 and row 1, which
    // gives 1.0 and 0.5: right, middle.
    hf = float(alignment % 3) * 0.5f;
    vf = float(alignment / 3) * 0.5f;
}

// Returns the material in the slot or builds it from the named built-in shader. When the shader is
// missing the slot stays empty, so the next call looks for it again.
Orrin::Material* MakeGUIMaterial(PPtr<Orrin::Material>& slot, const char* shaderName)
{
    if (Orrin::Material* existing = slot)
        return existing;
    auto* shader = static_cast<Shader*>(GetBuiltinResourceManager().GetResource(Shader::kClassID, shaderName));
    if (shader == nullptr)
        return nullptr;
    Orrin::Material* material = Orrin::Material::CreateMaterial(*shader, kHideAndDontSave);
    slot = material;
    GetGUIClipTexture();
    return material;
}
} // namespace

// Works in three steps: shrink the image and find the total size, anchor that total in the content
// rectangle, then place image and text inside it. The image size is a by-value copy that the first
// switch changes, so the second switch must come after it. A part without width keeps its zero
// rectangle, which DrawContent takes as nothing to draw.
GUIContentRects GUIStyle::CalcContentRects(const Rectf& c, Vector2f image, Vector2f text, int imagePosition, int alignment,
                                    const Vector2f& offset)
{
    GUIContentRects out;
    auto scaleImage = [&](float k)
    {
        image.x = RoundGUI(image.x * k);
        image.y = RoundGUI(image.y * k);
    };
    switch (imagePosition)
    {
    // The text keeps its size and the image gets what is left, never enlarged. With a content of
    // 100x20, an image of 64x64 and a text of 50x16, the factor is the smaller of 50/64 and 20/64,
    // so 0.3125: the image becomes 20x20 and the total 70x20. Text wider than the content makes
    // the factor negative; the clamp turns it into 0 and the image disappears.
    case kImageLeft:
        if (image.x > 0)
            scaleImage(std::clamp(std::min((c.width - text.x) / image.x, c.height / image.y), 0.0f, 1.0f));
        out.total = Vector2f(text.x + image.x, std::max(image.y, text.y));
        break;
    case kImageAbove:
        if (image.x > 0)
            scaleImage(std::clamp(std::min(c.width / image.x, (c.height - text.y) / image.y), 0.0f, 1.0f));
        out.total = Vector2f(std::max(image.x, text.x), text.y + image.y);
        break;
    case kImageOnly:
        if (image.x > 0)
            scaleImage(std::min({c.width / image.x, c.height / image.y, 1.0f}));
        out.total = image;
        break;
    default:
        out.total = text;
        break;
    }
    float hf, vf;
    AnchorFactors(alignment, hf, vf);
    // A total larger than the content makes the difference negative, so centred content sticks out
    // on both sides and right-aligned content on the left. The offset is added before rounding,
    // which puts the origin on a whole pixel.
    const float x0 = RoundGUI(c.x + hf * (c.width - out.total.x) + offset.x);
    const float y0 = RoundGUI(c.y + vf * (c.height - out.total.y) + offset.y);
    switch (imagePosition)
    {
    case kImageLeft:
        if (image.x > 0)
            out.image = Rectf(x0, y0 + (out.total.y - image.y) * 0.5f, image.x, image.y);
        // Text beside an image starts one pixel after it. In the 70x20 case above, with the origin
        // at 0, the text is at x 21 and y 2.
        if (text.x > 0)
            out.text = Rectf(image.x > 0 ? x0 + image.x + 1 : x0, y0 + (out.total.y - text.y) * 0.5f, text.x, text.y);
        break;
    // Image and text are each centred across the total, whatever the alignment; the alignment
    // moves just the total. An image 32 wide over a text 50 wide starts 9 pixels in.
    case kImageAbove:
        if (image.x > 0)
            out.image = Rectf(RoundGUI(x0 + (out.total.x - image.x) * 0.5f), y0, image.x, image.y);
        if (text.x > 0)
            out.text = Rectf(RoundGUI(x0 + (out.total.x - text.x) * 0.5f), y0 + image.y, text.x, text.y);
        break;
    case kImageOnly:
        if (image.x > 0)
            out.image = Rectf(RoundGUI(x0 + (out.total.x - image.x) * 0.5f), y0, image.x, image.y);
        break;
    default:
        if (text.x > 0)
            out.text = Rectf(x0, y0, text.x, text.y);
        break;
    }
    return out;
}

// Draws nothing, without an error, when there is no texture, no graphics device or no blend
// material.
void GUIStyle::DrawTextureWithBorder(const Rectf& rect, Texture* texture, int left, int right, int top, int bottom,
                                     ColorRGBA32 color)
{
    if (texture == nullptr || !IsGfxDeviceCreated())
        return;
    Orrin::Material* material = GetGUIBlendMaterial();
    if (material == nullptr)
        return;
    DrawGUITexture(rect, texture, left, right, top, bottom, color, material);
}

// With null, a font that GetBuiltinDefaultFont has already cached is taken; otherwise just the
// identifier of the built-in resource is stored.
void GUIStyle::SetDefaultFont(Font* font)
{
    if (font != nullptr)
    {
        s_DefaultGUIFont = font;
        return;
    }
    // The built-in font by reference: it is read and its faces opened when a text first asks for it, not at the
    // graphics start of a run that may draw none. One that is missing or does not load is reported then.
    if (s_BuiltinDefaultFont.GetInstanceID() != 0)
        s_DefaultGUIFont = s_BuiltinDefaultFont;
    else
        s_DefaultGUIFont.SetInstanceID(GetBuiltinResourceManager().GetResourceInstanceID(Font::kClassID, "Arial.ttf"));
}

// Success is remembered but failure is not, so each later call without a font tries again and logs
// the error again.
Font* GetBuiltinDefaultFont()
{
    if (Font* font = s_BuiltinDefaultFont)
        return font;
    Font* font = GetBuiltinFont();
    if (font == nullptr)
    {
        ErrorString("Couldn't load default font or font material!");
        return nullptr;
    }
    s_BuiltinDefaultFont = font;
    return font;
}

// Each reference is resolved at the time of the call, and one that yields no font falls through to
// the next. The result is null when the built-in font cannot be loaded either, so callers have to
// test it.
Font* GUIStyle::GetCurrentFont() const
{
    if (Font* font = m_Font)
        return font;
    if (Font* font = s_DefaultGUIFont)
        return font;
    return GetBuiltinDefaultFont();
}

float GUIStyle::GetLineHeight() const
{
    Font* font = GetCurrentFont();
    if (font == nullptr)
        return 0;
    return font->LineSpacingForSize(m_FontSize);
}

// The height of the rectangle matters just for wrapping beside an image, where it limits the
// image's scale. Without word wrap the wrap width stays 0.
CachedTextGeometry* GetGUIContentGeometry(const Rectf& rect, const NativeGUIContent& content, Font* font, int alignment,
                                          bool wordWrap, bool richText, ColorRGBA32 color, int fontSize, int fontStyle,
                                          int imagePosition)
{
    if (imagePosition == kImageOnly)
        return nullptr;
    float wrapWidth = 0;
    if (wordWrap)
    {
        wrapWidth = rect.width;
        if (imagePosition == kImageLeft)
            if (Texture* image = ResolveContentImage(content))
            {
                const float iw = float(image->GetDataWidth()), ih = float(image->GetDataHeight());
                if (iw > 0 && ih > 0)
                {
                    // Text beside an image wraps in the width the image leaves. In a rectangle of
                    // 100x20 a 64x64 image is scaled by 0.3125 to 20 pixels, so the text wraps at
                    // 80. The text is not measured yet, so its width cannot enter here;
                    // CalcContentRects may shrink the image further once it is known.
                    const float k = std::clamp(std::min(rect.height / ih, rect.width / iw), 0.0f, 1.0f);
                    wrapWidth -= RoundGUI(iw * k);
                }
            }
    }
    return &GetCachedTextGeometry(content.text, font, alignment, kAlignmentFromAnchor, wrapWidth, 16, 1, richText, true,
                                  color, fontSize, fontStyle);
}

// Takes the padding off itself, so callers pass the whole control rectangle and must not remove
// the padding first.
CachedTextGeometry* GUIStyle::GetTextGeometryWithColor(const Rectf& rect, const NativeGUIContent& content,
                                                       const ColorRGBAf& color)
{
    return GetGUIContentGeometry(m_Padding.Remove(rect), content, GetCurrentFont(), m_Alignment, m_WordWrap,
                                 m_RichText, ToColor32(color), m_FontSize, m_FontStyle, m_ImagePosition);
}

// The geometry for measuring and for cursor positions takes the normal look's text colour,
// whichever look a draw picks. Tints and the halved alpha of a disabled GUI are applied as in
// DrawContent.
CachedTextGeometry* GUIStyle::GetTextGeometry(GUIState& state, const Rectf& rect, const NativeGUIContent& content)
{
    ColorRGBAf color = MultiplyColors(MultiplyColors(m_States[kNormal].textColor, state.m_Color), state.m_ContentColor);
    if (!state.m_Enabled)
        color.a *= 0.5f;
    return GetTextGeometryWithColor(rect, content, color);
}

// The tests run from weakest to strongest and later ones overwrite the choice: hover, then focus,
// then active, then disabled. The normal look is the last resort and is returned even when it has
// no background.
const GUIStyleState& GUIStyle::GetStyleStateForDraw(const GUIState& state, bool hover, bool active, bool on,
                                                    bool focus) const
{
    // Relies on the order of StateIndex: the four "on" states follow the four others in the same
    // order, so kOnNormal (4) plus kHover (1) is kOnHover (5).
    const int base = on ? kOnNormal : kNormal;
    const GUIStyleState& hoverState = m_States[base + kHover];
    const GUIStyleState& activeState = m_States[base + kActive];
    const GUIStyleState& focusedState = m_States[base + kFocused];
    const GUIStyleState* chosen = nullptr;
    if (hover && HasBackground(hoverState))
        chosen = &hoverState;
    // A focused control without a focused background borrows the hover look, even when the mouse
    // is elsewhere.
    if (focus)
    {
        if (HasBackground(focusedState))
            chosen = &focusedState;
        else if (HasBackground(hoverState))
            chosen = &hoverState;
    }
    // The active look also needs hover, so a pressed control stops looking pressed when the mouse
    // leaves it.
    if (active && hover && HasBackground(activeState))
        chosen = &activeState;
    if (!state.m_Enabled)
        chosen = &m_States[base];
    if (!on)
        return chosen != nullptr && HasBackground(*chosen) ? *chosen : m_States[kNormal];
    if (chosen != nullptr && HasBackground(*chosen) && state.m_Enabled)
        return *chosen;
    // An "on" control with no usable look falls back to kOnNormal before kNormal. A disabled one
    // ends here as well.
    return HasBackground(m_States[kOnNormal]) ? m_States[kOnNormal] : m_States[kNormal];
}

// Derives the flags from the shared state, draws, and then offers the tooltips. An empty tooltip
// returns early, so it does not overwrite one that another control has set.
void GUIStyle::Draw(GUIState& state, const Rectf& rect, const NativeGUIContent& content, int id, bool on)
{
    const InputEvent& event = state.GetCurrentEvent();
    const GUISharedState& shared = state.GetSharedState();
    const bool mouseIn = rect.Contains(event.mousePositionX, event.mousePositionY);
    bool hover = false;
    if (mouseIn && state.GetClipState().IsMouseInside())
    {
        // While another control is hot this one shows no hover, yet the mouse still counts as used
        // because it is over this control.
        hover = shared.hotControl == id || shared.hotControl == 0;
        state.m_MouseUsed = true;
    }
    const bool active = shared.hotControl == id && state.m_Enabled && mouseIn;
    const bool focus = state.m_Enabled && id == state.m_KeyboardControl && state.m_HasKeyboardFocus;
    DrawWithFlags(state, rect, content, hover, active, on, focus);
    if (content.tooltip.length() == 0)
        return;
    // The hot control keeps offering its mouse tooltip while the mouse is dragged outside its
    // rectangle.
    if ((mouseIn && state.GetClipState().IsMouseInside()) || active || shared.hotControl == id)
        state.SetMouseTooltip(content);
    if (focus)
        state.SetKeyboardTooltip(content);
}

void GUIStyle::DrawWithFlags(GUIState& state, const Rectf& rect, const NativeGUIContent& content, bool hover,
                             bool active, bool on, bool focus)
{
    // A fixed size that is not zero replaces the size of the rectangle; the position stays.
    const float width = m_FixedWidth != 0 ? m_FixedWidth : rect.width;
    const float height = m_FixedHeight != 0 ? m_FixedHeight : rect.height;
    const float left = RoundGUI(rect.x), top = RoundGUI(rect.y);
    // Both edges are rounded and the size is their difference, so neighbours that share an edge
    // stay flush. At x 10.4 with width 20.4 the edges become 10 and 31, and a neighbour starting
    // at 30.8 also begins at 31. Rounding the width by itself would give 20 and leave a gap.
    const Rectf drawn(left, top, RoundGUI(rect.x + width) - left, RoundGUI(rect.y + height) - top);
    const Rectf& visible = state.GetClipState().GetVisibleRect();
    // Skips controls wholly above or below the clip before any text is looked up, which keeps long
    // scrolled lists cheap. The horizontal direction is not tested here and is left to the clip
    // rectangle.
    if (drawn.GetYMax() < visible.y || drawn.y > visible.GetYMax())
        return;
    // Since the active look needs hover too, hoverAllowed being false suppresses both.
    const GUIStyleState& look =
        GetStyleStateForDraw(state, hover && state.GetSharedState().hoverAllowed, active, on, focus);
    DrawBackground(state, drawn, look);
    DrawContent(state, drawn, content, look);
}

void GUIStyle::DrawBackground(GUIState& state, const Rectf& rect, const GUIStyleState& look)
{
    // Set before the background test, so that the visible rectangle is in force for a look without
    // a background as well.
    SetGUIClipTextureRect(state.GetClipState().GetVisibleRect());
    Texture2D* background = look.background;
    if (background == nullptr)
        return;
    ColorRGBAf color = MultiplyColors(state.m_Color, state.m_BackgroundColor);
    if (!state.m_Enabled)
        color.a *= 0.5f;
    // The overflow enlarges the painted background beyond the control's rectangle. CalcSize and
    // CalcHeight do not count it.
    DrawTextureWithBorder(m_Overflow.Add(rect), background, m_Border.left, m_Border.right, m_Border.top, m_Border.bottom,
                          ToColor32(color));
}

// Measures text and image first, because CalcContentRects needs both sizes to place either. The
// text geometry is asked for with the full rectangle and the placement with the padded one, since
// GetTextGeometryWithColor removes the padding itself.
void GUIStyle::DrawContent(GUIState& state, const Rectf& rect, const NativeGUIContent& content,
                           const GUIStyleState& look)
{
    ColorRGBAf imageColor = MultiplyColors(state.m_Color, state.m_ContentColor);
    ColorRGBAf textColor = MultiplyColors(look.textColor, imageColor);
    if (!state.m_Enabled)
    {
        imageColor.a *= 0.5f;
        textColor.a *= 0.5f;
    }
    CachedTextGeometry* geometry = nullptr;
    Vector2f textSize(0, 0), imageSize(0, 0);
    if (m_ImagePosition != kImageOnly && content.text.length() != 0)
    {
        geometry = GetTextGeometryWithColor(rect, content, textColor);
        if (geometry != nullptr)
            textSize = Vector2f(geometry->GetRect().width, geometry->GetRect().height);
    }
    Texture* image = m_ImagePosition != kTextOnly ? ResolveContentImage(content) : nullptr;
    if (image != nullptr)
        imageSize = Vector2f(float(image->GetDataWidth()), float(image->GetDataHeight()));
    const Rectf inner = m_Padding.Remove(rect);
    const GUIContentRects placed =
        CalcContentRects(inner, imageSize, textSize, m_ImagePosition, m_Alignment, m_ContentOffset);

    const Rectf& visible = state.GetClipState().GetVisibleRect();
    // The narrower clip is used just when clipping is on and the content exceeds the padded
    // rectangle in at least one direction.
    if (m_TextClipping != 0 && (placed.total.x > inner.width || placed.total.y > inner.height))
    {
        Rectf clip(inner.x + m_ContentOffset.x + m_ClipOffset.x, inner.y + m_ContentOffset.y + m_ClipOffset.y,
                   inner.width, inner.height);
        // Cutting to the visible rectangle keeps a style from drawing outside the clip of its
        // group or window. If nothing remains, the early return leaves the rectangle that
        // DrawBackground set.
        IntersectGUIRect(clip, visible);
        if (clip.width <= 0 || clip.height <= 0)
            return;
        SetGUIClipTextureRect(clip);
    }
    else
        SetGUIClipTextureRect(visible);
    if (geometry != nullptr && placed.text.width != 0)
        DrawText(placed.text, *geometry, textColor);
    if (image != nullptr && placed.image.width != 0)
        DrawTextureWithBorder(placed.image, image, 0, 0, 0, 0, ToColor32(imageColor));
    // The clip rectangle is shared by later draws, so the narrowed one must not outlast this
    // content.
    SetGUIClipTextureRect(visible);
}

// The mesh is laid out independently of its place on screen, and the world matrix moves it to the
// text origin. That lets a cached geometry be drawn at different positions without being rebuilt.
void GUIStyle::DrawText(const Rectf& rect, CachedTextGeometry& geometry, const ColorRGBAf& color)
{
    Orrin::Material* material = GetGUITextMaterial();
    Font* font = GetCurrentFont();
    if (material == nullptr || !IsGfxDeviceCreated())
        return;
    static PersistentPropertyName s_ColorName("_Color");
    static PersistentPropertyName s_MainTexName("_MainTex");
    // The text material is shared by all styles, so colour and texture are set anew for each text,
    // and before SetPass applies them.
    material->SetColor(s_ColorName.Get(), color);
    // A font without a texture of its own uses the main texture of its material.
    Texture* texture = font != nullptr ? font->GetTexture() : nullptr;
    if (texture == nullptr && font != nullptr && font->GetMaterial() != nullptr)
        texture = font->GetMaterial()->GetTexture(s_MainTexName.Get());
    material->SetTexture(s_MainTexName.Get(), texture);
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Vector2f origin = geometry.GetTextOrigin(rect);
    Matrix4x4f world;
    world.SetTranslate(Vector3f(origin.x, origin.y, 0));
    device.SetWorldMatrix(world);
    for (int pass = 0; pass < material->GetPassCount(); ++pass)
        if (const VertexChannelMap* channels = material->SetPass(pass))
            geometry.Draw(*channels);
    // Puts the saved matrices back, as otherwise this text's translation would shift whatever is
    // drawn next.
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

// Gives the outer size of a control. Images count at their full size here; shrinking happens in
// CalcContentRects once a rectangle is known. With both sizes fixed the content is not measured at
// all.
Vector2f GUIStyle::CalcSize(GUIState& state, const NativeGUIContent& content)
{
    if (m_FixedWidth != 0 && m_FixedHeight != 0)
        return Vector2f(m_FixedWidth, m_FixedHeight);
    Vector2f text(0, 0), image(0, 0);
    if (content.text.length() != 0 && m_ImagePosition != kImageOnly)
        if (CachedTextGeometry* geometry = GetTextGeometry(state, Rectf(0, 0, 0, 0), content))
            text = Vector2f(geometry->GetRect().width, geometry->GetRect().height);
    Texture* picture = m_ImagePosition != kTextOnly ? ResolveContentImage(content) : nullptr;
    if (picture != nullptr)
        image = Vector2f(float(picture->GetDataWidth()), float(picture->GetDataHeight()));
    Vector2f size;
    switch (m_ImagePosition)
    {
    case kImageLeft:
        size = Vector2f(text.x + image.x, std::max(text.y, image.y));
        break;
    case kImageAbove:
        size = Vector2f(std::max(text.x, image.x), text.y + image.y);
        break;
    case kImageOnly:
        size = image;
        break;
    default:
        size = text;
        break;
    }
    // Without text and image the control is still one line high, so an empty label or field does
    // not collapse.
    if (m_ImagePosition != kImageOnly && picture == nullptr && content.text.length() == 0)
        size.y = GetLineHeight();
    // A fixed size already includes the padding. A text of 50x16 with 4 pixels of padding on each
    // side gives 58x24; with m_FixedWidth at 100 it gives 100x24.
    size.x = m_FixedWidth != 0 ? m_FixedWidth : size.x + float(m_Padding.left + m_Padding.right);
    size.y = m_FixedHeight != 0 ? m_FixedHeight : size.y + float(m_Padding.top + m_Padding.bottom);
    return size;
}

// The width is that of the whole control, padding included, and sets where the text wraps.
float GUIStyle::CalcHeight(GUIState& state, const NativeGUIContent& content, float width)
{
    if (m_FixedHeight != 0)
        return m_FixedHeight;
    Texture* picture = ResolveContentImage(content);
    const float ih = picture != nullptr ? float(picture->GetDataHeight()) : 0.0f;
    float th = 0;
    // The height of 1000 is just a generous bound for scaling an image beside wrapped text, so
    // that normally the width decides; it does not limit the result.
    if (content.text.length() != 0)
        if (CachedTextGeometry* geometry = GetTextGeometry(state, Rectf(0, 0, width, 1000), content))
            th = geometry->GetRect().height;
    float height;
    switch (m_ImagePosition)
    {
    case kImageLeft:
        height = std::max(ih, th);
        break;
    case kImageAbove:
        height = ih + th;
        break;
    case kImageOnly:
        height = ih;
        break;
    default:
        height = th;
        break;
    }
    return height + float(m_Padding.top + m_Padding.bottom);
}

// Measures with wrap width 0 even for a wrapping style, so the maximum is the width of the
// unwrapped text.
void GUIStyle::CalcMinMaxWidth(GUIState&, const NativeGUIContent& content, float& minWidth, float& maxWidth)
{
    if (m_FixedWidth != 0)
    {
        minWidth = maxWidth = m_FixedWidth;
        return;
    }
    const bool ownFont = static_cast<Font*>(m_Font) != nullptr;
    CachedTextGeometry& geometry = GetCachedTextGeometry(
        content.text, GetCurrentFont(), m_Alignment, kAlignmentFromAnchor, 0, 16, 1, m_RichText, true,
        ColorRGBA32(255, 255, 255, 255), ownFont ? m_FontSize : 0, ownFont ? m_FontStyle : 0);
    maxWidth = geometry.GetRect().width;
    // A wrapping text may be squeezed to 32 pixels, but the minimum never exceeds the maximum: a
    // text 20 wide gives 20 for both.
    minWidth = m_WordWrap ? std::min(maxWidth, 32.0f) : maxWidth;
    if (Texture* picture = ResolveContentImage(content))
    {
        const float iw = float(picture->GetDataWidth());
        switch (m_ImagePosition)
        {
        case kImageOnly:
            minWidth = maxWidth = iw;
            break;
        case kImageAbove:
            minWidth = std::max(minWidth, iw);
            maxWidth = std::max(maxWidth, iw);
            break;
        // Beside the text the image widens both limits. A wrapping text 200 wide with a 16 pixel
        // image and 4 pixels of padding on each side gives 32 + 16 + 8 = 56 and 200 + 16 + 8 =
        // 224.
        case kImageLeft:
            minWidth += iw;
            maxWidth += iw;
            break;
        default:
            break;
        }
    }
    minWidth += float(m_Padding.left + m_Padding.right);
    maxWidth += float(m_Padding.left + m_Padding.right);
}

// An image-only style has no text geometry and gives (0, 0). The padding is removed once for the
// layout, inside GetTextGeometry, and once here for the origin, so the two rectangles agree.
Vector2f GUIStyle::GetCursorPixelPosition(GUIState& state, const Rectf& rect, const NativeGUIContent& content,
                                          int index)
{
    CachedTextGeometry* geometry = GetTextGeometry(state, rect, content);
    if (geometry == nullptr)
        return Vector2f(0, 0);
    const Vector2f at = geometry->GetCursorPosition(m_Padding.Remove(rect), index);
    return Vector2f(at.x + m_ContentOffset.x + m_ClipOffset.x, at.y + m_ContentOffset.y + m_ClipOffset.y);
}

Orrin::Material* GetGUIBlendMaterial()
{
    return MakeGUIMaterial(s_GUIBlendMaterial, "Internal-GUITextureClip.shader");
}

Orrin::Material* GetGUIBlitMaterial()
{
    return MakeGUIMaterial(s_GUIBlitMaterial, "Internal-GUITextureBlit.shader");
}

Orrin::Material* GetGUITextMaterial()
{
    return MakeGUIMaterial(s_GUITextMaterial, "Internal-GUITextureClipText.shader");
}

// Drops the references without destroying the objects. A getter called afterwards fills its slot
// again.
void ResetGUIStyleResources()
{
    s_DefaultGUIFont = PPtr<Font>();
    s_BuiltinDefaultFont = PPtr<Font>();
    s_GUIBlendMaterial = s_GUIBlitMaterial = s_GUITextMaterial = PPtr<Orrin::Material>();
}

void SetGUIStyleMaterialsForTests(Orrin::Material* blend, Orrin::Material* blit, Orrin::Material* text)
{
    s_GUIBlendMaterial = blend;
    s_GUIBlitMaterial = blit;
    s_GUITextMaterial = text;
    // MakeGUIMaterial returns at once for a filled slot and so never reaches its own
    // GetGUIClipTexture call; it is made here instead.
    if (blend != nullptr || blit != nullptr || text != nullptr)
        GetGUIClipTexture();
}
