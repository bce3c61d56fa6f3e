/*
 * Measures and places the controls of an automatic GUI layout and exposes the layout classes to
 * the script runtime. Entries form a tree that is sized bottom-up, each group combining its
 * children's minimum, maximum and stretch, and then placed top-down, each group sharing out the
 * extent it was given. Widths have to be calculated and set before heights, because the height of
 * wrapped text depends on the width stored in rect. Afterwards a group's cursor hands its placed
 * entries back in the order they were added.
 */
#include "ScriptApi/GUI/GUILayoutEntry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/GUI/Event.h"
#include "ScriptApi/GUI/GUILayoutPrivate.h"
#include "ScriptApi/GUI/GUILayoutUtility.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Services/Debug.h"

namespace OrrinEngine
{

using ScriptRuntime::CallVirtual;

namespace
{
// The position in the table is the numeric EventType value, so the order must follow the enum:
// value 8 gives Layout.
const char* const kGUILayoutEventNames[] = {
    "MouseDown",   "MouseUp",         "MouseMove",      "MouseDrag",   "KeyDown",     "KeyUp",
    "ScrollWheel", "Repaint",         "Layout",         "DragUpdated", "DragPerform", "Ignore",
    "Used",        "ValidateCommand", "ExecuteCommand", "DragExited",  "ContextClick"};

// Halves away from zero.
float RoundLayoutPosition(float value)
{
    // 2.5 becomes 3 and -2.5 becomes -3, whatever the current floating-point rounding mode.
    return std::round(value);
}

// The fields of one axis: x for widths, else heights.
float& AxisMin(GUILayoutEntry* entry, bool x)
{
    // AxisMin, AxisMax and AxisStretch return references, so the group code can write a size back
    // through the same call that reads it.
    return x ? entry->minWidth : entry->minHeight;
}
float& AxisMax(GUILayoutEntry* entry, bool x)
{
    return x ? entry->maxWidth : entry->maxHeight;
}
int32_t& AxisStretch(GUILayoutEntry* entry, bool x)
{
    return x ? entry->stretchWidth : entry->stretchHeight;
}
int32_t OffsetStart(RectOffset* offset, bool x)
{
    return x ? offset->get_left() : offset->get_top();
}
int32_t OffsetEnd(RectOffset* offset, bool x)
{
    return x ? offset->get_right() : offset->get_bottom();
}
// The call goes through the virtual method, so a child that is itself a group measures its own
// children first, without a type test here.
void AxisCalc(GUILayoutEntry* entry, bool x)
{
    if (x)
        entry->CalcWidth();
    else
        entry->CalcHeight();
}
void AxisSet(GUILayoutEntry* entry, bool x, float position, float size)
{
    if (x)
        entry->SetHorizontal(position, size);
    else
        entry->SetVertical(position, size);
}
} // namespace

std::string GUILayoutEventName(EventType type)
{
    const int32_t index = int32_t(type);
    // Values outside the table, such as 17 or a negative one, come back as digits, so an error
    // message can still name the event.
    if (index >= 0 && index < int32_t(std::size(kGUILayoutEventNames)))
        return kGUILayoutEventNames[index];
    return std::to_string(index);
}

EventType CurrentGUILayoutEventType()
{
    return ScriptRuntime::NullCheck(Event::get_current())->get_type();
}

float ClampGUILayoutSize(float value, float low, float high)
{
    // The low bound is tested first and the bounds may cross, which std::clamp does not allow:
    // with 10 and 5, a value of 7 gives 10 and a value of 12 gives 5.
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

GUILayoutOptions* MakeGUILayoutOptions(std::initializer_list<GUILayoutOption*> options)
{
    // An empty list gives a zero-length array, not null; EntryApplyOptions accepts both.
    GUILayoutOptions* array = GUILayoutOptions::New(int32_t(options.size()));
    int32_t i = 0;
    for (GUILayoutOption* option : options)
        (*array)[i++] = option;
    return array;
}

// Entries

GUILayoutEntry::GUILayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style)
    : minWidth(minWidth), maxWidth(maxWidth), minHeight(minHeight), maxHeight(maxHeight)
{
    // This constructor turns a null style into the none style. The one that takes options passes
    // null on, and it then fails the NullCheck in EntryApplyStyleSettings.
    if (style == nullptr)
        style = GUIStyle::get_none();
    set_style(style);
}

GUILayoutEntry::GUILayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                               GUILayoutOptions* options)
    : minWidth(minWidth), maxWidth(maxWidth), minHeight(minHeight), maxHeight(maxHeight)
{
    set_style(style);
    // Options come after the style because applying a style overwrites both stretch values, which
    // would undo a stretch option set earlier.
    ApplyOptions(options);
}

