#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"

#include <cstdint>

#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"

// A rectangle as x, y, width, height (laid out like the engine's Rectf); nothing is normalised, and a negative
// width or height contains no point.

namespace OrrinEngine
{

struct Rect
{
    float m_XMin = 0.0f;
    float m_YMin = 0.0f;
    float m_Width = 0.0f;
    float m_Height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float left, float top, float width, float height)
        : m_XMin(left), m_YMin(top), m_Width(width), m_Height(height)
    {
    }
    static Rect MinMaxRect(float left, float top, float right, float bottom)
    {
        return Rect(left, top, right - left, bottom - top);
    }

    float get_x() const { return m_XMin; }
    void set_x(float value) { m_XMin = value; }
    float get_y() const { return m_YMin; }
    void set_y(float value) { m_YMin = value; }
    float get_width() const { return m_Width; }
    void set_width(float value) { m_Width = value; }
    float get_height() const { return m_Height; }
    void set_height(float value) { m_Height = value; }
    float get_xMin() const { return m_XMin; }
    float get_yMin() const { return m_YMin; }
    // Moves the left (top) edge and keeps the right (bottom) one.
    void set_xMin(float value);
    void set_yMin(float value);
    float get_xMax() const { return m_XMin + m_Width; }
    float get_yMax() const { return m_YMin + m_Height; }
    void set_xMax(float value) { m_Width = value - m_XMin; }
    void set_yMax(float value) { m_Height = value - m_YMin; }
    Vector2 get_position() const { return Vector2(m_XMin, m_YMin); }
    Vector2 get_size() const { return Vector2(m_Width, m_Height); }
    Vector2 get_center() const { return Vector2(m_XMin + m_Width * 0.5f, m_YMin + m_Height * 0.5f); }

    // Left and top edges inside, right and bottom outside.
    bool Contains(Vector2 point) const;
    bool Contains(Vector3 point) const { return Contains(Vector2(point.x, point.y)); }

    System::String* ToString() const;
    bool Equals(System::Object* other) const;
    int32_t GetHashCode() const;
};

SCRIPT_STRUCT(Rect);

// Exact comparisons.
bool operator==(const Rect& lhs, const Rect& rhs);
inline bool operator!=(const Rect& lhs, const Rect& rhs) { return !(lhs == rhs); }

}
