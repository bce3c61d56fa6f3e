/*
 * Runs a drop-down list: it holds the choices, builds the widgets that show them and reports the
 * selected one. Show creates a temporary object with a background, a highlight and one label per
 * item, sizes them together, picks a side and keeps the result within the panel. Hovering moves
 * the highlight, while a press or an arrow key goes through Select to set_value, which notifies
 * listeners through TriggerCallbacks. Close fades or destroys the temporary object, and a
 * coroutine calls it when the UI selection moves elsewhere. items and itemData are parallel lists
 * joined by index.
 */
#include "ScriptApi/ScriptAttributes.h"
#include "UiToolkit/UIPopupList.h"

#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector4.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Physics/Physics2D.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/Localization.h"
#include "UiToolkit/TweenColor.h"
#include "UiToolkit/TweenPosition.h"
#include "UiToolkit/TweenScale.h"
#include "UiToolkit/UIAtlas.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIControlsPrivate.h"
#include "UiToolkit/UIEventListener.h"
#include "UiToolkit/UIFont.h"
#include "UiToolkit/UIKeyNavigation.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIPlaySound.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UISpriteData.h"
#include "UiToolkit/UiToolkitImage.h"

#include <algorithm>

namespace UiToolkit
{

using OrrinEngine::Mathf;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;

UIPopupList::UIPopupList()
{
    items = ScriptRuntime::New<StringList>();
    itemData = ScriptRuntime::New<ObjectList>();
    onChange = ScriptRuntime::New<EventDelegate::List>();
    mLabelList = ScriptRuntime::New<LabelList>();
    // Default message for eventReceiver, used when onChange has no valid delegate.
    functionName = System::String::New("OnSelectionChange");
}

void UIPopupList::set_value(System::String* value)
{
    // The value is neither compared with the old one nor looked up in items, so setting the same
    // text again notifies again. Null clears the selection silently.
    mSelectedItem = value;
    if (mSelectedItem)
        TriggerCallbacks();
}

System::Object* UIPopupList::get_data()
{
    // Of items with equal text the first one supplies the data. itemData can be shorter than
    // items, so the index is checked against it as well; no match gives null.
    const int32_t index = items->IndexOf(mSelectedItem);
    return index > -1 && index < itemData->get_Count() ? itemData->get_Item(index) : nullptr;
}

bool UIPopupList::get_isValid()
{
    return Exists(bitmapFont) || Exists(trueTypeFont);
}

int32_t UIPopupList::get_activeFontSize()
{
    // Goes together with get_activeFontScale: their product is the line height. A bitmap font of
    // default size 20 with fontSize 30 gives 20 and 1.5, a TrueType font gives 30 and 1, and both
    // lines are 30 high.
    return Exists(trueTypeFont) || !Exists(bitmapFont) ? fontSize : bitmapFont->get_defaultSize();
}

float UIPopupList::get_activeFontScale()
{
    return Exists(trueTypeFont) || !Exists(bitmapFont) ? 1.0f
                                                       : float(fontSize) / float(bitmapFont->get_defaultSize());
}

bool UIPopupList::get_handleEvents()
{
    ScriptRuntime::Ref<UIKeyNavigation> keys = get_gameObject()->GetComponent<UIKeyNavigation>();
    // The list answers keys when no enabled UIKeyNavigation on the same object would use them for
    // moving the selection. The setter works through that component's enabled flag, so it has no
    // effect where there is none.
    return !Exists(keys.Get()) || !keys->get_enabled();
}

void UIPopupList::set_handleEvents(bool value)
{
    ScriptRuntime::Ref<UIKeyNavigation> keys = get_gameObject()->GetComponent<UIKeyNavigation>();
    if (Exists(keys.Get()))
        keys->set_enabled(!value);
}

void UIPopupList::Clear()
{
    // The selected text is kept and nobody is notified; AddItemLabels drops a selection that is no
    // longer listed the next time the list opens.
    items->Clear();
    itemData->Clear();
}

void UIPopupList::AddItem(System::String* text, System::Object* data)
{
    // Both lists grow together, so that an index means the same item in each.
    items->Add(text);
    itemData->Add(data);
}

void UIPopupList::RemoveItem(System::String* text)
{
    const int32_t index = items->IndexOf(text);
    if (index == -1)
        return;
    // Removes the first match from both lists, or the indices of all later items would point at
    // the wrong data.
    items->RemoveAt(index);
    if (index < itemData->get_Count())
        itemData->RemoveAt(index);
}

void UIPopupList::RemoveItemByData(System::Object* data)
{
    const int32_t index = itemData->IndexOf(data);
    if (index == -1)
        return;
    itemData->RemoveAt(index);
    if (index < items->get_Count())
        items->RemoveAt(index);
}

void UIPopupList::TriggerCallbacks()
{
    // A listener that sets the value from its callback stores it without starting another round,
    // which would otherwise recurse without end.
    if (current == this)
        return;
    // Saved and put back because a listener may change a second list, whose own callbacks then run
    // inside this one.
    UIPopupList* old = current;
    current = this;
    // This delegate is called in either case, while the message to eventReceiver below is a
    // fallback for when onChange has nothing valid.
    if (mLegacyEvent)
        mLegacyEvent->Invoke(mSelectedItem);
    if (EventDelegate::IsValid(onChange))
        EventDelegate::Execute(onChange);
    else if (Exists(eventReceiver) && !IsEmpty(functionName))
        eventReceiver->SendMessage(functionName, AsObject(mSelectedItem),
                                   OrrinEngine::SendMessageOptions::DontRequireReceiver);
    current = old;
}

void UIPopupList::OnEnable()
{
    if (EventDelegate::IsValid(onChange))
    {
        eventReceiver = nullptr;
        functionName = nullptr;
    }
    // The font field is moved into bitmapFont or trueTypeFont and then cleared, so the conversion
    // happens once. It comes before the size conversion, which reads bitmapFont.
    if (Exists(font))
    {
        if (font->get_isDynamic())
        {
            trueTypeFont = font->get_dynamicFont();
            fontStyle = font->get_dynamicFontStyle();
            mUseDynamicFont = true;
        }
        else if (!Exists(bitmapFont))
        {
            bitmapFont = font;
            mUseDynamicFont = false;
        }
        font = nullptr;
    }
    if (textScale != 0.0f)
    {
        // A scale of 1.5 on a bitmap font with default size 20 becomes a fontSize of 30. Without a
        // bitmap font the scale has nothing to refer to and 16 is used.
        fontSize = Exists(bitmapFont) ? Mathf::RoundToInt(float(bitmapFont->get_defaultSize()) * textScale) : 16;
        textScale = 0.0f;
    }
    // A dynamic UIFont is replaced by the font it wraps. This has to follow the size conversion,
    // which still needs the default size of bitmapFont.
    if (!Exists(trueTypeFont) && Exists(bitmapFont) && bitmapFont->get_isDynamic())
    {
        trueTypeFont = bitmapFont->get_dynamicFont();
        bitmapFont = nullptr;
    }
}

void UIPopupList::OnValidate()
{
    OrrinEngine::Font* ttf = trueTypeFont;
    UIFont* fnt = bitmapFont;
    // Both are cleared and at most one is set again, so the list ends up with a single font
    // source.
    bitmapFont = nullptr;
    trueTypeFont = nullptr;
    // When both fonts are set, mUseDynamicFont tells which was in use before, and the other, newly
    // assigned one wins: false picks the TrueType font, true the UIFont.
    if (Exists(ttf) && (!Exists(fnt) || !mUseDynamicFont))
    {
        trueTypeFont = ttf;
        mUseDynamicFont = true;
    }
    else if (Exists(fnt))
    {
        if (fnt->get_isDynamic())
        {
            trueTypeFont = fnt->get_dynamicFont();
            fontStyle = fnt->get_dynamicFontStyle();
            fontSize = fnt->get_defaultSize();
            mUseDynamicFont = true;
        }
        else
        {
            bitmapFont = fnt;
            mUseDynamicFont = false;
        }
    }
    else
        mUseDynamicFont = true;
}

void UIPopupList::Start()
{
    if (Exists(textLabel))
    {
        // The linked label becomes an ordinary onChange listener, and clearing the field keeps it
        // from being added a second time.
        EventDelegate::Add(onChange, ScriptRuntime::New<EventDelegate>(reinterpret_cast<OrrinEngine::ScriptBehaviour*>(textLabel),
                                                                        System::String::New("SetCurrentSelection")));
        textLabel = nullptr;
    }
    // Outside play mode the conversion above still happens, but no listener is called.
    if (!OrrinEngine::Application::get_isPlaying())
        return;
    // Listeners see the first choice.
    if (IsEmpty(mSelectedItem))
    {
        if (items->get_Count() > 0)
            set_value(items->get_Item(0));
    }
    else
    {
        // A saved choice is sent through the setter too, so that listeners start in step with it.
        System::String* s = mSelectedItem;
        mSelectedItem = nullptr;
        set_value(s);
    }
}

void UIPopupList::OnLocalize()
{
    // The selection is unchanged; it is reported again so that listeners can show it in the new
    // language.
    if (isLocalized)
        TriggerCallbacks();
}

void UIPopupList::OnClick()
{
    if (openOn == OpenOn::DoubleClick || openOn == OpenOn::Manual)
        return;
    // In RightClick mode a click with another touch ID is ignored, while the remaining modes open
    // on any click that arrives here.
    if (openOn == OpenOn::RightClick && UICamera::currentTouchID != -2)
        return;
    Show();
}

void UIPopupList::OnDoubleClick()
{
    if (openOn == OpenOn::DoubleClick)
        Show();
}

void UIPopupList::OnKey(OrrinEngine::KeyCode key)
{
    if (!get_enabled() || !DORUTools::GetActive(get_gameObject().Get()) || !get_handleEvents())
        return;
    const int32_t count = mLabelList->get_Count();
    // With no highlighted label IndexOf gives -1, which is raised to 0, so Down goes to the second
    // item and Up does nothing. The ends do not wrap: with three items and index 2, Down fails
    // because 3 < 3 is false.
    const int32_t index = std::max(mLabelList->IndexOf(mHighlightedLabel), 0);
    if (key == OrrinEngine::KeyCode::Escape)
        Close();
    else if (key == OrrinEngine::KeyCode::DownArrow && index + 1 < count)
        Select(mLabelList->get_Item(index + 1), false);
    else if (key == OrrinEngine::KeyCode::UpArrow && index > 0)
        Select(mLabelList->get_Item(index - 1), false);
}

void UIPopupList::OnSelect(bool isSelected)
{
    if (!isSelected)
        Close();
}

ScriptRuntime::Enumerator UIPopupList::CloseIfUnselected()
{
    for (;;)
    {
        // Waits before the first check and between checks, so the comparison runs once per resume
        // instead of blocking.
        co_yield nullptr;
        // mSelection is what was selected at opening. It can be another object when the list is
        // opened by hand, and OnSelect on this object would not report that one losing the
        // selection.
        if (!SameObject(UICamera::get_selectedObject(), mSelection))
        {
            Close();
            co_return;
        }
    }
}

Vector3 UIPopupList::GetHighlightPosition()
{
    // Also reached while no list is open, where the zero vector stands for "no position".
    if (!Exists(mHighlightedLabel) || !Exists(mHighlight))
        return Vector3();
    UISpriteData* sp = mHighlight->GetAtlasSprite();
    if (!sp)
        return Vector3();
    const float pixelSize = ScriptRuntime::Ref<UIAtlas>(atlas)->get_pixelSize();
    // Moves from the label's corner out by the sprite's border, so that the border surrounds the
    // text. A label at (10, -5, -1) with borders of 4 left and 3 top and a pixel size of 1 gives
    // (6, -2, 0); the added 1 in z puts the highlight on a different depth from the label.
    return mHighlightedLabel->get_cachedTransform()->get_localPosition() +
           Vector3(-float(sp->borderLeft) * pixelSize, float(sp->borderTop) * pixelSize, 1.0f);
}

ScriptRuntime::Enumerator UIPopupList::UpdateTweenPosition()
{
    if (Exists(mHighlight) && Exists(mHighlightedLabel))
    {
        for (;;)
        {
            ScriptRuntime::Ref<TweenPosition> tp = mHighlight->get_gameObject()->GetComponent<TweenPosition>();
            if (!Exists(tp.Get()) || !tp->get_enabled())
                break;
            // The goal is worked out anew on each pass, because the label may itself be sliding
            // during the opening animation or may have been replaced by a newer highlighted one.
            tp->to = GetHighlightPosition();
            co_yield nullptr;
        }
    }
    // Lets Highlight start this coroutine again for the next move.
    mTweening = false;
}

void UIPopupList::Highlight(UILabel* lbl, bool instant)
{
    if (!Exists(mHighlight))
        return;
    // Set before the position is computed, since GetHighlightPosition reads this field.
    mHighlightedLabel = lbl;
    if (!mHighlight->GetAtlasSprite())
        return;
    const Vector3 pos = GetHighlightPosition();
    if (instant || !isAnimated)
    {
        mHighlight->get_cachedTransform()->set_localPosition(pos);
        return;
    }
    ScriptRuntime::Ref<TweenPosition> tp = TweenPosition::Begin(mHighlight->get_gameObject().Get(), 0.1f, pos);
    tp->method = TweenMethod::EaseOut;
    // One coroutine is enough: a further Highlight restarts the tween, and the running loop picks
    // up the new label by itself.
    if (!mTweening)
    {
        mTweening = true;
        StartCoroutine(System::String::New("UpdateTweenPosition"));
    }
}

void UIPopupList::Select(UILabel* lbl, bool instant)
{
    Highlight(lbl, instant);
    ScriptRuntime::Ref<UIEventListener> listener = lbl->get_gameObject()->GetComponent<UIEventListener>();
    // The item text comes from the listener and not from the label, whose text may be a
    // translation. The label must therefore carry the listener set up in AddItemLabels.
    set_value(reinterpret_cast<System::String*>(listener->parameter));
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<UIPlaySound*>> sounds = static_cast<ScriptRuntime::ArrayOf<UIPlaySound*>*>(
        get_gameObject()->GetComponents(ScriptRuntime::TypeObjectOf<UIPlaySound>()));
    // The press lands on a label, not on the list, so the list's own click sounds are played by
    // hand.
    for (int32_t i = 0; i < sounds->get_Length(); ++i)
    {
        UIPlaySound* snd = (*sounds)[i];
        if (snd->trigger == UIPlaySound::Trigger::OnClick)
            DORUTools::PlaySound(snd->audioClip, snd->volume, 1.0f);
    }
}

void UIPopupList::OnItemHover(OrrinEngine::GameObject* go, bool isOver)
{
    // Leaving a label changes nothing, so the last hovered one stays highlighted.
    if (isOver)
        Highlight(go->GetComponent<UILabel>().Get(), false);
}

void UIPopupList::OnItemPress(OrrinEngine::GameObject* go, bool isPressed)
{
    // The choice is made on the press and not on the release, and the highlight jumps there
    // without a tween.
    if (isPressed)
        Select(go->GetComponent<UILabel>().Get(), true);
}

void UIPopupList::AnimateColor(UIWidget* widget)
{
    const OrrinEngine::Color c = widget->get_color();
    // The colour is read before its alpha is cleared, since it is the goal of the fade.
    widget->set_color(OrrinEngine::Color(c.r, c.g, c.b, 0.0f));
    ScriptRuntime::Ref<TweenColor>(TweenColor::Begin(widget->get_gameObject().Get(), animSpeed, c))->method =
        TweenMethod::EaseOut;
}

void UIPopupList::AnimatePosition(UIWidget* widget, bool placeAbove, float bottom)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> t = widget->get_cachedTransform();
    // The position already laid out is the goal, so the layout must be finished before this runs.
    // The slide starts at the top, y = 0, or at bottom when the list opens upwards.
    const Vector3 target = t->get_localPosition();
    t->set_localPosition(Vector3(target.x, placeAbove ? bottom : 0.0f, target.z));
    ScriptRuntime::Ref<TweenPosition>(TweenPosition::Begin(widget->get_gameObject().Get(), animSpeed, target))->method =
        TweenMethod::EaseOut;
}