void GUILayoutEntry::set_style(GUIStyle* value)
{
    m_Style = value;
    ApplyStyleSettings(value);
}

RectOffset* GUILayoutEntry::get_margin()
{
    // The public methods dispatch to the registered override, while the Entry-prefixed ones hold
    // the base behaviour. A group calls the latter directly, as in GroupApplyOptions, to run the
    // base step without coming back into its own override.
    return CallVirtual<&GUILayoutEntry::EntryMargin>(this);
}

void GUILayoutEntry::CalcWidth()
{
    CallVirtual<&GUILayoutEntry::EntryCalcWidth>(this);
}

void GUILayoutEntry::CalcHeight()
{
    CallVirtual<&GUILayoutEntry::EntryCalcHeight>(this);
}

void GUILayoutEntry::SetHorizontal(float x, float width)
{
    CallVirtual<&GUILayoutEntry::EntrySetHorizontal>(this, x, width);
}

void GUILayoutEntry::SetVertical(float y, float height)
{
    CallVirtual<&GUILayoutEntry::EntrySetVertical>(this, y, height);
}

void GUILayoutEntry::ApplyStyleSettings(GUIStyle* style)
{
    CallVirtual<&GUILayoutEntry::EntryApplyStyleSettings>(this, style);
}

void GUILayoutEntry::ApplyOptions(GUILayoutOptions* options)
{
    CallVirtual<&GUILayoutEntry::EntryApplyOptions>(this, options);
}

RectOffset* GUILayoutEntry::EntryMargin()
{
    return m_Style->get_margin();
}

void GUILayoutEntry::EntrySetHorizontal(float x, float width)
{
    // Just the horizontal half of rect is written, so the width pass can finish before the
    // vertical values are known.
    rect.m_XMin = x;
    rect.m_Width = width;
}

void GUILayoutEntry::EntrySetVertical(float y, float height)
{
    rect.m_YMin = y;
    rect.m_Height = height;
}

void GUILayoutEntry::EntryApplyStyleSettings(GUIStyle* style)
{
    GUIStyle* checkedStyle = ScriptRuntime::NullCheck(style);
    // A fixed size in the style rules out stretching on that axis, whatever its stretch flag says.
    // The result is a weight of 0 or 1 that the parent group sums over its children; a stretch
    // option can store another number.
    stretchWidth = checkedStyle->get_fixedWidth() == 0 && checkedStyle->get_stretchWidth() ? 1 : 0;
    stretchHeight = checkedStyle->get_fixedHeight() == 0 && checkedStyle->get_stretchHeight() ? 1 : 0;
    m_Style = style;
}

void GUILayoutEntry::EntryApplyOptions(GUILayoutOptions* options)
{
    if (options == nullptr)
        return;
    // Options apply in array order and the later one wins a conflict. On an entry with no sizes
    // yet, minWidth 100 followed by maxWidth 60 ends with both at 60, while the reverse order ends
    // with both at 100.
    for (GUILayoutOption* option : *options)
    {
        GUILayoutOption* checkedOption = ScriptRuntime::NullCheck(option);
        // The boxed type depends on the option: sizes must hold a float and stretch values an
        // int32, matching the type each case unboxes.
        System::Object* value = checkedOption->value.Get();
        switch (checkedOption->type)
        {
        case GUILayoutOptionType::fixedWidth:
            minWidth = maxWidth = ScriptRuntime::Unbox<float>(value);
            stretchWidth = 0;
            break;
        case GUILayoutOptionType::fixedHeight:
            minHeight = maxHeight = ScriptRuntime::Unbox<float>(value);
            stretchHeight = 0;
            break;
        case GUILayoutOptionType::minWidth:
            minWidth = ScriptRuntime::Unbox<float>(value);
            // A maximum of 0 is also below the new minimum, so on an entry without a maximum a
            // minWidth of 100 sets both to 100. Stretch is left alone, unlike with a fixed or
            // maximum width.
            if (maxWidth < minWidth)
                maxWidth = minWidth;
            break;
        case GUILayoutOptionType::maxWidth:
            maxWidth = ScriptRuntime::Unbox<float>(value);
            if (minWidth > maxWidth)
                minWidth = maxWidth;
            stretchWidth = 0;
            break;
        case GUILayoutOptionType::minHeight:
            minHeight = ScriptRuntime::Unbox<float>(value);
            if (maxHeight < minHeight)
                maxHeight = minHeight;
            break;
        case GUILayoutOptionType::maxHeight:
            maxHeight = ScriptRuntime::Unbox<float>(value);
            if (minHeight > maxHeight)
                minHeight = maxHeight;
            stretchHeight = 0;
            break;
        case GUILayoutOptionType::stretchWidth:
            // This is a plain overwrite, so a stretch option placed after a fixed or maximum width
            // turns stretching on again.
            stretchWidth = ScriptRuntime::Unbox<int32_t>(value);
            break;
        case GUILayoutOptionType::stretchHeight:
            stretchHeight = ScriptRuntime::Unbox<int32_t>(value);
            break;
        // Spacing has no effect on a plain entry and ends up here; GroupApplyOptions handles it
        // for groups.
        default:
            break;
        }
    }
    // A maximum of 0 means none was given.
    if (maxWidth != 0 && maxWidth < minWidth)
        maxWidth = minWidth;
    if (maxHeight != 0 && maxHeight < minHeight)
        maxHeight = minHeight;
}

