/*
 * Keeps a stack of nested clip rectangles and rewrites the event's mouse into the coordinates of
 * the top one. BeginOnGUI saves the absolute mouse, and each push, pop or matrix change then goes
 * through Apply, which recomputes the local mouse from that saved value and, on a repaint, also
 * loads the projection and the mask matrix. EndOnGUI puts the saved mouse back. Nothing is cut by
 * the device itself: pixels outside a clip fall on the transparent rim of the mask texture.
 */
#include "Runtime/IMGUI/GUIClip.h"

#include <cmath>

#include "Runtime/Camera/RenderUtilities.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/InputEvent.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// The base entry reaches far beyond any screen, and its scroll offset makes its local coordinates GUI space.
const GUIClipEntry kBaseClipEntry = {Rectf(-10000, -10000, 40000, 40000), Vector2f(10000, 10000), Vector2f(0, 0)};

PPtr<Texture2D> s_ClipTexture;

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
float RoundClipCoordinate(float value)
{
    return std::floor(value + 0.5f);
}

// The matrix applied projectively; w near 0 gives the origin.
Vector2f TransformClipPoint(const Matrix4x4f& m, const Vector2f& p)
{
    // The z column is left out because the point lies at z = 0.
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 3);
    if (std::fabs(w) <= 1e-7f)
        return Vector2f(0, 0);
    const Vector3f q = m.MultiplyPoint3(Vector3f(p.x, p.y, 0.0f));
    return Vector2f(q.x / w, q.y / w);
}

// The clip's size scales both the placement and the projection, so it cancels out. On a target 800
// wide, a clip at x 100, 200 wide, unscrolled and with an identity matrix, puts local 0 at 100 *
// 200 / 800 = 25 in a projection from 0 to 200. That is one eighth of the viewport, pixel 100.
void SetDeviceForClipEntry(const GUIClipEntry& entry, const Matrix4x4f& matrix)
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    const Vector2f r(RoundClipCoordinate(entry.physicalRect.x - entry.renderOffset.x),
                     RoundClipCoordinate(entry.physicalRect.y - entry.renderOffset.y));
    const float wi = std::max(0.0f, RoundClipCoordinate(entry.physicalRect.width));
    const float hi = std::max(0.0f, RoundClipCoordinate(entry.physicalRect.height));
    float width = 0, height = 0;
    if (RenderTexture* active = RenderTexture::GetActive())
    {
        width = float(active->GetWidth());
        height = float(active->GetHeight());
    }
    else if (ScreenManager* screen = GetScreenManagerPtr())
    {
        width = float(screen->GetWidth());
        height = float(screen->GetHeight());
    }
    // The viewport spans the whole target for every clip. The size check must come before the
    // divisions below.
    device.SetViewport(0, 0, int(width), int(height));
    if (width <= 0 || height <= 0)
        return;
    const Vector2f scroll = TransformClipPoint(matrix, Vector2f(-entry.scrollOffset.x, -entry.scrollOffset.y));
    const Vector2f origin = TransformClipPoint(matrix, r);
    const float left = scroll.x * wi / width;
    const float top = scroll.y * hi / height;
    Matrix4x4f placement;
    placement.SetTranslate(Vector3f(origin.x * wi / width, origin.y * hi / height, 0.0f));
    placement.Scale(Vector3f(wi / width, hi / height, 1.0f));
    placement.MultiplyInPlace(matrix);
    LoadGUIPixelMatrix(left, left + wi, top + hi, top, placement);
}
} // namespace

void GUIClipState::BeginOnGUI(InputEvent& event)
{
    // Saved before Apply, which overwrites the event's position with clip-local values.
    m_AbsoluteMousePosition = Vector2f(event.mousePositionX, event.mousePositionY);
    m_AbsoluteLastMousePosition = Vector2f(event.mousePositionX - event.deltaX, event.mousePositionY - event.deltaY);
    m_Matrix = Matrix4x4f::identity;
    m_InverseMatrix = Matrix4x4f::identity;
    m_Stack.clear();
    m_Stack.push_back(kBaseClipEntry);
    Apply(event, m_Stack.back());
}

