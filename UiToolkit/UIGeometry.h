#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Maths/Vector4.h"
#include "UiToolkit/BetterList.h"

// A widget's quads: positions, texture coordinates and colours in the widget's own space as its fill step wrote
// them, and the positions again in its panel's space, which the panel copies into its draw calls. The lists are
// only ever cleared, so their storage is reused from fill to fill.

namespace UiToolkit
{

class UIGeometry : public System::Object
{
    SCRIPT_CLASS(UIGeometry)
public:
    UIGeometry();

    bool get_hasVertices() { return verts->size > 0; }
    // Transformed since the last fill that changed the vertex count.
    bool get_hasTransformed() { return mRtpVerts != nullptr && mRtpVerts->size > 0 && mRtpVerts->size == verts->size; }
    void Clear();
    // Rebuilds the panel-space copy; an empty buffer keeps its normal and tangent.
    void ApplyTransform(OrrinEngine::Matrix4x4 widgetToPanel);
    // Appends the panel-space quads; normals and tangents only when n is given (t must be given with it).
    void WriteToBuffers(BetterList<OrrinEngine::Vector3>* v, BetterList<OrrinEngine::Vector2>* u,
                        BetterList<OrrinEngine::Color32>* c, BetterList<OrrinEngine::Vector3>* n,
                        BetterList<OrrinEngine::Vector4>* t);

    BetterList<OrrinEngine::Vector3>* verts = nullptr;
    BetterList<OrrinEngine::Vector2>* uvs = nullptr;
    BetterList<OrrinEngine::Color32>* cols = nullptr;
    BetterList<OrrinEngine::Vector3>* mRtpVerts = nullptr;
    OrrinEngine::Vector3 mRtpNormal;
    OrrinEngine::Vector4 mRtpTan;
};

}
