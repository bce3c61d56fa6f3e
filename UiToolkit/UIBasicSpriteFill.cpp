/*
 * Builds the quads for bars, pies and the advanced nine-slice. FilledFill trims one quad for a
 * bar, or splits the widget into one, two or four parts for a pie and lets RadialCut move each
 * part's corners in place. Positions and texture coordinates sit in the shared scratch arrays and
 * go through the same cut, so the image is uncovered and not stretched. AdvancedFill loads the
 * same grid as the sliced layout, then decides for each cell whether to stretch, repeat or skip
 * it.
 */
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Texture.h"
#include "UiToolkit/UIBasicSprite.h"

#include <cmath>

// The filled layouts (bars and pies) and the advanced nine-slice whose centre and edges can each be stretched,
// repeated or left out.

namespace UiToolkit
{

namespace
{
using OrrinEngine::Color32;
using OrrinEngine::Mathf;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;

// Corner order matches AddQuad: left bottom, left top, right top, right bottom. RadialCut relies
// on it when it steps from a corner to its neighbours.
void LoadQuad(Vector2* p, float x0, float y0, float x1, float y1)
{
    p[0] = Vector2(x0, y0);
    p[1] = Vector2(x0, y1);
    p[2] = Vector2(x1, y1);
    p[3] = Vector2(x1, y0);
}
}

void UIBasicSprite::Fill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols, float v0x,
                         float v1x, float v0y, float v1y, float u0x, float u1x, float u0y, float u1y,
                         OrrinEngine::Color col)
{
    AddQuad(verts, uvs, cols, v0x, v0y, v1x, v1y, u0x, u0y, u1x, u1y, Color32(col));
}