// Groups

GUILayoutGroup::GUILayoutGroup()
    : GUILayoutEntry(), entries(ScriptRuntime::New<System::Collections::Generic::List<GUILayoutEntry*>>()),
      m_Margin(ScriptRuntime::New<RectOffset>())
{
    // The style is set in the body, after m_Margin has been created, because the group's style
    // step writes into m_Margin.
    set_style(GUIStyle::get_none());
}

void GUILayoutGroup::Add(GUILayoutEntry* entry)
{
    entries->Add(entry);
}

// Hands out entries in the order Add received them, so the caller must ask for controls in the
// same order and number as they were added. With 3 entries, the fourth call raises an argument
// exception.
GUILayoutEntry* GUILayoutGroup::GetNext()
{
    const int32_t count = entries->get_Count();
    if (cursor < count)
        return entries->get_Item(cursor++);
    const std::string message = "Getting control " + std::to_string(cursor) + "'s position in a group with only " +
                                std::to_string(count) + " controls when doing " +
                                GUILayoutEventName(ScriptRuntime::NullCheck(Event::get_current())->get_rawType()) +
                                "\nAborting";
    ScriptRuntime::RaiseArgumentException(message.c_str());
}

// Returns the rect of the entry GetNext gave out last, without moving the cursor. GetNext leaves
// the cursor one past that entry, hence cursor - 1. Misuse is logged and answered with kDummyRect,
// where GetNext raises an exception.
Rect GUILayoutGroup::GetLast()
{
    if (cursor == 0)
    {
        Debug::LogError(System::String::New("You cannot call GetLast immediately after beginning a group."));
        return kDummyRect;
    }
    const int32_t count = entries->get_Count();
    // A cursor equal to the count is still valid: once all 3 of 3 entries are handed out, the
    // cursor is 3 and the entry at index 2 is wanted.
    if (cursor <= count)
        return entries->get_Item(cursor - 1)->rect;
    const std::string message = "Getting control " + std::to_string(cursor) + "'s position in a group with only " +
                                std::to_string(count) + " controls when doing " +
                                GUILayoutEventName(CurrentGUILayoutEventType());
    Debug::LogError(System::String::New(message.c_str()));
    return kDummyRect;
}

void GUILayoutGroup::GroupApplyStyleSettings(GUIStyle* style)
{
    EntryApplyStyleSettings(style);
    // The four values are copied instead of keeping the style's RectOffset, because CalcAlong
    // later writes into m_Margin and must not change the style through it.
    RectOffset* margin = style->get_margin();
    m_Margin->set_left(margin->get_left());
    m_Margin->set_right(margin->get_right());
    m_Margin->set_top(margin->get_top());
    m_Margin->set_bottom(margin->get_bottom());
}

void GUILayoutGroup::GroupApplyOptions(GUILayoutOptions* options)
{
    if (options == nullptr)
        return;
    // The base pass also null-checks each option, which is what lets the loop below read
    // option->type directly.
    EntryApplyOptions(options);
    for (GUILayoutOption* option : *options)
        switch (option->type)
        {
        // A width option marks the height as the user's, and a height option the width.
        case GUILayoutOptionType::fixedWidth:
        case GUILayoutOptionType::minWidth:
        case GUILayoutOptionType::maxWidth:
            userSpecifiedHeight = true;
            break;
        case GUILayoutOptionType::fixedHeight:
        case GUILayoutOptionType::minHeight:
        case GUILayoutOptionType::maxHeight:
            userSpecifiedWidth = true;
            break;
        case GUILayoutOptionType::spacing:
            // Spacing is boxed as an int32, unlike the float sizes, so it is unboxed as one and
            // converted afterwards.
            spacing = float(ScriptRuntime::Unbox<int32_t>(option->value.Get()));
            break;
        default:
            break;
        }
}

