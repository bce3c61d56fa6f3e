#include "Tests/Runs/TrackSeams.h"

#include "Platform/Image/ImageRGBA8.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
struct Rgb
{
    int r, g, b;
};

Rgb At(const ImageRGBA8& picture, int x, int y)
{
    const uint8_t* p = picture.RowFromTop(uint32_t(y)) + size_t(x) * 4;
    return {p[0], p[1], p[2]};
}

// The board is drawn in greys; sky, verges and the objects on it are not.
bool IsBoard(Rgb c)
{
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 25;
}

int Difference(Rgb a, Rgb b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Whether row y of column x lies on a thin line: board of one colour within the thickness above and below it,
// and this pixel clearly unlike it.
bool OnSeam(const ImageRGBA8& picture, int x, int y)
{
    const Rgb here = At(picture, x, y);
    const int height = int(picture.height);
    for (int up = 1; up <= kSeamThickness && y - up >= 0; ++up)
    {
        const Rgb above = At(picture, x, y - up);
        if (Difference(above, here) <= 12)
            continue;
        if (!IsBoard(above) || Difference(above, here) < 40)
            return false;
        for (int down = 1; down <= kSeamThickness - up + 1 && y + down < height; ++down)
        {
            const Rgb below = At(picture, x, y + down);
            if (Difference(below, here) <= 12)
                continue;
            return IsBoard(below) && Difference(below, above) <= 16;
        }
        return false;
    }
    return false;
}
} // namespace

int FindSeamAcrossTrack(const ImageRGBA8& picture)
{
    for (int y = 1; y + 1 < int(picture.height); ++y)
    {
        int board = 0, seam = 0;
        for (int x = 0; x < int(picture.width); ++x)
        {
            if (OnSeam(picture, x, y))
                ++seam;
            else if (IsBoard(At(picture, x, y)))
                ++board;
        }
        // Lane stripes and object edges cross a few columns of a row; a seam crosses the board.
        if (seam >= 8 && seam * 3 >= (board + seam) * 2)
            return y;
    }
    return -1;
}