// Bars and full pies end as a single quad. A partial pie reloads the scratch quad for each part,
// cuts it and emits it if anything is left.
void UIBasicSprite::FilledFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    if (mFillAmount < 0.001f)
        return;
    Vector4 v = get_drawingDimensions();
    Vector4 u = get_drawingUVs();
    const Color32 c = get_drawingColor();

    if (mFillDirection == FillDirection::Horizontal || mFillDirection == FillDirection::Vertical)
    {
        if (mFillDirection == FillDirection::Horizontal)
        {
            // Position and texture span shrink by the same share. At 0.25, a bar from 0 to 200
            // keeps 0 to 50, or 150 to 200 when inverted. With a flip the texture span is
            // negative, and the sums still hold.
            const float fill = (u.z - u.x) * mFillAmount;
            const float dv = (v.z - v.x) * mFillAmount;
            if (mInvert)
            {
                v.x = v.z - dv;
                u.x = u.z - fill;
            }
            else
            {
                v.z = v.x + dv;
                u.z = u.x + fill;
            }
        }
        else
        {
            const float fill = (u.w - u.y) * mFillAmount;
            const float dv = (v.w - v.y) * mFillAmount;
            if (mInvert)
            {
                v.y = v.w - dv;
                u.y = u.w - fill;
            }
            else
            {
                v.w = v.y + dv;
                u.w = u.y + fill;
            }
        }
    }

    Vector2* p = TempPos()->Data();
    Vector2* t = TempUVs()->Data();
    LoadQuad(p, v.x, v.y, v.z, v.w);
    LoadQuad(t, u.x, u.y, u.z, u.w);
    // Reads the scratch arrays at the time of the call, so it picks up whatever RadialCut has done
    // to them.
    auto emit = [&]() {
        Vector3* ov = verts->AddSpace(4);
        Vector2* ou = uvs->AddSpace(4);
        Color32* oc = cols->AddSpace(4);
        for (int32_t i = 0; i < 4; ++i)
        {
            ov[i] = Vector3(p[i].x, p[i].y, 0.0f);
            ou[i] = t[i];
            oc[i] = c;
        }
    };

    const bool radial = mFillDirection == FillDirection::Radial90 || mFillDirection == FillDirection::Radial180 ||
                        mFillDirection == FillDirection::Radial360;
    if (mFillAmount >= 1.0f || !radial)
    {
        emit();
        return;
    }

    if (mFillDirection == FillDirection::Radial90)
    {
        // Pivots on the left bottom corner: the wedge grows up from the bottom edge, or from the
        // left edge when inverted.
        if (RadialCut(mTempPos, mTempUVs, mFillAmount, mInvert, 0))
            emit();
        return;
    }

    if (mFillDirection == FillDirection::Radial180)
    {
        // Two halves pivot on the middle of the bottom edge. Both are rebuilt from v and u,
        // because the cut before has overwritten the arrays.
        for (int32_t side = 0; side < 2; ++side)
        {
            const float fx0 = side == 0 ? 0.0f : 0.5f;
            const float fx1 = side == 0 ? 0.5f : 1.0f;
            p[0].x = p[1].x = Mathf::Lerp(v.x, v.z, fx0);
            p[2].x = p[3].x = Mathf::Lerp(v.x, v.z, fx1);
            p[0].y = p[3].y = Mathf::Lerp(v.y, v.w, 0.0f);
            p[1].y = p[2].y = Mathf::Lerp(v.y, v.w, 1.0f);
            t[0].x = t[1].x = Mathf::Lerp(u.x, u.z, fx0);
            t[2].x = t[3].x = Mathf::Lerp(u.x, u.z, fx1);
            t[0].y = t[3].y = Mathf::Lerp(u.y, u.w, 0.0f);
            t[1].y = t[2].y = Mathf::Lerp(u.y, u.w, 1.0f);
            // The left half fills first, the right half first when inverted. At 0.75 without
            // invert, the left gets 1.5 clamped to 1 and the right 0.5.
            const float val = mInvert ? float(1 - side) : float(side);
            const float fill = Mathf::Clamp01(mFillAmount * 2.0f - val);
            // The corner is 3 for the left half and 0 for the right, in each case the one at the
            // pivot.
            if (RadialCut(mTempPos, mTempUVs, fill, !mInvert, (side + 3) % 4))
                emit();
        }
        return;
    }

    for (int32_t corner = 0; corner < 4; ++corner)
    {
        // Quarters run left bottom, left top, right top, right bottom, matching the corner
        // numbers.
        const float fx0 = corner < 2 ? 0.0f : 0.5f;
        const float fx1 = corner < 2 ? 0.5f : 1.0f;
        const float fy0 = (corner == 0 || corner == 3) ? 0.0f : 0.5f;
        const float fy1 = (corner == 0 || corner == 3) ? 0.5f : 1.0f;
        LoadQuad(p, Mathf::Lerp(v.x, v.z, fx0), Mathf::Lerp(v.y, v.w, fy0), Mathf::Lerp(v.x, v.z, fx1),
                 Mathf::Lerp(v.y, v.w, fy1));
        LoadQuad(t, Mathf::Lerp(u.x, u.z, fx0), Mathf::Lerp(u.y, u.w, fy0), Mathf::Lerp(u.x, u.z, fx1),
                 Mathf::Lerp(u.y, u.w, fy1));
        // The quarter's corner that touches the widget's centre lies opposite its own number. The
        // sweep starts at the top and runs counterclockwise, or clockwise when inverted. At 0.6
        // without invert, left top and left bottom get 1, right bottom 0.4 and right top nothing.
        const int32_t k = (corner + 2) % 4;
        const float fill = mInvert ? Mathf::Clamp01(mFillAmount * 4.0f - float(k))
                                   : Mathf::Clamp01(mFillAmount * 4.0f - float(3 - k));
        if (RadialCut(mTempPos, mTempUVs, fill, mInvert, k))
            emit();
    }
}

