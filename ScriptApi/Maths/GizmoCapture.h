#pragma once

#include <cstdint>

#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Vector3.h"

// The player has no scene view, so its debug drawing goes nowhere; a developer tool that wants to show it opens
// a capture, runs the drawing code, and draws the lines it kept. While a capture is open the gizmo calls keep
// lines in world space (the gizmo matrix applied, as set since the capture opened) with the gizmo colour (white
// when the capture opens), and
// Debug.DrawLine keeps its line with its own colour; solids keep their edges.

namespace OrrinEngine
{

struct GizmoLine
{
    Vector3 from;
    Vector3 to;
    Color color;
};

class GizmoCapture
{
public:
    // Forgets what an earlier capture kept; the matrix starts as identity.
    static void Begin();
    static void End();
    static bool IsOpen();
    static int32_t get_count();
    static GizmoLine GetLine(int32_t index);

    // Used by the drawing calls while the capture is open.
    static void AddLine(Vector3 from, Vector3 to, Color color, bool applyMatrix);
    static void AddBox(Vector3 center, Vector3 size, Color color);
    static void AddSphere(Vector3 center, float radius, Color color);
    static void SetMatrix(Matrix4x4 matrix);
    static Matrix4x4 GetMatrix();
    static void SetColor(Color color);
    // The colour gizmo drawing takes now: the capture's while one is open, else white (the player keeps none).
    static Color GetColor();
};

}
