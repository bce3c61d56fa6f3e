/*
 * Finds which cell of a tetrahedral probe cloud holds a position and blends the coefficients of
 * that cell's probes into one set of 27. InterpolateLightProbes drives it: it picks a start cell,
 * lets FindLightProbeCell walk from neighbour to neighbour, then sums the probes by the weights of
 * the cell the walk ended in. The weights do double duty, since a negative one tells the walk
 * which face to cross. The loaded arrays are checked against each other first, because the
 * accessors used during the walk index them without a range test.
 */
#include "Runtime/Camera/LightProbes.h"

#include <cmath>
#include <cstring>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(LightProbes)

namespace
{
// One field name per array element; these tables need as many entries as the arrays in
// LightProbeCell have elements (4, 4 and 12).
constexpr const char* kProbeCellIndexNames[] = {"index0", "index1", "index2", "index3"};
constexpr const char* kProbeCellNeighbourNames[] = {"neighbour0", "neighbour1", "neighbour2", "neighbour3"};
constexpr const char* kProbeCellMatrixNames[] = {"m0", "m1", "m2", "m3", "m4", "m5",
                                                 "m6", "m7", "m8", "m9", "m10", "m11"};

bool ProbeIndexValid(int index, int probeCount)
{
    return index >= 0 && index < probeCount;
}

// Twice the signed area of the triangle (a, b, c) in the plane of axes u and v.
float ProbeSignedArea2D(const Vector3f& a, const Vector3f& b, const Vector3f& c, int u, int v)
{
    return (b[u] - a[u]) * (c[v] - a[v]) - (b[v] - a[v]) * (c[u] - a[u]);
}

// Solves t^3 + p t^2 + q t + r = 0 by Cardano's formulas. With three real roots (D < 0, which
// implies Q < 0) the cosine form gives the largest: p = -6, q = 11, r = -6 has roots 1, 2 and 3,
// with Q = -1/3, R = 0, and the result is 1 + 2 = 3. Double keeps digits that would be lost where
// the cubes in D nearly cancel.
float SolveCubicExtrusion(float pf, float qf, float rf)
{
    const double p = pf, q = qf, r = rf;
    const double Q = q / 3.0 - p * p / 9.0;
    const double R = p * q / 6.0 - r / 2.0 - p * p * p / 27.0;
    const double D = Q * Q * Q + R * R;
    if (D < 0.0)
        return float(2.0 * std::sqrt(-Q) * std::cos(std::acos(R / std::sqrt(-Q * Q * Q)) / 3.0) - p / 3.0);
    const double S = std::cbrt(R + std::sqrt(D));
    // S is 0 only when Q is: the other cube root alone is the real root then (Q / S would be 0 / 0).
    if (S == 0.0)
        return float(std::cbrt(R - std::sqrt(D)) - p / 3.0);
    // The two cube roots multiply to -Q, so the second one is had by division.
    return float(S - Q / S - p / 3.0);
}

// Solves p t^2 + q t + r = 0 with the plus root: 1, -3, 2 gives (3 + 1) / 2 = 2. A p near 0 would
// blow up the division, so the equation is then taken as linear: 0, 2, -4 gives 2. Without a
// usable solution the result is 0, which leaves the hull triangle unextruded.
float SolveQuadraticExtrusion(float p, float q, float r)
{
    if (std::fabs(p) < 0.00001f)
        return std::fabs(q) > 0.00001f ? -r / q : 0.0f;
    const float discriminant = q * q - 4.0f * p * r;
    if (discriminant < 0.0f)
        return 0.0f;
    return (-q + std::sqrt(discriminant)) / (2.0f * p);
}

// Zero counts as inside, so a position on a face shared by two cells is accepted by whichever the
// walk reaches first.
bool AllWeightsNonNegative(const float weights[4])
{
    return weights[0] >= 0.0f && weights[1] >= 0.0f && weights[2] >= 0.0f && weights[3] >= 0.0f;
}

// Strict comparisons: ties move to the higher-numbered neighbour.
int NeighbourTowardsSmallestWeight(const float w[4])
{
    if (w[0] < w[1] && w[0] < w[2] && w[0] < w[3])
        return 0;
    // Weight 0 is out of the running here, so it need not be compared again. For 0.5, -0.2, 0.9,
    // -0.2 this test fails on the tie and the result is 3.
    if (w[1] < w[2] && w[1] < w[3])
        return 1;
    if (w[2] < w[3])
        return 2;
    return 3;
}
} // namespace

template <class TransferFunction>
void LightProbeCell::Transfer(TransferFunction& transfer)
{
    for (int i = 0; i < 4; ++i)
        transfer.Transfer(indices[i], kProbeCellIndexNames[i]);
    for (int i = 0; i < 4; ++i)
        transfer.Transfer(neighbours[i], kProbeCellNeighbourNames[i]);
    for (int i = 0; i < 12; ++i)
        transfer.Transfer(matrix[i], kProbeCellMatrixNames[i]);
}