// Measures one axis from the children. It leaves the minimum, maximum and stretch for the parent
// to read, and the child totals and stretch sum for SetAlong to share out, so it must run before
// SetAlong on the same axis. An unstyled group may also get its margin here.
void GUILayoutGroup::CalcAlong(bool x)
{
    GUIStyle* style = m_Style;
    RectOffset* padding = style->get_padding();
    const int32_t count = entries->get_Count();
    // An empty group is exactly as large as its padding. It returns before the child totals, the
    // stretch value and the style's fixed size come into play.
    if (count == 0)
    {
        AxisMin(this, x) = AxisMax(this, x) = float(x ? padding->get_horizontal() : padding->get_vertical());
        return;
    }
    GUIStyle* space = GUILayoutUtility::get_spaceStyle();
    float childMin = 0;
    float childMax = 0;
    int32_t stretchable = 0;
    int32_t startMarginMin = 0;
    int32_t endMarginMin = 0;
    // A horizontal group adds widths up, a vertical one heights; the other axis combines by maximum.
    if (x == isVertical)
    {
        bool first = true;
        for (int32_t i = 0; i < count; ++i)
        {
            GUILayoutEntry* entry = entries->get_Item(i);
            AxisCalc(entry, x);
            RectOffset* margin = entry->get_margin();
            // On this axis an entry with the space style adds to the stretch sum but not to the
            // size or the margins.
            if (entry->get_style() != space)
            {
                if (first)
                {
                    // The first entry seeds both minimums; comparing against the initial 0 would
                    // keep positive margins from ever being seen.
                    startMarginMin = OffsetStart(margin, x);
                    endMarginMin = OffsetEnd(margin, x);
                }
                else
                {
                    startMarginMin = std::min(startMarginMin, OffsetStart(margin, x));
                    endMarginMin = std::min(endMarginMin, OffsetEnd(margin, x));
                }
                first = false;
                // Widths carry the margins inside; heights in a row do not.
                const float margins = x ? float(margin->get_horizontal()) : 0.0f;
                childMin = std::max(childMin, AxisMin(entry, x) + margins);
                childMax = std::max(childMax, AxisMax(entry, x) + margins);
            }
            stretchable += AxisStretch(entry, x);
        }
        if (x)
        {
            // The margins shared by all children move outside the group. Widths of 100 with
            // margins 4 and 4, and 90 with margins 10 and 2, give a maximum of 108; less the
            // smallest start 4 and end 2, that leaves 102.
            childMin -= float(startMarginMin + endMarginMin);
            childMax -= float(startMarginMin + endMarginMin);
        }
    }
    else
    {
        int32_t lastMargin = 0;
        bool first = true;
        for (int32_t i = 0; i < count; ++i)
        {
            GUILayoutEntry* entry = entries->get_Item(i);
            AxisCalc(entry, x);
            RectOffset* margin = entry->get_margin();
            if (entry->get_style() == space)
            {
                childMin += AxisMin(entry, x);
                childMax += AxisMax(entry, x);
            }
            else
            {
                // Neighbouring margins overlap instead of adding up: an end margin of 4 followed
                // by a start margin of 6 makes a gap of 6. The first entry's start margin is left
                // out here, since it belongs to the group's outer edge.
                const float gap = first ? 0.0f : float(std::max(lastMargin, OffsetStart(margin, x)));
                childMin += AxisMin(entry, x) + spacing + gap;
                childMax += AxisMax(entry, x) + spacing + gap;
                lastMargin = OffsetEnd(margin, x);
                first = false;
            }
            stretchable += AxisStretch(entry, x);
        }
        // The loop added spacing once for each entry without the space style, but it is needed
        // just between them, so one is taken off: three such entries need two.
        childMin -= spacing;
        childMax -= spacing;
        startMarginMin = OffsetStart(entries->get_Item(0)->get_margin(), x);
        endMarginMin = lastMargin;
    }

    float paddingStart = 0;
    float paddingEnd = 0;
    // Padding and the children's outer margins overlap too, and the larger one counts: a padding
    // of 5 and a margin of 8 give 8, not 13.
    if (style != GUIStyle::get_none() || (x ? userSpecifiedWidth : userSpecifiedHeight))
    {
        paddingStart = float(std::max(OffsetStart(padding, x), startMarginMin));
        paddingEnd = float(std::max(OffsetEnd(padding, x), endMarginMin));
    }
    else if (x)
    {
        // Without a style the children's outer margins become the group's own.
        m_Margin->set_left(startMarginMin);
        m_Margin->set_right(endMarginMin);
    }
    else
    {
        m_Margin->set_top(startMarginMin);
        m_Margin->set_bottom(endMarginMin);
    }
    if (x)
    {
        childMinWidth = childMin;
        childMaxWidth = childMax;
        stretchableCountX = stretchable;
    }
    else
    {
        childMinHeight = childMin;
        childMaxHeight = childMax;
        stretchableCountY = stretchable;
    }

    float& minSize = AxisMin(this, x);
    float& maxSize = AxisMax(this, x);
    int32_t& stretch = AxisStretch(this, x);
    // A minimum set by options is a floor that the children can raise but not lower.
    minSize = std::max(minSize, childMin + paddingStart + paddingEnd);
    // A maximum of 0 means none was given, so the children decide it and pass their stretch on to
    // the group. A given maximum ends stretching. The computed maximum goes into the same field,
    // so a repeated run on the same group would take a nonzero result for a given one and clear
    // the stretch.
    if (maxSize == 0)
    {
        const bool styleStretches = x ? style->get_stretchWidth() : style->get_stretchHeight();
        stretch += stretchable + (styleStretches ? 1 : 0);
        maxSize = childMax + paddingStart + paddingEnd;
    }
    else
        stretch = 0;
    maxSize = std::max(maxSize, minSize);
    const float fixedSize = x ? style->get_fixedWidth() : style->get_fixedHeight();
    // The style's fixed size comes last, so it overrides both the children and the options.
    if (fixedSize != 0)
    {
        minSize = maxSize = fixedSize;
        stretch = 0;
    }
}

