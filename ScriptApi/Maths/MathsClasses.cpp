/*
 * Requests the script class of each maths value type in turn and discards the results, so the
 * calls are made for their effect alone. A new script value type in this group needs its own line
 * here and the header that defines it.
 */
#include "ScriptApi/Maths/MathsClasses.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Maths/BoneWeight.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Gradient.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Ray.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector4.h"

namespace OrrinEngine
{

void DeclareMathsClasses()
{
    ScriptRuntime::ClassOf<Vector2>();
    // Vector3.h is not included by name: it arrives through Matrix4x4.h and Quaternion.h, so this
    // line depends on those includes.
    ScriptRuntime::ClassOf<Vector3>();
    ScriptRuntime::ClassOf<Vector4>();
    ScriptRuntime::ClassOf<Quaternion>();
    ScriptRuntime::ClassOf<Matrix4x4>();
    ScriptRuntime::ClassOf<Color>();
    ScriptRuntime::ClassOf<Color32>();
    ScriptRuntime::ClassOf<GradientColorKey>();
    ScriptRuntime::ClassOf<GradientAlphaKey>();
    ScriptRuntime::ClassOf<Gradient>();
    ScriptRuntime::ClassOf<Rect>();
    ScriptRuntime::ClassOf<Bounds>();
    ScriptRuntime::ClassOf<Ray>();
    ScriptRuntime::ClassOf<Plane>();
    ScriptRuntime::ClassOf<BoneWeight>();
    ScriptRuntime::ClassOf<Resolution>();
    ScriptRuntime::ClassOf<HumanLimit>();
    ScriptRuntime::ClassOf<HumanBone>();
}

}
