/*
 * Keeps a limited history of paragraphs and shows the part that fits into a label. Add stores a
 * paragraph and calls Rebuild, which wraps each one to the label and counts the lines;
 * UpdateVisibleText then joins the lines that the scroll position selects. That position, mScroll,
 * runs from 0 at the oldest line to 1 at the newest. Wheel and drag input change it through
 * set_scrollValue, which goes by way of the scroll bar and its change event when there is one.
 */
#include "UiToolkit/UITextList.h"

#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "UiToolkit/DORUText.h"
#include "UiToolkit/UIFont.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIScrollBar.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace UiToolkit
{

UITextList::UITextList()
{
    mSeparator = ScriptRuntime::ArrayOf<char16_t>::New(1);
    (*mSeparator)[0] = u'\n';
    mParagraphs = ScriptRuntime::New<BetterList<Paragraph*>>();
}

bool UITextList::get_isValid()
{
    // Without a font of either kind there is nothing to wrap or measure with, so most of the work
    // is skipped until the label has one.
    return Exists(textLabel) && (Exists(textLabel->get_bitmapFont()) || Exists(textLabel->get_trueTypeFont()));
}

float UITextList::get_lineHeight()
{
    if (!Exists(textLabel))
        return 20.0f;
    // A font size of 20 with a spacing of 4 gives 24. The label has either fractional or whole
    // spacing in use, never both.
    return float(textLabel->get_fontSize()) +
           (textLabel->get_useFloatSpacing() ? textLabel->get_floatSpacingY() : float(textLabel->get_spacingY()));
}

int32_t UITextList::get_scrollHeight()
{
    if (!get_isValid())
        return 0;
    // The number of lines that do not fit, not a pixel height. A label 200 high with lines of 24
    // shows 8 whole lines, so 30 lines in total leave 22 to scroll through.
    const int32_t visible = int32_t(std::floor(float(textLabel->get_height()) / get_lineHeight()));
    return std::max(0, mTotalLines - visible);
}

void UITextList::set_scrollValue(float value)
{
    value = OrrinEngine::Mathf::Clamp01(value);
    if (!get_isValid() || mScroll == value)
        return;
    // With a bar, mScroll is not written here: the bar's change event calls OnScrollBar, which
    // stores the value and refreshes the text.
    if (Exists(scrollBar))
        scrollBar->set_value(value);
    else
    {
        mScroll = value;
        UpdateVisibleText();
    }
}

void UITextList::Clear()
{
    mParagraphs->Clear();
    UpdateVisibleText();
}

// The second argument is ignored; the text is refreshed on every call.
void UITextList::Add(System::String* text, bool)
{
    Paragraph* ce = nullptr;
    if (mParagraphs->size < paragraphHistory)
        ce = ScriptRuntime::New<Paragraph>();
    else
    {
        // At the history limit the oldest entry is taken from the front, given the new text and
        // put back at the end, so no further Paragraph is created.
        ce = (*mParagraphs)[0];
        mParagraphs->RemoveAt(0);
    }
    ce->text = text;
    mParagraphs->Add(ce);
    Rebuild();
}

void UITextList::UpdateVisibleText()
{
    if (!get_isValid())
        return;
    if (mTotalLines == 0)
    {
        textLabel->set_text(System::String::GetEmpty());
        return;
    }
    int32_t maxLines = int32_t(std::floor(float(textLabel->get_height()) / get_lineHeight()));
    int32_t offset =
        std::max(0, OrrinEngine::Mathf::RoundToInt(mScroll * float(std::max(0, mTotalLines - maxLines))));
    std::u16string sb;
    for (int32_t i = 0; i < mParagraphs->size && maxLines > 0; ++i)
    {
        ScriptRuntime::Ref<ScriptRuntime::ArrayOf<System::String*>> lines = (*mParagraphs)[i]->lines;
        for (int32_t b = 0; b < lines->get_Length() && maxLines > 0; ++b)
        {
            // The offset counts wrapped lines across paragraphs, so the view can begin in the
            // middle of one.
            if (offset > 0)
            {
                --offset;
                continue;
            }
            if (!sb.empty())
                sb += u'\n';
            if (System::String* line = (*lines)[b])
                sb += line->View();
            --maxLines;
        }
    }
    textLabel->set_text(System::String::NewUtf16(sb));
}

void UITextList::Rebuild()
{
    if (!get_isValid())
        return;
    textLabel->UpdateDORUText();
    // WrapText takes its limits from shared static settings. The height is raised after the
    // label's settings are loaded, so that long paragraphs wrap in full instead of being cut to
    // the label.
    DORUText::rectHeight = 1000000;
    mTotalLines = 0;
    for (int32_t i = 0; i < mParagraphs->size; ++i)
    {
        Paragraph* p = (*mParagraphs)[i];
        System::String* final = nullptr;
        DORUText::WrapText(p->text, final);
        ScriptRuntime::ArrayOf<char16_t>* separator = ScriptRuntime::ArrayOf<char16_t>::New(1);
        (*separator)[0] = u'\n';
        // A null wrap result is replaced by the empty string before splitting, so lines is set for
        // every paragraph.
        p->lines = (final ? final : System::String::GetEmpty())->Split(separator);
        mTotalLines += p->lines->get_Length();
    }
    // The handle covers the visible share: 30 lines with 22 out of view give 1 - 22/30, about
    // 0.27. Other kinds of progress bar have no handle size and are left alone.
    if (auto* bar = Exists(scrollBar) ? ScriptRuntime::As<UIScrollBar>(AsObject(scrollBar)) : nullptr)
        bar->set_barSize(mTotalLines == 0 ? 1.0f : 1.0f - float(get_scrollHeight()) / float(mTotalLines));
    UpdateVisibleText();
}

void UITextList::Start()
{
    if (!Exists(textLabel))
        textLabel = static_cast<UILabel*>(get_gameObject()->GetComponentInChildren(ScriptRuntime::TypeObjectOf<UILabel>()));
    // Subscribed before the first set_scrollValue below, as with a bar that value reaches mScroll
    // only through this callback.
    if (Exists(scrollBar))
        EventDelegate::Add(scrollBar->onChange, EventDelegate::Callback::FromMember<&UITextList::OnScrollBar,
                                                                                    EventDelegate::Callback>(AsObject(this)));
    textLabel->set_overflowMethod(UILabel::Overflow::ClampContent);
    if (style == Style::Chat)
    {
        textLabel->set_pivot(Pivot::BottomLeft);
        // Chat starts at the newest line, and since mScroll stays at 1 the view follows lines
        // added later.
        set_scrollValue(1.0f);
    }
    else
    {
        textLabel->set_pivot(Pivot::TopLeft);
        set_scrollValue(0.0f);
    }
}

void UITextList::Update()
{
    if (!get_isValid())
        return;
    // Wrapping depends on the width and the number of visible lines on the height, so a change in
    // either calls for a full rebuild.
    if (textLabel->get_width() != mLastWidth || textLabel->get_height() != mLastHeight)
    {
        mLastWidth = textLabel->get_width();
        mLastHeight = textLabel->get_height();
        Rebuild();
    }
}

void UITextList::OnScroll(float val)
{
    const int32_t sh = get_scrollHeight();
    // With nothing out of view there is nothing to scroll, and the division would be by zero. A
    // val of 0.1 with lines of 24 moves the view 2.4 lines towards the start.
    if (sh != 0)
        set_scrollValue(mScroll - val * get_lineHeight() / float(sh));
}

void UITextList::OnDrag(OrrinEngine::Vector2 delta)
{
    const int32_t sh = get_scrollHeight();
    // Here the distance is divided by the line height, so the text follows the pointer: dragging
    // up 48 units with lines of 24 moves it by 2 lines.
    if (sh != 0)
        set_scrollValue(mScroll + (delta.y / get_lineHeight()) / float(sh));
}

void UITextList::OnScrollBar()
{
    // Reads the bar from the shared current pointer, so this is meant to run as a bar's change
    // callback.
    mScroll = ScriptRuntime::Ref<UIProgressBar>(UIProgressBar::current)->get_value();
    UpdateVisibleText();
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, TextListStyle, "", "UITextList/Style", UiToolkit::GetScriptImage,
                         GRUM_ENUM_TextListStyle)

SCRIPT_DEFINE_CLASS(UiToolkit::UITextList::Paragraph, System::Object, "", "UITextList/Paragraph",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(lines);
}

SCRIPT_DEFINE_CLASS(UiToolkit::UITextList, OrrinEngine::ScriptBehaviour, "", "UITextList", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UITextList;
    SCRIPT_FIELD(textLabel);
    SCRIPT_FIELD(scrollBar);
    SCRIPT_FIELD(style);
    SCRIPT_FIELD(paragraphHistory);
    SCRIPT_FIELD(mSeparator, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mParagraphs, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mScroll, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mTotalLines, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mLastWidth, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mLastHeight, kFieldFamily | kFieldNotSerialized);
    SCRIPT_METHOD(get_isValid);
    SCRIPT_METHOD(get_scrollValue);
    SCRIPT_METHOD(set_scrollValue);
    SCRIPT_METHOD(get_lineHeight, kMethodFamily);
    SCRIPT_METHOD(get_scrollHeight, kMethodFamily);
    SCRIPT_METHOD(Clear);
    // The casts pick one overload each; scripts see the short form as public and the two-argument
    // form as protected.
    builder.Method<static_cast<void (Self::*)(System::String*)>(&Self::Add)>("Add");
    builder.Method<static_cast<void (Self::*)(System::String*, bool)>(&Self::Add)>("Add", kMethodFamily);
    SCRIPT_METHOD(UpdateVisibleText, kMethodFamily);
    SCRIPT_METHOD(Rebuild, kMethodFamily);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(Update, kMethodPrivate);
    SCRIPT_METHOD(OnScroll);
    SCRIPT_METHOD(OnDrag);
    SCRIPT_METHOD(OnScrollBar, kMethodPrivate);
}