void UIPopupList::AnimateScale(UIWidget* widget, bool placeAbove, float)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> go = widget->get_gameObject();
    ScriptRuntime::Ref<OrrinEngine::Transform> t = widget->get_cachedTransform();
    // Height of a background with a single line. With a line of 30 and a border of 5 it is 40, so
    // a background 200 high starts at a scale of 0.2.
    const float minHeight = float(get_activeFontSize()) * get_activeFontScale() + mBgBorder * 2.0f;
    t->set_localScale(Vector3(1.0f, minHeight / float(widget->get_height()), 1.0f));
    ScriptRuntime::Ref<TweenScale>(TweenScale::Begin(go.Get(), animSpeed, Vector3(1.0f, 1.0f, 1.0f)))->method =
        TweenMethod::EaseOut;
    if (placeAbove)
    {
        const Vector3 pos = t->get_localPosition();
        // The pivot is the top left corner, so scaling alone would grow downwards. Starting at
        // pos.y - 200 + 40, the 40 high strip has its lower edge at pos.y - 200, exactly where the
        // full background ends, and the growth goes upwards.
        t->set_localPosition(Vector3(pos.x, pos.y - float(widget->get_height()) + minHeight, pos.z));
        ScriptRuntime::Ref<TweenPosition>(TweenPosition::Begin(go.Get(), animSpeed, pos))->method = TweenMethod::EaseOut;
    }
}

