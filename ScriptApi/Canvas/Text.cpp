/*
 * Turns a string and its font data into canvas vertices and layout sizes, and refreshes texts when
 * a font's texture is rebuilt. Setters store a value and mark the graphic dirty; the later rebuild
 * reaches UpdateGeometry and OnFillVBO, which fills the cached generator and copies its vertices
 * out. Layout sizes come from a second generator. Both paths share GetGenerationSettings and
 * divide by get_pixelsPerUnit. FontUpdateTracker maps each font to its texts and calls
 * FontTextureChanged on them, so a text must be untracked under its old font before the font
 * changes.
 */
#include "ScriptApi/Canvas/Text.h"

#include <algorithm>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/Object.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Canvas/CanvasUpdateRegistry.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/ScriptAttributes.h"

namespace OrrinEngine::UI
{
// A stored size of -5 becomes 0 and 500 becomes 300. This runs after deserialization; the property
// setters store their values without this clamp.
void FontData::OnAfterDeserialize()
{
    m_FontSize = std::clamp(m_FontSize, 0, 300);
    m_MinSize = std::clamp(m_MinSize, 0, 300);
    m_MaxSize = std::clamp(m_MaxSize, 0, 300);
}

// One material shared by the texts that use the default, fetched on the first get_defaultMaterial
// call.
Material* Text::s_DefaultText = nullptr;

// Starts from the empty string, not a null pointer, which is also what set_text stores for null.
Text::Text() : m_Text(System::String::GetEmpty()) {}

TextGenerator* Text::get_cachedTextGenerator()
{
    // The current text length is passed to the generator once, at creation; a later change of text
    // keeps the same generator.
    if (!m_TextCache)
        m_TextCache = System::String::IsNullOrEmpty(m_Text) ? ScriptRuntime::New<TextGenerator>()
                                                            : ScriptRuntime::New<TextGenerator>(m_Text->get_Length());
    return m_TextCache;
}

// Measuring has a generator of its own, so a layout query does not overwrite the vertices that the
// drawing generator holds for the mesh.
TextGenerator* Text::get_cachedTextGeneratorForLayout()
{
    if (!m_TextCacheForLayout)
        m_TextCacheForLayout = ScriptRuntime::New<TextGenerator>();
    return m_TextCacheForLayout;
}

Material* Text::get_defaultMaterial()
{
    // Tested with the engine's conversion rather than against nullptr, so a material that no
    // longer counts as alive is fetched again.
    if (!OrrinEngine::Object::op_Implicit(s_DefaultText))
        s_DefaultText = Canvas::GetDefaultCanvasTextMaterial();
    return s_DefaultText;
}

// The font's own texture comes first, since the glyphs are drawn from it. If any link of font,
// material and texture fails, the graphic's material is tried, then the base class's texture.
Texture* Text::get_mainTexture()
{
    Font* font = get_font();
    if (OrrinEngine::Object::op_Implicit(font))
        if (Material* material = font->get_material(); OrrinEngine::Object::op_Implicit(material))
            if (Texture* texture = material->get_mainTexture(); OrrinEngine::Object::op_Implicit(reinterpret_cast<Object*>(texture)))
                return texture;
    if (OrrinEngine::Object::op_Implicit(m_Material))
        return m_Material->get_mainTexture();
    return Graphic::get_mainTexture();
}

void Text::set_font(Font* value)
{
    if (m_FontData.m_Font == value)
        return;
    // TrackText and UntrackText both look the font up through get_font(), so the order matters:
    // untracking after the assignment would search the new font's list and leave this text on the
    // old one.
    FontUpdateTracker::UntrackText(this);
    m_FontData.m_Font = value;
    FontUpdateTracker::TrackText(this);
    ScriptRuntime::CallVirtual<&Graphic::SetAllDirty>(this);
}

void Text::set_text(System::String* value)
{
    if (System::String::IsNullOrEmpty(value))
    {
        // Null and empty count as the same text, so going from one to the other dirties nothing.
        if (System::String::IsNullOrEmpty(m_Text))
            return;
        m_Text = System::String::GetEmpty();
        ScriptRuntime::CallVirtual<&Graphic::SetVerticesDirty>(this);
        return;
    }
    // Compares contents, not references, so an equal string in another object causes no rebuild.
    if (System::String::op_Equality(m_Text, value))
        return;
    m_Text = value;
    ScriptRuntime::CallVirtual<&Graphic::SetVerticesDirty>(this);
    ScriptRuntime::CallVirtual<&Graphic::SetLayoutDirty>(this);
}

// The field is a reference into m_FontData, so one template serves bools, sizes, enums and floats.
// Setting an equal value returns early and costs no rebuild.
template <class T>
void Text::SetFontDataValue(T& field, T value)
{
    if (field == value)
        return;
    field = value;
    ScriptRuntime::CallVirtual<&Graphic::SetVerticesDirty>(this);
    ScriptRuntime::CallVirtual<&Graphic::SetLayoutDirty>(this);
}

void Text::set_supportRichText(bool value) { SetFontDataValue(m_FontData.m_RichText, value); }
void Text::set_resizeTextForBestFit(bool value) { SetFontDataValue(m_FontData.m_BestFit, value); }
void Text::set_resizeTextMinSize(int32_t value) { SetFontDataValue(m_FontData.m_MinSize, value); }
void Text::set_resizeTextMaxSize(int32_t value) { SetFontDataValue(m_FontData.m_MaxSize, value); }
void Text::set_alignment(TextAnchor value) { SetFontDataValue(m_FontData.m_Alignment, value); }
void Text::set_fontSize(int32_t value) { SetFontDataValue(m_FontData.m_FontSize, value); }
void Text::set_horizontalOverflow(HorizontalWrapMode value) { SetFontDataValue(m_FontData.m_HorizontalOverflow, value); }
void Text::set_verticalOverflow(VerticalWrapMode value) { SetFontDataValue(m_FontData.m_VerticalOverflow, value); }
void Text::set_lineSpacing(float value) { SetFontDataValue(m_FontData.m_LineSpacing, value); }
void Text::set_fontStyle(FontStyle value) { SetFontDataValue(m_FontData.m_FontStyle, value); }

float Text::get_pixelsPerUnit()
{
    Canvas* canvas = get_canvas();
    // Without a canvas there is no scale to apply, so one font pixel counts as one unit.
    if (!OrrinEngine::Object::op_Implicit(canvas))
        return 1;
    Font* font = get_font();
    // Dynamic fonts are rasterized at the canvas's scale, so that scale is the ratio. A missing
    // font takes this path too.
    if (!OrrinEngine::Object::op_Implicit(font) || font->get_dynamic())
        return canvas->get_scaleFactor();
    // Keeps the division below away from zero and from negative sizes.
    if (m_FontData.m_FontSize <= 0 || font->get_fontSize() <= 0)
        return 1;
    // A bitmap font made at size 32 and asked for at 16 gives 2, so a glyph 10 pixels wide covers
    // 5 units.
    return float(font->get_fontSize()) / float(m_FontData.m_FontSize);
}

void Text::FontTextureChanged()
{
    // A destroyed text can still be on the font's list; it takes itself off here instead of
    // touching its generator.
    if (IsDestroyed())
    {
        FontUpdateTracker::UntrackText(this);
        return;
    }
    // OnFillVBO raises this flag while it fills the generator. Populating can itself make a
    // dynamic font rebuild its texture, and reacting then would start another mesh from inside the
    // one being made.
    if (m_DisableFontTextureChangedCallback)
        return;
    // The cached glyphs refer to the old texture layout. They are dropped before the active check,
    // so an inactive text does not keep them either.
    get_cachedTextGenerator()->Invalidate();
    if (!ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this))
        return;
    // Registration is refused while the registry rebuilds, so the mesh is made at once then.
    if (CanvasUpdateRegistry::IsRebuildingGraphics() || CanvasUpdateRegistry::IsRebuildingLayout())
        ScriptRuntime::CallVirtual<&Graphic::UpdateGeometry>(this);
    else
        ScriptRuntime::CallVirtual<&Graphic::SetAllDirty>(this);
}

