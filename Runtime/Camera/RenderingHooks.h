#pragma once

#include "Runtime/Math/Color.h"

class Object;
class RenderTexture;
struct VertexChannelMap;
struct RenderSurfaceBase;
using RenderSurfaceHandle = RenderSurfaceBase*;

// What the camera module's drawing code (skybox, blits, image filters, built-in light textures) needs of
// materials (in a module above this one), textures and render textures, as two tables installed at start-up.
// Tests put fakes in their place; an operation that is missing makes the drawing step do nothing.

struct CameraMaterialOps
{
    // Passes of the active sub-shader of the material's shader (the error shader when it has none).
    int (*getPassCount)(Object& material);
    // Applies one pass with the material's properties; null when the pass draws nothing.
    const VertexChannelMap* (*setPass)(Object& material, int pass);
    bool (*hasProperty)(Object& material, int nameIndex);
    void (*setTexture)(Object& material, int nameIndex, Object* texture);
    void (*setColor)(Object& material, int nameIndex, const ColorRGBAf& value);
    // The engine's own material of a "Hidden/..." shader, made once on first use; null while the shader is
    // missing (tried again on the next call).
    Object* (*getHiddenMaterial)(const char* shaderName);
    // Sets a texture on the global shader property sheet.
    void (*setGlobalTexture)(int nameIndex, Object* texture);
};
void SetCameraMaterialOps(const CameraMaterialOps* ops);
const CameraMaterialOps* GetCameraMaterialOps();

// What a blit reads of its source texture.
struct BlitSourceInfo
{
    bool flipped = false;       // negative texel height: sampled upside down
    int usageMode = 0;
    int dataWidth = 1, dataHeight = 1;
    int gpuWidth = 1, gpuHeight = 1;
};

struct CameraTextureOps
{
    BlitSourceInfo (*describe)(Object& texture);
    // A temporary render texture from the render-buffer manager (width and height -1: the screen's size).
    RenderTexture* (*getTemporary)(int width, int height, int depthFormat, int format, int readWrite,
                                   int antiAliasing);
    void (*releaseTemporary)(RenderTexture* texture);
    // Creates the texture's surfaces when it has none.
    void (*create)(RenderTexture& texture);
    RenderSurfaceHandle (*colorSurface)(RenderTexture& texture);
    RenderSurfaceHandle (*depthSurface)(RenderTexture& texture);
    int (*width)(RenderTexture& texture);
    int (*height)(RenderTexture& texture);
    int (*antiAliasing)(RenderTexture& texture);
    void (*setTexelHeightPositive)(RenderTexture& texture);
    // Binds the surfaces with the texture as the device's active render texture (null: the back buffer).
    void (*setActiveSurfaces)(RenderTexture* texture, RenderSurfaceHandle color, RenderSurfaceHandle depth,
                              int flags);
    void (*applySRGBWrite)(RenderTexture* texture);
    // Render textures can be used at all.
    bool (*available)();
    // The built-in textures: the 1024 x 1 attenuation lookup and the 64 x 64 halo falloff.
    Object* (*attenuationTexture)();
    Object* (*haloFalloffTexture)();
};
void SetCameraTextureOps(const CameraTextureOps* ops);
const CameraTextureOps* GetCameraTextureOps();
// The engine's own texture operations (textures and render textures sit below this module); at start-up.
void InstallEngineCameraTextureOps();

class Camera;
// What a camera draws last, after its image filters, unless a replacement shader drew it: the legacy GUI layer
// beside it. The GUI module, above this one, installs it; none draws nothing.
using CameraGUILayerFunction = void (*)(Camera& camera);
void SetCameraGUILayerFunction(CameraGUILayerFunction function);
CameraGUILayerFunction GetCameraGUILayerFunction();
