#pragma once

struct BlendShapeData;
struct MeshBlendShape;
struct SkinMeshInfo;

// The CPU side of skinning: blend shapes first, then linear blend skinning with 1, 2 or 4 bones. The device runs
// DeformSkinnedMesh as the job body of every CPU skin job (installed by the filters module).
void DeformSkinnedMesh(SkinMeshInfo& job);
// Copies the source vertices to destination and adds the job's active blend-shape channels.
void ApplyBlendShapes(const SkinMeshInfo& job, void* destination);
void ApplyBlendShapeFrame(const MeshBlendShape& frame, const BlendShapeData& shapes, float weight,
                          const SkinMeshInfo& job, void* destination);
// The generic routine: any stride and offsets, all components floats.
void SkinVertices(const SkinMeshInfo& job);
// The vector kernels over a packed stream of position [normal [tangent]]; false when the job does not fit them.
bool SkinVerticesFast(const SkinMeshInfo& job);
