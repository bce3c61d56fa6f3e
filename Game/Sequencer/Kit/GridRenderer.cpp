/*
 * Draws outlines around the set cells of a boolean grid with immediate-mode quads, and supplies a
 * component that does so after its camera has rendered. The component looks up its camera at the
 * start and passes its grid and settings to the renderer, which falls back on a shared blended
 * material. Line widths come in as pixels and are turned into world units through the camera, so
 * the same grid must be drawn again with fresh offsets when the view changes.
 */
#include "Game/Sequencer/Kit/GridRenderer.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>

namespace RevuRizad::Shared
{

using OrrinEngine::Vector3;

System::String* GridRenderer::defaultShader = nullptr;
OrrinEngine::Material* GridRenderer::cachedDefaultRenderMaterial = nullptr;

namespace
{
// World units a pixel covers at the camera's working depth.
float GridWorldPerPixel(OrrinEngine::Camera* camera)
{
    // The orthographic size is half the height of the view, hence the doubling: a size of 5 on a
    // camera 1000 pixels high gives 0.01 units a pixel.
    if (camera->get_orthographic())
        return camera->get_orthographicSize() * 2.0f / camera->get_pixelHeight();
    // A perspective view has no single scale, so two screen points 20 pixels apart are measured at
    // depth 50. The pixel width holds at that depth; lines nearer to the camera look wider.
    const Vector3 a = camera->ScreenToWorldPoint(Vector3(0.0f, 0.0f, 50.0f));
    const Vector3 b = camera->ScreenToWorldPoint(Vector3(20.0f, 0.0f, 50.0f));
    return Vector3::Distance(a, b) / 20.0f;
}

// The corners go round the outline of the strip from a to b. Swapping the last two would make the
// quad cross itself. The strip is twice the offset wide.
void GridQuad(Vector3 a, Vector3 b, Vector3 offset)
{
    OrrinEngine::GL::Vertex(a - offset);
    OrrinEngine::GL::Vertex(a + offset);
    OrrinEngine::GL::Vertex(b + offset);
    OrrinEngine::GL::Vertex(b - offset);
}
} // namespace

OrrinEngine::Material* GridRenderer::get_DefaultRenderMaterial()
{
    // A destroyed engine object can leave a pointer that is not null, so the test asks whether the
    // object is alive. The shader text outlives the material and is reused.
    if (!Game::ObjectAlive(cachedDefaultRenderMaterial))
    {
        if (!defaultShader)
            defaultShader = CsString("Shader \"Lines/Colored Blended\" { SubShader { Pass {"
                                     " Blend SrcAlpha OneMinusSrcAlpha ZWrite Off Cull Off Fog { Mode Off }"
                                     " BindChannels { Bind \"vertex\", vertex Bind \"color\", color } } } }");
        cachedDefaultRenderMaterial = ScriptRuntime::New<OrrinEngine::Material>(defaultShader);
    }
    return cachedDefaultRenderMaterial;
}

void GridRenderer::RenderGrid(GridCells* grid, OrrinEngine::Color color, OrrinEngine::Vector2 origin, float gridSpacing,
                              float lineWidth, OrrinEngine::Camera* camera)
{
    RenderGridLines(grid, color, origin, gridSpacing, lineWidth, camera, get_DefaultRenderMaterial());
}

void GridRenderer::RenderGridLines(GridCells* grid, OrrinEngine::Color color, OrrinEngine::Vector2 origin,
                                   float gridSpacing, float lineWidth, OrrinEngine::Camera* camera,
                                   OrrinEngine::Material* renderMaterial)
{
    ScriptRuntime::Ref<GridCells> cells(grid);
    ScriptRuntime::Ref<OrrinEngine::Camera> view(camera);
    // Upper bounds are lengths less one: an 11 by 11 array gives 10 by 10 cells, and a dimension
    // of length 0 or 1 draws nothing.
    const int32_t w = cells->GetUpperBound(0);
    const int32_t h = cells->GetUpperBound(1);
    auto corner = [&](int32_t i, int32_t j)
    { return Vector3(origin.x + gridSpacing * float(i), origin.y + gridSpacing * float(j), 0.0f); };
    // The pass must be set before Begin, as the vertices are drawn with the material that is then
    // active.
    ScriptRuntime::Ref<OrrinEngine::Material>(renderMaterial)->SetPass(0);
    OrrinEngine::GL::Begin(OrrinEngine::GL::QUADS);
    OrrinEngine::GL::Color(color);
    // Half the width goes to each side of the edge, and a negative width counts as zero. Width 1
    // at 0.01 units a pixel gives an offset of 0.005.
    const float half = std::max(0.0f, lineWidth * 0.5f);
    const float perPixel = GridWorldPerPixel(view.Get());
    const Vector3 forward = view->get_transform()->get_forward();
    for (int32_t pass = 0; pass < 2; ++pass)
        for (int32_t i = 0; i < w; ++i)
            for (int32_t j = 0; j < h; ++j)
            {
                if (!(*cells)(i, j))
                    continue;
                // Pass 0 draws the cell's bottom and top edges, pass 1 its left and right ones.
                const Vector3 a0 = corner(i, j);
                // With origin (-10, -10) and spacing 2, cell (0, 0) in pass 0 has edges from (-10,
                // -10) to (-8, -10) and from (-10, -8) to (-8, -8).
                const Vector3 a1 = pass == 0 ? corner(i + 1, j) : corner(i, j + 1);
                const Vector3 b0 = pass == 0 ? corner(i, j + 1) : corner(i + 1, j);
                const Vector3 b1 = corner(i + 1, j + 1);
                // The cross product is at right angles to both the edge and the view direction,
                // which turns the strip to face the camera. The two edges of a pass are parallel,
                // so one offset serves both.
                const Vector3 side = Vector3::Cross(a0 - a1, forward).get_normalized();
                const Vector3 offset = side * (perPixel * half);
                GridQuad(a0, a1, offset);
                GridQuad(b0, b1, offset);
            }
    OrrinEngine::GL::End();
}

void GridRenderingCamera::Start()
{
    gridCamera = get_gameObject()->GetComponent<OrrinEngine::Camera>().Get();
}

void GridRenderingCamera::OnPostRender()
{
    // Without a grid nothing is drawn. Here gridWidth is the line width in pixels, not the extent
    // of the grid.
    if (grid)
        GridRenderer::RenderGrid(grid, OrrinEngine::Color(0.0f, 0.0f, 0.0f, 1.0f), origin, gridSpacing, gridWidth,
                                 gridCamera);
}

} // namespace RevuRizad::Shared

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::GridRenderer, System::Object, "RevuRizad.Shared", "GridRenderer",
                    Game::GetScriptImage)
{
    using Self = RevuRizad::Shared::GridRenderer;
    builder.StaticField<&Self::defaultShader>("defaultShader", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&Self::cachedDefaultRenderMaterial>("cachedDefaultRenderMaterial",
                                                            ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(RenderGrid);
    SCRIPT_METHOD(RenderGridLines);
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::GridRenderingCamera, OrrinEngine::ScriptBehaviour, "RevuRizad.Shared",
                    "GridRenderingCamera", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(gridWidth);
    SCRIPT_FIELD(gridSpacing);
    SCRIPT_FIELD(origin);
    SCRIPT_FIELD(gridCamera);
    // The cells are not serialized, so they have to be given through set_Grid at run time.
    SCRIPT_FIELD(grid, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_Grid);
    SCRIPT_METHOD(set_Grid);
}
