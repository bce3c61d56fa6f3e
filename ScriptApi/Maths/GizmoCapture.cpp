/*
 * Collects debug drawing as lines in one shared state. Begin resets and opens it, and boxes and
 * spheres are split into lines that all go through AddLine, the one place that stores them. End
 * only closes the state, so the lines stay readable until the next Begin.
 */
#include "ScriptApi/Maths/GizmoCapture.h"

#include <cmath>
#include <vector>

namespace OrrinEngine
{

namespace
{
// Lines a full circle of a sphere is drawn with.
constexpr int32_t kSphereSegments = 24;

struct GizmoCaptureState
{
    bool open = false;
    Matrix4x4 matrix = Matrix4x4::get_identity();
    Color color = Color(1, 1, 1, 1);
    std::vector<GizmoLine> lines;
};

GizmoCaptureState& CaptureState()
{
    // Built on the first call, so it does not depend on the order in which statics are
    // initialised.
    static GizmoCaptureState state;
    return state;
}
} // namespace

void GizmoCapture::Begin()
{
    GizmoCaptureState& state = CaptureState();
    state.open = true;
    state.matrix = Matrix4x4::get_identity();
    state.color = Color(1, 1, 1, 1);
    state.lines.clear();
}

void GizmoCapture::End()
{
    CaptureState().open = false;
}

bool GizmoCapture::IsOpen()
{
    return CaptureState().open;
}

int32_t GizmoCapture::get_count()
{
    return int32_t(CaptureState().lines.size());
}

GizmoLine GizmoCapture::GetLine(int32_t index)
{
    const std::vector<GizmoLine>& lines = CaptureState().lines;
    // The sign is tested before the cast, which would turn a negative index into a huge one. Out
    // of range gives a default line.
    return index >= 0 && size_t(index) < lines.size() ? lines[size_t(index)] : GizmoLine{};
}

void GizmoCapture::AddLine(Vector3 from, Vector3 to, Color color, bool applyMatrix)
{
    GizmoCaptureState& state = CaptureState();
    // Boxes and spheres drawn while closed are dropped here too.
    if (!state.open)
        return;
    if (applyMatrix)
    {
        // Applied as the line is added, so a later SetMatrix does not move lines already kept.
        from = state.matrix.MultiplyPoint(from);
        to = state.matrix.MultiplyPoint(to);
    }
    state.lines.push_back({from, to, color});
}

void GizmoCapture::AddBox(Vector3 center, Vector3 size, Color color)
{
    const Vector3 h = size * 0.5f;
    auto corner = [&](int32_t i)
    {
        // Bits 0, 1 and 2 of i choose the positive side on x, y and z: corner 5 is +x, -y, +z.
        return Vector3(center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                       center.z + ((i & 4) ? h.z : -h.z));
    };
    // Corners differing in one bit share an edge.
    for (int32_t i = 0; i < 8; ++i)
        for (int32_t bit = 1; bit < 8; bit <<= 1)
            if ((i & bit) == 0)
                AddLine(corner(i), corner(i | bit), color, true);
}

void GizmoCapture::AddSphere(Vector3 center, float radius, Color color)
{
    // A full turn over 24 segments, or 15 degrees each; three circles make 72 lines.
    constexpr float kStep = 6.28318530718f / float(kSphereSegments);
    for (int32_t axis = 0; axis < 3; ++axis)
        for (int32_t i = 0; i < kSphereSegments; ++i)
        {
            auto point = [&](int32_t k)
            {
                const float c = std::cos(kStep * float(k)) * radius, s = std::sin(kStep * float(k)) * radius;
                return axis == 0   ? center + Vector3(0.0f, c, s)
                       : axis == 1 ? center + Vector3(c, 0.0f, s)
                                   : center + Vector3(c, s, 0.0f);
            };
            AddLine(point(i), point(i + 1), color, true);
        }
}

void GizmoCapture::SetMatrix(Matrix4x4 matrix)
{
    CaptureState().matrix = matrix;
}

Matrix4x4 GizmoCapture::GetMatrix()
{
    return CaptureState().matrix;
}

void GizmoCapture::SetColor(Color color)
{
    CaptureState().color = color;
}

Color GizmoCapture::GetColor()
{
    // A colour left from a closed capture is not reported, whereas GetMatrix returns the stored
    // matrix either way.
    return IsOpen() ? CaptureState().color : Color(1, 1, 1, 1);
}

}
