// The input field's caret and selection: positions and their movement, the displayed range that keeps the caret
// in view, pointer hit tests, the caret blink and the caret object that draws caret and highlight beside the text.

#include <cmath>

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/Canvas/Text.h"
#include "ScriptApi/CanvasControls/InputField.h"
#include "ScriptApi/CanvasLayout/LayoutElement.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Ray.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

namespace OrrinEngine::UI
{
namespace
{
// The pointer test comes first, so op_Implicit is only asked about an object that is really there.
// Callers use this instead of a plain null test wherever an engine object may have gone away.
bool InputFieldCaretAlive(Object* object)
{
    return object && Object::op_Implicit(object);
}

// Only these three characters end a word. A tab or a line break does not, so a word jump runs on
// across lines until it meets one of them.
bool InputFieldCaretSeparator(char16_t c)
{
    return c == u' ' || c == u'.' || c == u',';
}

UILineInfo InputFieldCaretLine(TextGenerator* gen, int32_t index)
{
    return gen->get_lines()->get_Item(index);
}

UICharInfo InputFieldCaretChar(TextGenerator* gen, int32_t index)
{
    return gen->get_characters()->get_Item(index);
}
} // namespace

// Keeps a position within 0 and the text length, both included. Positions lie between characters,
// so in a text of 5 characters 5 is valid and means behind the last one.
void InputField::ClampPos(int32_t& pos)
{
    if (pos < 0)
        pos = 0;
    else if (pos > get_text()->get_Length())
        pos = get_text()->get_Length();
}

// Unlike set_selectionAnchorPosition, this setter also works while a composition is in progress.
// The movement methods rely on its clamping and may pass values one step out of range.
void InputField::set_caretPositionInternal(int32_t value)
{
    m_CaretPosition = value;
    ClampPos(m_CaretPosition);
}

void InputField::set_caretSelectPositionInternal(int32_t value)
{
    m_CaretSelectPosition = value;
    ClampPos(m_CaretSelectPosition);
}

// Moves both ends to the same place, which leaves no selection. Each of the two setters ignores
// the call while composition text is pending, so then nothing moves.
void InputField::set_caretPosition(int32_t value)
{
    set_selectionAnchorPosition(value);
    set_selectionFocusPosition(value);
}

void InputField::set_selectionAnchorPosition(int32_t value)
{
    if (CompositionLength() != 0)
        return;
    m_CaretPosition = value;
    ClampPos(m_CaretPosition);
}

void InputField::set_selectionFocusPosition(int32_t value)
{
    if (CompositionLength() != 0)
        return;
    m_CaretSelectPosition = value;
    ClampPos(m_CaretSelectPosition);
}

// The anchor goes to the end and the focus to the start, so a later move with shift changes the
// selection from the start of the text.
void InputField::SelectAll()
{
    set_caretPositionInternal(get_text()->get_Length());
    set_caretSelectPositionInternal(0);
}

void InputField::MoveTextStart(bool shift)
{
    if (shift)
    {
        set_caretSelectPositionInternal(0);
    }
    else
    {
        set_caretPositionInternal(0);
        // With shift only the focus moves and the anchor stays, which grows or shrinks the
        // selection. Without it both ends meet here.
        set_caretSelectPositionInternal(get_caretPositionInternal());
    }
    UpdateLabel();
}

void InputField::MoveTextEnd(bool shift)
{
    const int32_t position = get_text()->get_Length();
    if (shift)
    {
        set_caretSelectPositionInternal(position);
    }
    else
    {
        set_caretPositionInternal(position);
        set_caretSelectPositionInternal(get_caretPositionInternal());
    }
    UpdateLabel();
}

// Looks for a separator from one character past the focus and returns the position behind it. In
// "ab cd" with the focus at 0, the space at index 2 gives 3. With no further separator the result
// is the text length.
int32_t InputField::FindtNextWordBegin()
{
    const int32_t length = get_text()->get_Length();
    if (get_caretSelectPositionInternal() + 1 >= length)
        return length;
    const char16_t* chars = get_text()->GetChars();
    for (int32_t i = get_caretSelectPositionInternal() + 1; i < length; ++i)
        if (InputFieldCaretSeparator(chars[i]))
            return i + 1;
    return length;
}

// Starts two characters back, so the separator directly before the focus is skipped. Otherwise a
// focus already at a word's start would find that separator and stay put. In "ab cd", focus 5
// finds the space at index 2 and gives 3; from 3 the scan begins at index 1 and gives 0.
int32_t InputField::FindtPrevWordBegin()
{
    if (get_caretSelectPositionInternal() - 2 < 0)
        return 0;
    const char16_t* chars = get_text()->GetChars();
    for (int32_t i = get_caretSelectPositionInternal() - 2; i >= 0; --i)
        if (InputFieldCaretSeparator(chars[i]))
            return i + 1;
    return 0;
}

void InputField::MoveLeft(bool shift, bool ctrl)
{
    // A plain move with a selection only collapses it to its left end and takes no further step,
    // with or without ctrl. The minimum is needed because the focus may lie on either side of the
    // anchor.
    if (get_hasSelection() && !shift)
    {
        const int32_t position = std::min(get_caretPositionInternal(), get_caretSelectPositionInternal());
        set_caretPositionInternal(position);
        set_caretSelectPositionInternal(position);
        return;
    }
    // At the start of the text this gives -1, which the setters clamp back to 0.
    const int32_t position = ctrl ? FindtPrevWordBegin() : get_caretSelectPositionInternal() - 1;
    if (shift)
    {
        set_caretSelectPositionInternal(position);
    }
    else
    {
        set_caretSelectPositionInternal(position);
        set_caretPositionInternal(position);
    }
}

void InputField::MoveRight(bool shift, bool ctrl)
{
    // Collapses the selection to its right end and stops there, so the key press that drops a
    // selection does not also move the caret.
    if (get_hasSelection() && !shift)
    {
        const int32_t position = std::max(get_caretPositionInternal(), get_caretSelectPositionInternal());
        set_caretPositionInternal(position);
        set_caretSelectPositionInternal(position);
        return;
    }
    // Behind the last character this is one more than the length, and the setters clamp it.
    const int32_t position = ctrl ? FindtNextWordBegin() : get_caretSelectPositionInternal() + 1;
    if (shift)
    {
        set_caretSelectPositionInternal(position);
    }
    else
    {
        set_caretSelectPositionInternal(position);
        set_caretPositionInternal(position);
    }
}

int32_t InputField::DetermineCharacterLine(int32_t charPos, TextGenerator* generator)
{
    if (!get_multiLine())
        return 0;
    for (int32_t i = 0; i < generator->get_lineCount() - 1; ++i)
        if (InputFieldCaretLine(generator, i + 1).startCharIdx > charPos)
            return i;
    return generator->get_lineCount() - 1;
}

// A line number out of range is pulled to the first or last line, so callers may pass the result
// of a step beyond either end.
int32_t InputField::GetLineStartPosition(TextGenerator* gen, int32_t line)
{
    line = std::clamp(line, 0, gen->get_lineCount() - 1);
    return InputFieldCaretLine(gen, line).startCharIdx;
}

int32_t InputField::GetLineEndPosition(TextGenerator* gen, int32_t line)
{
    line = std::max(line, 0);
    if (line + 1 < gen->get_lineCount())
        return InputFieldCaretLine(gen, line + 1).startCharIdx;
    return gen->get_characterCountVisible();
}

int32_t InputField::LineUpCharacterPosition(int32_t originalPos, bool goToFirstChar)
{
    TextGenerator* gen = get_cachedInputTextGenerator();
    if (originalPos >= gen->get_characterCountVisible())
        return 0;
    const UICharInfo originChar = InputFieldCaretChar(gen, originalPos);
    const int32_t originLine = DetermineCharacterLine(originalPos, gen);
    // Already on the top line: goToFirstChar decides whether the caret jumps to the start of the
    // text or stays where it is.
    if (originLine - 1 < 0)
        return goToFirstChar ? 0 : originalPos;
    // This is the last index on the line above. If the origin's line starts at 5, the scan covers
    // the line above up to 3 and falls back to 4 when no character there reaches the origin's x.
    const int32_t endCharIdx = InputFieldCaretLine(gen, originLine).startCharIdx - 1;
    for (int32_t i = InputFieldCaretLine(gen, originLine - 1).startCharIdx; i < endCharIdx; ++i)
        if (InputFieldCaretChar(gen, i).cursorPos.x >= originChar.cursorPos.x)
            return i;
    return endCharIdx;
}

int32_t InputField::LineDownCharacterPosition(int32_t originalPos, bool goToLastChar)
{
    TextGenerator* gen = get_cachedInputTextGenerator();
    if (originalPos >= gen->get_characterCountVisible())
        return get_text()->get_Length();
    const UICharInfo originChar = InputFieldCaretChar(gen, originalPos);
    const int32_t originLine = DetermineCharacterLine(originalPos, gen);
    // On the last line, goToLastChar decides between the end of the text and staying put.
    if (originLine + 1 >= gen->get_lineCount())
        return goToLastChar ? get_text()->get_Length() : originalPos;
    const int32_t endCharIdx = GetLineEndPosition(gen, originLine + 1);
    // Characters on a line run left to right, so the first one whose x reaches the origin's x is
    // the nearest column at or to the right of it. Both x values come from the same generator and
    // need no scaling.
    for (int32_t i = InputFieldCaretLine(gen, originLine + 1).startCharIdx; i < endCharIdx; ++i)
        if (InputFieldCaretChar(gen, i).cursorPos.x >= originChar.cursorPos.x)
            return i;
    return endCharIdx;
}

void InputField::MoveUp(bool shift, bool goToFirstChar)
{
    // Unlike in MoveLeft there is no return here: the selection collapses to its upper end and the
    // caret then still moves one line up from there.
    if (get_hasSelection() && !shift)
    {
        const int32_t position = std::min(get_caretPositionInternal(), get_caretSelectPositionInternal());
        set_caretPositionInternal(position);
        set_caretSelectPositionInternal(position);
    }
    // In a single-line field there is no line above, so moving up means going to the start of the
    // text.
    const int32_t position =
        get_multiLine() ? LineUpCharacterPosition(get_caretSelectPositionInternal(), goToFirstChar) : 0;
    if (shift)
    {
        set_caretSelectPositionInternal(position);
    }
    else
    {
        set_caretPositionInternal(position);
        set_caretSelectPositionInternal(position);
    }
}

void InputField::MoveDown(bool shift, bool goToLastChar)
{
    // Collapses to the lower end first, and the line step below then starts from that position.
    if (get_hasSelection() && !shift)
    {
        const int32_t position = std::max(get_caretPositionInternal(), get_caretSelectPositionInternal());
        set_caretPositionInternal(position);
        set_caretSelectPositionInternal(position);
    }
    // A single-line field treats moving down as going to the end of the text.
    const int32_t position = get_multiLine() ? LineDownCharacterPosition(get_caretSelectPositionInternal(), goToLastChar)
                                             : get_text()->get_Length();
    if (shift)
    {
        set_caretSelectPositionInternal(position);
    }
    else
    {
        set_caretPositionInternal(position);
        set_caretSelectPositionInternal(position);
    }
}

Vector2 InputField::ScreenToLocal(Vector2 screen)
{
    Canvas* canvas = m_TextComponent->get_canvas();
    if (!InputFieldCaretAlive(canvas))
        return screen;
    Transform* textTransform = m_TextComponent->get_transform().Get();
    Vector3 pos;
    // In an overlay canvas world units coincide with screen pixels, so the point needs only the
    // text's inverse transform. The other modes need the camera: a ray through the pixel is cut
    // with the plane the text lies in, and the hit point is made local.
    if (canvas->get_renderMode() == RenderMode::ScreenSpaceOverlay)
    {
        pos = textTransform->InverseTransformPoint(Vector3(screen.x, screen.y, 0));
    }
    else if (Camera* camera = canvas->get_worldCamera(); InputFieldCaretAlive(camera))
    {
        const Ray mouseRay = camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
        const Plane plane(textTransform->get_forward(), textTransform->get_position());
        float dist = 0;
        plane.Raycast(mouseRay, dist);
        pos = textTransform->InverseTransformPoint(mouseRay.GetPoint(dist));
    }
    return Vector2(pos.x, pos.y);
}

int32_t InputField::GetUnclampedCharacterLineFromPosition(Vector2 pos, TextGenerator* generator)
{
    if (!get_multiLine())
        return 0;
    float height = m_TextComponent->get_rectTransform()->get_rect().get_yMax();
    if (pos.y > height)
        return -1;
    for (int32_t i = 0; i < generator->get_lineCount(); ++i)
    {
        // Line heights are in generator pixels while pos is in local units, hence the division.
        const float lineHeight = InputFieldCaretLine(generator, i).height / m_TextComponent->get_pixelsPerUnit();
        if (pos.y <= height && pos.y > height - lineHeight)
            return i;
        height -= lineHeight;
    }
    return generator->get_lineCount();
}

// The index of the character whose left half holds the point, in the displayed text.
int32_t InputField::GetCharacterIndexFromPosition(Vector2 pos)
{
    TextGenerator* gen = m_TextComponent->get_cachedTextGenerator();
    if (gen->get_lineCount() == 0)
        return 0;
    const int32_t line = GetUnclampedCharacterLineFromPosition(pos, gen);
    // The two out-of-range answers are handled before any line is read: above the text means its
    // start, below it means the end of what is visible.
    if (line < 0)
        return 0;
    if (line >= gen->get_lineCount())
        return gen->get_characterCountVisible();
    const int32_t startCharIndex = InputFieldCaretLine(gen, line).startCharIdx;
    const int32_t endCharIndex = GetLineEndPosition(gen, line);
    const float pixelsPerUnit = m_TextComponent->get_pixelsPerUnit();
    for (int32_t i = startCharIndex; i < endCharIndex; ++i)
    {
        if (i >= gen->get_characterCountVisible())
            break;
        const UICharInfo charInfo = InputFieldCaretChar(gen, i);
        const float charPos = charInfo.cursorPos.x / pixelsPerUnit;
        const float distToCharStart = pos.x - charPos;
        const float distToCharEnd = charPos + charInfo.charWidth / pixelsPerUnit - pos.x;
        // For a character at x 10 with width 8, a point at 13 is 3 from the start and 5 from the
        // end and gives this index; a point at 15 goes on to the next character. A point left of
        // the line has a negative start distance and so gives the first character.
        if (distToCharStart < distToCharEnd)
            return i;
    }
    return endCharIndex;
}

// Adjusts the given window [drawStart, drawEnd) instead of building a new one, so the view scrolls
// only as far as the caret demands. Both values are therefore read as well as written. Extents,
// line heights and character widths are all compared in generator pixels, without scaling.
void InputField::SetDrawRangeToContainCaretPosition(TextGenerator* gen, int32_t caretPos, int32_t& drawStart,
                                                    int32_t& drawEnd)
{
    const Vector2 extents = gen->get_rectExtents().get_size();
    if (get_multiLine())
    {
        ScriptRuntime::ArrayOf<UILineInfo>* lines = gen->GetLinesArray();
        const int32_t lineCount = lines->get_Length();
        const UILineInfo* line = lines->Data();
        const int32_t caretLine = DetermineCharacterLine(caretPos, gen);
        int32_t height = int32_t(extents.y);
        // The caret is at or past the window's end, so its line becomes the last one shown and
        // lines are added upwards while they fit. In a box 50 high with lines of 20, the heights
        // left are 30, 10 and -10, so the caret's line and one above it are shown.
        if (drawEnd <= caretPos)
        {
            drawEnd = GetLineEndPosition(gen, caretLine);
            for (int32_t i = caretLine; i >= 0 && i < lineCount; --i)
            {
                height -= line[i].height;
                // Leaving before drawStart is changed keeps out a line that fits only in part.
                if (height < 0)
                    break;
                drawStart = GetLineStartPosition(gen, i);
            }
            return;
        }
        // The caret has moved above the window, so the window now begins at the caret's line. If
        // it is still inside, drawStart stays and only the end is worked out again.
        if (drawStart > caretPos)
            drawStart = GetLineStartPosition(gen, caretLine);
        const int32_t startLine = DetermineCharacterLine(drawStart, gen);
        int32_t endLine = startLine;
        drawEnd = GetLineEndPosition(gen, endLine);
        height -= line[startLine].height;
        int32_t firstLine = startLine;
        while (true)
        {
            if (endLine < lineCount - 1)
            {
                ++endLine;
                if (height < line[endLine].height)
                    break;
                drawEnd = GetLineEndPosition(gen, endLine);
                height -= line[endLine].height;
            }
            else if (firstLine > 0)
            {
                --firstLine;
                if (height < line[firstLine].height)
                    break;
                drawStart = GetLineStartPosition(gen, firstLine);
                height -= line[firstLine].height;
            }
            else
            {
                break;
            }
        }
        return;
    }
    ScriptRuntime::ArrayOf<UICharInfo>* characters = gen->GetCharactersArray();
    const UICharInfo* chars = characters->Data();
    const int32_t visible = gen->get_characterCountVisible();
    float width = extents.x;
    // The caret is inside the window or left of it. The start moves only if the caret would be cut
    // off, and the end is refilled from there. With characters 10 wide, a width of 35 and
    // drawStart 2, the width runs out at index 5, so characters 2 to 4 are shown.
    if (caretPos < drawEnd)
    {
        if (caretPos < drawStart)
            drawStart = caretPos;
        drawEnd = visible;
        for (int32_t i = drawStart; i < visible; ++i)
        {
            width -= chars[i].charWidth;
            if (width < 0)
            {
                drawEnd = i;
                break;
            }
        }
        return;
    }
    // The caret is at or past the end, so it is kept at the right edge and the window is filled
    // leftwards. With caretPos 8, characters 10 wide and a width of 35, characters 7, 6 and 5 fit
    // and character 4 does not, which makes drawStart 5.
    drawEnd = std::min(caretPos, visible);
    drawStart = 0;
    for (int32_t i = drawEnd; i > 0; --i)
    {
        width -= chars[i - 1].charWidth;
        if (width < 0)
        {
            drawStart = i;
            break;
        }
    }
}

void InputField::SetCaretVisible()
{
    if (!m_AllowInput)
        return;
    m_CaretVisible = true;
    // Restarting the blink phase shows the caret for a full half period from now, whatever point
    // the running blink had reached.
    m_BlinkStartTime = Time::get_unscaledTime();
    SetCaretActive();
}

void InputField::SetCaretActive()
{
    if (!m_AllowInput)
        return;
    if (m_CaretBlinkRate > 0.0f)
    {
        // The stored handle keeps a second blink coroutine from starting beside the first.
        // CaretBlink clears it when it ends.
        if (!m_BlinkCoroutine)
            m_BlinkCoroutine = StartCoroutine(CaretBlink());
    }
    else
    {
        // A blink rate of zero or less means a steady caret, with no coroutine to show it.
        m_CaretVisible = true;
    }
}

// Visible for the first half of each period from the blink start; the geometry is rebuilt only on a flip.
ScriptRuntime::Enumerator InputField::CaretBlink()
{
    m_CaretVisible = true;
    co_yield nullptr;
    while (get_isFocused() && m_CaretBlinkRate > 0)
    {
        // The period is worked out on each pass, so a changed rate takes effect while the
        // coroutine runs. A rate of 4 gives a period of 0.25 seconds, with the caret visible for
        // the first 0.125.
        const float blinkPeriod = 1.0f / m_CaretBlinkRate;
        const bool blinkState = std::fmod(Time::get_unscaledTime() - m_BlinkStartTime, blinkPeriod) < blinkPeriod / 2;
        if (m_CaretVisible != blinkState)
        {
            m_CaretVisible = blinkState;
            UpdateGeometry();
        }
        co_yield nullptr;
    }
    // Reached when focus is lost or the rate drops to zero. Without this reset SetCaretActive
    // would take the blink for still running and never start it again.
    m_BlinkCoroutine = nullptr;
}

void InputField::MarkGeometryAsDirty()
{
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
}

// On a handheld whose keyboard shows the text itself there is no caret to draw.
void InputField::UpdateGeometry()
{
    const RuntimePlatform platform = Application::get_platform();
    if ((platform == RuntimePlatform::IPhonePlayer || platform == RuntimePlatform::Android ||
         platform == RuntimePlatform::BB10Player) &&
        !m_HideMobileInput)
        return;
    // The caret object is made on the first rebuild that has a text component, and made again if
    // its renderer is no longer alive.
    if (!InputFieldCaretAlive(m_CachedInputRenderer) && InputFieldCaretAlive(m_TextComponent))
    {
        auto* go = ScriptRuntime::New<GameObject>(
            System::String::Concat(get_gameObject()->get_name(), ScriptRuntime::Str(" Input Caret")));
        go->set_hideFlags(HideFlags::DontSave);
        // As a sibling of the text the caret shares its parent space, which lets
        // AssignPositioningIfNeeded copy local values unchanged. Being first among the siblings
        // puts it behind the text, so the highlight does not cover the glyphs.
        go->get_transform()->SetParent(m_TextComponent->get_transform()->get_parent());
        go->get_transform()->SetAsFirstSibling();
        go->set_layer(get_gameObject()->get_layer());
        caretRectTrans = go->AddComponent<RectTransform>().Get();
        m_CachedInputRenderer = go->AddComponent<CanvasRenderer>().Get();
        m_CachedInputRenderer->SetMaterial(Graphic::get_defaultGraphicMaterial(), nullptr);
        // Keeps a layout group on the parent from giving the caret a place of its own.
        go->AddComponent<LayoutElement>()->set_ignoreLayout(true);
        AssignPositioningIfNeeded();
    }
    if (!InputFieldCaretAlive(m_CachedInputRenderer))
        return;
    OnFillVBO(m_Vbo);
    // OnFillVBO adds nothing when the field has no focus or the caret is in its hidden phase. The
    // renderer must then be given an empty set, or it would go on showing the previous caret or
    // highlight.
    if (m_Vbo->get_Count() == 0)
        m_CachedInputRenderer->SetVertices(static_cast<ScriptRuntime::ArrayOf<UIVertex>*>(nullptr), 0);
    else
        m_CachedInputRenderer->SetVertices(m_Vbo->ToArray(), m_Vbo->get_Count());
    // The list is reused for every rebuild, and OnFillVBO only appends to it. Left uncleared, old
    // quads would be drawn again with the new ones.
    m_Vbo->Clear();
}

// Makes the caret's rect match the text's, since the quads are computed in the text's local space.
// Nothing is written when all values already agree.
void InputField::AssignPositioningIfNeeded()
{
    if (!InputFieldCaretAlive(m_TextComponent) || !InputFieldCaretAlive(caretRectTrans))
        return;
    RectTransform* text = m_TextComponent->get_rectTransform();
    RectTransform* caret = caretRectTrans;
    if (caret->get_localPosition() == text->get_localPosition() && !(caret->get_localRotation() != text->get_localRotation()) &&
        caret->get_localScale() == text->get_localScale() && caret->get_anchorMin() == text->get_anchorMin() &&
        caret->get_anchorMax() == text->get_anchorMax() && caret->get_anchoredPosition() == text->get_anchoredPosition() &&
        caret->get_sizeDelta() == text->get_sizeDelta() && caret->get_pivot() == text->get_pivot())
        return;
    caret->set_localPosition(text->get_localPosition());
    caret->set_localRotation(text->get_localRotation());
    caret->set_localScale(text->get_localScale());
    caret->set_anchorMin(text->get_anchorMin());
    caret->set_anchorMax(text->get_anchorMax());
    caret->set_anchoredPosition(text->get_anchoredPosition());
    caret->set_sizeDelta(text->get_sizeDelta());
    caret->set_pivot(text->get_pivot());
}

// Only the sub-pixel part of the text's snapping offset is kept, so caret and highlight sit where the glyphs do.
void InputField::OnFillVBO(VertexList* vbo)
{
    if (!get_isFocused())
        return;
    const Rect inputRect = m_TextComponent->get_rectTransform()->get_rect();
    const Vector2 extents = inputRect.get_size();
    const Vector2 textAnchorPivot = Text::GetTextAnchorPivot(m_TextComponent->get_alignment());
    Vector2 refPoint;
    // The reference point is the spot in the rect that the text alignment hangs from, found by
    // interpolating between the edges with the anchor pivot.
    refPoint.x = inputRect.get_xMin() + (inputRect.get_xMax() - inputRect.get_xMin()) * textAnchorPivot.x;
    refPoint.y = inputRect.get_yMin() + (inputRect.get_yMax() - inputRect.get_yMin()) * textAnchorPivot.y;
    Vector2 roundingOffset = m_TextComponent->PixelAdjustPoint(refPoint) - refPoint + Vector2::Scale(extents, textAnchorPivot);
    // Takes away the nearest whole number and leaves a rest from -0.5 up to but not including 0.5:
    // 12.3 becomes 0.3, and 12.7 becomes -0.3.
    roundingOffset.x = roundingOffset.x - std::floor(0.5f + roundingOffset.x);
    roundingOffset.y = roundingOffset.y - std::floor(0.5f + roundingOffset.y);
    if (!get_hasSelection())
        GenerateCursor(vbo, roundingOffset);
    else
        GenerateHightlight(vbo, roundingOffset);
}

// Prepares color and texture coordinates once. GenerateCursor calls this only while m_CursorVerts
// is null and afterwards rewrites just the positions.
void InputField::CreateCursorVerts()
{
    m_CursorVerts = ScriptRuntime::ArrayOf<UIVertex>::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        UIVertex& vertex = m_CursorVerts->Data()[i];
        vertex = UIVertex::simpleVert;
        vertex.color = Color32(m_TextComponent->get_color());
        vertex.uv0 = Vector2::get_zero();
    }
}