void GUIClipState::EndOnGUI(InputEvent& event)
{
    // A used or ignored event may leave entries behind without a message; only one is popped
    // below, and the next BeginOnGUI clears the rest.
    if (m_Stack.size() != 1 && event.type != InputEvent::kIgnore && event.type != InputEvent::kUsed)
    {
        if (m_Stack.empty())
        {
            ErrorString("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)");
            return;
        }
        ErrorString("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)");
    }
    if (!m_Stack.empty())
        m_Stack.pop_back();
    event.mousePositionX = m_AbsoluteMousePosition.x;
    event.mousePositionY = m_AbsoluteMousePosition.y;
    // Gives back the delta the event came with: for position 50 and delta 3 the last position was
    // 47, and 50 - 47 = 3.
    event.deltaX = m_AbsoluteMousePosition.x - m_AbsoluteLastMousePosition.x;
    event.deltaY = m_AbsoluteMousePosition.y - m_AbsoluteLastMousePosition.y;
}

void GUIClipState::Push(InputEvent& event, const Rectf& rect, const Vector2f& scrollOffset,
                        const Vector2f& renderOffset, bool resetOffset)
{
    if (m_Stack.empty())
    {
        ErrorString("GUIClip pushing empty stack not allowed.");
        return;
    }
    // Refers into the vector, so it must not be used after push_back, which may move the entries.
    const GUIClipEntry& parent = m_Stack.back();
    const Rectf& p = parent.physicalRect;
    Vector2f scroll = scrollOffset;
    float x = p.x + parent.scrollOffset.x + rect.x;
    // What is cut off on the left moves into the scroll offset, which keeps the local origin in
    // place. With the parent at 100 and unscrolled, a rect at -30 starts at 70; x becomes 100 and
    // scroll drops by 30, so x plus scroll is still 70.
    if (x < p.x)
    {
        scroll.x += x - p.x;
        x = p.x;
    }
    float y = p.y + parent.scrollOffset.y + rect.y;
    if (y < p.y)
    {
        scroll.y += y - p.y;
        y = p.y;
    }
    // Measured from the uncut position, so a clip cut on the left loses that width. If the clip
    // lies wholly past its parent, the max below gives size 0 instead of a negative one.
    const float right = std::min(p.x + parent.scrollOffset.x + rect.x + rect.width, p.x + p.width);
    const float bottom = std::min(p.y + parent.scrollOffset.y + rect.y + rect.height, p.y + p.height);
    GUIClipEntry entry;
    entry.physicalRect = Rectf(x, y, std::max(x, right) - x, std::max(y, bottom) - y);
    entry.scrollOffset = scroll;
    // With resetOffset, the clip's own position cancels out when SetDeviceForClipEntry subtracts
    // this offset, so under an identity matrix local (0, 0) is drawn at minus the given
    // renderOffset. Otherwise the offsets add up from parent to child.
    entry.renderOffset = resetOffset
                             ? Vector2f(x + scroll.x + renderOffset.x, y + scroll.y + renderOffset.y)
                             : Vector2f(parent.renderOffset.x + renderOffset.x, parent.renderOffset.y + renderOffset.y);
    m_Stack.push_back(entry);
    Apply(event, m_Stack.back());
}

void GUIClipState::Pop(InputEvent& event)
{
    if (m_Stack.size() < 2)
    {
        ErrorString("Invalid GUIClip stack popping");
        return;
    }
    m_Stack.pop_back();
    // Returns the event's mouse, and on a repaint the device, to the parent's coordinates.
    Apply(event, m_Stack.back());
}

void GUIClipState::SetMatrix(InputEvent& event, const Matrix4x4f& matrix)
{
    // Inverted into a local first, so a refused matrix leaves both members as a matching pair.
    Matrix4x4f inverse;
    if (!Matrix4x4f::Invert(matrix, inverse))
    {
        ErrorString("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you "
                    "scale by 0 on Z-axis?");
        return;
    }
    m_Matrix = matrix;
    m_InverseMatrix = inverse;
    if (!m_Stack.empty())
        Apply(event, m_Stack.back());
}

Vector2f GUIClipState::Unclip(const Vector2f& point) const
{
    if (m_Stack.empty())
        return Vector2f(0, 0);
    // The matrix is undone before the clip offsets, which lie in the space before it. With a scale
    // of 2 and a clip at 50, absolute 200 becomes 100 and then local 50.
    const Vector2f q = TransformClipPoint(m_InverseMatrix, point);
    const GUIClipEntry& top = m_Stack.back();
    return Vector2f(q.x - top.physicalRect.x - top.scrollOffset.x, q.y - top.physicalRect.y - top.scrollOffset.y);
}

