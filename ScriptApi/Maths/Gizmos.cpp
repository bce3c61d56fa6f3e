/*
 * Sends each debug-drawing call one of two ways: to GizmoCapture while a capture is open,
 * otherwise to the engine's internal call. The test is repeated in every method, so opening or
 * closing a capture takes effect from the next call. Colour and matrix go only to the side in use
 * and are not copied to the other.
 */
#include "ScriptApi/Maths/Gizmos.h"

#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/Maths/GizmoCapture.h"

namespace OrrinEngine
{

void Gizmos::DrawLine(Vector3 from, Vector3 to)
{
    // Returning here keeps the engine from getting the same line as well. The true asks for the
    // gizmo matrix to be applied.
    if (GizmoCapture::IsOpen())
        return GizmoCapture::AddLine(from, to, GizmoCapture::GetColor(), true);
    using Fn = void (*)(Vector3&, Vector3&);
    SCRIPT_INTERNAL_CALL_EACH_TIME(Fn, "OrrinEngine.Gizmos::INTERNAL_CALL_DrawLine(OrrinEngine.Vector3&,OrrinEngine.Vector3&)")(
        from, to);
}

void Gizmos::DrawWireSphere(Vector3 center, float radius)
{
    if (GizmoCapture::IsOpen())
        return GizmoCapture::AddSphere(center, radius, GizmoCapture::GetColor());
    using Fn = void (*)(Vector3&, float);
    SCRIPT_INTERNAL_CALL_EACH_TIME(Fn, "OrrinEngine.Gizmos::INTERNAL_CALL_DrawWireSphere(OrrinEngine.Vector3&,System.Single)")(
        center, radius);
}

void Gizmos::DrawSphere(Vector3 center, float radius)
{
    // A capture holds only lines, so a solid sphere is kept as the same three circles as a wire
    // one.
    if (GizmoCapture::IsOpen())
        return GizmoCapture::AddSphere(center, radius, GizmoCapture::GetColor());
    using Fn = void (*)(Vector3&, float);
    SCRIPT_INTERNAL_CALL_EACH_TIME(Fn, "OrrinEngine.Gizmos::INTERNAL_CALL_DrawSphere(OrrinEngine.Vector3&,System.Single)")(
        center, radius);
}

void Gizmos::DrawWireCube(Vector3 center, Vector3 size)
{
    if (GizmoCapture::IsOpen())
        return GizmoCapture::AddBox(center, size, GizmoCapture::GetColor());
    using Fn = void (*)(Vector3&, Vector3&);
    SCRIPT_INTERNAL_CALL_EACH_TIME(Fn, "OrrinEngine.Gizmos::INTERNAL_CALL_DrawWireCube(OrrinEngine.Vector3&,"
                             "OrrinEngine.Vector3&)")(center, size);
}

void Gizmos::DrawCube(Vector3 center, Vector3 size)
{
    // The size is the full edge length, which AddBox halves, and the result matches DrawWireCube.
    if (GizmoCapture::IsOpen())
        return GizmoCapture::AddBox(center, size, GizmoCapture::GetColor());
    using Fn = void (*)(Vector3&, Vector3&);
    SCRIPT_INTERNAL_CALL_EACH_TIME(Fn, "OrrinEngine.Gizmos::INTERNAL_CALL_DrawCube(OrrinEngine.Vector3&,OrrinEngine.Vector3&)")(
        center, size);
}

void Gizmos::set_color(Color value)
{
    // Affects only later lines, since each captured line carries its own colour.
    if (GizmoCapture::IsOpen())
        return GizmoCapture::SetColor(value);
    using Fn = void (*)(Color&);
    SCRIPT_INTERNAL_CALL_EACH_TIME(Fn, "OrrinEngine.Gizmos::INTERNAL_set_color(OrrinEngine.Color&)")(value);
}

Matrix4x4 Gizmos::get_matrix()
{
    // Reads back what set_matrix stored, or identity if nothing was set since Begin.
    if (GizmoCapture::IsOpen())
        return GizmoCapture::GetMatrix();
    Matrix4x4 value;
    using Fn = void (*)(Matrix4x4&);
    SCRIPT_INTERNAL_CALL_EACH_TIME(Fn, "OrrinEngine.Gizmos::INTERNAL_get_matrix(OrrinEngine.Matrix4x4&)")(value);
    return value;
}

void Gizmos::set_matrix(Matrix4x4 value)
{
    // Replaces the matrix rather than multiplying into it, so nested drawing code must combine and
    // restore it itself.
    if (GizmoCapture::IsOpen())
        return GizmoCapture::SetMatrix(value);
    using Fn = void (*)(Matrix4x4&);
    SCRIPT_INTERNAL_CALL_EACH_TIME(Fn, "OrrinEngine.Gizmos::INTERNAL_set_matrix(OrrinEngine.Matrix4x4&)")(value);
}

}
