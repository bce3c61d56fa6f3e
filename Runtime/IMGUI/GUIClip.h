#pragma once

#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

struct InputEvent;
class Texture2D;

// One clip rectangle of the GUI clip stack.
struct GUIClipEntry
{
    // Where the clip lies in GUI space (before the GUI matrix), cut to its parent's rectangle.
    Rectf physicalRect;
    // The pushed scroll offset, less what was cut away on the left and top.
    Vector2f scrollOffset;
    Vector2f renderOffset;
};

// The GUI clip stack of groups, scroll views and windows, with the GUI matrix. Every GUI call begins it
// afresh with the base entry, whose local coordinates are GUI space. On a repaint applying an entry sets the
// device so that clip-local coordinates land on their pixels and the clip texture masks what lies outside.
class GUIClipState
{
public:
    void BeginOnGUI(InputEvent& event);
    // Reports unbalanced pushes and pops (not for ignored or used events) and puts the event's mouse back.
    void EndOnGUI(InputEvent& event);
    // After an exit-GUI request: the stack as it was left is dropped.
    void Clear() { m_Stack.clear(); }

    void Push(InputEvent& event, const Rectf& rect, const Vector2f& scrollOffset, const Vector2f& renderOffset,
              bool resetOffset);
    // The base entry is never popped.
    void Pop(InputEvent& event);
    // A matrix that cannot be inverted is refused with a message.
    void SetMatrix(InputEvent& event, const Matrix4x4f& matrix);
    const Matrix4x4f& GetMatrix() const { return m_Matrix; }
    const Matrix4x4f& GetInverseMatrix() const { return m_InverseMatrix; }

    void Apply(InputEvent& event, const GUIClipEntry& entry);
    void CalculateMouseValues(InputEvent& event);
    // A GUI-space point in the top entry's local coordinates; (0, 0) with an empty stack.
    Vector2f Unclip(const Vector2f& point) const;

    // The visible part of the top entry in its local coordinates.
    const Rectf& GetVisibleRect() const { return m_VisibleRect; }
    bool IsMouseInside() const { return m_MouseInside; }
    const Vector2f& GetAbsoluteMousePosition() const { return m_AbsoluteMousePosition; }
    int GetCount() const { return int(m_Stack.size()); }
    const GUIClipEntry* GetTop() const { return m_Stack.empty() ? nullptr : &m_Stack.back(); }

private:
    std::vector<GUIClipEntry> m_Stack;
    Matrix4x4f m_Matrix = Matrix4x4f::identity;
    Matrix4x4f m_InverseMatrix = Matrix4x4f::identity;
    Vector2f m_AbsoluteMousePosition{0, 0};
    Vector2f m_AbsoluteLastMousePosition{0, 0};
    Rectf m_VisibleRect{0, 0, 0, 0};
    bool m_MouseInside = false;
};

// The device side of a repaint: the orthographic projection of the rectangle (y down) times the matrix, with
// the device's half-texel correction, and an identity view.
void LoadGUIPixelMatrix(float left, float right, float bottom, float top, const Matrix4x4f& matrix);
// The clip texture matrix for a visible rectangle: it covers the opaque texels 1 to 14.
void SetGUIClipTextureRect(const Rectf& rect);
Matrix4x4f CalculateGUIClipTextureMatrix(const Rectf& rect);

// The 16 by 16 alpha mask the GUI shaders multiply by, bound to "_GUIClipTexture"; made on first use.
Texture2D* GetGUIClipTexture();
void ReleaseGUIClipTexture();
