/*
 * Turns a label's settings into wrapped, fitted text and keeps its box size in step with the
 * result. Setters store a value and raise mShouldBeProcessed; ProcessText clears it, either
 * straight away through ProcessAndRequest or when a size or corner query next needs the answer.
 * ProcessText and UpdateDORUText hand their input over through the static fields of DORUText,
 * which all labels share, so those fields must be filled again before each use. Labels also
 * register in a static list and count their users per dynamic font, so that one callback can
 * refresh them when a font texture is rebuilt.
 */
#include "UiToolkit/UILabel.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/NumberFormat.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/Localization.h"
#include "UiToolkit/UIFont.h"
#include "UiToolkit/UIPopupList.h"
#include "UiToolkit/UIProgressBar.h"
#include "UiToolkit/UIRoot.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <algorithm>
#include <cmath>
#include <string>

// The label's settings, text processing and fitting, the hand-over to the text engine and the dynamic-font
// registration; its geometry and queries are in UILabelGeometry.cpp.

namespace UiToolkit
{

namespace
{
using OrrinEngine::Mathf;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;
using FontUsage = System::Collections::Generic::Dictionary<OrrinEngine::Font*, int32_t>;

int32_t RoundEven(float value)
{
    return Even(Mathf::RoundToInt(value));
}
}

// Null until EnsureStatics has run, so code that touches these must call it first.
BetterList<UILabel*>* UILabel::mList = nullptr;
FontUsage* UILabel::mFontUsage = nullptr;
UILabel::Vector3List* UILabel::mTempVerts = nullptr;
BetterList<int32_t>* UILabel::mTempIndices = nullptr;

UILabel::UILabel() : mText(System::String::GetEmpty()) {}

// mList stands for all four objects: once it is set, the others are taken to exist as well.
void UILabel::EnsureStatics()
{
    if (mList != nullptr)
        return;
    mList = ScriptRuntime::New<BetterList<UILabel*>>();
    mFontUsage = ScriptRuntime::New<FontUsage>();
    mTempVerts = ScriptRuntime::New<Vector3List>();
    mTempIndices = ScriptRuntime::New<BetterList<int32_t>>();
}

// Clears the font references from the shared text state, so a finished label's font is not left
// there for the next user.
void UILabel::ResetFontStatics()
{
    DORUText::bitmapFont = nullptr;
    DORUText::dynamicFont = nullptr;
}

bool UILabel::get_keepCrisp()
{
    // Phones count as not desktop, so only Always re-rasterises when shrinking.
    return Exists(get_trueTypeFont()) && keepCrispWhenShrunk == Crispness::Always;
}

// Raising the flag also marks the widget as changed; lowering it leaves mChanged alone, so a
// pending redraw is not lost.
void UILabel::set_shouldBeProcessed(bool value)
{
    mShouldBeProcessed = value;
    if (value)
        mChanged = true;
}

bool UILabel::get_isValid()
{
    return Exists(mFont) || Exists(mTrueTypeFont);
}

// Clears the TrueType font, so that a label has one font source at a time. MarkAsChanged leaves
// the text to be processed on the next query.
void UILabel::set_bitmapFont(UIFont* value)
{
    if (mFont == value)
        return;
    RemoveFromPanel();
    mTrueTypeFont = nullptr;
    mFont = value;
    MarkAsChanged();
}

// The label's own font comes first, then the dynamic font inside the UIFont. A null result means
// bitmap glyphs or no font at all, and the code below uses it as its test for dynamic text.
OrrinEngine::Font* UILabel::get_trueTypeFont()
{
    if (Exists(mTrueTypeFont))
        return mTrueTypeFont;
    return Exists(mFont) ? mFont->get_dynamicFont() : nullptr;
}

// The old font's use is released before the new one is counted. mFont must be cleared before
// SetActiveFont and ProcessAndRequest run, because UpdateDORUText prefers mFont whenever it
// exists.
void UILabel::set_trueTypeFont(OrrinEngine::Font* value)
{
    if (mTrueTypeFont == value)
        return;
    SetActiveFont(nullptr);
    RemoveFromPanel();
    mTrueTypeFont = value;
    set_shouldBeProcessed(true);
    mFont = nullptr;
    SetActiveFont(value);
    ProcessAndRequest();
    // Calls the widget's own version, because the label's override would flag the text that was
    // just processed for processing again.
    if (Exists(mActiveTTF))
        UIWidget::BaseMarkAsChanged();
}

// The UIFont wins here, whereas get_trueTypeFont looks at the TrueType font first.
OrrinEngine::Object* UILabel::get_ambigiousFont()
{
    if (Exists(mFont))
        return reinterpret_cast<OrrinEngine::Object*>(mFont);
    return mTrueTypeFont;
}

void UILabel::set_ambigiousFont(OrrinEngine::Object* value)
{
    if (UIFont* bf = ScriptRuntime::As<UIFont>(reinterpret_cast<System::Object*>(value)))
        set_bitmapFont(bf);
    else
        set_trueTypeFont(ScriptRuntime::As<OrrinEngine::Font>(reinterpret_cast<System::Object*>(value)));
}

// For bitmap text this is the font's native size, not mFontSize; the ratio of the two goes into
// DORUText::fontScale instead.
int32_t UILabel::get_defaultFontSize()
{
    if (Exists(get_trueTypeFont()))
        return mFontSize;
    return Exists(mFont) ? mFont->get_defaultSize() : 16;
}

// An unchanged text returns before the collider is touched. For a new text the order matters:
// processing can change the label's size, so the collider is fitted last.
void UILabel::set_text(System::String* value)
{
    if (System::String::op_Equality(mText, value))
        return;
    if (IsEmpty(value))
    {
        if (!IsEmpty(mText))
        {
            mText = System::String::GetEmpty();
            MarkAsChanged();
            ProcessAndRequest();
        }
    }
    else
    {
        mText = value;
        MarkAsChanged();
        ProcessAndRequest();
    }
    if (autoResizeBoxCollider)
        ResizeCollider();
}

void UILabel::set_fontSize(int32_t value)
{
    // Clamped before the comparison, so asking for 300 when 256 is stored counts as no change.
    value = std::clamp(value, 0, 256);
    if (mFontSize == value)
        return;
    mFontSize = value;
    set_shouldBeProcessed(true);
    ProcessAndRequest();
}

void UILabel::set_fontStyle(OrrinEngine::FontStyle value)
{
    if (mFontStyle == value)
        return;
    mFontStyle = value;
    set_shouldBeProcessed(true);
    ProcessAndRequest();
}

void UILabel::set_alignment(DORUText::Alignment value)
{
    if (mAlignment == value)
        return;
    mAlignment = value;
    set_shouldBeProcessed(true);
    ProcessAndRequest();
}

void UILabel::set_applyGradient(bool value)
{
    if (mApplyGradient == value)
        return;
    mApplyGradient = value;
    MarkAsChanged();
}

void UILabel::set_gradientTop(OrrinEngine::Color value)
{
    if (!(mGradientTop != value))
        return;
    mGradientTop = value;
    // The colour is stored either way, but without a gradient it is not visible and needs no
    // redraw. set_applyGradient marks the label when the gradient is switched on.
    if (mApplyGradient)
        MarkAsChanged();
}

void UILabel::set_gradientBottom(OrrinEngine::Color value)
{
    if (!(mGradientBottom != value))
        return;
    mGradientBottom = value;
    if (mApplyGradient)
        MarkAsChanged();
}

void UILabel::set_spacingX(int32_t value)
{
    if (mSpacingX == value)
        return;
    mSpacingX = value;
    MarkAsChanged();
}

void UILabel::set_spacingY(int32_t value)
{
    if (mSpacingY == value)
        return;
    mSpacingY = value;
    MarkAsChanged();
}

// Changes which pair of spacing values applies, so the wrapping has to be worked out again. It
// only raises the flag; the work waits for the next query.
void UILabel::set_useFloatSpacing(bool value)
{
    if (mUseFloatSpacing == value)
        return;
    mUseFloatSpacing = value;
    set_shouldBeProcessed(true);
}

void UILabel::set_floatSpacingX(float value)
{
    if (Mathf::Approximately(mFloatSpacingX, value))
        return;
    mFloatSpacingX = value;
    MarkAsChanged();
}

void UILabel::set_floatSpacingY(float value)
{
    if (Mathf::Approximately(mFloatSpacingY, value))
        return;
    mFloatSpacingY = value;
    MarkAsChanged();
}

void UILabel::set_supportEncoding(bool value)
{
    if (mEncoding == value)
        return;
    mEncoding = value;
    set_shouldBeProcessed(true);
}

void UILabel::set_symbolStyle(DORUText::SymbolStyle value)
{
    if (mSymbols == value)
        return;
    mSymbols = value;
    set_shouldBeProcessed(true);
}

void UILabel::set_overflowMethod(Overflow value)
{
    if (mOverflow == value)
        return;
    mOverflow = value;
    set_shouldBeProcessed(true);
}

void UILabel::set_multiLine(bool value)
{
    if (get_multiLine() == value)
        return;
    // Single-line mode is stored as a line limit of 1 and multi-line as 0, so turning multi-line
    // on discards an earlier limit such as 3.
    mMaxLineCount = value ? 0 : 1;
    set_shouldBeProcessed(true);
}

void UILabel::set_maxLineCount(int32_t value)
{
    if (mMaxLineCount == value)
        return;
    // Negative limits become 0, the value that set_multiLine uses for multi-line text.
    mMaxLineCount = std::max(value, 0);
    set_shouldBeProcessed(true);
    // Under ShrinkContent the box is refitted too, so that it can grow where the text now needs
    // more room.
    if (mOverflow == Overflow::ShrinkContent)
        MakePixelPerfect();
}

void UILabel::set_effectStyle(Effect value)
{
    if (mEffectStyle == value)
        return;
    mEffectStyle = value;
    set_shouldBeProcessed(true);
}

void UILabel::set_effectColor(OrrinEngine::Color value)
{
    if (!(mEffectColor != value))
        return;
    mEffectColor = value;
    if (mEffectStyle != Effect::None)
        set_shouldBeProcessed(true);
}

void UILabel::set_effectDistance(Vector2 value)
{
    if (!(mEffectDistance != value))
        return;
    mEffectDistance = value;
    set_shouldBeProcessed(true);
}

System::String* UILabel::get_processedText()
{
    // The size may have been changed without the flag being raised, so it is compared with the
    // size seen at the last call.
    if (mLastWidth != mWidth || mLastHeight != mHeight)
    {
        mLastWidth = mWidth;
        mLastHeight = mHeight;
        mShouldBeProcessed = true;
    }
    if (mShouldBeProcessed)
        ProcessText(false, true);
    return mProcessedText;
}

Vector2 UILabel::get_printedSize()
{
    if (mShouldBeProcessed)
        ProcessText(false, true);
    return mCalculatedSize;
}

// Does nothing without a font. The flag then stays raised and the text is processed once a font is
// there.
void UILabel::ProcessAndRequest()
{
    if (get_ambigiousFont() != nullptr && Exists(get_ambigiousFont()))
        ProcessText(false, true);
}

// Wraps mText into mProcessedText and fits it by the overflow mode, filling mCalculatedSize,
// mScale and mPrintedSize. With legacyMode the print size comes from the transform's x scale and
// the measured size is written back as width and height. With full, the shared text state is
// filled first and its fonts are released at the end; without it, the caller must have set that
// state up and keeps it.
void UILabel::ProcessText(bool legacyMode, bool full)
{
    // Leaves the flag raised, so a later query tries again.
    if (!get_isValid())
        return;
    mChanged = true;
    // Cleared before the work starts, so a size query made during it does not start processing a
    // second time.
    mShouldBeProcessed = false;

    const float regionX = RegionX();
    const float regionY = RegionY();
    DORUText::rectWidth = legacyMode ? (mMaxLineWidth != 0 ? mMaxLineWidth : 1000000) : get_width();
    DORUText::rectHeight = legacyMode ? (mMaxLineHeight != 0 ? mMaxLineHeight : 1000000) : get_height();
    // The region is the part of the box that is drawn: a width of 200 with a factor of 0.5 leaves
    // 100 for the text.
    DORUText::regionWidth =
        regionX != 1.0f ? Mathf::RoundToInt(float(DORUText::rectWidth) * regionX) : DORUText::rectWidth;
    DORUText::regionHeight =
        regionY != 1.0f ? Mathf::RoundToInt(float(DORUText::rectHeight) * regionY) : DORUText::rectHeight;

    mPrintedSize =
        std::abs(legacyMode ? Mathf::RoundToInt(get_cachedTransform()->get_localScale().x) : get_defaultFontSize());
    mScale = 1.0f;

    // A width of 0 ends here, while a height of 0 goes on. The return comes before UpdateDORUText,
    // so no font references have been set that would need releasing.
    if (DORUText::regionWidth < 1 || DORUText::regionHeight < 0)
    {
        mProcessedText = System::String::GetEmpty();
        return;
    }

    const bool isDynamic = Exists(get_trueTypeFont());
    if (isDynamic && get_keepCrisp())
    {
        // If there is no root, the previous density is kept.
        if (UIRoot* rt = get_root(); Exists(rt))
            mDensity = rt->get_pixelSizeAdjustment();
    }
    else
        mDensity = 1.0f;

    if (full)
        UpdateDORUText();

    // These limits must come after UpdateDORUText, which sets the rectangle to the current box. A
    // label that sizes itself needs room beyond its old box, or the old size would limit the new
    // one; ResizeHeight keeps the width as its wrapping limit.
    if (mOverflow == Overflow::ResizeFreely)
    {
        DORUText::rectWidth = 1000000;
        DORUText::regionWidth = 1000000;
    }
    if (mOverflow == Overflow::ResizeFreely || mOverflow == Overflow::ResizeHeight)
    {
        DORUText::rectHeight = 1000000;
        DORUText::regionHeight = 1000000;
    }

    if (mPrintedSize > 0)
    {
        const bool adjustSize = get_keepCrisp();
        // Looks for the largest size that fits. Only ShrinkContent repeats; the other modes accept
        // the first wrap and leave the loop. A size of 20 is tried as 20, 18, 16 and so on.
        for (int32_t ps = mPrintedSize; ps > 0; --ps)
        {
            // Crisp text is rasterised again at each smaller size. Otherwise the glyphs keep their
            // print size and are scaled, so mPrintedSize must stay fixed as the divisor: 16 out of
            // 20 gives a scale of 0.8.
            if (adjustSize)
            {
                mPrintedSize = ps;
                DORUText::fontSize = ps;
            }
            else
            {
                mScale = float(ps) / float(mPrintedSize);
                // Bitmap glyphs also need the step from native to wanted size: font size 20 on a
                // native size of 40 gives 0.5, and a shrink scale of 0.75 brings it to 0.375.
                DORUText::fontScale =
                    isDynamic ? mScale : (float(mFontSize) / float(mFont->get_defaultSize())) * mScale;
            }
            DORUText::Update(false);
            const bool fits = DORUText::WrapText(mText, mProcessedText, true);
            if (mOverflow == Overflow::ShrinkContent && !fits)
            {
                // Ends the search at size 2 or 1 with the last wrap kept, so a box that is too
                // small still gets some text.
                if (ps < 3)
                    break;
                // The loop's own step takes the second unit of two.
                --ps;
                continue;
            }
            mCalculatedSize = DORUText::CalculatePrintedSize(mProcessedText);
            // A draw region of no width or height shows nothing; the size is not divided by it.
            if (mOverflow == Overflow::ResizeFreely)
            {
                mWidth = std::max(get_minWidth(), Mathf::RoundToInt(mCalculatedSize.x));
                // The text fills only the region, so the box is scaled up to match: a text width
                // of 100 at a factor of 0.5 needs a box of 200. The minimum size is applied before
                // this division.
                if (regionX != 1.0f && regionX > 0.0f)
                    mWidth = Mathf::RoundToInt(float(mWidth) / regionX);
                mHeight = std::max(get_minHeight(), Mathf::RoundToInt(mCalculatedSize.y));
                if (regionY != 1.0f && regionY > 0.0f)
                    mHeight = Mathf::RoundToInt(float(mHeight) / regionY);
                mWidth = Even(mWidth);
                mHeight = Even(mHeight);
            }
            else if (mOverflow == Overflow::ResizeHeight)
            {
                mHeight = std::max(get_minHeight(), Mathf::RoundToInt(mCalculatedSize.y));
                if (regionY != 1.0f && regionY > 0.0f)
                    mHeight = Mathf::RoundToInt(float(mHeight) / regionY);
                mHeight = Even(mHeight);
            }
            if (legacyMode)
            {
                set_width(Mathf::RoundToInt(mCalculatedSize.x));
                set_height(Mathf::RoundToInt(mCalculatedSize.y));
                // The print size was read from this scale, so it goes back to 1 once the size is
                // held in width and height.
                get_cachedTransform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
            }
            break;
        }
    }
    else
    {
        // A print size of 0 means no text; scale and text are put into a neutral state rather than
        // left from an earlier run.
        get_cachedTransform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
        mProcessedText = System::String::GetEmpty();
        mScale = 1.0f;
    }

    // Skipped for the nested call from UpdateDORUText, which has just chosen the fonts and still
    // needs them.
    if (full)
        ResetFontStatics();
}

// Copies the label's settings into the shared text state. A font must exist: without a dynamic
// font, mFont is read unchecked. The caller releases the font references afterwards through
// ResetFontStatics.
void UILabel::UpdateDORUText()
{
    const float regionX = RegionX();
    const float regionY = RegionY();
    DORUText::fontSize = mPrintedSize;
    DORUText::fontStyle = mFontStyle;
    DORUText::rectWidth = mWidth;
    DORUText::rectHeight = mHeight;
    DORUText::regionWidth = Mathf::RoundToInt(float(mWidth) * regionX);
    DORUText::regionHeight = Mathf::RoundToInt(float(mHeight) * regionY);
    // A font with a packed shader gets no gradient, even when the label asks for one.
    DORUText::gradient = mApplyGradient && (!Exists(mFont) || !mFont->get_packedFontShader());
    DORUText::gradientTop = mGradientTop;
    DORUText::gradientBottom = mGradientBottom;
    DORUText::encoding = mEncoding;
    DORUText::premultiply = mPremultiply;
    DORUText::symbolStyle = mSymbols;
    DORUText::maxLines = mMaxLineCount;
    DORUText::spacingX = get_effectiveSpacingX();
    DORUText::spacingY = get_effectiveSpacingY();
    const bool isDynamic = Exists(get_trueTypeFont());
    DORUText::fontScale = isDynamic ? mScale : (float(mFontSize) / float(mFont->get_defaultSize())) * mScale;

    if (Exists(mFont))
    {
        UIFont* bm = mFont;
        // The font's own chain walk is bounded; a cycle ends at the font itself.
        for (int32_t depth = 0; depth < UIFont::maxReplacementDepth && Exists(bm->get_replacement()); ++depth)
            bm = bm->get_replacement();
        // A replacement still left after the bounded walk means the chain is too long or loops, so
        // the label's own font is used.
        if (Exists(bm->get_replacement()))
            bm = mFont;
        // One of the two font fields is set and the other cleared, so a font left by the previous
        // label cannot be mixed in.
        if (bm->get_isDynamic())
        {
            DORUText::dynamicFont = bm->get_dynamicFont();
            DORUText::bitmapFont = nullptr;
        }
        else
        {
            DORUText::bitmapFont = bm;
            DORUText::dynamicFont = nullptr;
        }
    }
    else
    {
        DORUText::dynamicFont = get_trueTypeFont();
        DORUText::bitmapFont = nullptr;
    }

    if (isDynamic && get_keepCrisp())
    {
        if (UIRoot* rt = get_root(); Exists(rt))
            DORUText::pixelDensity = rt->get_pixelSizeAdjustment();
    }
    else
        DORUText::pixelDensity = 1.0f;

    // The last fit was made for another pixel density, so it is repeated. Passing false for full
    // keeps ProcessText from calling back into this method.
    if (mDensity != DORUText::pixelDensity)
    {
        ProcessText(false, false);
        // The nested pass may have changed the box and, for labels that size themselves, raised
        // the limits to 1000000, so the real box is written again.
        DORUText::rectWidth = mWidth;
        DORUText::rectHeight = mHeight;
        DORUText::regionWidth = Mathf::RoundToInt(float(mWidth) * regionX);
        DORUText::regionHeight = Mathf::RoundToInt(float(mHeight) * regionY);
    }

    // Automatic alignment follows the horizontal side of the pivot; a pivot in the middle column
    // centres the text.
    if (mAlignment == DORUText::Alignment::Automatic)
    {
        switch (mPivot)
        {
        case Pivot::Left:
        case Pivot::TopLeft:
        case Pivot::BottomLeft: DORUText::alignment = DORUText::Alignment::Left; break;
        case Pivot::Right:
        case Pivot::TopRight:
        case Pivot::BottomRight: DORUText::alignment = DORUText::Alignment::Right; break;
        default: DORUText::alignment = DORUText::Alignment::Center; break;
        }
    }
    else
        DORUText::alignment = mAlignment;
    DORUText::Update();
}

// Measures the text in a box large enough not to constrain it, then takes the measured size, made
// even, as the new box. The final mark makes the text be processed again for that size.
void UILabel::AssumeNaturalSize()
{
    if (get_ambigiousFont() == nullptr)
        return;
    mWidth = 100000;
    mHeight = 100000;
    ProcessText(false, true);
    mWidth = RoundEven(mCalculatedSize.x);
    mHeight = RoundEven(mCalculatedSize.y);
    MarkAsChanged();
}

// Moves this label's use from its old font to the new one. With two labels on a font the count is
// 2; the first release makes it 1 and keeps the rebuild callback, the second makes it 0 and
// removes both callback and entry. Setting the same font again returns early, so a label is
// counted once.
void UILabel::SetActiveFont(OrrinEngine::Font* font)
{
    if (mActiveTTF == font)
        return;
    EnsureStatics();
    if (OrrinEngine::Font* active = mActiveTTF; active != nullptr)
    {
        int32_t usage = 0;
        if (mFontUsage->TryGetValue(active, usage))
        {
            usage = std::max(0, usage - 1);
            if (usage == 0)
            {
                active->set_textureRebuildCallback(nullptr);
                mFontUsage->Remove(active);
            }
            else
                mFontUsage->set_Item(active, usage);
        }
        else
            active->set_textureRebuildCallback(nullptr);
    }
    mActiveTTF = font;
    if (font != nullptr)
    {
        int32_t usage = 0;
        // Only the first user installs the callback; it is static and serves all labels, so later
        // users just raise the count.
        if (!mFontUsage->TryGetValue(font, usage))
            font->set_textureRebuildCallback(
                OrrinEngine::FontTextureRebuildCallback::FromFunction<&UILabel::OnFontTextureChanged,
                                                                      OrrinEngine::FontTextureRebuildCallback>());
        mFontUsage->set_Item(font, usage + 1);
    }
}

// The callback does not say which font was rebuilt, so every listed label with a dynamic font is
// refreshed.
void UILabel::OnFontTextureChanged()
{
    EnsureStatics();
    for (int32_t i = 0; i < mList->size; ++i)
    {
        UILabel* lbl = (*mList)[i];
        if (Exists(lbl))
        {
            OrrinEngine::Font* fnt = lbl->get_trueTypeFont();
            if (Exists(fnt))
                fnt->RequestCharactersInTexture(lbl->mText, lbl->mPrintedSize, lbl->mFontStyle);
        }
    }
    // A second pass, because each request above can still change the texture. Geometry is rebuilt
    // only after all labels have asked for their characters.
    for (int32_t i = 0; i < mList->size; ++i)
    {
        UILabel* lbl = (*mList)[i];
        if (Exists(lbl) && Exists(lbl->get_trueTypeFont()))
        {
            lbl->RemoveFromPanel();
            lbl->CreatePanel();
        }
    }
}

// A ResizeFreely label sets its width from its text, so it reports that axis as taken, as if
// anchored.
bool UILabel::LabelIsAnchoredHorizontally()
{
    return BaseIsAnchoredHorizontally() || mOverflow == Overflow::ResizeFreely;
}

// ResizeHeight joins in here, because in that mode the text decides the height but not the width.
bool UILabel::LabelIsAnchoredVertically()
{
    return BaseIsAnchoredVertically() || mOverflow == Overflow::ResizeFreely || mOverflow == Overflow::ResizeHeight;
}

// Processing can change the box under the resizing modes, so pending work must finish before the
// corners are read. The other geometry queries below do the same for the same reason.
ScriptRuntime::ArrayOf<Vector3>* UILabel::LabelLocalCorners()
{
    if (mShouldBeProcessed)
        ProcessText();
    return WidgetLocalCorners();
}

ScriptRuntime::ArrayOf<Vector3>* UILabel::LabelWorldCorners()
{
    if (mShouldBeProcessed)
        ProcessText();
    return WidgetWorldCorners();
}

ScriptRuntime::ArrayOf<Vector3>* UILabel::LabelGetSides(OrrinEngine::Transform* relativeTo)
{
    if (mShouldBeProcessed)
        ProcessText();
    return WidgetGetSides(relativeTo);
}

Vector2 UILabel::LabelLocalSize()
{
    if (mShouldBeProcessed)
        ProcessText();
    return BaseLocalSize();
}

Vector4 UILabel::LabelDrawingDimensions()
{
    if (mShouldBeProcessed)
        ProcessText();
    return BaseDrawingDimensions();
}

// Joining the list makes the label visible to OnFontTextureChanged, and SetActiveFont counts its
// use of the font. LabelOnDisable must undo both.
void UILabel::LabelOnInit()
{
    WidgetOnInit();
    EnsureStatics();
    mList->Add(this);
    SetActiveFont(get_trueTypeFont());
}

// Gives back the font use and leaves the list before the widget's own shutdown, so a font rebuild
// no longer reaches this label.
void UILabel::LabelOnDisable()
{
    SetActiveFont(nullptr);
    EnsureStatics();
    mList->Remove(this);
    WidgetOnDisable();
}

// Anchors and text cannot both decide the size. Where anchors fix what the text would set, the
// mode drops to ShrinkContent before the widget applies its anchors.
void UILabel::LabelOnAnchor()
{
    if (mOverflow == Overflow::ResizeFreely)
    {
        if (get_isFullyAnchored())
            mOverflow = Overflow::ShrinkContent;
    }
    else if (mOverflow == Overflow::ResizeHeight)
    {
        // Only the height is in dispute for ResizeHeight, so top and bottom targets are enough;
        // side anchors do not matter.
        if (topAnchor != nullptr && Exists(topAnchor->target) && bottomAnchor != nullptr &&
            Exists(bottomAnchor->target))
            mOverflow = Overflow::ShrinkContent;
    }
    WidgetOnAnchor();
}

void UILabel::LabelOnStart()
{
    WidgetOnStart();
    // Converts the older float width into mMaxLineWidth. Zeroing it makes the conversion run once,
    // so a later start does not overwrite the newer field.
    if (mLineWidth > 0.0f)
    {
        mMaxLineWidth = Mathf::RoundToInt(mLineWidth);
        mLineWidth = 0.0f;
    }
    // The old single-line flag becomes a line limit of 1 and is then reset, so it cannot override
    // a limit set later.
    if (!mMultiline)
    {
        mMaxLineCount = 1;
        mMultiline = true;
    }
    OrrinEngine::Material* mat = get_material();
    OrrinEngine::Shader* shader = Exists(mat) ? mat->get_shader() : nullptr;
    // Decided by a case-sensitive search in the shader's name. It has to be known before the
    // processing below, which passes it on to the text state.
    mPremultiply =
        Exists(shader) && ScriptRuntime::ToUtf8(shader->get_name()).find("Premultiplied") != std::string::npos;
    ProcessAndRequest();
}

// A material set on the label overrides the font's own; after that the order is UIFont, then
// TrueType font.
OrrinEngine::Material* UILabel::LabelGetMaterial()
{
    if (Exists(mMaterial))
        return mMaterial;
    if (Exists(mFont))
        return mFont->get_material();
    if (Exists(mTrueTypeFont))
        return mTrueTypeFont->get_material();
    return nullptr;
}

void UILabel::LabelSetMaterial(OrrinEngine::Material* value)
{
    if (mMaterial == value)
        return;
    // The label leaves its panel while it still has the old material, and the change mark follows
    // once the new one is stored.
    RemoveFromPanel();
    mMaterial = value;
    MarkAsChanged();
}

// Any change mark on a label also asks for its text to be processed, which the widget's version
// knows nothing about.
void UILabel::LabelMarkAsChanged()
{
    set_shouldBeProcessed(true);
    BaseMarkAsChanged();
}

// Moves old limits and shrink settings into width, height and overflow mode. The legacy pass runs
// first, because it needs the old transform scale as print size and resets it to 1.
void UILabel::LabelUpgradeFrom265()
{
    ProcessText(true, true);
    if (mShrinkToFit)
    {
        set_overflowMethod(Overflow::ShrinkContent);
        // Zeroing the line count is what steers the choice below: with a maximum width, a count of
        // 0 gives ShrinkContent and a count of 2 gives ResizeHeight. Without a maximum width the
        // label becomes ResizeFreely.
        mMaxLineCount = 0;
    }
    if (mMaxLineWidth != 0)
    {
        set_width(mMaxLineWidth);
        set_overflowMethod(mMaxLineCount > 0 ? Overflow::ResizeHeight : Overflow::ShrinkContent);
    }
    else
        set_overflowMethod(Overflow::ResizeFreely);
    if (mMaxLineHeight != 0)
        set_height(mMaxLineHeight);
    if (Exists(mFont))
    {
        // The box is made at least one native glyph size high and the font size is set to the
        // native size, which makes the bitmap size ratio 1.
        const int32_t min = mFont->get_defaultSize();
        if (get_height() < min)
            set_height(min);
        set_fontSize(min);
    }
    // Cleared once they have been carried over, so the old limits do not apply a second time.
    mMaxLineWidth = 0;
    mMaxLineHeight = 0;
    mShrinkToFit = false;
    ResizeCollider();
}

// Snaps the position to whole units, resets the scale and grows the box until the text fits at
// full size. Without a font it falls back to the widget's version.
void UILabel::LabelMakePixelPerfect()
{
    if (get_ambigiousFont() == nullptr)
    {
        BaseMakePixelPerfect();
        return;
    }
    OrrinEngine::Transform* t = get_cachedTransform();
    const Vector3 pos = t->get_localPosition();
    t->set_localPosition(Vector3(float(Mathf::RoundToInt(pos.x)), float(Mathf::RoundToInt(pos.y)),
                                 float(Mathf::RoundToInt(pos.z))));
    t->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    if (mOverflow == Overflow::ResizeFreely)
    {
        AssumeNaturalSize();
        return;
    }
    const int32_t w = get_width();
    const int32_t h = get_height();
    const Overflow over = mOverflow;
    // ResizeHeight keeps its width while measuring, since the height depends on where the lines
    // wrap.
    if (over != Overflow::ResizeHeight)
        mWidth = 100000;
    mHeight = 100000;
    // Borrowed for the measurement because this mode leaves mWidth and mHeight alone. The field is
    // written directly and restored right after, so the setter does not see a change.
    mOverflow = Overflow::ShrinkContent;
    ProcessText(false, true);
    mOverflow = over;
    const int32_t minX = Even(std::max(Mathf::RoundToInt(mCalculatedSize.x), get_minWidth()));
    const int32_t minY = Even(std::max(Mathf::RoundToInt(mCalculatedSize.y), get_minHeight()));
    // The box only grows: a width of 120 stays when the text needs 80, and becomes 150 when it
    // needs 150.
    mWidth = std::max(w, minX);
    mHeight = std::max(h, minY);
    // The text was wrapped for the oversized box, so it has to be processed again for the final
    // one.
    MarkAsChanged();
}


// Takes its value from the static current bar, so it can serve as a callback without arguments;
// when there is no current bar the text stays unchanged.
void UILabel::SetCurrentProgress()
{
    if (Exists(UIProgressBar::current))
        set_text(System::String::New(OrrinEngine::FormatSingle(UIProgressBar::current->get_value(), "F")));
}

void UILabel::SetCurrentPercent()
{
    // lround rounds halves away from zero, so a value of 0.125 becomes 12.5 and is shown as 13%.
    if (Exists(UIProgressBar::current))
        set_text(System::String::New(std::to_string(std::lround(UIProgressBar::current->get_value() * 100.0f)) + "%"));
}

void UILabel::SetCurrentSelection()
{
    if (!Exists(UIPopupList::current))
        return;
    System::String* choice = UIPopupList::current->get_value();
    // For a localized list the chosen value is a key and is looked up first; otherwise it is shown
    // as it stands.
    set_text(UIPopupList::current->isLocalized ? Localization::Get(choice) : choice);
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, LabelEffect, "", "Effect", UiToolkit::GetScriptImage, GRUM_ENUM_LabelEffect)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, LabelOverflow, "", "Overflow", UiToolkit::GetScriptImage, GRUM_ENUM_LabelOverflow)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, LabelCrispness, "", "Crispness", UiToolkit::GetScriptImage,
                         GRUM_ENUM_LabelCrispness)