// Gathers what the generator needs for both drawing and measuring. Callers differ in the extents:
// the rect's size for the mesh, zero in one or both directions for preferred sizes.
TextGenerationSettings Text::GetGenerationSettings(Vector2 extents)
{
    TextGenerationSettings settings;
    settings.generationExtents = extents;
    Font* font = get_font();
    // Only a dynamic font can be rendered at a requested size. For other fonts the three size
    // fields keep the defaults of the settings struct, and get_pixelsPerUnit does the resizing.
    if (OrrinEngine::Object::op_Implicit(font) && font->get_dynamic())
    {
        settings.fontSize = m_FontData.m_FontSize;
        settings.resizeTextMinSize = m_FontData.m_MinSize;
        settings.resizeTextMaxSize = m_FontData.m_MaxSize;
    }
    settings.textAnchor = m_FontData.m_Alignment;
    // The same factor that OnFillVBO and the preferred sizes divide by afterwards; the two uses
    // must agree, or the text comes out at the wrong scale.
    settings.scaleFactor = get_pixelsPerUnit();
    settings.color = get_color();
    settings.font = font;
    settings.pivot = get_rectTransform()->get_pivot();
    settings.richText = m_FontData.m_RichText;
    settings.lineSpacing = m_FontData.m_LineSpacing;
    settings.fontStyle = m_FontData.m_FontStyle;
    settings.resizeTextForBestFit = m_FontData.m_BestFit;
    settings.updateBounds = false;
    settings.horizontalOverflow = m_FontData.m_HorizontalOverflow;
    settings.verticalOverflow = m_FontData.m_VerticalOverflow;
    return settings;
}