bool UIBasicSprite::RadialCut(ScriptRuntime::ArrayOf<Vector2>* xy, ScriptRuntime::ArrayOf<Vector2>* uv, float fill,
                              bool invert, int32_t corner)
{
    if (fill < 0.001f)
        return false;
    // Neighbouring corners see the sweep mirrored, so odd ones swap its direction; this keeps a
    // pie turning one way from part to part.
    if ((corner & 1) == 1)
        invert = !invert;
    // A full part needs no cut. The inverted case goes on, but at fill 1 its angle is 0 and the
    // corners keep their places.
    if (!invert && fill > 0.999f)
        return true;
    float angle = Mathf::Clamp01(fill);
    if (invert)
        angle = 1.0f - angle;
    // Scales the share to a quarter turn in radians: 0.25 gives 22.5 degrees, or 67.5 when
    // inverted.
    angle *= 1.5707964f;
    const float cs = std::cos(angle);
    const float sn = std::sin(angle);
    // One angle serves both arrays, so each texture corner moves by the same fraction of its quad
    // as the matching position.
    RadialCut(xy, cs, sn, invert, corner);
    RadialCut(uv, cs, sn, invert, corner);
    return true;
}

// Cuts the quad along a ray from the given corner. Dividing both values by the larger one finds
// where the ray leaves the unit square. Corner 0 at 22.5 degrees has cs 0.924 and sn 0.383, so the
// ray leaves the right side at 0.414 of the height; left top and right top both move there and the
// quad shrinks to a triangle. Corners i0 and i2 are the diagonal, and each axis is read from them
// before it is overwritten.
void UIBasicSprite::RadialCut(ScriptRuntime::ArrayOf<Vector2>* xyArray, float cs, float sn, bool invert,
                              int32_t corner)
{
    Vector2* xy = ScriptRuntime::NullCheck(xyArray)->Data();
    const int32_t i0 = corner;
    const int32_t i1 = (corner + 1) % 4;
    const int32_t i2 = (corner + 2) % 4;
    const int32_t i3 = (corner + 3) % 4;
    // Odd corners have their neighbours on the other axes, so the corners that move differ from
    // the even case.
    if ((corner & 1) == 1)
    {
        if (sn > cs)
        {
            cs /= sn;
            sn = 1.0f;
            if (invert)
            {
                xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cs);
                xy[i2].x = xy[i1].x;
            }
        }
        else if (cs > sn)
        {
            sn /= cs;
            cs = 1.0f;
            if (!invert)
            {
                xy[i2].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sn);
                xy[i3].y = xy[i2].y;
            }
        }
        else
        {
            cs = 1.0f;
            sn = 1.0f;
        }
        if (!invert)
            xy[i3].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cs);
        else
            xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sn);
        return;
    }
    if (cs > sn)
    {
        sn /= cs;
        cs = 1.0f;
        if (!invert)
        {
            xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sn);
            xy[i2].y = xy[i1].y;
        }
    }
    else if (sn > cs)
    {
        cs /= sn;
        sn = 1.0f;
        if (invert)
        {
            xy[i2].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cs);
            xy[i3].x = xy[i2].x;
        }
    }
    else
    {
        cs = 1.0f;
        sn = 1.0f;
    }
    // Slides the last corner along the ray's exit. For corner 0 at 67.5 degrees, left top moves to
    // 0.414 of the width and the quad keeps four distinct corners.
    if (invert)
        xy[i3].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sn);
    else
        xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cs);
}