SCRIPT_DEFINE_CLASS(UiToolkit::UILabel, UiToolkit::UIWidget, "", "UILabel", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UILabel;
    using OrrinEngine::SerializeField;
    SCRIPT_FIELD(keepCrispWhenShrunk);
    // Private fields need the attribute to be saved with the object, so removing it would lose the
    // stored setting.
    SCRIPT_FIELD(mTrueTypeFont, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mFont, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mText, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mFontSize, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mFontStyle, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mAlignment, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mEncoding, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mMaxLineCount, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mEffectStyle, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mEffectColor, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mSymbols, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mEffectDistance, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mOverflow, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mMaterial, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mApplyGradient, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mGradientTop, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mGradientBottom, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mSpacingX, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mSpacingY, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mUseFloatSpacing, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mFloatSpacingX, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mFloatSpacingY, kFieldPrivate).Attribute<SerializeField>();
    // This field and the four after it hold settings of the older layout. They stay serialized so
    // that LabelOnStart and LabelUpgradeFrom265 can still read and convert them.
    SCRIPT_FIELD(mShrinkToFit, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mMaxLineWidth, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mMaxLineHeight, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mLineWidth, kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(mMultiline, kFieldPrivate).Attribute<SerializeField>();
    // From here on the fields are working state that processing and font registration rebuild, so
    // they are kept out of the saved data.
    SCRIPT_FIELD(mActiveTTF, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mDensity, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mShouldBeProcessed, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mProcessedText, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mPremultiply, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mCalculatedSize, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mScale, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mPrintedSize, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mLastWidth, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mLastHeight, kFieldPrivate | kFieldNotSerialized);
    builder.StaticField<&Self::mList>("mList", kFieldPrivate);
    builder.StaticField<&Self::mFontUsage>("mFontUsage", kFieldPrivate);
    builder.StaticField<&Self::mTempVerts>("mTempVerts", kFieldPrivate);
    builder.StaticField<&Self::mTempIndices>("mTempIndices", kFieldPrivate);
    SCRIPT_METHOD(get_bitmapFont);
    SCRIPT_METHOD(set_bitmapFont);
    SCRIPT_METHOD(get_trueTypeFont);
    SCRIPT_METHOD(set_trueTypeFont);
    SCRIPT_METHOD(get_text);
    SCRIPT_METHOD(set_text);
    SCRIPT_METHOD(get_fontSize);
    SCRIPT_METHOD(set_fontSize);
    SCRIPT_METHOD(get_alignment);
    SCRIPT_METHOD(set_alignment);
    SCRIPT_METHOD(get_gradientBottom);
    SCRIPT_METHOD(set_gradientBottom);
    SCRIPT_METHOD(get_overflowMethod);
    SCRIPT_METHOD(set_overflowMethod);
    SCRIPT_METHOD(get_processedText);
    SCRIPT_METHOD(get_printedSize);
    SCRIPT_METHOD(UpdateDORUText);
    SCRIPT_METHOD(SetCurrentProgress);
    SCRIPT_METHOD(SetCurrentPercent);
    SCRIPT_METHOD(SetCurrentSelection);
    // The cast picks the overload without arguments, as the name alone would be ambiguous.
    builder.Method<static_cast<void (Self::*)()>(&Self::ProcessText)>("ProcessText");
    SCRIPT_METHOD(OnFontTextureChanged);
    // The strings are the names of the widget's virtual methods that these functions replace; they
    // must match for a call through the base class to reach the label.
    builder.Override<&Self::LabelIsAnchoredHorizontally>("get_isAnchoredHorizontally");
    builder.Override<&Self::LabelIsAnchoredVertically>("get_isAnchoredVertically");
    builder.Override<&Self::LabelLocalCorners>("get_localCorners");
    builder.Override<&Self::LabelWorldCorners>("get_worldCorners");
    builder.Override<&Self::LabelGetSides>("GetSides");
    builder.Override<&Self::LabelOnInit>("OnInit", kMethodFamily);
    builder.Override<&Self::LabelOnDisable>("OnDisable", kMethodFamily);
    builder.Override<&Self::LabelOnAnchor>("OnAnchor", kMethodFamily);
    builder.Override<&Self::LabelOnStart>("OnStart", kMethodFamily);
    builder.Override<&Self::LabelLocalSize>("get_localSize");
    builder.Override<&Self::LabelDrawingDimensions>("get_drawingDimensions");
    builder.Override<&Self::LabelGetMaterial>("get_material");
    builder.Override<&Self::LabelSetMaterial>("set_material");
    builder.Override<&Self::LabelMarkAsChanged>("MarkAsChanged");
    builder.Override<&Self::LabelUpgradeFrom265>("UpgradeFrom265");
    builder.Override<&Self::LabelMakePixelPerfect>("MakePixelPerfect");
    builder.Override<&Self::LabelOnFill>("OnFill");
}
