#include "ScriptApi/GUI/GUILayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/GUI/Event.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Services/Screen.h"

namespace OrrinEngine
{

using ScriptRuntime::CallVirtual;

namespace
{
const char* const kGUILayoutEventNames[] = {
    "MouseDown", "MouseUp", "MouseMove", "MouseDrag", "KeyDown", "KeyUp", "ScrollWheel", "Repaint", "Layout",
    "DragUpdated", "DragPerform", "Ignore", "Used", "ValidateCommand", "ExecuteCommand", "DragExited",
    "ContextClick"};

std::string GUILayoutEventName(EventType type)
{
    const int32_t index = int32_t(type);
    if (index >= 0 && index < int32_t(std::size(kGUILayoutEventNames)))
        return kGUILayoutEventNames[index];
    return std::to_string(index);
}

EventType CurrentLayoutEventType()
{
    return ScriptRuntime::NullCheck(Event::get_current())->get_type();
}

float ClampLayoutSize(float value, float low, float high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

// Halves away from zero.
float RoundLayoutPosition(float value)
{
    return std::round(value);
}

// The fields of one axis: x for widths, else heights.
float& AxisMin(GUILayoutEntry* entry, bool x)
{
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

GUILayoutOption* NewLayoutOption(GUILayoutOptionType type, float value)
{
    return ScriptRuntime::New<GUILayoutOption>(type, ScriptRuntime::Box<float>(value));
}

GUILayoutOption* NewLayoutOption(GUILayoutOptionType type, int32_t value)
{
    return ScriptRuntime::New<GUILayoutOption>(type, ScriptRuntime::Box<int32_t>(value));
}
} // namespace

GUILayoutOptions* MakeGUILayoutOptions(std::initializer_list<GUILayoutOption*> options)
{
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
    if (style == nullptr)
        style = GUIStyle::get_none();
    set_style(style);
}

GUILayoutEntry::GUILayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                               GUILayoutOptions* options)
    : minWidth(minWidth), maxWidth(maxWidth), minHeight(minHeight), maxHeight(maxHeight)
{
    set_style(style);
    ApplyOptions(options);
}

void GUILayoutEntry::set_style(GUIStyle* value)
{
    m_Style = value;
    ApplyStyleSettings(value);
}

RectOffset* GUILayoutEntry::get_margin()
{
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
    stretchWidth = checkedStyle->get_fixedWidth() == 0 && checkedStyle->get_stretchWidth() ? 1 : 0;
    stretchHeight = checkedStyle->get_fixedHeight() == 0 && checkedStyle->get_stretchHeight() ? 1 : 0;
    m_Style = style;
}

void GUILayoutEntry::EntryApplyOptions(GUILayoutOptions* options)
{
    if (options == nullptr)
        return;
    for (GUILayoutOption* option : *options)
    {
        GUILayoutOption* checkedOption = ScriptRuntime::NullCheck(option);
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
            stretchWidth = ScriptRuntime::Unbox<int32_t>(value);
            break;
        case GUILayoutOptionType::stretchHeight:
            stretchHeight = ScriptRuntime::Unbox<int32_t>(value);
            break;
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
    set_style(GUIStyle::get_none());
}

void GUILayoutGroup::Add(GUILayoutEntry* entry)
{
    entries->Add(entry);
}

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

Rect GUILayoutGroup::GetLast()
{
    if (cursor == 0)
    {
        Debug::LogError(System::String::New("You cannot call GetLast immediately after beginning a group."));
        return kDummyRect;
    }
    const int32_t count = entries->get_Count();
    if (cursor <= count)
        return entries->get_Item(cursor - 1)->rect;
    const std::string message = "Getting control " + std::to_string(cursor) + "'s position in a group with only " +
                                std::to_string(count) + " controls when doing " +
                                GUILayoutEventName(CurrentLayoutEventType());
    Debug::LogError(System::String::New(message.c_str()));
    return kDummyRect;
}

void GUILayoutGroup::GroupApplyStyleSettings(GUIStyle* style)
{
    EntryApplyStyleSettings(style);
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
            spacing = float(ScriptRuntime::Unbox<int32_t>(option->value.Get()));
            break;
        default:
            break;
        }
}

void GUILayoutGroup::CalcAlong(bool x)
{
    GUIStyle* style = m_Style;
    RectOffset* padding = style->get_padding();
    const int32_t count = entries->get_Count();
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
            if (entry->get_style() != space)
            {
                if (first)
                {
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
                const float gap = first ? 0.0f : float(std::max(lastMargin, OffsetStart(margin, x)));
                childMin += AxisMin(entry, x) + spacing + gap;
                childMax += AxisMax(entry, x) + spacing + gap;
                lastMargin = OffsetEnd(margin, x);
                first = false;
            }
            stretchable += AxisStretch(entry, x);
        }
        childMin -= spacing;
        childMax -= spacing;
        startMarginMin = OffsetStart(entries->get_Item(0)->get_margin(), x);
        endMarginMin = lastMargin;
    }