// Stores the group's own extent, then places the children inside it along one axis, using the
// sizes and totals left by CalcAlong. AxisSet is a virtual call, so a nested group goes on to
// place its own children.
void GUILayoutGroup::SetAlong(bool x, float position, float size)
{
    if (x)
        EntrySetHorizontal(position, size);
    else
        EntrySetVertical(position, size);
    const int32_t count = entries->get_Count();
    if (!x && count == 0)
        return;
    // The group's rect, stored above, keeps the real position, while the children are counted from
    // 0, relative to the group's origin.
    if (resetCoords)
        position = 0;
    GUIStyle* style = m_Style;
    GUIStyle* none = GUIStyle::get_none();
    RectOffset* padding = style->get_padding();

    if (x == isVertical)
    {
        // Every child gets the group's extent.
        if (style != none)
        {
            for (int32_t i = 0; i < count; ++i)
            {
                GUILayoutEntry* entry = entries->get_Item(i);
                RectOffset* margin = entry->get_margin();
                // The larger of margin and padding counts on each side. With a size of 200,
                // padding 5 and 5 and margins 8 and 2, the child starts at 8 and is 200 - 5 - 8 =
                // 187 wide, then limited to its own range unless it stretches.
                const float startMargin = float(std::max(OffsetStart(margin, x), OffsetStart(padding, x)));
                const float childSize =
                    size - float(std::max(OffsetEnd(margin, x), OffsetEnd(padding, x))) - startMargin;
                AxisSet(entry, x, position + startMargin,
                        AxisStretch(entry, x) != 0
                            ? childSize
                            : ClampGUILayoutSize(childSize, AxisMin(entry, x), AxisMax(entry, x)));
            }
        }
        else
        {
            // CalcAlong moved the smallest child margins out into m_Margin, so they are added back
            // before each child takes off its own. At position 10 and size 100 with group margins
            // 4 and 4, the base is 6 and 108; a child with margins 6 and 4 lands at 12 with size
            // 98.
            const float basePosition = position - float(OffsetStart(m_Margin, x));
            const float baseSize = size + float(OffsetStart(m_Margin, x) + OffsetEnd(m_Margin, x));
            for (int32_t i = 0; i < count; ++i)
            {
                GUILayoutEntry* entry = entries->get_Item(i);
                RectOffset* margin = entry->get_margin();
                const float childSize = baseSize - float(OffsetStart(margin, x) + OffsetEnd(margin, x));
                AxisSet(entry, x, basePosition + float(OffsetStart(margin, x)),
                        AxisStretch(entry, x) != 0
                            ? childSize
                            : ClampGUILayoutSize(childSize, AxisMin(entry, x), AxisMax(entry, x)));
            }
        }
        return;
    }

    // The extent is shared out along the run.
    if (style != none)
    {
        // The larger of padding and outer margin comes off each end. The loop below then skips the
        // first start margin, so it is not counted twice.
        float startMargin = float(OffsetStart(padding, x));
        float endMargin = float(OffsetEnd(padding, x));
        if (count > 0)
        {
            startMargin = std::max(startMargin, float(OffsetStart(entries->get_Item(0)->get_margin(), x)));
            endMargin = std::max(endMargin, float(OffsetEnd(entries->get_Item(count - 1)->get_margin(), x)));
        }
        position += startMargin;
        size -= startMargin + endMargin;
    }
    const float childMin = x ? childMinWidth : childMinHeight;
    const float childMax = x ? childMaxWidth : childMaxHeight;
    const int32_t stretchable = x ? stretchableCountX : stretchableCountY;
    const float toShare = size - spacing * float(count - 1);
    float t = 0;
    // t says how far the entries grow from minimum to maximum. Totals of 100 and 200 with 150 to
    // share give 0.5, so an entry of 40 to 80 becomes 60. With less than the minimum, t is 0 and
    // the entries keep their minimum even if they run past the group. Equal totals would divide by
    // zero, hence the test.
    if (childMin != childMax)
    {
        t = std::clamp((toShare - childMin) / (childMax - childMin), 0.0f, 1.0f);
        // The position adds up the child sizes, so a NaN here would spread to the entries that
        // follow; minimum sizes are used instead.
        if (std::isnan(t))
            t = 0;
    }
    // Room beyond the maximums goes to the stretching entries by weight. With 260 to share, a
    // maximum of 200 and a stretch sum of 3, each unit is worth 20, so an entry of weight 2 grows
    // by 40.
    float extra = 0;
    if (toShare > childMax && stretchable >= 1)
        extra = (toShare - childMax) / float(stretchable);
    GUIStyle* space = GUILayoutUtility::get_spaceStyle();
    int32_t lastMargin = 0;
    bool first = true;
    for (int32_t i = 0; i < count; ++i)
    {
        GUILayoutEntry* entry = entries->get_Item(i);
        float childSize = AxisMin(entry, x) + (AxisMax(entry, x) - AxisMin(entry, x)) * t;
        childSize += extra * float(AxisStretch(entry, x));
        // A space entry takes no margin and leaves lastMargin as it is, so the next control is
        // still set off by the larger of the margins on either side of the space.
        if (entry->get_style() != space)
        {
            RectOffset* margin = entry->get_margin();
            const int32_t startMargin = first ? 0 : OffsetStart(margin, x);
            position += float(std::max(lastMargin, startMargin));
            lastMargin = OffsetEnd(margin, x);
            first = false;
        }
        // The stored values are rounded but the running position is not, so rounding errors do not
        // build up: three entries of 33.4 start at 0, 33 and 67.
        AxisSet(entry, x, RoundLayoutPosition(position), RoundLayoutPosition(childSize));
        position += childSize + spacing;
    }
}

