#pragma once

#include <cstdint>

#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Vector3.h"

// OrrinEngine.GL: immediate-mode drawing and the matrices of the graphics device.

namespace OrrinEngine
{

class GL
{
public:
    static constexpr int32_t TRIANGLES = 4;
    static constexpr int32_t TRIANGLE_STRIP = 5;
    static constexpr int32_t QUADS = 7;
    static constexpr int32_t LINES = 1;

    static void Vertex3(float x, float y, float z);
    static void Vertex(Vector3 v);
    static void Color(OrrinEngine::Color c);
    static void TexCoord2(float x, float y);
    static void MultiTexCoord2(int32_t unit, float x, float y);
    // Raises OrrinException for a mode other than the four above.
    static void Begin(int32_t mode);
    static void End();
    static void LoadOrtho();
    static void LoadProjectionMatrix(Matrix4x4 matrix);
    static void LoadIdentity();
    static void PushMatrix();
    static void PopMatrix();
    static Matrix4x4 GetGPUProjectionMatrix(Matrix4x4 projection, bool renderIntoTexture);
    static void SetRevertBackfacing(bool revert);
    static void Clear(bool clearDepth, bool clearColor, OrrinEngine::Color backgroundColor, float depth = 1.0f);
};

class RenderTexture;

class Graphics
{
public:
    static void ClearRandomWriteTargets();
    // Null stands for the screen; mip 0, no cube face.
    static void SetRenderTarget(RenderTexture* rt);
};

}