    float paddingStart = 0;
    float paddingEnd = 0;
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
    minSize = std::max(minSize, childMin + paddingStart + paddingEnd);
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
    if (fixedSize != 0)
    {
        minSize = maxSize = fixedSize;
        stretch = 0;
    }
}

void GUILayoutGroup::SetAlong(bool x, float position, float size)
{
    if (x)
        EntrySetHorizontal(position, size);
    else
        EntrySetVertical(position, size);
    const int32_t count = entries->get_Count();
    if (!x && count == 0)
        return;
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
                const float startMargin = float(std::max(OffsetStart(margin, x), OffsetStart(padding, x)));
                const float childSize = size - float(std::max(OffsetEnd(margin, x), OffsetEnd(padding, x))) - startMargin;
                AxisSet(entry, x, position + startMargin,
                        AxisStretch(entry, x) != 0
                            ? childSize
                            : ClampLayoutSize(childSize, AxisMin(entry, x), AxisMax(entry, x)));
            }
        }
        else
        {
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
                            : ClampLayoutSize(childSize, AxisMin(entry, x), AxisMax(entry, x)));
            }
        }
        return;
    }

    // The extent is shared out along the run.
    if (style != none)
    {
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
    if (childMin != childMax)
    {
        t = std::clamp((toShare - childMin) / (childMax - childMin), 0.0f, 1.0f);
        if (std::isnan(t))
            t = 0;
    }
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
        if (entry->get_style() != space)
        {
            RectOffset* margin = entry->get_margin();
            const int32_t startMargin = first ? 0 : OffsetStart(margin, x);
            position += float(std::max(lastMargin, startMargin));
            lastMargin = OffsetEnd(margin, x);
            first = false;
        }
        AxisSet(entry, x, RoundLayoutPosition(position), RoundLayoutPosition(childSize));
        position += childSize + spacing;
    }
}

// Word-wrapped entries

GUIWordWrapSizer::GUIWordWrapSizer(GUIStyle* style, GUIContent* content, GUILayoutOptions* options)
    : GUILayoutEntry(0, 0, 0, 0, style)
{
    GUIContent* copy = ScriptRuntime::New<GUIContent>();
    if (content != nullptr)
    {
        copy->m_Text = content->m_Text;
        copy->m_Image = content->m_Image;
        copy->m_Tooltip = content->m_Tooltip;
    }
    this->content = copy;
    ApplyOptions(options);
    forcedMinHeight = minHeight;
    forcedMaxHeight = maxHeight;
}

void GUIWordWrapSizer::SizerCalcWidth()
{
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
    if (forcedMinHeight != 0 && forcedMaxHeight != 0)
        return;
    const float height = m_Style->CalcHeight(content, rect.get_width());
    minHeight = forcedMinHeight != 0 ? forcedMinHeight : height;
    maxHeight = forcedMaxHeight != 0 ? forcedMaxHeight : height;
}

// Layout state

LayoutCache::LayoutCache()
    : topLevel(ScriptRuntime::New<GUILayoutGroup>()), layoutGroups(ScriptRuntime::New<System::Collections::Stack>()),
      windows(ScriptRuntime::New<GUILayoutGroup>())
{
    layoutGroups->Push(topLevel.Get());
}

System::Collections::Generic::Dictionary<int32_t, LayoutCache*>* GUILayoutUtility::storedLayouts = nullptr;
System::Collections::Generic::Dictionary<int32_t, LayoutCache*>* GUILayoutUtility::storedWindows = nullptr;
LayoutCache* GUILayoutUtility::current = nullptr;
GUIStyle* GUILayoutUtility::s_SpaceStyle = nullptr;