LightProbes::LightProbes(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode)
{
}

LightProbes::~LightProbes() = default;

// Checks that there is one hull normal and 27 coefficients per probe, and that each cell names
// existing probes; the fourth index is exempt in an outer cell, where it is a negative marker.
// Neighbour indices are not checked here: FindLightProbeCell range-tests each one as it steps. An
// empty set passes.
bool LightProbes::Validate() const
{
    const int probes = GetProbeCount();
    if (m_HullNormals.size() != m_Positions.size() ||
        m_Coefficients.size() != m_Positions.size() * size_t(kLightProbeCoefficientCount))
        return false;
    for (const LightProbeCell& cell : m_Cells)
    {
        for (int i = 0; i < 3; ++i)
            if (!ProbeIndexValid(cell.indices[i], probes))
                return false;
        if (!cell.IsOuter() && !ProbeIndexValid(cell.indices[3], probes))
            return false;
    }
    return true;
}

void LightProbes::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (Validate())
        return;
    // Reported before the arrays are cleared, so that the message carries the counts of the
    // refused set.
    ErrorString(FormatToString("Light probes \"%s\" are inconsistent (%i probes, %i hull normals, %i coefficients, "
                               "cells naming missing probes); the set is ignored.",
                               GetName(), GetProbeCount(), int(m_HullNormals.size()), int(m_Coefficients.size())));
    // All four go together: an empty set is consistent again, and its cell count of 0 makes
    // InterpolateLightProbes return zeroed coefficients.
    m_Positions.clear();
    m_HullNormals.clear();
    m_Coefficients.clear();
    m_Cells.clear();
}

bool LightProbes::SetData(std::vector<Vector3f> positions, std::vector<Vector3f> hullNormals,
                          std::vector<float> coefficients, std::vector<LightProbeCell> cells)
{
    m_Positions = std::move(positions);
    m_HullNormals = std::move(hullNormals);
    m_Coefficients = std::move(coefficients);
    m_Cells = std::move(cells);
    // Must be asked before AwakeFromLoad, which empties an inconsistent set; asked afterwards, the
    // answer would be true even for a refused one.
    const bool valid = Validate();
    AwakeFromLoad(kDefaultAwakeFromLoad);
    return valid;
}

template <class TransferFunction>
void LightProbes::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Positions);
    TRANSFER(m_HullNormals);
    TRANSFER(m_Coefficients);
    TRANSFER(m_Cells);
}

IMPLEMENT_TRANSFER_FUNCTIONS(LightProbes)

LightProbes* GetLightProbes()
{
    LightmapSettings* settings = GetLightmapSettings();
    Object* object = settings != nullptr ? settings->GetLightProbes() : nullptr;
    // The settings' reference is only known to be an Object here, so the class is tested before
    // the cast.
    return object != nullptr && object->IsDerivedFrom(LightProbes::kClassID) ? static_cast<LightProbes*>(object)
                                                                              : nullptr;
}

// Weighs a position outside the hull against a triangle swept along its probes' hull normals. It
// solves for the t at which the moved triangle passes through the position, then takes the
// barycentric weights in that triangle.
void GetOuterCellWeights(const LightProbes& probes, const Vector3f& position, int cellIndex, float& t,
                         float weights[4])
{
    const LightProbeCell& cell = probes.GetCell(cellIndex);
    const Vector3f& a = probes.GetPosition(cell.indices[0]);
    const Vector3f& b = probes.GetPosition(cell.indices[1]);
    const Vector3f& c = probes.GetPosition(cell.indices[2]);
    t = 0.0f;
    // On the inner side of the hull face: step back across it.
    if (Dot(Cross(b - a, c - a), position - a) > 0.0f)
    {
        // The -1 is the smallest of the four, so the walk takes neighbour 3, the one across the
        // hull face. t stays 0.
        weights[0] = weights[1] = weights[2] = 0.0f;
        weights[3] = -1.0f;
        return;
    }

    const float* f = cell.matrix;
    const float x = position.x, y = position.y, z = position.z;
    const float p = f[0] * x + f[3] * y + f[6] * z + f[9];
    const float q = f[1] * x + f[4] * y + f[7] * z + f[10];
    const float r = f[2] * x + f[5] * y + f[8] * z + f[11];
    t = cell.indices[3] == -1 ? SolveCubicExtrusion(p, q, r) : SolveQuadraticExtrusion(p, q, r);

    // The triangle at extrusion t: each corner slides along its own normal, so its shape may
    // change with t.
    Vector3f corners[3];
    for (int k = 0; k < 3; ++k)
        corners[k] = probes.GetPosition(cell.indices[k]) + t * probes.GetHullNormal(cell.indices[k]);
    const Vector3f n = Cross(corners[1] - corners[0], corners[2] - corners[0]);
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    // The areas are measured in a coordinate plane. Dropping the axis where the normal is longest
    // keeps the projected triangle from collapsing: a normal of (0.1, 0.2, 0.9) drops z and leaves
    // u = 0, v = 1.
    int u = 1, v = 2;
    if (!(ax >= ay && ax >= az))
    {
        if (ay >= az)
            u = 0, v = 2;
        else
            u = 0, v = 1;
    }
    const float area = ProbeSignedArea2D(corners[0], corners[1], corners[2], u, v);
    // Each weight is the share of the area opposite its corner. The signs divide out, so winding
    // does not matter: a position on corner 0 gives 1, 0, 0, and one beyond an edge gets a
    // negative weight.
    weights[0] = ProbeSignedArea2D(position, corners[1], corners[2], u, v) / area;
    weights[1] = ProbeSignedArea2D(position, corners[2], corners[0], u, v) / area;
    weights[2] = 1.0f - weights[0] - weights[1];
    // When one of the first three weights is negative it lies below this 0, so the walk moves
    // sideways and not back across the hull face.
    weights[3] = 0.0f;
}