// Gives the anchor as a fraction of the rect, with x growing to the right and y growing upwards,
// so the upper row has y 1.
Vector2 Text::GetTextAnchorPivot(TextAnchor anchor)
{
    switch (anchor)
    {
    case TextAnchor::UpperLeft: return Vector2(0, 1);
    case TextAnchor::UpperCenter: return Vector2(0.5f, 1);
    case TextAnchor::UpperRight: return Vector2(1, 1);
    case TextAnchor::MiddleLeft: return Vector2(0, 0.5f);
    case TextAnchor::MiddleCenter: return Vector2(0.5f, 0.5f);
    case TextAnchor::MiddleRight: return Vector2(1, 0.5f);
    case TextAnchor::LowerLeft: return Vector2(0, 0);
    case TextAnchor::LowerCenter: return Vector2(0.5f, 0);
    case TextAnchor::LowerRight: return Vector2(1, 0);
    }
    // Reached by a value outside the nine anchors, which is treated as lower left.
    return Vector2(0, 0);
}

void Text::OnEnable()
{
    MaskableGraphic::OnEnable();
    // The text was off the tracker while disabled and may have missed a rebuild of the font
    // texture, so its cached glyphs are not reused.
    get_cachedTextGenerator()->Invalidate();
    FontUpdateTracker::TrackText(this);
}

void Text::OnDisable()
{
    // Undone in the reverse order of OnEnable: the text leaves the tracker before the base class
    // shuts down.
    FontUpdateTracker::UntrackText(this);
    MaskableGraphic::OnDisable();
}

void Text::UpdateGeometry()
{
    // Without a font the base rebuild is skipped, and the mesh is left as it was.
    if (OrrinEngine::Object::op_Implicit(get_font()))
        Graphic::UpdateGeometry();
}