LayoutCache* GUILayoutUtility::Current()
{
    if (current == nullptr)
        current = ScriptRuntime::New<LayoutCache>();
    return current;
}

LayoutCache* GUILayoutUtility::SelectIDList(int32_t instanceID, bool isWindow)
{
    using Map = System::Collections::Generic::Dictionary<int32_t, LayoutCache*>;
    if (storedLayouts == nullptr)
        storedLayouts = ScriptRuntime::New<Map>();
    if (storedWindows == nullptr)
        storedWindows = ScriptRuntime::New<Map>();
    Map* map = isWindow ? storedWindows : storedLayouts;
    LayoutCache* cache = nullptr;
    if (!map->TryGetValue(instanceID, cache) || cache == nullptr)
    {
        cache = ScriptRuntime::New<LayoutCache>();
        map->set_Item(instanceID, cache);
    }
    LayoutCache* view = Current();
    view->topLevel = cache->topLevel;
    view->layoutGroups = cache->layoutGroups;
    view->windows = cache->windows;
    return cache;
}

namespace
{
// A layout event drops the owner's last tree for a fresh one.
GUILayoutGroup* StartLayoutTree(LayoutCache* cache, LayoutCache* view)
{
    GUILayoutGroup* top = ScriptRuntime::New<GUILayoutGroup>();
    cache->topLevel = top;
    view->topLevel = top;
    view->layoutGroups->Clear();
    GUILayoutGroup* holder = ScriptRuntime::New<GUILayoutGroup>();
    cache->windows = holder;
    view->windows = holder;
    return top;
}
} // namespace

void GUILayoutUtility::Begin(int32_t instanceID)
{
    LayoutCache* cache = SelectIDList(instanceID, false);
    LayoutCache* view = Current();
    if (CurrentLayoutEventType() == EventType::Layout)
    {
        GUILayoutGroup* top = StartLayoutTree(cache, view);
        view->layoutGroups->Push(top);
        return;
    }
    view->topLevel = cache->topLevel;
    view->layoutGroups = cache->layoutGroups;
    view->windows = cache->windows;
}

void GUILayoutUtility::BeginWindow(int32_t windowID, GUIStyle* style, GUILayoutOptions* options)
{
    LayoutCache* cache = SelectIDList(windowID, true);
    LayoutCache* view = Current();
    if (CurrentLayoutEventType() == EventType::Layout)
    {
        GUILayoutGroup* top = StartLayoutTree(cache, view);
        top->set_style(style);
        top->windowID = windowID;
        if (options != nullptr)
            top->ApplyOptions(options);
        view->layoutGroups->Push(top);
        return;
    }
    view->topLevel = cache->topLevel;
    view->layoutGroups = cache->layoutGroups;
    view->windows = cache->windows;
}

void GUILayoutUtility::Layout()
{
    GUILayoutGroup* top = Current()->topLevel;
    if (top->windowID == -1)
    {
        top->CalcWidth();
        top->SetHorizontal(0, std::min(float(Screen::get_width()), top->maxWidth));
        top->CalcHeight();
        top->SetVertical(0, std::min(float(Screen::get_height()), top->maxHeight));
    }
    else
        LayoutSingleGroup(top);
    LayoutFreeGroup(Current()->windows);
}

void GUILayoutUtility::LayoutFromEditorWindow()
{
    GUILayoutGroup* top = Current()->topLevel;
    top->CalcWidth();
    top->SetHorizontal(0, float(Screen::get_width()));
    top->CalcHeight();
    top->SetVertical(0, float(Screen::get_height()));
    LayoutFreeGroup(Current()->windows);
}

void GUILayoutUtility::LayoutFreeGroup(GUILayoutGroup* holder)
{
    const int32_t count = holder->entries->get_Count();
    for (int32_t i = 0; i < count; ++i)
        LayoutSingleGroup(ScriptRuntime::Cast<GUILayoutGroup>(holder->entries->get_Item(i)));
    holder->ResetCursor();
}

