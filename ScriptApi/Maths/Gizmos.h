#pragma once

#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Vector3.h"

// Debug drawing. The shipped player draws nothing and keeps nothing: the matrix reads as identity whatever was
// set, and the colour can only be set. A developer tool's capture (GizmoCapture.h) keeps the colour, the matrix
// and the lines while it is open; the colour in use is read there.

namespace OrrinEngine
{

class Gizmos
{
public:
    static void DrawLine(Vector3 from, Vector3 to);
    static void DrawRay(Vector3 from, Vector3 direction) { DrawLine(from, from + direction); }
    static void DrawWireSphere(Vector3 center, float radius);
    static void DrawSphere(Vector3 center, float radius);
    static void DrawWireCube(Vector3 center, Vector3 size);
    static void DrawCube(Vector3 center, Vector3 size);
    static void set_color(Color value);
    static Matrix4x4 get_matrix();
    static void set_matrix(Matrix4x4 value);
};

}