UILabel* UIPopupList::AddItemLabel(int32_t index, System::String* s, float, float y, float borderX)
{
    UILabel* lbl = AddWidgetChild<UILabel>(mChild, System::String::New(std::to_string(index)));
    lbl->set_pivot(Pivot::TopLeft);
    lbl->set_bitmapFont(bitmapFont);
    lbl->set_trueTypeFont(trueTypeFont);
    lbl->set_fontSize(fontSize);
    lbl->set_fontStyle(fontStyle);
    // Only the shown text is translated; the untranslated item goes into the listener's parameter.
    lbl->set_text(isLocalized ? Localization::Get(s) : s);
    lbl->set_color(textColor);
    lbl->get_cachedTransform()->set_localPosition(
        Vector3(borderX + padding.x - lbl->get_pivotOffset().x, y, -1.0f));
    // Free sizing lets AddItemLabels measure the printed width. Show switches to a fixed width
    // once the widest label is known.
    lbl->set_overflowMethod(UILabel::Overflow::ResizeFreely);
    lbl->set_alignment(alignment);
    return lbl;
}

// The drop-down's object beside the list's, at the list's lower corner (or, opened by hand from elsewhere, at the
// last touch); min and max are the list's bounds in the parent's space, reference where placement is judged.
OrrinEngine::Transform* UIPopupList::OpenListChild(Vector3& min, Vector3& max, Vector3& reference)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> myTrans = get_transform();
    ScriptRuntime::Ref<OrrinEngine::GameObject> child = ScriptRuntime::New<OrrinEngine::GameObject>();
    mChild = child.Get();
    child->set_name(System::String::New("Drop-down List"));
    child->set_layer(get_gameObject()->get_layer());
    ScriptRuntime::Ref<OrrinEngine::Transform> t = child->get_transform();
    // A sibling of the list and not its child, so the bounds below, taken relative to the same
    // parent, can serve directly as local positions.
    t->set_parent(myTrans->get_parent());
    // The watcher of an earlier opening must stop before mSelection changes, or it could close the
    // new list.
    StopCoroutine(System::String::New("CloseIfUnselected"));
    if (!Exists(UICamera::get_selectedObject()))
    {
        // Something has to be selected for CloseIfUnselected to notice a change, so the list
        // selects itself if nothing else is.
        mSelection = get_gameObject().Get();
        UICamera::set_selectedObject(mSelection);
    }
    else
        mSelection = UICamera::get_selectedObject();
    if (openOn == OpenOn::Manual && !SameObject(mSelection, get_gameObject().Get()))
    {
        ScriptRuntime::Ref<OrrinEngine::Camera> cam = mPanel->get_anchorCamera();
        const Vector3 world = cam->ScreenToWorldPoint(Vector3(UICamera::lastTouchPosition.x, UICamera::lastTouchPosition.y, 0.0f));
        // min and max are the same point here, so the list has no width of its own and the labels
        // decide how wide the drop-down gets.
        min = max = t->get_parent()->InverseTransformPoint(world);
        t->set_localPosition(min);
        reference = t->get_position();
    }
    else
    {
        const OrrinEngine::Bounds bounds = DORUMath::CalculateRelativeWidgetBounds(myTrans->get_parent(), myTrans.Get(), false, false);
        min = bounds.get_min();
        max = bounds.get_max();
        t->set_localPosition(min);
        reference = myTrans->get_position();
    }
    StartCoroutine(System::String::New("CloseIfUnselected"));
    t->set_localRotation(OrrinEngine::Quaternion::get_identity());
    t->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    return t.Get();
}

