/*
 * Edits a list of point paths in place, and refills it from a sprite's outline by passing itself
 * to the sprite to be written to.
 */
#include "Runtime/Graphics/Polygon2D.h"

#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Utilities/Logging.h"

void Polygon2D::Reset()
{
    SetPathCount(1);
    Path& square = m_Paths[0];
    // SetPathCount(1) keeps the points of a first path that already exists, so they are cleared
    // before the square is added.
    square.clear();
    square.reserve(4);
    square.push_back(Vector2f(-1, -1));
    square.push_back(Vector2f(-1, 1));
    square.push_back(Vector2f(1, 1));
    square.push_back(Vector2f(1, -1));
}

void Polygon2D::SetPathCount(int count)
{
    m_Paths.resize(size_t(count < 0 ? 0 : count));
}

void Polygon2D::SetPath(int index, const Path& points)
{
    if (index == 0 && m_Paths.empty())
        SetPathCount(1);
    if (index < 0 || index >= GetPathCount())
    {
        ErrorString("Failed setting path. Index is out of bounds.");
        return;
    }
    m_Paths[size_t(index)].assign(points.begin(), points.end());
}

void Polygon2D::GenerateFromSprite(Sprite& sprite, const Vector2f& offset, float detail, uint8_t alphaTolerance,
                                   bool holeDetection)
{
    // Emptied first, so no earlier path is left to be shifted along with the new outline.
    SetPathCount(0);
    sprite.GenerateOutline(detail, alphaTolerance, holeDetection, *this, 0);
    if (offset.x == 0.0f && offset.y == 0.0f)
        return;
    for (Path& path : m_Paths)
        for (Vector2f& point : path)
            point += offset;
}