void GUILayoutUtility::LayoutSingleGroup(GUILayoutGroup* group)
{
    if (!group->isWindow)
    {
        // An area keeps the size it was given and the position recorded in its rectangle.
        const float minWidth = group->minWidth;
        const float maxWidth = group->maxWidth;
        group->CalcWidth();
        group->SetHorizontal(group->rect.get_x(), ClampLayoutSize(group->maxWidth, minWidth, maxWidth));
        const float minHeight = group->minHeight;
        const float maxHeight = group->maxHeight;
        group->CalcHeight();
        group->SetVertical(group->rect.get_y(), ClampLayoutSize(group->maxHeight, minHeight, maxHeight));
        return;
    }
    // A window grows or shrinks to fit its content within its limits.
    group->CalcWidth();
    const Rect window = Internal_GetWindowRect(group->windowID);
    group->SetHorizontal(window.get_x(), ClampLayoutSize(window.get_width(), group->minWidth, group->maxWidth));
    group->CalcHeight();
    group->SetVertical(window.get_y(), ClampLayoutSize(window.get_height(), group->minHeight, group->maxHeight));
    Internal_MoveWindow(group->windowID, group->rect);
}

GUILayoutGroup* GUILayoutUtility::BeginLayoutGroup(GUIStyle* style, GUILayoutOptions* options)
{
    LayoutCache* view = Current();
    GUILayoutGroup* group = nullptr;
    const EventType type = CurrentLayoutEventType();
    if (type == EventType::Layout || type == EventType::Used)
    {
        group = ScriptRuntime::New<GUILayoutGroup>();
        group->set_style(style);
        if (options != nullptr)
            group->ApplyOptions(options);
        view->topLevel->Add(group);
    }
    else
    {
        group = ScriptRuntime::As<GUILayoutGroup>(reinterpret_cast<System::Object*>(view->topLevel->GetNext()));
        if (group == nullptr)
        {
            const std::string message = "GUILayout: Mismatched LayoutGroup." + GUILayoutEventName(type);
            ScriptRuntime::RaiseArgumentException(message.c_str());
        }
        group->ResetCursor();
    }
    view->layoutGroups->Push(reinterpret_cast<System::Object*>(group));
    view->topLevel = group;
    return group;
}

void GUILayoutUtility::EndLayoutGroup()
{
    LayoutCache* view = Current();
    view->layoutGroups->Pop();
    view->topLevel = reinterpret_cast<GUILayoutGroup*>(view->layoutGroups->Peek());
}

Rect GUILayoutUtility::GetRect(float width, float height)
{
    return DoGetRect(width, width, height, height, GUIStyle::get_none(), nullptr);
}

Rect GUILayoutUtility::DoGetRect(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    GUIUtility::CheckOnGUI();
    const EventType type = CurrentLayoutEventType();
    if (type == EventType::Layout)
    {
        GUILayoutGroup* top = Current()->topLevel;
        if (style->get_isHeightDependantOnWidth())
            top->Add(ScriptRuntime::New<GUIWordWrapSizer>(style, content, options));
        else
        {
            const Vector2 size = style->CalcSize(content);
            top->Add(ScriptRuntime::New<GUILayoutEntry>(size.x, size.x, size.y, size.y, style, options));
        }
        return GUILayoutEntry::kDummyRect;
    }
    if (type == EventType::Used)
        return GUILayoutEntry::kDummyRect;
    return Current()->topLevel->GetNext()->rect;
}

Rect GUILayoutUtility::DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                                 GUILayoutOptions* options)
{
    const EventType type = CurrentLayoutEventType();
    if (type == EventType::Layout)
    {
        Current()->topLevel->Add(
            ScriptRuntime::New<GUILayoutEntry>(minWidth, maxWidth, minHeight, maxHeight, style, options));
        return GUILayoutEntry::kDummyRect;
    }
    if (type == EventType::Used)
        return GUILayoutEntry::kDummyRect;
    return Current()->topLevel->GetNext()->rect;
}

Rect GUILayoutUtility::GetLastRect()
{
    const EventType type = CurrentLayoutEventType();
    if (type == EventType::Layout || type == EventType::Used)
        return GUILayoutEntry::kDummyRect;
    return Current()->topLevel->GetLast();
}

Rect GUILayoutUtility::Internal_GetWindowRect(int32_t windowID)
{
    Rect value;
    SCRIPT_INTERNAL_CALL(void (*)(int32_t, Rect*), "OrrinEngine.GUILayoutUtility::Internal_GetWindowRect")
    (windowID, &value);
    return value;
}