float InputField::CaretHeight()
{
    if (m_TextComponent->get_resizeTextForBestFit())
        return m_TextComponent->get_cachedTextGenerator()->get_fontSizeUsedForBestFit() /
               m_TextComponent->get_pixelsPerUnit();
    return float(m_TextComponent->get_fontSize());
}

void InputField::GenerateCursor(VertexList* vbo, Vector2 roundingOffset)
{
    if (!m_CaretVisible)
        return;
    if (!m_CursorVerts)
        CreateCursorVerts();
    constexpr float kWidth = 1.0f;
    const float height = CaretHeight();
    // The displayed text's generator counts from the first character shown, so the caret is made
    // relative to m_DrawStart: caret 12 with a start of 10 looks up character 2.
    const int32_t adjustedPos = std::max(0, get_caretPositionInternal() - m_DrawStart);
    TextGenerator* gen = m_TextComponent->get_cachedTextGenerator();
    if (!gen)
        return;
    // The generator records one character past the last visible one, where a caret at the end sits.
    Vector2 startPosition;
    if ((adjustedPos <= gen->get_characterCountVisible() || adjustedPos == 0) && adjustedPos < gen->get_characterCount())
        startPosition = InputFieldCaretChar(gen, adjustedPos).cursorPos;
    // Both coordinates come in generator pixels: dividing y as well keeps the caret on its line on a scaled canvas.
    startPosition.x /= m_TextComponent->get_pixelsPerUnit();
    startPosition.y /= m_TextComponent->get_pixelsPerUnit();
    // Holds the caret at the right edge of the text rect when the last character reaches beyond
    // it.
    const float xMax = m_TextComponent->get_rectTransform()->get_rect().get_xMax();
    if (startPosition.x > xMax)
        startPosition.x = xMax;
    UIVertex* verts = m_CursorVerts->Data();
    // cursorPos is the top of the line, so the quad hangs down from it by the caret height. The
    // corners run bottom left, bottom right, top right, top left, the same order the highlight
    // uses.
    verts[0].position = Vector3(startPosition.x, startPosition.y - height, 0.0f);
    verts[1].position = Vector3(startPosition.x + kWidth, startPosition.y - height, 0.0f);
    verts[2].position = Vector3(startPosition.x + kWidth, startPosition.y, 0.0f);
    verts[3].position = Vector3(startPosition.x, startPosition.y, 0.0f);
    const bool offset = roundingOffset != Vector2::get_zero();
    for (int32_t i = 0; i < 4; ++i)
    {
        // The offset is added to a copy, which leaves m_CursorVerts holding the unshifted
        // positions.
        UIVertex uiv = verts[i];
        if (offset)
        {
            uiv.position.x += roundingOffset.x;
            uiv.position.y += roundingOffset.y;
        }
        vbo->Add(uiv);
    }
    Input::set_compositionCursorPos(Vector2(startPosition.x, float(Screen::get_height()) - startPosition.y));
}