// The background and the highlight sprites; the highlight's sprite data, null (after a warning) when the atlas
// lacks it.
UISpriteData* UIPopupList::AddListSprites(float& borderX, float& borderY)
{
    mBackground = AddSpriteChild(mChild, atlas, backgroundSprite);
    mBackground->set_pivot(Pivot::TopLeft);
    // Taken from the whole panel, so that the drop-down draws over the widgets already there.
    mBackground->set_depth(DORUTools::CalculateNextDepth(mPanel->get_gameObject().Get()));
    mBackground->set_color(backgroundColor);
    const Vector4 border = mBackground->get_border();
    borderX = border.x;
    borderY = border.y;
    // Kept for AnimateScale, which runs after this method's results are out of reach.
    mBgBorder = border.y;
    // Raised by the border, so that y = 0 is the upper end of the content area and the labels can
    // be laid out from there.
    mBackground->get_cachedTransform()->set_localPosition(Vector3(0.0f, border.y, 0.0f));
    mHighlight = AddSpriteChild(mChild, atlas, highlightSprite);
    mHighlight->set_pivot(Pivot::TopLeft);
    mHighlight->set_color(highlightColor);
    UISpriteData* hlsp = mHighlight->GetAtlasSprite();
    if (!hlsp)
        OrrinEngine::Debug::LogWarning(
            AsObject(System::String::Concat(System::String::New("The popup list's highlight sprite \""),
                                            highlightSprite ? highlightSprite : System::String::New(""),
                                            System::String::New("\" is not in its atlas"))),
            AsObject(this));
    return hlsp;
}

