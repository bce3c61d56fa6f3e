#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Vector2.h"

namespace OrrinEngine
{
class Camera;
class Material;
} // namespace OrrinEngine

// Outlines the chosen cells of a grid on the XY plane, with lines of a width in pixels for the camera.

namespace RevuRizad::Shared
{

using GridCells = ScriptRuntime::ArrayOfRank<bool, 2>;

class GridRenderer : public System::Object
{
    SCRIPT_CLASS(GridRenderer)
public:
    static void RenderGrid(GridCells* grid, OrrinEngine::Color color, OrrinEngine::Vector2 origin, float gridSpacing,
                           float lineWidth, OrrinEngine::Camera* camera);
    // Cells need the corner after them, so the last index of each dimension is never a cell of its own; an edge
    // two set cells share is drawn twice.
    static void RenderGridLines(GridCells* grid, OrrinEngine::Color color, OrrinEngine::Vector2 origin,
                                float gridSpacing, float lineWidth, OrrinEngine::Camera* camera,
                                OrrinEngine::Material* renderMaterial);
    // The blended line material, made on first use (again if it was destroyed).
    static OrrinEngine::Material* get_DefaultRenderMaterial();

    static System::String* defaultShader;
    static OrrinEngine::Material* cachedDefaultRenderMaterial;
};

class GridRenderingCamera : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(GridRenderingCamera)
public:
    GridRenderingCamera() {}
    GridCells* get_Grid() { return grid; }
    void set_Grid(GridCells* value) { grid = value; }
    void Start();
    void OnPostRender();

    float gridWidth = 1.0f;
    float gridSpacing = 2.0f;
    OrrinEngine::Vector2 origin = OrrinEngine::Vector2(-10.0f, -10.0f);
    OrrinEngine::Camera* gridCamera = nullptr;
    GridCells* grid = nullptr;
};

} // namespace RevuRizad::Shared
