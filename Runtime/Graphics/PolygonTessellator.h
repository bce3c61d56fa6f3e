#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Triangulation of two-dimensional contours, by default under the non-zero winding rule, so holes wound against
// their outline stay empty. The one place the tessellation library is called.
class PolygonTessellator
{
public:
    enum WindingRule
    {
        kWindingNonZero,
        // Where contours overlap an even number of times is a hole, whatever their direction.
        kWindingOdd,
    };

    PolygonTessellator();
    ~PolygonTessellator();
    PolygonTessellator(const PolygonTessellator&) = delete;
    PolygonTessellator& operator=(const PolygonTessellator&) = delete;

    // count points of two floats (x, y) each, stride bytes apart.
    void AddContour(const void* points, size_t stride, size_t count);
    void SetWindingRule(WindingRule rule) { m_Winding = rule; }
    // Triangulates every contour added; false when the library reported an error (what it gave stays).
    bool Tessellate();

    // The vertices the triangles use, x and y each, and three vertex indices per triangle.
    const std::vector<float>& GetVertices() const { return m_Vertices; }
    const std::vector<int32_t>& GetElements() const { return m_Elements; }
    int GetElementCount() const { return int(m_Elements.size() / 3); }

private:
    friend struct PolygonTessellatorCallbacks;
    struct Library;
    Library* m_Library;
    WindingRule m_Winding = kWindingNonZero;
    std::vector<std::vector<double>> m_Contours;
    std::vector<float> m_Vertices;
    std::vector<int32_t> m_Elements;
};