void GUILayoutUtility::Internal_MoveWindow(int32_t windowID, Rect rect)
{
    SCRIPT_INTERNAL_CALL(void (*)(int32_t, Rect*), "OrrinEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow")
    (windowID, &rect);
}

GUIStyle* GUILayoutUtility::get_spaceStyle()
{
    if (s_SpaceStyle == nullptr)
        s_SpaceStyle = ScriptRuntime::New<GUIStyle>();
    s_SpaceStyle->set_stretchWidth(false);
    return s_SpaceStyle;
}

// Layout controls

GUILayoutOption* GUILayout::Width(float width)
{
    return NewLayoutOption(GUILayoutOptionType::fixedWidth, width);
}

GUILayoutOption* GUILayout::Height(float height)
{
    return NewLayoutOption(GUILayoutOptionType::fixedHeight, height);
}

GUILayoutOption* GUILayout::MinWidth(float minWidth)
{
    return NewLayoutOption(GUILayoutOptionType::minWidth, minWidth);
}

GUILayoutOption* GUILayout::MaxWidth(float maxWidth)
{
    return NewLayoutOption(GUILayoutOptionType::maxWidth, maxWidth);
}

GUILayoutOption* GUILayout::MinHeight(float minHeight)
{
    return NewLayoutOption(GUILayoutOptionType::minHeight, minHeight);
}

GUILayoutOption* GUILayout::ExpandWidth(bool expand)
{
    return NewLayoutOption(GUILayoutOptionType::stretchWidth, int32_t(expand ? 1 : 0));
}

GUILayoutOption* GUILayout::ExpandHeight(bool expand)
{
    return NewLayoutOption(GUILayoutOptionType::stretchHeight, int32_t(expand ? 1 : 0));
}

void GUILayout::Label(System::String* text, GUILayoutOptions* options)
{
    GUIContent* content = GUIContent::Temp(text);
    GUIStyle* style = ScriptRuntime::NullCheck(GUI::s_Skin)->get_label();
    GUI::Label(GUILayoutUtility::GetRect(content, style, options), content, style);
}

bool GUILayout::Button(System::String* text, GUILayoutOptions* options)
{
    GUIContent* content = GUIContent::Temp(text);
    GUIStyle* style = ScriptRuntime::NullCheck(GUI::s_Skin)->get_button();
    return GUI::Button(GUILayoutUtility::GetRect(content, style, options), content, style);
}

System::String* GUILayout::TextField(System::String* text, GUILayoutOptions* options)
{
    return DoTextField(text, -1, false, ScriptRuntime::NullCheck(GUI::s_Skin)->get_textField(), options);
}

System::String* GUILayout::TextField(System::String* text, GUIStyle* style, GUILayoutOptions* options)
{
    return DoTextField(text, -1, false, style, options);
}

System::String* GUILayout::DoTextField(System::String* text, int32_t maxLength, bool multiline, GUIStyle* style,
                                       GUILayoutOptions* options)
{
    const int32_t id = GUIUtility::GetControlID(FocusType::Keyboard);
    GUIContent* content = GUIContent::Temp(text);
    // Text an input method is composing is measured with the field but not edited.
    const bool focused = GUIUtility::get_keyboardControl() == id;
    if (focused)
        content = GUIContent::Temp(System::String::Concat(text, Input::get_compositionString()));
    const Rect position = GUILayoutUtility::GetRect(content, style, options);
    if (focused)
        content = GUIContent::Temp(text);
    GUI::DoTextField(position, id, content, multiline, maxLength, style);
    return content->get_text();
}

float GUILayout::HorizontalSlider(float value, float leftValue, float rightValue, GUILayoutOptions* options)
{
    GUISkin* skin = ScriptRuntime::NullCheck(GUI::s_Skin);
    GUIStyle* slider = skin->get_horizontalSlider();
    GUIStyle* thumb = skin->get_horizontalSliderThumb();
    const Rect position = GUILayoutUtility::GetRect(GUIContent::Temp(System::String::New("mmmm")), slider, options);
    return GUI::HorizontalSlider(position, value, leftValue, rightValue, slider, thumb);
}