void GetCellWeights(const LightProbes& probes, const Vector3f& position, int cellIndex, float weights[4])
{
    const LightProbeCell& cell = probes.GetCell(cellIndex);
    if (cell.IsOuter())
    {
        float t;
        GetOuterCellWeights(probes, position, cellIndex, t, weights);
        return;
    }
    // Offsets are taken from probe 3, so a position exactly on it gives 0, 0, 0 and a fourth
    // weight of 1.
    const Vector3f d = position - probes.GetPosition(cell.indices[3]);
    const float* m = cell.matrix;
    weights[0] = m[0] * d.x + m[3] * d.y + m[6] * d.z;
    weights[1] = m[1] * d.x + m[4] * d.y + m[7] * d.z;
    weights[2] = m[2] * d.x + m[5] * d.y + m[8] * d.z;
    weights[3] = 1.0f - weights[0] - weights[1] - weights[2];
}

// Needs at least one cell; InterpolateLightProbes returns before calling it on an empty set. A
// start index out of range becomes cell 0. The number of moves is bounded by the cell count, so
// the walk ends even where neighbours form a loop.
void FindLightProbeCell(const LightProbes& probes, const Vector3f& position, int& cellIndex, float weights[4],
                        int& steps)
{
    const int count = probes.GetCellCount();
    if (cellIndex < 0 || cellIndex >= count)
        cellIndex = 0;
    steps = 0;
    int oneBack = -1, twoBack = -1;
    while (steps < count)
    {
        GetCellWeights(probes, position, cellIndex, weights);
        // Rounding can make two cells each point at the other. Going 4, 7, 4 finds cell 4 equal to
        // twoBack and stops there, with its weights even if one is slightly negative.
        if (AllWeightsNonNegative(weights) || cellIndex == twoBack)
            return;
        const int next = probes.GetCell(cellIndex).neighbours[NeighbourTowardsSmallestWeight(weights)];
        twoBack = oneBack;
        oneBack = cellIndex;
        cellIndex = next;
        ++steps;
        // A face without neighbour leads out of the cloud: there is no cell to weigh.
        if (cellIndex < 0 || cellIndex >= count)
            return;
    }
    // The step bound ended the walk after a move: the weights must be those of the cell it ended in.
    GetCellWeights(probes, position, cellIndex, weights);
}

void InterpolateLightProbes(const LightProbes& probes, const Vector3f& position, BaseRenderer* renderer,
                            float sh[kLightProbeCoefficientCount], int& cellIndex, float weights[4])
{
    std::memset(sh, 0, sizeof(float) * kLightProbeCoefficientCount);
    const int count = probes.GetCellCount();
    if (count == 0)
    {
        cellIndex = -1;
        weights[0] = weights[1] = weights[2] = weights[3] = 0.0f;
        return;
    }
    // The cached index may itself be out of range for this set; FindLightProbeCell then starts
    // from cell 0.
    if ((cellIndex < 0 || cellIndex >= count) && renderer != nullptr)
        cellIndex = renderer->GetLightProbeCellIndex();
    int steps = 0;
    FindLightProbeCell(probes, position, cellIndex, weights, steps);
    // The walk left the cloud: sh stays zero, the weights are those of the last cell weighed, and
    // the renderer's cached cell is not overwritten.
    if (cellIndex < 0 || cellIndex >= count)
        return;
    if (renderer != nullptr)
        renderer->SetLightProbeCellIndex(cellIndex);

    const LightProbeCell& cell = probes.GetCell(cellIndex);
    // The fourth index of an outer cell is negative and names no probe, so it must not be used to
    // fetch coefficients.
    const int corners = cell.IsOuter() ? 3 : 4;
    for (int i = 0; i < corners; ++i)
    {
        const float* coefficients = probes.GetCoefficients(cell.indices[i]);
        for (int j = 0; j < kLightProbeCoefficientCount; ++j)
            sh[j] += weights[i] * coefficients[j];
    }
}