void UIBasicSprite::AdvancedFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    OrrinEngine::Texture* tex = get_mainTexture();
    if (!OrrinEngine::Object::op_Implicit(tex))
        return;
    const Vector4 br = get_border() * get_pixelSize();
    if (br.x == 0.0f && br.y == 0.0f && br.z == 0.0f && br.w == 0.0f)
    {
        SimpleFill(verts, uvs, cols);
        return;
    }
    const Color32 c = get_drawingColor();
    const Vector4 v = get_drawingDimensions();
    const float ps = get_pixelSize();
    Vector2 tileSize(mInnerUV.get_width() * float(tex->get_width()) * ps,
                     mInnerUV.get_height() * float(tex->get_height()) * ps);
    // Tiny tiles are raised to 1 unit here, unlike in TiledFill, which draws nothing for them.
    // This keeps the loop steps and the divisions below from meeting a zero.
    if (tileSize.x < 1.0f)
        tileSize.x = 1.0f;
    if (tileSize.y < 1.0f)
        tileSize.y = 1.0f;
    LoadSlices(v, br);
    const Vector2* p = mTempPos->Data();
    const Vector2* t = mTempUVs->Data();
    // One count for the centre and all four edges together; stretched cells do not add to it.
    int32_t laid = 0;

    // Tiles across [x0, x1) by [y0, y1), cut at the far edges; `across` and `up` say which axes repeat.
    auto tile = [&](float x0, float x1, float y0, float y1, float u0, float u1, float v0, float v1, bool across,
                    bool up) {
        // An axis that does not repeat jumps straight to its far edge and so runs once.
        for (float y = y0; y < y1;)
        {
            float yTop = up ? y + tileSize.y : y1;
            float vTop = v1;
            if (yTop > y1)
            {
                vTop = Mathf::Lerp(v0, v1, (y1 - y) / tileSize.y);
                yTop = y1;
            }
            for (float x = x0; x < x1;)
            {
                float xRight = across ? x + tileSize.x : x1;
                float uRight = u1;
                // A strip of 100 with 32 unit tiles ends in a tile 4 wide that shows 4 / 32 =
                // 0.125 of the image.
                if (xRight > x1)
                {
                    uRight = Mathf::Lerp(u0, u1, (x1 - x) / tileSize.x);
                    xRight = x1;
                }
                // Ends this region only. Stretched cells still follow, and further tiled regions
                // are refused at their first tile.
                if (!TakeTile(laid))
                    return;
                AddQuad(verts, uvs, cols, x, y, xRight, yTop, u0, v0, uRight, vTop, c);
                x = across ? x + tileSize.x : x1;
            }
            y = up ? y + tileSize.y : y1;
        }
    };

    for (int32_t x = 0; x < 3; ++x)
    {
        const int32_t x2 = x + 1;
        for (int32_t y = 0; y < 3; ++y)
        {
            const int32_t y2 = y + 1;
            const auto quad = [&]() {
                AddQuad(verts, uvs, cols, p[x].x, p[y].y, p[x2].x, p[y2].y, t[x].x, t[y].y, t[x2].x, t[y2].y, c);
            };
            if (x == 1 && y == 1)
            {
                if (centerType == AdvancedType::Tiled)
                    tile(p[1].x, p[2].x, p[1].y, p[2].y, t[1].x, t[2].x, t[1].y, t[2].y, true, true);
                else if (centerType == AdvancedType::Sliced)
                    quad();
            }
            else if (x == 1)
            {
                // Bottom and top edges repeat sideways only and keep the border's height; the side
                // edges below repeat upwards only.
                const AdvancedType edge = y == 0 ? bottomType : topType;
                if (edge == AdvancedType::Tiled)
                    tile(p[1].x, p[2].x, p[y].y, p[y2].y, t[1].x, t[2].x, t[y].y, t[y2].y, true, false);
                else if (edge != AdvancedType::Invisible)
                    quad();
            }
            else if (y == 1)
            {
                const AdvancedType edge = x == 0 ? leftType : rightType;
                if (edge == AdvancedType::Tiled)
                    tile(p[x].x, p[x2].x, p[1].y, p[2].y, t[x].x, t[x2].x, t[1].y, t[2].y, false, true);
                else if (edge != AdvancedType::Invisible)
                    quad();
            }
            else
            {
                const AdvancedType side = x == 0 ? leftType : rightType;
                const AdvancedType cap = y == 0 ? bottomType : topType;
                // A corner is shared by two edges and disappears only when both are invisible.
                if (side != AdvancedType::Invisible || cap != AdvancedType::Invisible)
                    quad();
            }
        }
    }
}

}
