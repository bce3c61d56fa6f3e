/*
 * Holds a label's settings and declares the calls that lay out, draw and query its text. Many
 * getters just read a field, but glyph positions depend on get_processedText, so the drawing and
 * position code asks for that first. UpdateDORUText then readies the static text engine for this
 * label, a DORUText call prints or measures, and ResetFontStatics follows. ApplyOffset moves
 * printed vertices into the widget's own space, using mCalculatedSize. The scratch lists are
 * static, so labels share them and a user has to leave them empty.
 */
#pragma once

#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "ScriptApi/Text/Font.h"
#include "UiToolkit/DORUText.h"
#include "UiToolkit/UIWidget.h"

namespace System
{
class String;
}
namespace OrrinEngine
{
enum class KeyCode : int32_t;
}

// The text widget: the raw text with its markup, a bitmap font asset or an engine dynamic font, and the
// typographic settings. The text is wrapped and fitted to the rectangle by the overflow rule lazily, when it is
// next measured or drawn, and printed through the shared text engine.

namespace UiToolkit
{

class UIFont;
class UIGeometry;

// The number of passes that LabelOnFill makes over the printed vertices depends on this value:
// none for None, one for Shadow, four for Outline and eight for Outline8. A text of 100 vertices
// therefore ends up with 100, 200, 500 or 900.
#define GRUM_ENUM_LabelEffect(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Shadow, 1) \
    ENTRY(Outline, 2) \
    ENTRY(Outline8, 3)
enum class LabelEffect : int32_t
{
    GRUM_ENUM_LabelEffect(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(LabelEffect);

// ShrinkContent is 0 and is also what mOverflow starts with. The deprecated shrinkToFit pair is
// expressed through this one value.
#define GRUM_ENUM_LabelOverflow(ENTRY) \
    ENTRY(ShrinkContent, 0) \
    ENTRY(ClampContent, 1) \
    ENTRY(ResizeFreely, 2) \
    ENTRY(ResizeHeight, 3)
enum class LabelOverflow : int32_t
{
    GRUM_ENUM_LabelOverflow(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(LabelOverflow);

#define GRUM_ENUM_LabelCrispness(ENTRY) \
    ENTRY(Never, 0) \
    ENTRY(OnDesktop, 1) \
    ENTRY(Always, 2)
enum class LabelCrispness : int32_t
{
    GRUM_ENUM_LabelCrispness(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(LabelCrispness);

class UILabel : public UIWidget
{
    SCRIPT_CLASS(UILabel)
public:
    using Effect = LabelEffect;
    using Overflow = LabelOverflow;
    using Crispness = LabelCrispness;
    using Vector3List = BetterList<OrrinEngine::Vector3>;
    using Vector2List = BetterList<OrrinEngine::Vector2>;
    using Color32List = BetterList<OrrinEngine::Color32>;

    UILabel();

    // Fonts.
    UIFont* get_bitmapFont() { return mFont; }
    void set_bitmapFont(UIFont* value);
    OrrinEngine::Font* get_trueTypeFont();
    void set_trueTypeFont(OrrinEngine::Font* value);
    OrrinEngine::Object* get_ambigiousFont();
    void set_ambigiousFont(OrrinEngine::Object* value);
    int32_t get_defaultFontSize();
    // The fill and the position queries test this before touching the text engine. When it is
    // false, LabelOnFill adds no vertices, a position lookup gives 0 and a caret move gives back
    // the index it was passed.
    bool get_isValid();

    // Text and layout.
    System::String* get_text() { return mText; }
    void set_text(System::String* value);
    int32_t get_fontSize() { return mFontSize; }
    // Kept within 0 to 256.
    void set_fontSize(int32_t value);
    OrrinEngine::FontStyle get_fontStyle() { return mFontStyle; }
    void set_fontStyle(OrrinEngine::FontStyle value);
    DORUText::Alignment get_alignment() { return mAlignment; }
    void set_alignment(DORUText::Alignment value);
    bool get_applyGradient() { return mApplyGradient; }
    void set_applyGradient(bool value);
    OrrinEngine::Color get_gradientTop() { return mGradientTop; }
    void set_gradientTop(OrrinEngine::Color value);
    OrrinEngine::Color get_gradientBottom() { return mGradientBottom; }
    void set_gradientBottom(OrrinEngine::Color value);
    int32_t get_spacingX() { return mSpacingX; }
    void set_spacingX(int32_t value);
    int32_t get_spacingY() { return mSpacingY; }
    void set_spacingY(int32_t value);
    bool get_useFloatSpacing() { return mUseFloatSpacing; }
    void set_useFloatSpacing(bool value);
    float get_floatSpacingX() { return mFloatSpacingX; }
    void set_floatSpacingX(float value);
    float get_floatSpacingY() { return mFloatSpacingY; }
    void set_floatSpacingY(float value);
    // The flag picks one of two independently stored values, so switching it loses neither. With
    // mSpacingX at 2 and mFloatSpacingX at 1.5 this gives 1.5 when the flag is set and 2.0 when it
    // is not.
    float get_effectiveSpacingX() { return mUseFloatSpacing ? mFloatSpacingX : float(mSpacingX); }
    // GetCharacterIndex adds this to the default font size to get the distance between two lines
    // for the up and down keys.
    float get_effectiveSpacingY() { return mUseFloatSpacing ? mFloatSpacingY : float(mSpacingY); }
    bool get_supportEncoding() { return mEncoding; }
    void set_supportEncoding(bool value);
    DORUText::SymbolStyle get_symbolStyle() { return mSymbols; }
    void set_symbolStyle(DORUText::SymbolStyle value);
    Overflow get_overflowMethod() { return mOverflow; }
    void set_overflowMethod(Overflow value);

    // Older names, kept for callers written against them.
    [[deprecated("Use UILabel.bitmapFont instead")]] UIFont* get_font() { return get_bitmapFont(); }
    [[deprecated("Use UILabel.bitmapFont instead")]] void set_font(UIFont* value) { set_bitmapFont(value); }
    [[deprecated("Use 'width' instead")]] int32_t get_lineWidth() { return get_width(); }
    [[deprecated("Use 'width' instead")]] void set_lineWidth(int32_t value) { set_width(value); }
    [[deprecated("Use 'height' instead")]] int32_t get_lineHeight() { return get_height(); }
    [[deprecated("Use 'height' instead")]] void set_lineHeight(int32_t value) { set_height(value); }
    [[deprecated("Use 'overflowMethod == UILabel.Overflow.ShrinkContent' instead")]] bool get_shrinkToFit()
    {
        // The answer comes from mOverflow; the mShrinkToFit field plays no part in it.
        return mOverflow == Overflow::ShrinkContent;
    }
    // False leaves the overflow method as it is.
    [[deprecated("Use 'overflowMethod == UILabel.Overflow.ShrinkContent' instead")]] void set_shrinkToFit(bool value)
    {
        if (value)
            set_overflowMethod(Overflow::ShrinkContent);
    }
    // Derived from the line limit rather than from mMultiline: a limit of 1 is single-line, while
    // 0, the initial value, or 3 counts as multi-line.
    bool get_multiLine() { return mMaxLineCount != 1; }
    void set_multiLine(bool value);
    int32_t get_maxLineCount() { return mMaxLineCount; }
    void set_maxLineCount(int32_t value);
    Effect get_effectStyle() { return mEffectStyle; }
    void set_effectStyle(Effect value);
    OrrinEngine::Color get_effectColor() { return mEffectColor; }
    void set_effectColor(OrrinEngine::Color value);
    OrrinEngine::Vector2 get_effectDistance() { return mEffectDistance; }
    void set_effectDistance(OrrinEngine::Vector2 value);
    // LabelOnFill, PrintOverlay and the position lookups call this before UpdateDORUText; keep
    // that order when adding a new query.
    System::String* get_processedText();
    OrrinEngine::Vector2 get_printedSize();

    void ProcessText() { ProcessText(false, true); }
    void ProcessText(bool legacyMode, bool full);
    // Settings of the text engine are static, so they have to be loaded for this label before a
    // DORUText call. A caller that needs a different value, as Wrap does for the height, sets it
    // after this call so that it is not overwritten.
    void UpdateDORUText();
    void AssumeNaturalSize();
    // Delegate targets: the current progress bar's value ("0.35"), as a percentage ("35%"), or the current popup
    // list's choice (translated when the list is localised); nothing without one.
    void SetCurrentProgress();
    void SetCurrentPercent();
    void SetCurrentSelection();
    void SetActiveFont(OrrinEngine::Font* font);
    static void OnFontTextureChanged();

    // Geometry and queries.
    OrrinEngine::Vector2 ApplyOffset(Vector3List* verts, int32_t start);
    void ApplyShadow(Vector3List* verts, Vector2List* uvs, Color32List* cols, int32_t start, int32_t end, float x,
                     float y);
    int32_t CalculateOffsetToFit(System::String* text);
    int32_t GetCharacterIndexAtPosition(OrrinEngine::Vector3 worldPos, bool precise);
    // With precise set the lookup uses exact character positions, otherwise approximate ones. The
    // word and URL lookups ask for the exact form, the deprecated GetCharacterIndex overloads for
    // the approximate one.
    int32_t GetCharacterIndexAtPosition(OrrinEngine::Vector2 localPos, bool precise);
    [[deprecated("Use UILabel.GetCharacterAtPosition instead")]] int32_t GetCharacterIndex(
        OrrinEngine::Vector3 worldPos)
    {
        return GetCharacterIndexAtPosition(worldPos, false);
    }
    [[deprecated("Use UILabel.GetCharacterAtPosition instead")]] int32_t GetCharacterIndex(
        OrrinEngine::Vector2 localPos)
    {
        return GetCharacterIndexAtPosition(localPos, false);
    }
    // Unlike the two deprecated overloads, this one starts from an index and a key and returns
    // where the caret should go.
    int32_t GetCharacterIndex(int32_t currentIndex, OrrinEngine::KeyCode key);
    System::String* GetWordAtPosition(OrrinEngine::Vector3 worldPos);
    System::String* GetWordAtPosition(OrrinEngine::Vector2 localPos);
    System::String* GetWordAtCharacterIndex(int32_t characterIndex);
    System::String* GetUrlAtPosition(OrrinEngine::Vector3 worldPos);
    System::String* GetUrlAtPosition(OrrinEngine::Vector2 localPos);
    System::String* GetUrlAtCharacterIndex(int32_t characterIndex);
    void PrintOverlay(int32_t start, int32_t end, UIGeometry* caret, UIGeometry* highlight,
                      OrrinEngine::Color caretColor, OrrinEngine::Color highlightColor);
    // The very large height keeps the rectangle's height from being the practical limit, so the
    // width and the other settings decide the wrapping.
    bool Wrap(System::String* text, System::String*& final) { return Wrap(text, final, 1000000); }
    bool Wrap(System::String* text, System::String*& final, int32_t height);

    // Overrides.
    bool LabelIsAnchoredHorizontally();
    bool LabelIsAnchoredVertically();
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* LabelLocalCorners();
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* LabelWorldCorners();
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* LabelGetSides(OrrinEngine::Transform* relativeTo);
    void LabelOnInit();
    void LabelOnDisable();
    void LabelOnAnchor();
    void LabelOnStart();
    OrrinEngine::Vector2 LabelLocalSize();
    OrrinEngine::Vector4 LabelDrawingDimensions();
    OrrinEngine::Material* LabelGetMaterial();
    void LabelSetMaterial(OrrinEngine::Material* value);
    void LabelMarkAsChanged();
    void LabelUpgradeFrom265();
    void LabelMakePixelPerfect();
    void LabelOnFill(Vector3List* verts, Vector2List* uvs, Color32List* cols);

    Crispness keepCrispWhenShrunk = Crispness::OnDesktop;
    OrrinEngine::Font* mTrueTypeFont = nullptr;
    UIFont* mFont = nullptr;
    System::String* mText = nullptr;
    int32_t mFontSize = 16;
    OrrinEngine::FontStyle mFontStyle = OrrinEngine::FontStyle::Normal;
    DORUText::Alignment mAlignment = DORUText::Alignment::Automatic;
    bool mEncoding = true;
    // A value of 1 makes get_multiLine false; other values make it true.
    int32_t mMaxLineCount = 0;
    Effect mEffectStyle = Effect::None;
    // The alpha here is multiplied by finalAlpha in ApplyShadow, so the effect fades together with
    // the label.
    OrrinEngine::Color mEffectColor = OrrinEngine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    DORUText::SymbolStyle mSymbols = DORUText::SymbolStyle::Normal;
    // The first effect pass uses x and the negated y, so the default of (1, 1) shifts the shadow
    // by (1, -1), to the right and down.
    OrrinEngine::Vector2 mEffectDistance = OrrinEngine::Vector2(1.0f, 1.0f);
    Overflow mOverflow = Overflow::ShrinkContent;
    OrrinEngine::Material* mMaterial = nullptr;
    bool mApplyGradient = false;
    OrrinEngine::Color mGradientTop = OrrinEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    OrrinEngine::Color mGradientBottom = OrrinEngine::Color(0.7f, 0.7f, 0.7f, 1.0f);
    int32_t mSpacingX = 0;
    int32_t mSpacingY = 0;
    bool mUseFloatSpacing = false;
    float mFloatSpacingX = 0.0f;
    float mFloatSpacingY = 0.0f;
    bool mShrinkToFit = false;
    int32_t mMaxLineWidth = 0;
    int32_t mMaxLineHeight = 0;
    float mLineWidth = 0.0f;
    bool mMultiline = true;
    OrrinEngine::Font* mActiveTTF = nullptr;
    float mDensity = 1.0f;
    // Starts true because a new label has no processed text yet.
    bool mShouldBeProcessed = true;
    System::String* mProcessedText = nullptr;
    bool mPremultiply = false;
    // ApplyOffset reads the y part to place the text vertically, so it has to match the text being
    // printed.
    OrrinEngine::Vector2 mCalculatedSize;
    float mScale = 1.0f;
    int32_t mPrintedSize = 0;
    int32_t mLastWidth = 0;
    int32_t mLastHeight = 0;

    static BetterList<UILabel*>* mList;
    static System::Collections::Generic::Dictionary<OrrinEngine::Font*, int32_t>* mFontUsage;
    // Scratch space common to all labels, paired by position with mTempIndices: entry i of one
    // belongs to entry i of the other. Queries offset the list from 0, so leftovers from an
    // earlier query would be moved a second time and matched against the wrong text.
    static Vector3List* mTempVerts;
    static BetterList<int32_t>* mTempIndices;

private:
    bool get_keepCrisp();
    void set_shouldBeProcessed(bool value);
    void ProcessAndRequest();
    void MarkLabelChanged();
    // The draw region's share of the rectangle.
    float RegionX() { return mDrawRegion.z - mDrawRegion.x; }
    float RegionY() { return mDrawRegion.w - mDrawRegion.y; }
    // The static lists are pointers, so this has to run before a query uses mTempVerts or
    // mTempIndices.
    static void EnsureStatics();
    static void ResetFontStatics();
};

}