// A label per item, top down from y, each answering hover, press and click; the selected one (or the first) is
// highlighted. Returns the widest label's width and leaves y below the last.
float UIPopupList::AddItemLabels(float borderX, float labelHeight, float& y)
{
    float x = 0.0f;
    // A selection that is no longer listed is dropped without notifying anyone.
    if (!items->Contains(mSelectedItem))
        mSelectedItem = nullptr;
    using Hover = UIEventListener::BoolDelegate;
    using Click = UIEventListener::VoidDelegate;
    for (int32_t i = 0; i < items->get_Count(); ++i)
    {
        System::String* s = items->get_Item(i);
        UILabel* lbl = AddItemLabel(i, s, x, y, borderX);
        // With a line height of 30, a padding of 4 and a start at -4, three labels sit at -4, -38
        // and -72, and y ends at -106.
        y -= labelHeight;
        y -= padding.y;
        x = std::max(x, lbl->get_printedSize().x);
        ScriptRuntime::Ref<UIEventListener> listener = UIEventListener::Get(lbl->get_gameObject().Get());
        listener->onHover = Hover::FromMember<&UIPopupList::OnItemHover, Hover>(AsObject(this));
        listener->onPress = Hover::FromMember<&UIPopupList::OnItemPress, Hover>(AsObject(this));
        listener->onClick = Click::FromMember<&UIPopupList::OnItemClick, Click>(AsObject(this));
        listener->parameter = AsObject(s);
        // With nothing selected the first label is highlighted, but mSelectedItem stays empty
        // until the user picks one. Of several equal items the last keeps the highlight.
        if (System::String::op_Equality(mSelectedItem, s) || (i == 0 && IsEmpty(mSelectedItem)))
            Highlight(lbl, true);
        mLabelList->Add(lbl);
    }
    return x;
}