// Word-wrapped entries

GUIWordWrapSizer::GUIWordWrapSizer(GUIStyle* style, GUIContent* content, GUILayoutOptions* options)
    : GUILayoutEntry(0, 0, 0, 0, style)
{
    // The sizer keeps its own GUIContent, so setting another text or image on the caller's object
    // before the height pass does not reach it. Null content becomes an empty one.
    GUIContent* copy = ScriptRuntime::New<GUIContent>();
    if (content != nullptr)
    {
        copy->m_Text = content->m_Text;
        copy->m_Image = content->m_Image;
        copy->m_Tooltip = content->m_Tooltip;
    }
    this->content = copy;
    ApplyOptions(options);
    // Read after the options are applied and before any measuring, when a nonzero height can only
    // come from an option. An option minHeight of 40 also raises the maximum from 0 to 40, so both
    // heights are then forced.
    forcedMinHeight = minHeight;
    forcedMaxHeight = maxHeight;
}

void GUIWordWrapSizer::SizerCalcWidth()
{
    // Zero means not set by an option, and just those values are measured. The results go into the
    // same fields, so a later call finds them filled and returns at once.
    if (minWidth != 0 && maxWidth != 0)
        return;
    float narrowest = 0;
    float widest = 0;
    m_Style->CalcMinMaxWidth(content, &narrowest, &widest);
    if (minWidth == 0)
        minWidth = narrowest;
    if (maxWidth == 0)
        maxWidth = widest;
}

void GUIWordWrapSizer::SizerCalcHeight()
{
    // The forced values live apart from minHeight and maxHeight, so a measured height is never
    // mistaken for a forced one and can be worked out again.
    if (forcedMinHeight != 0 && forcedMaxHeight != 0)
        return;
    // Wrapping depends on the final width, so SetHorizontal must have stored it in rect before
    // this runs.
    const float height = m_Style->CalcHeight(content, rect.get_width());
    minHeight = forcedMinHeight != 0 ? forcedMinHeight : height;
    maxHeight = forcedMaxHeight != 0 ? forcedMaxHeight : height;
}

} // namespace OrrinEngine

// The slash marks Type as nested inside GUILayoutOption.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, GUILayoutOptionType, "OrrinEngine", "GUILayoutOption/Type",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_GUILayoutOptionType)

