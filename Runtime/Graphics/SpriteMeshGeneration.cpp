/*
 * Turns the generator's contours into one indexed triangle list in pixel coordinates. Contours are
 * thinned and handed to the tessellator together, then its corners are welded into shared vertices
 * and rounded to whole pixels.
 */
#include <cmath>

#include "Runtime/Graphics/PolygonTessellator.h"
#include "Runtime/Graphics/SpriteOutline.h"

void TessellateOutline(const OutlineGenerator& generator, std::vector<float>& vertices, std::vector<int32_t>& indices)
{
    const std::vector<OutlinePolygon>& polygons = generator.GetPolygons();
    // Returns before the clears, so the caller's arrays keep their content when there is no
    // contour.
    if (polygons.empty())
        return;
    vertices.clear();
    indices.clear();
    PolygonTessellator tessellator;
    // The contours must outlive the tessellation: the library reads them only then.
    std::vector<std::vector<OutlinePoint>> contours;
    contours.reserve(polygons.size());
    for (const OutlinePolygon& polygon : polygons)
    {
        std::vector<OutlinePoint> points = polygon.points;
        RemoveCollinearPoints(points);
        if (points.empty())
            continue;
        contours.push_back(std::move(points));
        tessellator.AddContour(contours.back().data(), sizeof(OutlinePoint), contours.back().size());
    }
    // A failure leaves what the library gave as triangles.
    tessellator.Tessellate();
    const std::vector<float>& source = tessellator.GetVertices();
    for (int32_t corner : tessellator.GetElements())
    {
        const float x = source[size_t(corner) * 2], y = source[size_t(corner) * 2 + 1];
        size_t found = vertices.size() / 2;
        // Reuses the first vertex within 0.00001 on both axes, so neighbouring triangles share an
        // index. The search is linear for each corner.
        for (size_t v = 0; v < vertices.size() / 2; ++v)
            if (std::fabs(vertices[v * 2] - x) <= 0.00001f && std::fabs(vertices[v * 2 + 1] - y) <= 0.00001f)
            {
                found = v;
                break;
            }
        if (found == vertices.size() / 2)
        {
            vertices.push_back(x);
            vertices.push_back(y);
        }
        indices.push_back(int32_t(found));
    }
    // Rounding comes after welding, so indices stay valid even if two vertices land on the same
    // pixel.
    for (float& value : vertices)
        value = std::floor(value + 0.5f);
}