// Each label's collider spans the drop-down's width and its line with the padding, a 3D or a 2D one.
void UIPopupList::SizeItemColliders(float width, float height)
{
    const Vector3 bcCenter(width * 0.5f, -height * 0.5f, 0.0f);
    // The padding is added to the height so that neighbouring colliders meet without a gap. With a
    // height of 30 and a padding of 4, a label at 0 covers 2 to -32 and the next, at -34, covers
    // -32 to -66.
    const Vector3 bcSize(width, height + padding.y, 1.0f);
    for (int32_t i = 0; i < mLabelList->get_Count(); ++i)
    {
        ScriptRuntime::Ref<UILabel> lbl = mLabelList->get_Item(i);
        DORUTools::AddWidgetCollider(lbl->get_gameObject().Get());
        // Show changes the label width afterwards, and an automatic resize would overwrite the
        // size given here.
        lbl->autoResizeBoxCollider = false;
        ScriptRuntime::Ref<OrrinEngine::BoxCollider> bc = lbl->get_gameObject()->GetComponent<OrrinEngine::BoxCollider>();
        if (Exists(bc.Get()))
        {
            bc->set_center(Vector3(bcCenter.x, bcCenter.y, bc->get_center().z));
            bc->set_size(bcSize);
        }
        else
        {
            ScriptRuntime::Ref<OrrinEngine::BoxCollider2D> b2 =
                lbl->get_gameObject()->GetComponent<OrrinEngine::BoxCollider2D>();
            b2->set_center(OrrinEngine::Vector2(bcCenter.x, bcCenter.y));
            b2->set_size(OrrinEngine::Vector2(bcSize.x, bcSize.y));
        }
    }
}

// Above when asked, or, left to choose, when the list sits in the lower half of its camera's view.
bool UIPopupList::IsPlacedAbove(const Vector3& reference)
{
    if (position != Position::Auto)
        return position == Position::Above;
    UICamera* cam = UICamera::FindCameraForLayer(ScriptRuntime::Ref<OrrinEngine::GameObject>(mSelection)->get_layer());
    // Without a camera for the layer the drop-down goes below. Viewport y runs from 0 at the
    // bottom to 1 at the top, so a value under 0.5 means there is more room above.
    return Exists(cam) && cam->get_cachedCamera()->WorldToViewportPoint(reference).y < 0.5f;
}

// The widgets fade in and slide or grow from the list's edge.
void UIPopupList::AnimateOpening(bool placeAbove, float bottom)
{
    AnimateColor(mHighlight);
    AnimatePosition(mHighlight, placeAbove, bottom);
    for (int32_t i = 0; i < mLabelList->get_Count(); ++i)
    {
        UILabel* lbl = mLabelList->get_Item(i);
        AnimateColor(lbl);
        AnimatePosition(lbl, placeAbove, bottom);
    }
    AnimateColor(mBackground);
    // The background grows from the height of one line instead of sliding like the labels.
    AnimateScale(mBackground, placeAbove, bottom);
}

