#include "ScriptApi/Rendering/GL.h"

#include "Platform/ScriptRuntime/InternalCalls.h"

#define GL_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.GL::" Name)

namespace OrrinEngine
{

void GL::Vertex3(float x, float y, float z)
{
    GL_CALL(void (*)(float, float, float), "Vertex3(System.Single,System.Single,System.Single)")(x, y, z);
}

void GL::Vertex(Vector3 v)
{
    GL_CALL(void (*)(const Vector3*), "INTERNAL_CALL_Vertex(OrrinEngine.Vector3&)")(&v);
}

void GL::Color(OrrinEngine::Color c)
{
    GL_CALL(void (*)(const OrrinEngine::Color*), "INTERNAL_CALL_Color(OrrinEngine.Color&)")(&c);
}

void GL::TexCoord2(float x, float y)
{
    GL_CALL(void (*)(float, float), "TexCoord2(System.Single,System.Single)")(x, y);
}

void GL::MultiTexCoord2(int32_t unit, float x, float y)
{
    GL_CALL(void (*)(int32_t, float, float), "MultiTexCoord2(System.Int32,System.Single,System.Single)")(unit, x, y);
}

void GL::Begin(int32_t mode)
{
    GL_CALL(void (*)(int32_t), "Begin(System.Int32)")(mode);
}

void GL::End()
{
    GL_CALL(void (*)(), "End()")();
}

void GL::LoadOrtho()
{
    GL_CALL(void (*)(), "LoadOrtho()")();
}

void GL::LoadProjectionMatrix(Matrix4x4 matrix)
{
    GL_CALL(void (*)(const Matrix4x4*), "INTERNAL_CALL_LoadProjectionMatrix(OrrinEngine.Matrix4x4&)")(&matrix);
}

void GL::LoadIdentity()
{
    GL_CALL(void (*)(), "LoadIdentity()")();
}

void GL::PushMatrix()
{
    GL_CALL(void (*)(), "PushMatrix()")();
}

void GL::PopMatrix()
{
    GL_CALL(void (*)(), "PopMatrix()")();
}

Matrix4x4 GL::GetGPUProjectionMatrix(Matrix4x4 projection, bool renderIntoTexture)
{
    Matrix4x4 result;
    GL_CALL(void (*)(const Matrix4x4*, bool, Matrix4x4*),
            "INTERNAL_CALL_GetGPUProjectionMatrix(OrrinEngine.Matrix4x4&,System.Boolean,OrrinEngine.Matrix4x4&)")(
        &projection, renderIntoTexture, &result);
    return result;
}

void GL::SetRevertBackfacing(bool revert)
{
    GL_CALL(void (*)(bool), "SetRevertBackfacing(System.Boolean)")(revert);
}

void GL::Clear(bool clearDepth, bool clearColor, OrrinEngine::Color backgroundColor, float depth)
{
    GL_CALL(void (*)(bool, bool, const OrrinEngine::Color*, float),
            "INTERNAL_CALL_Internal_Clear(System.Boolean,System.Boolean,OrrinEngine.Color&,System.Single)")(
        clearDepth, clearColor, &backgroundColor, depth);
}

void Graphics::ClearRandomWriteTargets()
{
    SCRIPT_INTERNAL_CALL(void (*)(), "OrrinEngine.Graphics::ClearRandomWriteTargets()")();
}

void Graphics::SetRenderTarget(RenderTexture* rt)
{
    SCRIPT_INTERNAL_CALL(void (*)(RenderTexture*, int32_t, int32_t),
                         "OrrinEngine.Graphics::Internal_SetRT(OrrinEngine.RenderTexture,System.Int32,System.Int32)")(
        rt, 0, -1);
}

}