void Text::OnFillVBO(VertexList* vbo)
{
    if (!OrrinEngine::Object::op_Implicit(get_font()))
        return;
    // Stays raised until the vertices have been copied out, so a texture rebuild in between cannot
    // invalidate the generator that this method is reading.
    m_DisableFontTextureChangedCallback = true;
    const Rect rect = get_rectTransform()->get_rect();
    const TextGenerationSettings settings = GetGenerationSettings(rect.get_size());
    get_cachedTextGenerator()->Populate(m_Text, settings);
    // Every glyph moves by one sub-pixel offset, which puts the block's anchor corner on a pixel.
    const Vector2 anchor = GetTextAnchorPivot(m_FontData.m_Alignment);
    // An x of 1 picks the right edge and other values the left; a y of 0 picks the bottom and
    // other values the top. MiddleCenter, with (0.5, 0.5), therefore uses the upper left corner.
    const Vector2 refPoint(anchor.x == 1 ? rect.get_xMax() : rect.get_xMin(),
                           anchor.y == 0 ? rect.get_yMin() : rect.get_yMax());
    // With a reference point of (10.3, 5.6) adjusted to (10, 6), the offset is (-0.3, 0.4). If the
    // point is not moved, the offset is zero and the loop skips the additions.
    const Vector2 roundingOffset = PixelAdjustPoint(refPoint) - refPoint;
    const bool snap = !(roundingOffset == Vector2());
    const float unitsPerPixel = 1.0f / get_pixelsPerUnit();
    System::Collections::Generic::List<UIVertex>* verts = get_cachedTextGenerator()->get_verts();
    for (int32_t i = 0; i < verts->get_Count(); ++i)
    {
        // Works on a local copy, so the generator's cached vertices stay in font pixels and are
        // not scaled twice when they are used again.
        UIVertex vertex = verts->get_Item(i);
        vertex.position = Vector3(vertex.position.x * unitsPerPixel, vertex.position.y * unitsPerPixel,
                                  vertex.position.z * unitsPerPixel);
        // The offset is in canvas units, so it is added after the scaling.
        if (snap)
        {
            vertex.position.x += roundingOffset.x;
            vertex.position.y += roundingOffset.y;
        }
        vbo->Add(vertex);
    }
    m_DisableFontTextureChangedCallback = false;
}

// Measured with zero extents, so the rect's present width does not enter the result. The generator
// answers in font pixels, and the division turns that into canvas units.
float Text::get_preferredWidth()
{
    const TextGenerationSettings settings = GetGenerationSettings(Vector2());
    return get_cachedTextGeneratorForLayout()->GetPreferredWidth(m_Text, settings) / get_pixelsPerUnit();
}

float Text::get_preferredHeight()
{
    // The height depends on where lines wrap, so the rect's current width is passed and the height
    // left at 0. The width therefore has to be settled before this is asked.
    const TextGenerationSettings settings = GetGenerationSettings(Vector2(get_rectTransform()->get_rect().m_Width, 0));
    return get_cachedTextGeneratorForLayout()->GetPreferredHeight(m_Text, settings) / get_pixelsPerUnit();
}

// The key is the font and the value the texts to notify for it.
System::Collections::Generic::Dictionary<Font*, System::Collections::Generic::List<Text*>*>*
    FontUpdateTracker::m_Tracked = nullptr;

namespace
{
using TrackedTexts = System::Collections::Generic::List<Text*>;

// Creates the map on first use, so tracking and untracking work in either order.
System::Collections::Generic::Dictionary<Font*, TrackedTexts*>* FontUpdateTrackerMap()
{
    if (!FontUpdateTracker::m_Tracked)
        FontUpdateTracker::m_Tracked =
            ScriptRuntime::New<System::Collections::Generic::Dictionary<Font*, TrackedTexts*>>();
    return FontUpdateTracker::m_Tracked;
}
} // namespace

// A text without a usable font is not tracked. The first text of a font creates its list and hooks
// the rebuild callback; later ones just join the list.
void FontUpdateTracker::TrackText(Text* t)
{
    Font* font = t->get_font();
    if (!OrrinEngine::Object::op_Implicit(font))
        return;
    TrackedTexts* texts = nullptr;
    if (!FontUpdateTrackerMap()->TryGetValue(font, texts))
    {
        texts = ScriptRuntime::New<TrackedTexts>();
        // m_Tracked can be used directly here because the lookup above has already created it.
        m_Tracked->Add(font, texts);
        // Combine adds to the callbacks the font already has instead of replacing them. It runs
        // once per map entry, so a rebuild does not notify the same list several times.
        font->set_textureRebuildCallback(reinterpret_cast<FontTextureRebuildCallback*>(
            System::Delegate::Combine(font->get_textureRebuildCallback(), RebuildForFont(font))));
    }
    // A text can arrive twice, for example from set_font and then from OnEnable, and must be
    // listed once so that a single UntrackText removes it.
    if (!texts->Contains(t))
        texts->Add(t);
}