void UIPopupList::Show()
{
    // An existing mChild also leads to Close, so calling Show on an open list shuts it.
    if (!get_enabled() || !DORUTools::GetActive(get_gameObject().Get()) || Exists(mChild) || !Exists(atlas) ||
        !get_isValid() || items->get_Count() == 0)
    {
        Close();
        return;
    }
    mLabelList->Clear();
    if (!Exists(mPanel))
    {
        mPanel = UIPanel::Find(get_transform().Get());
        if (!Exists(mPanel))
            return;
    }
    // Turns key navigation off while the list is open, so that the arrow keys move through the
    // items; Close turns it on again.
    set_handleEvents(true);
    Vector3 min;
    Vector3 max;
    Vector3 reference;
    ScriptRuntime::Ref<OrrinEngine::Transform> t(OpenListChild(min, max, reference));
    float borderX = 0.0f;
    float borderY = 0.0f;
    UISpriteData* hlsp = AddListSprites(borderX, borderY);
    // Without its highlight the drop-down stays as far as it was built, until it is closed.
    if (!hlsp)
        return;
    const float hlspHeight = float(hlsp->borderTop);
    const float fontHeight = float(get_activeFontSize());
    const float dynScale = get_activeFontScale();
    const float labelHeight = fontHeight * dynScale;
    float y = -padding.y;
    float x = AddItemLabels(borderX, labelHeight, y);
    // The drop-down is at least as wide as the list. For a list 200 wide with a scale of 1, a
    // border of 5 and a padding of 4, the labels get at least 200 - 18 = 182, and adding the 18
    // back below gives a background of 200.
    x = std::max(x, (max.x - min.x) * dynScale - (borderX + padding.x) * 2.0f);
    // Must come before the side borders and padding are added to x, since the colliders cover the
    // label area.
    SizeItemColliders(x, labelHeight);

    const int32_t lblWidth = Mathf::RoundToInt(x);
    x += (borderX + padding.x) * 2.0f;
    // With y at -106 and a border of 5, y becomes -111 and the background is 116 high: from 5
    // above the origin down to -111.
    y -= borderY;
    mBackground->set_width(Mathf::RoundToInt(x));
    mBackground->set_height(Mathf::RoundToInt(-y + borderY));
    for (int32_t i = 0; i < mLabelList->get_Count(); ++i)
    {
        ScriptRuntime::Ref<UILabel> lbl = mLabelList->get_Item(i);
        // All labels now get the common width, and text that does not fit is shrunk.
        lbl->set_overflowMethod(UILabel::Overflow::ShrinkContent);
        lbl->set_width(lblWidth);
    }
    // Twice the pixel size, because the highlight reaches past the label on two opposite sides. A
    // label 182 wide with a left border of 4 and a pixel size of 1 gives a highlight of 190.
    const float scaleFactor = 2.0f * ScriptRuntime::Ref<UIAtlas>(atlas)->get_pixelSize();
    const float w = x - (borderX + padding.x) * 2.0f + float(hlsp->borderLeft) * scaleFactor;
    const float h = labelHeight + hlspHeight * scaleFactor;
    mHighlight->set_width(Mathf::RoundToInt(w));
    mHighlight->set_height(Mathf::RoundToInt(h));
    const bool placeAbove = IsPlacedAbove(reference);
    // y plus one line is the top of the lowest line, where the widgets start when opening upwards.
    // The sizes and local positions set above are the goals of these tweens, so this cannot move
    // up.
    if (isAnimated)
        AnimateOpening(placeAbove, y + labelHeight);
    if (placeAbove)
        t->set_localPosition(Vector3(min.x, max.y - y - borderY, min.z));
    const Vector3 p = t->get_localPosition();
    // Done last, since it needs the final size and side: the background's rectangle is tested
    // against the panel and moved by the offset that brings it inside.
    const Vector3 offset = mPanel->CalculateConstrainOffset(
        OrrinEngine::Vector2(p.x, p.y),
        OrrinEngine::Vector2(p.x + float(mBackground->get_width()), p.y - float(mBackground->get_height())));
    t->set_localPosition(p + offset);
}

void UIPopupList::Close()
{
    // Runs even when nothing is open, so the watcher and its remembered selection never outlast a
    // Close. Key navigation is left alone in that case, because Show did not switch it off.
    StopCoroutine(System::String::New("CloseIfUnselected"));
    mSelection = nullptr;
    if (!Exists(mChild))
        return;
    mLabelList->Clear();
    set_handleEvents(false);
    if (isAnimated)
    {
        ScriptRuntime::Ref<ScriptRuntime::ArrayOf<UIWidget*>> widgets = static_cast<ScriptRuntime::ArrayOf<UIWidget*>*>(
            mChild->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<UIWidget>(), false));
        for (int32_t i = 0; i < widgets->get_Length(); ++i)
        {
            UIWidget* w = (*widgets)[i];
            OrrinEngine::Color c = w->get_color();
            c.a = 0.0f;
            ScriptRuntime::Ref<TweenColor>(TweenColor::Begin(w->get_gameObject().Get(), animSpeed, c))->method =
                TweenMethod::EaseOut;
        }
        ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OrrinEngine::Collider*>> cols =
            static_cast<ScriptRuntime::ArrayOf<OrrinEngine::Collider*>*>(
                mChild->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::Collider>(), false));
        // The items stay visible while they fade, but must not take further presses.
        for (int32_t i = 0; i < cols->get_Length(); ++i)
            (*cols)[i]->set_enabled(false);
        // The delay equals the length of the fade, so the object lives until the fade is over.
        OrrinEngine::Object::Destroy(mChild, animSpeed);
    }
    else
        OrrinEngine::Object::Destroy(mChild);
    // Dropped at once and not after the fade, so that Show sees no open list and can build a new
    // one while the old one is still fading.
    mBackground = nullptr;
    mHighlight = nullptr;
    mChild = nullptr;
}

