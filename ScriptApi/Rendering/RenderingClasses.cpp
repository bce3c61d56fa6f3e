/*
 * Calls ClassOf once for each type it lists and drops the result, so the calls are made purely for
 * their effect on the script runtime. Texture types are handed on to DeclareTextureClasses partway
 * through the run. A rendering type that is neither listed here nor covered by that function is
 * not declared by this code.
 */
#include "ScriptApi/Rendering/RenderingClasses.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Light.h"
#include "ScriptApi/Rendering/ComputeBuffer.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/MaterialPropertyBlock.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/RenderSettings.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Sprite.h"
#include "ScriptApi/Rendering/Skybox.h"
#include "ScriptApi/Rendering/Texture.h"

namespace OrrinEngine
{

void DeclareRenderingClasses()
{
    ScriptRuntime::ClassOf<CameraClearFlags>();
    ScriptRuntime::ClassOf<RenderingPath>();
    ScriptRuntime::ClassOf<TransparencySortMode>();
    ScriptRuntime::ClassOf<DepthTextureMode>();
    ScriptRuntime::ClassOf<FogMode>();
    ScriptRuntime::ClassOf<ColorSpace>();
    ScriptRuntime::ClassOf<Camera>();
    ScriptRuntime::ClassOf<Light>();
    ScriptRuntime::ClassOf<MeshTopology>();
    ScriptRuntime::ClassOf<Mesh>();
    ScriptRuntime::ClassOf<MeshFilter>();
    ScriptRuntime::ClassOf<Renderer>();
    ScriptRuntime::ClassOf<MeshRenderer>();
    ScriptRuntime::ClassOf<SkinnedMeshRenderer>();
    ScriptRuntime::ClassOf<Sprite>();
    ScriptRuntime::ClassOf<SpriteRenderer>();
    // The list has no ClassOf line for a texture type, so look in this function for them. Renderer
    // and its sprite and mesh subclasses are listed directly above.
    DeclareTextureClasses();
    ScriptRuntime::ClassOf<Shader>();
    ScriptRuntime::ClassOf<Material>();
    ScriptRuntime::ClassOf<MaterialPropertyBlock>();
    ScriptRuntime::ClassOf<ComputeBufferType>();
    ScriptRuntime::ClassOf<ComputeBuffer>();
    ScriptRuntime::ClassOf<Skybox>();
    ScriptRuntime::ClassOf<ImageEffectTransformsToLDR>();
    ScriptRuntime::ClassOf<ImageEffectOpaque>();
}

}