namespace OrrinEngine
{
// Shared by all entries: GroupToString passes the nesting depth to its children through this
// field, as ToString takes no argument.
int32_t GUILayoutEntry::indent = 0;

namespace
{
System::String* Text(const char* utf8)
{
    return System::String::New(utf8);
}

System::String* Number(float value)
{
    return ScriptRuntime::NumberToString<float>(value);
}
} // namespace

System::String* GUILayoutEntry::EntryToString()
{
    GUIStyle* style = m_Style;
    // The slots match the placeholders {0} to {5} below. Slots 3 and 5 hold the far edges, not
    // sizes: x 10 with width 50 prints as x:10-60.
    auto* place = ScriptRuntime::ArrayOf<System::Object*>::New(6);
    (*place)[0] = style != nullptr ? style->get_name() : Text("NULL");
    (*place)[1] = GetType()->get_FullName();
    (*place)[2] = ScriptRuntime::Box<float>(rect.get_x());
    (*place)[3] = ScriptRuntime::Box<float>(rect.get_x() + rect.get_width());
    (*place)[4] = ScriptRuntime::Box<float>(rect.get_y());
    (*place)[5] = ScriptRuntime::Box<float>(rect.get_y() + rect.get_height());
    // Joined in order, this gives a line ending like W: 50-100+, H: 20-20, where the + marks an
    // axis on which the entry stretches.
    auto* parts = ScriptRuntime::ArrayOf<System::String*>::New(11);
    (*parts)[0] = System::String::NewRepeated(u' ', indent);
    (*parts)[1] = System::String::Format(Text("{1}-{0} (x:{2}-{3}, y:{4}-{5})"), place);
    (*parts)[2] = Text("   -   W: ");
    (*parts)[3] = Number(minWidth);
    (*parts)[4] = Text("-");
    (*parts)[5] = Number(maxWidth);
    (*parts)[6] = Text(stretchWidth != 0 ? "+, H: " : ", H: ");
    (*parts)[7] = Number(minHeight);
    (*parts)[8] = Text("-");
    (*parts)[9] = Number(maxHeight);
    (*parts)[10] = Text(stretchHeight != 0 ? "+" : "");
    return System::String::Concat(parts);
}

System::String* GUILayoutGroup::GroupToString()
{
    const int32_t own = indent;
    // The base text comes from a direct call to EntryToString; the virtual ToString would lead
    // straight back here.
    System::String* text = System::String::Concat(EntryToString(), Text(" Margins: "), Number(childMinHeight));
    text = System::String::Concat(text, Text(" {\n"));
    // Each child's ToString reads the raised indent, so a group inside a group prints its own
    // children 8 spaces in. The saved value is put back afterwards, which also lines the closing
    // brace up with the group's first line.
    indent += 4;
    for (int32_t i = 0; i < entries->get_Count(); ++i)
        text = System::String::Concat(text, reinterpret_cast<System::Object*>((*entries)[i])->ToString(), Text("\n"));
    indent = own;
    return System::String::Concat(text, System::String::NewRepeated(u' ', own), Text("}"));
}
} // namespace OrrinEngine