void GUILayout::Space(float pixels)
{
    GUIUtility::CheckOnGUI();
    GUIStyle* space = GUILayoutUtility::get_spaceStyle();
    if (GUILayoutUtility::current->topLevel->isVertical)
        GUILayoutUtility::GetRect(0, pixels, space, MakeGUILayoutOptions({Height(pixels)}));
    else
        GUILayoutUtility::GetRect(pixels, 0, space, MakeGUILayoutOptions({Width(pixels)}));
}

void GUILayout::FlexibleSpace()
{
    GUIUtility::CheckOnGUI();
    GUILayoutOption* option =
        GUILayoutUtility::current->topLevel->isVertical ? ExpandHeight(true) : ExpandWidth(true);
    // Far above the weight 1 of stretching controls, so flexible space takes nearly all the room.
    option->value = ScriptRuntime::Box<int32_t>(10000);
    GUILayoutUtility::GetRect(0, 0, GUILayoutUtility::get_spaceStyle(), MakeGUILayoutOptions({option}));
}

void GUILayout::BeginHorizontal(GUILayoutOptions* options)
{
    BeginHorizontal(GUIContent::get_none(), GUIStyle::get_none(), options);
}

void GUILayout::BeginHorizontal(GUIStyle* style, GUILayoutOptions* options)
{
    BeginHorizontal(GUIContent::get_none(), style, options);
}

void GUILayout::BeginHorizontal(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    GUILayoutGroup* group = GUILayoutUtility::BeginLayoutGroup(style, options);
    group->isVertical = false;
    if (style != GUIStyle::get_none() || content != GUIContent::get_none())
        GUI::Box(group->rect, content, style);
}

void GUILayout::EndHorizontal()
{
    GUILayoutUtility::EndLayoutGroup();
}

void GUILayout::BeginVertical(GUILayoutOptions* options)
{
    BeginVertical(GUIContent::get_none(), GUIStyle::get_none(), options);
}

void GUILayout::BeginVertical(GUIStyle* style, GUILayoutOptions* options)
{
    BeginVertical(GUIContent::get_none(), style, options);
}

void GUILayout::BeginVertical(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    GUILayoutGroup* group = GUILayoutUtility::BeginLayoutGroup(style, options);
    group->isVertical = true;
    // Unlike a row, a column with content but no style draws nothing.
    if (style != GUIStyle::get_none())
        GUI::Box(group->rect, content, style);
}

void GUILayout::EndVertical()
{
    GUILayoutUtility::EndLayoutGroup();
}

Rect GUILayout::Window(int32_t id, Rect screenRect, WindowFunction* func, System::String* text,
                       GUILayoutOptions* options)
{
    return DoWindow(id, screenRect, func, GUIContent::Temp(text), ScriptRuntime::NullCheck(GUI::s_Skin)->get_window(),
                    options);
}

Rect GUILayout::DoWindow(int32_t id, Rect screenRect, WindowFunction* func, GUIContent* content, GUIStyle* style,
                         GUILayoutOptions* options)
{
    GUIUtility::CheckOnGUI();
    LayoutedWindow* window = ScriptRuntime::New<LayoutedWindow>(func, screenRect, content, options, style);
    WindowFunction* call = WindowFunction::FromMember<&LayoutedWindow::DoWindow, WindowFunction>(
        reinterpret_cast<System::Object*>(window));
    return GUI::Window(id, screenRect, call, content, style);
}

LayoutedWindow::LayoutedWindow(WindowFunction* func, Rect screenRect, GUIContent*, GUILayoutOptions* options,
                               GUIStyle* style)
    : func(func), screenRect(screenRect), options(options), style(style)
{
}

void LayoutedWindow::DoWindow(int32_t windowID)
{
    GUILayoutGroup* group = GUILayoutUtility::current->topLevel;
    if (CurrentLayoutEventType() == EventType::Layout)
    {
        group->resetCoords = true;
        group->rect = screenRect;
        if (options != nullptr)
            group->ApplyOptions(options);
        group->isWindow = true;
        group->windowID = windowID;
        group->set_style(style);
    }
    else
        group->ResetCursor();
    func->Invoke(windowID);
}

} // namespace OrrinEngine

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, GUILayoutOptionType, "OrrinEngine", "GUILayoutOption/Type",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_GUILayoutOptionType)

