#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/NamedObject.h"
#include "Runtime/Math/Vector3.h"

class BaseRenderer;

// Nine RGB spherical-harmonics coefficients, coefficient-major.
constexpr int kLightProbeCoefficientCount = 27;

// One cell of the tetrahedralised probe cloud. An inner cell has four probes and a 3x3 matrix (column by column
// in the first nine floats) that turns the offset from probe 3 into three weights. An outer cell (fourth index
// negative: -1 cubic, other values quadratic) is a hull triangle extruded along the probes' hull normals; its
// matrix and vector (the last three floats) turn the position into the coefficients of a polynomial in the
// extrusion parameter. Neighbour j lies across the face opposite vertex j.
struct LightProbeCell
{
    int32_t indices[4] = {0, 0, 0, 0};
    int32_t neighbours[4] = {-1, -1, -1, -1};
    float matrix[12] = {};

    bool IsOuter() const { return indices[3] < 0; }

    static const char* GetTypeString() { return "LightProbeCell"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A scene's baked light probes, owned through the lightmap settings' reference.
class LightProbes : public NamedObject
{
    DECLARE_OBJECT_CLASS(LightProbes, NamedObject, 197)
    DECLARE_TRANSFER_FUNCTIONS()

    LightProbes(MemLabelId label, ObjectCreationMode mode);
    ~LightProbes() override;

    // Refuses a set whose arrays disagree or whose cells name missing probes or cells, keeping no cells.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Replaces the whole set; false (and an empty set) when it is inconsistent.
    bool SetData(std::vector<Vector3f> positions, std::vector<Vector3f> hullNormals, std::vector<float> coefficients,
                 std::vector<LightProbeCell> cells);

    int GetProbeCount() const { return int(m_Positions.size()); }
    int GetCellCount() const { return int(m_Cells.size()); }
    const Vector3f& GetPosition(int probe) const { return m_Positions[size_t(probe)]; }
    const Vector3f& GetHullNormal(int probe) const { return m_HullNormals[size_t(probe)]; }
    const float* GetCoefficients(int probe) const { return &m_Coefficients[size_t(probe) * kLightProbeCoefficientCount]; }
    const LightProbeCell& GetCell(int cell) const { return m_Cells[size_t(cell)]; }

private:
    bool Validate() const;

    std::vector<Vector3f> m_Positions;
    std::vector<Vector3f> m_HullNormals;
    std::vector<float> m_Coefficients;
    std::vector<LightProbeCell> m_Cells;
};

// The probe set of the current lightmap settings, or null.
LightProbes* GetLightProbes();

// Blends the probes of the cell containing position into sh (zeroed first). A cell index outside the cell range
// starts from the renderer's cached cell when a renderer is given; the cell found is cached back. cellIndex is -1
// and sh zero when the set has no cells.
void InterpolateLightProbes(const LightProbes& probes, const Vector3f& position, BaseRenderer* renderer,
                            float sh[kLightProbeCoefficientCount], int& cellIndex, float weights[4]);
// Walks from cellIndex towards the cell holding position; the cell it stops in is left in cellIndex, which may lie
// outside the cell range when the walk leaves the cloud through a face without neighbour.
void FindLightProbeCell(const LightProbes& probes, const Vector3f& position, int& cellIndex, float weights[4],
                        int& steps);
// The four weights of position in a cell; an outer cell has w3 = 0.
void GetCellWeights(const LightProbes& probes, const Vector3f& position, int cell, float weights[4]);
void GetOuterCellWeights(const LightProbes& probes, const Vector3f& position, int cell, float& t, float weights[4]);