SCRIPT_DEFINE_CLASS(OrrinEngine::GUILayoutOption, System::Object, "OrrinEngine", "GUILayoutOption",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUILayoutOption;
    // The type field decides how value is read, so the two must agree: a mismatch surfaces later,
    // when the option is unboxed in ApplyOptions.
    builder.Field<&GUILayoutOption::type>("type", ScriptRuntime::kFieldPublic);
    builder.Field<&GUILayoutOption::value>("value", ScriptRuntime::kFieldPublic);
    builder.Constructor<OrrinEngine::GUILayoutOptionType, System::Object*>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::GUILayoutEntry, System::Object, "OrrinEngine", "GUILayoutEntry",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUILayoutEntry;
    using OrrinEngine::GUILayoutOptions;
    using OrrinEngine::GUIStyle;
    // The strings are the names scripts see, so they must keep their spelling even if the C++
    // member is renamed.
    builder.Field<&GUILayoutEntry::minWidth>("minWidth");
    builder.Field<&GUILayoutEntry::maxWidth>("maxWidth");
    builder.Field<&GUILayoutEntry::minHeight>("minHeight");
    builder.Field<&GUILayoutEntry::maxHeight>("maxHeight");
    builder.Field<&GUILayoutEntry::rect>("rect");
    builder.Field<&GUILayoutEntry::stretchWidth>("stretchWidth");
    builder.Field<&GUILayoutEntry::stretchHeight>("stretchHeight");
    builder.Field<&GUILayoutEntry::m_Style>("m_Style", ScriptRuntime::kFieldPrivate);
    builder.Constructor<float, float, float, float, GUIStyle*>();
    builder.Constructor<float, float, float, float, GUIStyle*, GUILayoutOptions*>();
    builder.Method<&GUILayoutEntry::get_style>("get_style");
    builder.Method<&GUILayoutEntry::set_style>("set_style");
    // Registered as virtual under the public name, so that the matching public wrapper's
    // CallVirtual on this member reaches a derived class's version.
    builder.Virtual<&GUILayoutEntry::EntryMargin>("get_margin");
    builder.Virtual<&GUILayoutEntry::EntryCalcWidth>("CalcWidth");
    builder.Virtual<&GUILayoutEntry::EntryCalcHeight>("CalcHeight");
    builder.Virtual<&GUILayoutEntry::EntrySetHorizontal>("SetHorizontal");
    builder.Virtual<&GUILayoutEntry::EntrySetVertical>("SetVertical");
    builder.Virtual<&GUILayoutEntry::EntryApplyStyleSettings>("ApplyStyleSettings");
    builder.Virtual<&GUILayoutEntry::EntryApplyOptions>("ApplyOptions");
    builder.Override<&GUILayoutEntry::EntryToString>("ToString");
    builder.StaticField<&GUILayoutEntry::indent>("indent", ScriptRuntime::kFieldPrivate);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::GUILayoutGroup, OrrinEngine::GUILayoutEntry, "OrrinEngine", "GUILayoutGroup",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUILayoutGroup;
    builder.Field<&GUILayoutGroup::entries>("entries");
    builder.Field<&GUILayoutGroup::isVertical>("isVertical");
    builder.Field<&GUILayoutGroup::resetCoords>("resetCoords");
    builder.Field<&GUILayoutGroup::spacing>("spacing");
    builder.Field<&GUILayoutGroup::sameSize>("sameSize");
    builder.Field<&GUILayoutGroup::isWindow>("isWindow");
    builder.Field<&GUILayoutGroup::windowID>("windowID");
    builder.Field<&GUILayoutGroup::cursor>("cursor", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUILayoutGroup::stretchableCountX>("stretchableCountX", ScriptRuntime::kFieldFamily);
    builder.Field<&GUILayoutGroup::stretchableCountY>("stretchableCountY", ScriptRuntime::kFieldFamily);
    builder.Field<&GUILayoutGroup::userSpecifiedWidth>("userSpecifiedWidth", ScriptRuntime::kFieldFamily);
    builder.Field<&GUILayoutGroup::userSpecifiedHeight>("userSpecifiedHeight", ScriptRuntime::kFieldFamily);
    builder.Field<&GUILayoutGroup::childMinWidth>("childMinWidth", ScriptRuntime::kFieldFamily);
    builder.Field<&GUILayoutGroup::childMaxWidth>("childMaxWidth", ScriptRuntime::kFieldFamily);
    builder.Field<&GUILayoutGroup::childMinHeight>("childMinHeight", ScriptRuntime::kFieldFamily);
    builder.Field<&GUILayoutGroup::childMaxHeight>("childMaxHeight", ScriptRuntime::kFieldFamily);
    builder.Field<&GUILayoutGroup::m_Margin>("m_Margin", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&GUILayoutGroup::Add>("Add");
    builder.Method<&GUILayoutGroup::GetNext>("GetNext");
    builder.Method<&GUILayoutGroup::GetLast>("GetLast");
    builder.Method<&GUILayoutGroup::ResetCursor>("ResetCursor");
    // Each override must carry the same name as the virtual method in GUILayoutEntry, or calls
    // such as AxisCalc on a nested group would run the plain entry version and leave its children
    // unmeasured.
    builder.Override<&GUILayoutGroup::GroupMargin>("get_margin");
    builder.Override<&GUILayoutGroup::GroupCalcWidth>("CalcWidth");
    builder.Override<&GUILayoutGroup::GroupCalcHeight>("CalcHeight");
    builder.Override<&GUILayoutGroup::GroupSetHorizontal>("SetHorizontal");
    builder.Override<&GUILayoutGroup::GroupSetVertical>("SetVertical");
    builder.Override<&GUILayoutGroup::GroupApplyStyleSettings>("ApplyStyleSettings");
    builder.Override<&GUILayoutGroup::GroupApplyOptions>("ApplyOptions");
    builder.Override<&GUILayoutGroup::GroupToString>("ToString");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::GUIWordWrapSizer, OrrinEngine::GUILayoutEntry, "OrrinEngine", "GUIWordWrapSizer",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUIWordWrapSizer;
    builder.Field<&GUIWordWrapSizer::content>("content", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIWordWrapSizer::forcedMinHeight>("forcedMinHeight", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIWordWrapSizer::forcedMaxHeight>("forcedMaxHeight", ScriptRuntime::kFieldPrivate);
    builder.Constructor<OrrinEngine::GUIStyle*, OrrinEngine::GUIContent*, OrrinEngine::GUILayoutOptions*>();
    // Just the two measuring steps differ from a plain entry; margin, placement, style and options
    // are inherited from GUILayoutEntry.
    builder.Override<&GUIWordWrapSizer::SizerCalcWidth>("CalcWidth");
    builder.Override<&GUIWordWrapSizer::SizerCalcHeight>("CalcHeight");
}