SCRIPT_DEFINE_CLASS(OrrinEngine::GUILayoutOption, System::Object, "OrrinEngine", "GUILayoutOption",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUILayoutOption;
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
    builder.Virtual<&GUILayoutEntry::EntryMargin>("get_margin");
    builder.Virtual<&GUILayoutEntry::EntryCalcWidth>("CalcWidth");
    builder.Virtual<&GUILayoutEntry::EntryCalcHeight>("CalcHeight");
    builder.Virtual<&GUILayoutEntry::EntrySetHorizontal>("SetHorizontal");
    builder.Virtual<&GUILayoutEntry::EntrySetVertical>("SetVertical");
    builder.Virtual<&GUILayoutEntry::EntryApplyStyleSettings>("ApplyStyleSettings");
    builder.Virtual<&GUILayoutEntry::EntryApplyOptions>("ApplyOptions");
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
    builder.Override<&GUILayoutGroup::GroupMargin>("get_margin");
    builder.Override<&GUILayoutGroup::GroupCalcWidth>("CalcWidth");
    builder.Override<&GUILayoutGroup::GroupCalcHeight>("CalcHeight");
    builder.Override<&GUILayoutGroup::GroupSetHorizontal>("SetHorizontal");
    builder.Override<&GUILayoutGroup::GroupSetVertical>("SetVertical");
    builder.Override<&GUILayoutGroup::GroupApplyStyleSettings>("ApplyStyleSettings");
    builder.Override<&GUILayoutGroup::GroupApplyOptions>("ApplyOptions");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::GUIWordWrapSizer, OrrinEngine::GUILayoutEntry, "OrrinEngine", "GUIWordWrapSizer",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUIWordWrapSizer;
    builder.Field<&GUIWordWrapSizer::content>("content", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIWordWrapSizer::forcedMinHeight>("forcedMinHeight", ScriptRuntime::kFieldPrivate);
    builder.Field<&GUIWordWrapSizer::forcedMaxHeight>("forcedMaxHeight", ScriptRuntime::kFieldPrivate);
    builder.Constructor<OrrinEngine::GUIStyle*, OrrinEngine::GUIContent*, OrrinEngine::GUILayoutOptions*>();
    builder.Override<&GUIWordWrapSizer::SizerCalcWidth>("CalcWidth");
    builder.Override<&GUIWordWrapSizer::SizerCalcHeight>("CalcHeight");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::LayoutCache, System::Object, "OrrinEngine", "GUILayoutUtility/LayoutCache",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::LayoutCache;
    builder.Field<&LayoutCache::topLevel>("topLevel", ScriptRuntime::kFieldPublic);
    builder.Field<&LayoutCache::layoutGroups>("layoutGroups", ScriptRuntime::kFieldPublic);
    builder.Field<&LayoutCache::windows>("windows", ScriptRuntime::kFieldPublic);
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::GUILayoutUtility, System::Object, "OrrinEngine", "GUILayoutUtility",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUIContent;
    using OrrinEngine::GUILayoutOptions;
    using OrrinEngine::GUILayoutUtility;
    using OrrinEngine::GUIStyle;
    using OrrinEngine::Rect;
    builder.StaticField<&GUILayoutUtility::storedLayouts>("storedLayouts", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&GUILayoutUtility::storedWindows>("storedWindows", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&GUILayoutUtility::current>("current", ScriptRuntime::kFieldPublic);
    builder.StaticField<&GUILayoutUtility::s_SpaceStyle>("s_SpaceStyle", ScriptRuntime::kFieldPrivate);
    builder.Method<&GUILayoutUtility::SelectIDList>("SelectIDList");
    builder.Method<&GUILayoutUtility::Begin>("Begin");
    builder.Method<&GUILayoutUtility::BeginWindow>("BeginWindow");
    builder.Method<&GUILayoutUtility::Layout>("Layout");
    builder.Method<&GUILayoutUtility::LayoutFromEditorWindow>("LayoutFromEditorWindow");
    builder.Method<&GUILayoutUtility::LayoutFreeGroup>("LayoutFreeGroup");
    builder.Method<&GUILayoutUtility::LayoutSingleGroup>("LayoutSingleGroup");
    builder.Method<&GUILayoutUtility::BeginLayoutGroup>("BeginLayoutGroup");
    builder.Method<&GUILayoutUtility::EndLayoutGroup>("EndLayoutGroup");
    builder.Method<static_cast<Rect (*)(GUIContent*, GUIStyle*)>(&GUILayoutUtility::GetRect)>("GetRect");
    builder.Method<static_cast<Rect (*)(GUIContent*, GUIStyle*, GUILayoutOptions*)>(&GUILayoutUtility::GetRect)>(
        "GetRect");
    builder.Method<static_cast<Rect (*)(float, float)>(&GUILayoutUtility::GetRect)>("GetRect");
    builder.Method<static_cast<Rect (*)(float, float, GUIStyle*, GUILayoutOptions*)>(&GUILayoutUtility::GetRect)>(
        "GetRect");
    builder.Method<&GUILayoutUtility::GetLastRect>("GetLastRect");
    builder.Method<&GUILayoutUtility::Internal_GetWindowRect>("Internal_GetWindowRect");
    builder.Method<&GUILayoutUtility::Internal_MoveWindow>("Internal_MoveWindow");
    builder.Method<&GUILayoutUtility::get_spaceStyle>("get_spaceStyle");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::LayoutedWindow, System::Object, "OrrinEngine", "GUILayout/LayoutedWindow",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::LayoutedWindow;
    builder.Field<&LayoutedWindow::func>("func", ScriptRuntime::kFieldPrivate);
    builder.Field<&LayoutedWindow::screenRect>("screenRect", ScriptRuntime::kFieldPrivate);
    builder.Field<&LayoutedWindow::options>("options", ScriptRuntime::kFieldPrivate);
    builder.Field<&LayoutedWindow::style>("style", ScriptRuntime::kFieldPrivate);
    builder.Method<&LayoutedWindow::DoWindow>("DoWindow");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::GUILayout, System::Object, "OrrinEngine", "GUILayout", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUILayout;
    using OrrinEngine::GUILayoutOptions;
    using OrrinEngine::GUIStyle;
    using System::String;
    builder.Method<&GUILayout::Width>("Width");
    builder.Method<&GUILayout::Height>("Height");
    builder.Method<&GUILayout::MinWidth>("MinWidth");
    builder.Method<&GUILayout::MaxWidth>("MaxWidth");
    builder.Method<&GUILayout::MinHeight>("MinHeight");
    builder.Method<&GUILayout::ExpandWidth>("ExpandWidth");
    builder.Method<&GUILayout::ExpandHeight>("ExpandHeight");
    builder.Method<&GUILayout::Label>("Label");
    builder.Method<&GUILayout::Button>("Button");
    builder.Method<static_cast<String* (*)(String*, GUILayoutOptions*)>(&GUILayout::TextField)>("TextField");
    builder.Method<static_cast<String* (*)(String*, GUIStyle*, GUILayoutOptions*)>(&GUILayout::TextField)>(
        "TextField");
    builder.Method<&GUILayout::HorizontalSlider>("HorizontalSlider");
    builder.Method<&GUILayout::Space>("Space");
    builder.Method<&GUILayout::FlexibleSpace>("FlexibleSpace");
    using OrrinEngine::GUIContent;
    builder.Method<static_cast<void (*)(GUILayoutOptions*)>(&GUILayout::BeginHorizontal)>("BeginHorizontal");
    builder.Method<static_cast<void (*)(GUIStyle*, GUILayoutOptions*)>(&GUILayout::BeginHorizontal)>(
        "BeginHorizontal");
    builder.Method<static_cast<void (*)(GUIContent*, GUIStyle*, GUILayoutOptions*)>(&GUILayout::BeginHorizontal)>(
        "BeginHorizontal");
    builder.Method<&GUILayout::EndHorizontal>("EndHorizontal");
    builder.Method<static_cast<void (*)(GUILayoutOptions*)>(&GUILayout::BeginVertical)>("BeginVertical");
    builder.Method<static_cast<void (*)(GUIStyle*, GUILayoutOptions*)>(&GUILayout::BeginVertical)>("BeginVertical");
    builder.Method<static_cast<void (*)(GUIContent*, GUIStyle*, GUILayoutOptions*)>(&GUILayout::BeginVertical)>(
        "BeginVertical");
    builder.Method<&GUILayout::EndVertical>("EndVertical");
    builder.Method<&GUILayout::Window>("Window");
    builder.Method<&GUILayout::DoWindow>("DoWindow");
}
