#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Math/Color.h"

class Camera;
class RenderTexture;
class Shader;
struct CullResults;
struct RenderLoop;

// One camera's render from its cull results: velocity, depth textures, device set-up, the render loop of its
// path, the after-render extras and the final image filters, then clean-up. Flags are CameraRenderFlags.
void RenderCamera(Camera& camera, CullResults& results, uint32_t flags);
// The render loop between "OnPreRender" and "OnPostRender" (no messages for a replacement-shader render).
void DoRenderCamera(Camera& camera, CullResults& results, uint32_t flags);
// Target, viewport, matrices and the per-camera built-in shader values.
void SetupCameraRender(Camera& camera, uint32_t flags);
void SetCameraShaderProps(Camera& camera);
// The depth and depth-normals textures the camera's depthTextureMode asks for, published as
// "_CameraDepthTexture" and "_CameraDepthNormalsTexture"; skipped silently without render textures, a depth
// format or the shaders.
void UpdateDepthTextures(Camera& camera, CullResults& results);
// Renders the visible objects with the replacement shader (by "RenderType") into a screen-sized temporary
// taken into slot (the one it held is given back), then sets it as the global texture propertyID.
void RenderDepthTexture(Camera& camera, CullResults& results, RenderTexture*& slot, int format, Shader* shader,
                        const ColorRGBAf& clearColor, int propertyID);
// Clears the camera's rectangle as its clear flags say; colorOnly keeps depth and stencil.
void ClearCamera(Camera& camera, bool colorOnly);
// Draws the skybox when the camera clears with one and a skybox material exists.
void RenderCameraSkybox(Camera& camera);
// Renders now, outside the frame's camera pass, saving and restoring the device state unless flag 8.
void RenderCameraOnDemand(Camera& camera, uint32_t flags, Shader* replacementShader, const std::string& tag);

// Marks the pass timer (when it is on) with the camera's object name and what it drew since the last mark.
void MarkCameraPass(Camera& camera, const char* what);

// The registry's current camera (the one rendering), or null.
Camera* GetCurrentRenderingCamera();

// Gives the render's temporary textures back to the render-buffer manager.
void ReleaseTemporaryTextures(RenderLoop& loop);
// Runs the camera's opaque (after the opaque objects) or final image filters into the source texture.
void RenderImageFilters(RenderLoop& loop, RenderTexture* source, bool opaqueOnly);

// Makes Camera::Render and its relatives reach this module (module start-up and clean-up).
void InstallCameraRendering();
void UninstallCameraRendering();

// The frame's camera pass: renderer updates, then the off-screen and the on-screen cameras.
void RenderAllCameras();