// One quad per displayed line the selection covers.
void InputField::GenerateHightlight(VertexList* vbo, Vector2 roundingOffset)
{
    UIVertex vert = UIVertex::simpleVert;
    vert.uv0 = Vector2::get_zero();
    vert.color = Color32(m_SelectionColor);
    const int32_t anchor = std::max(0, get_caretPositionInternal() - m_DrawStart);
    const int32_t focus = std::max(0, get_caretSelectPositionInternal() - m_DrawStart);
    int32_t startChar = std::min(anchor, focus);
    // The last selected character, inclusive: anchor 2 and focus 6 cover characters 2 to 5. A
    // selection that begins before the displayed range is cut to 0 above.
    const int32_t endChar = std::max(anchor, focus) - 1;
    TextGenerator* gen = m_TextComponent->get_cachedTextGenerator();
    const float pixelsPerUnit = m_TextComponent->get_pixelsPerUnit();
    int32_t currentLineIndex = DetermineCharacterLine(startChar, gen);
    float height = float(m_TextComponent->get_fontSize());
    if (m_TextComponent->get_resizeTextForBestFit())
        height = gen->get_fontSizeUsedForBestFit() / pixelsPerUnit;
    // One height serves all the quads. When the field's own generator has lines, its first line or
    // its best-fit size replaces the value taken from the text component.
    TextGenerator* own = get_cachedInputTextGenerator();
    if (own && own->get_lineCount() > 0)
    {
        height = float(InputFieldCaretLine(own, 0).height);
        if (m_TextComponent->get_resizeTextForBestFit())
            height = float(own->get_fontSizeUsedForBestFit());
    }
    int32_t nextLineStartIdx = GetLineEndPosition(gen, currentLineIndex);
    const Rect rect = m_TextComponent->get_rectTransform()->get_rect();
    int32_t currentChar = startChar;
    while (currentChar <= endChar && currentChar < gen->get_characterCountVisible())
    {
        // A quad is closed at the last character of a line or of the selection. With characters 2
        // to 7 selected and the next line starting at 5, index 4 closes a quad for 2 to 4, and
        // index 7 closes one for 5 to 7.
        if (currentChar + 1 == nextLineStartIdx || currentChar == endChar)
        {
            const UICharInfo startCharInfo = InputFieldCaretChar(gen, startChar);
            const UICharInfo endCharInfo = InputFieldCaretChar(gen, currentChar);
            const Vector2 startPosition(startCharInfo.cursorPos.x / pixelsPerUnit,
                                        startCharInfo.cursorPos.y / pixelsPerUnit);
            Vector2 endPosition((endCharInfo.cursorPos.x + endCharInfo.charWidth) / pixelsPerUnit,
                                startPosition.y - height / pixelsPerUnit);
            // An end outside the rect on either side is put at the right edge, so the highlight
            // never reaches beyond the text area there.
            if (endPosition.x > rect.get_xMax() || endPosition.x < rect.get_xMin())
                endPosition.x = rect.get_xMax();
            const Vector2 corners[4] = {Vector2(startPosition.x, endPosition.y), Vector2(endPosition.x, endPosition.y),
                                        Vector2(endPosition.x, startPosition.y), Vector2(startPosition.x, startPosition.y)};
            for (const Vector2& corner : corners)
            {
                vert.position = Vector3(corner.x + roundingOffset.x, corner.y + roundingOffset.y, 0.0f);
                vbo->Add(vert);
            }
            startChar = currentChar + 1;
            ++currentLineIndex;
            // After the last line this gives the visible character count, where the loop ends
            // anyway.
            nextLineStartIdx = GetLineEndPosition(gen, currentLineIndex);
        }
        ++currentChar;
    }
}
} // namespace OrrinEngine::UI