// The font's entry stays in the map even when its list becomes empty. Its callback is still
// hooked, so the next text on that font must find the entry and not hook a second one.
void FontUpdateTracker::UntrackText(Text* t)
{
    Font* font = t->get_font();
    if (!OrrinEngine::Object::op_Implicit(font))
        return;
    TrackedTexts* texts = nullptr;
    if (FontUpdateTrackerMap()->TryGetValue(font, texts))
        texts->Remove(t);
}

void FontUpdateTracker::NotifyFont(Font* f)
{
    TrackedTexts* texts = nullptr;
    if (!FontUpdateTrackerMap()->TryGetValue(f, texts))
        return;
    // A text untracks itself from inside the walk when it was destroyed, so the walk goes over a copy.
    auto* snapshot = ScriptRuntime::New<TrackedTexts>();
    // The copy is taken before the first call. A text removed from the real list during the walk
    // is still visited in this round.
    snapshot->AddRange(texts);
    for (int32_t i = 0; i < snapshot->get_Count(); ++i)
        snapshot->get_Item(i)->FontTextureChanged();
}

// The lambda captures the font, which lets a callback without arguments find the right list.
FontTextureRebuildCallback* FontUpdateTracker::RebuildForFont(Font* f)
{
    return FontTextureRebuildCallback::FromLambda<FontTextureRebuildCallback>([f] { NotifyFont(f); });
}
} // namespace OrrinEngine::UI

