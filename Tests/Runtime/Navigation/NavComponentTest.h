#pragma once

#include <string>
#include <vector>

#include "Runtime/Core/TimeManager.h"
#include "Runtime/Navigation/Components/NavMesh.h"
#include "Runtime/Navigation/Components/NavMeshAgent.h"
#include "Runtime/Navigation/Components/NavMeshLayers.h"
#include "Runtime/Navigation/Components/NavMeshManager.h"
#include "Runtime/Navigation/Components/NavMeshObstacle.h"
#include "Runtime/Navigation/Components/NavMeshSettings.h"
#include "Runtime/Navigation/Components/OffMeshLink.h"
#include "Runtime/Navigation/Core/TileSetWriter.h"
#include "Tests/Support/SceneTestSupport.h"

// A scene with the navigation manager, the layers and the scene's settings in their slots, and a time manager on
// a virtual clock; meshes are made from grids of walkable cells.
class NavComponentTest : public SceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A NavMesh asset of the grid, destroyed after the test; not yet the scene's.
    NavMesh* MakeMesh(const dtGridSource& source);
    // The asset becomes the scene's mesh (null: a scene without one), as a level load does.
    void LoadScene(NavMesh* asset);
    // Frames of 1/30 s (or dt) through the manager's frame step.
    void Frames(int count, float dt = 1.0f / 30.0f);

    Orrin::GameObject* MakeAt(const char* name, const Vector3f& position);
    NavMeshAgent* AddAgent(const Vector3f& position, const char* name = "Agent");
    NavMeshObstacle* AddObstacle(const Vector3f& position, bool carve, const char* name = "Obstacle");

    NavMeshManager& Manager() { return *GetNavMeshManager(); }

    std::vector<Object*> assets;
    NavMeshLayers* layers = nullptr;
    NavMeshSettings* settings = nullptr;
    TimeManager* time = nullptr;
};

// An open floor of w x d cells of 1 m in tiles of `tileCells`, origin at (0, 0, 0).
dtGridSource NavOpenFloor(int width, int depth, int tileCells);