void GUIClipState::CalculateMouseValues(InputEvent& event)
{
    if (m_Stack.empty())
        return;
    // Starts from the saved absolute position, never from the event's current one, so repeated
    // calls don't add up.
    const Vector2f mouse = Unclip(m_AbsoluteMousePosition);
    event.mousePositionX = mouse.x;
    event.mousePositionY = mouse.y;
    const Vector2f absolute = TransformClipPoint(m_InverseMatrix, m_AbsoluteMousePosition);
    m_MouseInside = m_Stack.back().physicalRect.Contains(absolute.x, absolute.y);
    // A scroll wheel event carries the scroll amount in its delta, not mouse movement, so it stays
    // as it is.
    if (event.type != InputEvent::kScrollWheel)
    {
        const Vector2f last = Unclip(m_AbsoluteLastMousePosition);
        event.deltaX = mouse.x - last.x;
        event.deltaY = mouse.y - last.y;
    }
}

void GUIClipState::Apply(InputEvent& event, const GUIClipEntry& entry)
{
    // This reads the top of the stack, not entry, so entry has to be the top one.
    CalculateMouseValues(event);
    m_VisibleRect =
        Rectf(-entry.scrollOffset.x, -entry.scrollOffset.y, entry.physicalRect.width, entry.physicalRect.height);
    if (event.type != InputEvent::kRepaint)
        return;
    SetDeviceForClipEntry(entry, m_Matrix);
    SetGUIClipTextureRect(m_VisibleRect);
}

void LoadGUIPixelMatrix(float left, float right, float bottom, float top, const Matrix4x4f& matrix)
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f projection;
    projection.SetOrtho(left, right, bottom, top, -1.0f, 100.0f);
    // The matrix is folded into the projection, so the view can stay identity; the half-texel
    // shift comes last, on the finished product.
    projection.MultiplyInPlace(matrix);
    ApplyHalfTexelOffset(device, false, projection);
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(Matrix4x4f::identity);
}

Matrix4x4f CalculateGUIClipTextureMatrix(const Rectf& rect)
{
    // An empty side maps every point to one coordinate outside the opaque texels: a scale of infinity would make
    // 0 * infinity (NaN) at a corner on 0.
    Matrix4x4f m = Matrix4x4f::identity;
    const bool empty = !(rect.width > 0) || !(rect.height > 0);
    // 0.875 is 14 of 16 texels and 0.0625 is one texel. A rect at 20, 200 wide, maps 20 to 0.0625
    // and 220 to 0.9375, the outer edges of texels 1 and 14.
    const float sx = empty ? 0.0f : 0.875f / rect.width;
    const float sy = empty ? 0.0f : 0.875f / rect.height;
    m[0] = sx;
    m[5] = sy;
    m[12] = empty ? -1.0f : 0.0625f - rect.x * sx;
    m[13] = empty ? -1.0f : 0.0625f - rect.y * sy;
    return m;
}

void SetGUIClipTextureRect(const Rectf& rect)
{
    if (!IsGfxDeviceCreated())
        return;
    GetGfxDevice().GetBuiltinParamValues().SetMatrixParam(kShaderMatGUIClipTextureMatrix,
                                                          CalculateGUIClipTextureMatrix(rect));
}

Texture2D* GetGUIClipTexture()
{
    if (Texture2D* existing = s_ClipTexture)
        return existing;
    Texture2D* texture = NewTexture2DObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemTexture);
    // A failure isn't cached, so the next call tries again.
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(kHideAndDontSave);
    texture->InitTexture(16, 16, TextureFormat::Alpha8, 0, 1, 0);
    uint8_t* texel = texture->GetRawImageData(0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            *texel++ = (x >= 1 && x <= 14 && y >= 1 && y <= 14) ? 255 : 0;
    // Nearest sampling keeps the cut sharp, and clamping repeats the transparent rim for
    // coordinates beyond the texture, so all points outside the clip read 0.
    texture->GetSettings().m_FilterMode = kTexFilterNearest;
    texture->GetSettings().m_WrapMode = kTexWrapClamp;
    texture->GetSettings().m_Aniso = 0;
    texture->UploadOnly();
    texture->ApplySettings();
    s_ClipTexture = texture;
    static PersistentPropertyName s_ClipTextureName("_GUIClipTexture");
    Tintora::SetGlobalTextureProperty(s_ClipTextureName.Index(), *texture);
    return texture;
}

// Forgets the texture; the next GetGUIClipTexture makes and binds a new one.
void ReleaseGUIClipTexture()
{
    s_ClipTexture = PPtr<Texture2D>();
}
