// The value types cross the binding as plain data: each must match the engine type it is copied to or from.

#include <cstddef>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Ray.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector4.h"

namespace OrrinEngine
{

// Comparing offsets catches reordered fields of equal width, which a size check alone would let
// through. The script type's name is pasted into the message, and the semicolon comes from the
// place of use.
#define SAME_LAYOUT(Script, Engine, ScriptField, EngineField)                                         \
    static_assert(offsetof(Script, ScriptField) == offsetof(Engine, EngineField), #Script " layout")

// The literal 8 also stops both types from growing together, which the comparison between them
// would not notice.
static_assert(sizeof(Vector2) == sizeof(Vector2f) && sizeof(Vector2) == 8);
SAME_LAYOUT(Vector2, Vector2f, y, y);
static_assert(sizeof(Vector3) == sizeof(Vector3f) && sizeof(Vector3) == 12);
SAME_LAYOUT(Vector3, Vector3f, y, y);
SAME_LAYOUT(Vector3, Vector3f, z, z);
static_assert(sizeof(Vector4) == sizeof(Vector4f) && sizeof(Vector4) == 16);
SAME_LAYOUT(Vector4, Vector4f, w, w);
static_assert(sizeof(Quaternion) == sizeof(Quaternionf) && sizeof(Quaternion) == 16);
// An order with w first would fill the same 16 bytes, so both ends are pinned.
SAME_LAYOUT(Quaternion, Quaternionf, x, x);
SAME_LAYOUT(Quaternion, Quaternionf, w, w);
static_assert(sizeof(Matrix4x4) == sizeof(Matrix4x4f) && sizeof(Matrix4x4) == 64);
// With index = row + 4 * column and 4 bytes a float, m10 is index 1 at byte 4, m01 index 4 at byte
// 16, m03 index 12 at byte 48 and m33 index 15 at byte 60. Row order would have the same size but
// put m01 at byte 4.
static_assert(offsetof(Matrix4x4, m10) == 4 && offsetof(Matrix4x4, m01) == 16 && offsetof(Matrix4x4, m03) == 48 &&
              offsetof(Matrix4x4, m33) == 60);
static_assert(sizeof(Color) == sizeof(ColorRGBAf) && sizeof(Color) == 16);
SAME_LAYOUT(Color, ColorRGBAf, a, a);
static_assert(sizeof(Color32) == sizeof(ColorRGBA32) && sizeof(Color32) == 4);
SAME_LAYOUT(Color32, ColorRGBA32, a, a);
static_assert(sizeof(Rect) == sizeof(Rectf));
SAME_LAYOUT(Rect, Rectf, m_YMin, y);
SAME_LAYOUT(Rect, Rectf, m_Height, height);
static_assert(sizeof(Bounds) == sizeof(AABB));
SAME_LAYOUT(Bounds, AABB, m_Extents, m_Extent);
// Inside this namespace a bare Ray means the script type, so the leading :: is needed to reach the
// engine's.
static_assert(sizeof(Ray) == sizeof(::Ray));
SAME_LAYOUT(Ray, ::Ray, m_Direction, direction);
static_assert(sizeof(Plane) == sizeof(::Plane));
SAME_LAYOUT(Plane, ::Plane, m_Distance, distance);

#undef SAME_LAYOUT

}