UISprite* AddSpriteChild(OrrinEngine::GameObject* parent, UIAtlas* atlas, System::String* spriteName)
{
    // A missing atlas or sprite still yields a widget, of the simple kind; AddListSprites checks
    // the highlight's sprite data afterwards for that reason.
    UISpriteData* sp = Exists(atlas) ? atlas->GetSprite(spriteName) : nullptr;
    UISprite* sprite = AddWidgetChild<UISprite>(parent, System::String::New("Sprite"));
    sprite->set_type(sp && sp->get_hasBorder() ? SpriteType::Sliced : SpriteType::Simple);
    sprite->set_atlas(atlas);
    sprite->set_spriteName(spriteName);
    return sprite;
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, PopupPosition, "", "UIPopupList/Position", UiToolkit::GetScriptImage,
                         GRUM_ENUM_PopupPosition)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, PopupOpenOn, "", "UIPopupList/OpenOn", UiToolkit::GetScriptImage,
                         GRUM_ENUM_PopupOpenOn)

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::UIPopupList::LegacyEvent, System::MulticastDelegate, "",
                          "UIPopupList/LegacyEvent", UiToolkit::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // Gives the delegate type an Invoke that takes the selected text, matching the call in
    // TriggerCallbacks.
    ScriptRuntime::DelegateOf<void(System::String*)>::DefineInvoke<UiToolkit::UIPopupList::LegacyEvent>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(UiToolkit::UIPopupList, UiToolkit::UIWidgetContainer, "", "UIPopupList", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIPopupList;
    builder.StaticField<&Self::current>("current");
    SCRIPT_FIELD(atlas);
    SCRIPT_FIELD(bitmapFont);
    SCRIPT_FIELD(trueTypeFont);
    SCRIPT_FIELD(fontSize);
    SCRIPT_FIELD(fontStyle);
    SCRIPT_FIELD(backgroundSprite);
    SCRIPT_FIELD(highlightSprite);
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(alignment);
    SCRIPT_FIELD(items);
    // Public but not saved, so after loading the items can be there without their data, which must
    // be supplied again from code.
    SCRIPT_FIELD(itemData, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(padding);
    SCRIPT_FIELD(textColor);
    SCRIPT_FIELD(backgroundColor);
    SCRIPT_FIELD(highlightColor);
    SCRIPT_FIELD(isAnimated);
    SCRIPT_FIELD(isLocalized);
    SCRIPT_FIELD(openOn);
    SCRIPT_FIELD(onChange);
    // Private yet saved through the attribute; Start reports the restored choice.
    SCRIPT_FIELD(mSelectedItem, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mPanel, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mChild, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mBackground, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mHighlight, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mHighlightedLabel, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mLabelList, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mBgBorder, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mSelection, kFieldPrivate | kFieldNotSerialized);
    // These settings stay saved so that OnEnable and Start can convert or use them.
    SCRIPT_FIELD(eventReceiver, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(functionName, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(textScale, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(font, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(textLabel, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mLegacyEvent, kFieldPrivate | kFieldNotSerialized);
    // Saved so that OnValidate can tell which kind of font was in use before an edit.
    SCRIPT_FIELD(mUseDynamicFont, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mTweening, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_data);
    SCRIPT_METHOD(get_isOpen);
    SCRIPT_METHOD(get_isValid);
    SCRIPT_METHOD(get_activeFontSize);
    SCRIPT_METHOD(get_activeFontScale);
    SCRIPT_METHOD(get_handleEvents);
    SCRIPT_METHOD(set_handleEvents);
    SCRIPT_METHOD(Clear);
    // The cast picks one overload for each entry, since the name alone would be ambiguous.
    builder.Method<static_cast<void (Self::*)(System::String*)>(&Self::AddItem)>("AddItem");
    builder.Method<static_cast<void (Self::*)(System::String*, System::Object*)>(&Self::AddItem)>("AddItem");
    SCRIPT_METHOD(RemoveItem);
    SCRIPT_METHOD(RemoveItemByData);
    SCRIPT_METHOD(Show);
    SCRIPT_METHOD(Close);
    SCRIPT_METHOD(TriggerCallbacks, kMethodFamily);
    SCRIPT_METHOD(OnEnable, kMethodFamily);
    SCRIPT_METHOD(OnValidate, kMethodFamily);
    SCRIPT_METHOD(Start, kMethodFamily);
    SCRIPT_METHOD(OnDisable, kMethodFamily);
    SCRIPT_METHOD(OnLocalize, kMethodFamily);
    SCRIPT_METHOD(OnClick, kMethodFamily);
    SCRIPT_METHOD(OnDoubleClick, kMethodFamily);
    SCRIPT_METHOD(OnKey, kMethodFamily);
    SCRIPT_METHOD(OnSelect, kMethodFamily);
    SCRIPT_METHOD(OnItemHover, kMethodFamily);
    SCRIPT_METHOD(OnItemPress, kMethodFamily);
    SCRIPT_METHOD(OnItemClick, kMethodFamily);
    // The two coroutines are started and stopped by name, so these entries must match the strings
    // passed to StartCoroutine and StopCoroutine.
    SCRIPT_METHOD(CloseIfUnselected, kMethodFamily);
    SCRIPT_METHOD(UpdateTweenPosition, kMethodFamily);
}