// The fields are private to script but carry SerializeField, so they are still saved. Their names
// are what stored data refers to, so renaming one loses its saved value.
SCRIPT_DEFINE_STRUCT(OrrinEngine::UI, FontData, "OrrinEngine.UI", "FontData", OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::FontData;
    builder.AddFlags(kTypeSerializable);
    builder.Field<&FontData::m_Font>("m_Font", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&FontData::m_FontSize>("m_FontSize", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&FontData::m_FontStyle>("m_FontStyle", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&FontData::m_BestFit>("m_BestFit", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&FontData::m_MinSize>("m_MinSize", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&FontData::m_MaxSize>("m_MaxSize", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&FontData::m_Alignment>("m_Alignment", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&FontData::m_RichText>("m_RichText", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&FontData::m_HorizontalOverflow>("m_HorizontalOverflow", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&FontData::m_VerticalOverflow>("m_VerticalOverflow", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&FontData::m_LineSpacing>("m_LineSpacing", kFieldPrivate).Attribute<SerializeField>();
    builder.Method<&FontData::get_defaultFontData>("get_defaultFontData");
    builder.Method<&FontData::OnBeforeSerialize>("OnBeforeSerialize");
    builder.Method<&FontData::OnAfterDeserialize>("OnAfterDeserialize");
}

// Exposes the text to script along with its layout and serialization interfaces. Override entries
// replace a slot of a base class, while Virtual entries open one that script subclasses can
// override.
SCRIPT_DEFINE_CLASS(OrrinEngine::UI::Text, OrrinEngine::UI::MaskableGraphic, "OrrinEngine.UI", "Text",
                    OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::Text;
    builder.Implements<OrrinEngine::UI::ILayoutElement>();
    builder.Implements<OrrinEngine::ISerializationCallbackReceiver>();
    builder.Virtual<&Text::OnBeforeSerialize>("OnBeforeSerialize");
    builder.Virtual<&Text::OnAfterDeserialize>("OnAfterDeserialize");
    builder.Field<&Text::m_FontData>("m_FontData", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&Text::m_Text>("m_Text", kFieldFamily).Attribute<SerializeField>();
    // Generators are working state created again on demand, so they are kept out of saved data.
    builder.Field<&Text::m_TextCache>("m_TextCache", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Text::m_TextCacheForLayout>("m_TextCacheForLayout", kFieldPrivate | kFieldNotSerialized);
    builder.StaticField<&Text::s_DefaultText>("s_DefaultText", kFieldFamily);
    builder.Field<&Text::m_DisableFontTextureChangedCallback>("m_DisableFontTextureChangedCallback",
                                                              kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_cachedTextGenerator);
    SCRIPT_METHOD(get_cachedTextGeneratorForLayout);
    builder.Override<&Text::OnEnable>("OnEnable", kMethodFamily);
    builder.Override<&Text::OnDisable>("OnDisable", kMethodFamily);
    builder.Override<&Text::get_defaultMaterial>("get_defaultMaterial");
    builder.Override<&Text::get_mainTexture>("get_mainTexture");
    builder.Override<&Text::UpdateGeometry>("UpdateGeometry", kMethodFamily);
    builder.Override<&Text::OnFillVBO>("OnFillVBO", kMethodFamily);
    builder.Virtual<&Text::get_text>("get_text");
    builder.Virtual<&Text::set_text>("set_text");
    SCRIPT_METHOD(get_font);
    SCRIPT_METHOD(set_font);
    SCRIPT_METHOD(get_supportRichText);
    SCRIPT_METHOD(set_supportRichText);
    SCRIPT_METHOD(get_resizeTextForBestFit);
    SCRIPT_METHOD(set_resizeTextForBestFit);
    SCRIPT_METHOD(get_resizeTextMinSize);
    SCRIPT_METHOD(set_resizeTextMinSize);
    SCRIPT_METHOD(get_resizeTextMaxSize);
    SCRIPT_METHOD(set_resizeTextMaxSize);
    SCRIPT_METHOD(get_alignment);
    SCRIPT_METHOD(set_alignment);
    SCRIPT_METHOD(get_fontSize);
    SCRIPT_METHOD(set_fontSize);
    SCRIPT_METHOD(get_horizontalOverflow);
    SCRIPT_METHOD(set_horizontalOverflow);
    SCRIPT_METHOD(get_verticalOverflow);
    SCRIPT_METHOD(set_verticalOverflow);
    SCRIPT_METHOD(get_lineSpacing);
    SCRIPT_METHOD(set_lineSpacing);
    SCRIPT_METHOD(get_fontStyle);
    SCRIPT_METHOD(set_fontStyle);
    SCRIPT_METHOD(get_pixelsPerUnit);
    SCRIPT_METHOD(FontTextureChanged);
    SCRIPT_METHOD(GetTextAnchorPivot);
    // The layout system reads these through ILayoutElement. The preferred sizes are computed on
    // each request, so the two calculate steps have nothing to prepare.
    builder.Virtual<&Text::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal");
    builder.Virtual<&Text::CalculateLayoutInputVertical>("CalculateLayoutInputVertical");
    builder.Virtual<&Text::get_minWidth>("get_minWidth");
    builder.Virtual<&Text::get_preferredWidth>("get_preferredWidth");
    builder.Virtual<&Text::get_flexibleWidth>("get_flexibleWidth");
    builder.Virtual<&Text::get_minHeight>("get_minHeight");
    builder.Virtual<&Text::get_preferredHeight>("get_preferredHeight");
    builder.Virtual<&Text::get_flexibleHeight>("get_flexibleHeight");
    builder.Virtual<&Text::get_layoutPriority>("get_layoutPriority");
}

// A static class for script. NotifyFont is not registered, as it is reached through the delegate
// that RebuildForFont builds.
SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::UI::FontUpdateTracker, System::Object, "OrrinEngine.UI", "FontUpdateTracker",
                          OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeAbstract | ScriptRuntime::kTypeSealed)
{
    using OrrinEngine::UI::FontUpdateTracker;
    builder.StaticField<&FontUpdateTracker::m_Tracked>("m_Tracked", ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(TrackText);
    SCRIPT_METHOD(UntrackText);
    SCRIPT_METHOD(RebuildForFont, ScriptRuntime::kMethodPrivate);
}
