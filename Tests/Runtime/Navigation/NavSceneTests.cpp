/*
 * Runs navigation agents, obstacles and off-mesh links in small scenes and checks what they do to
 * the crowd, the carving state and the tile data. A test usually loads a mesh built from a text
 * grid, adds components through the fixture, advances with Frames or calls the carving update
 * itself, then reads handles, polygon references or raw tile bytes. The manager, its crowd query
 * and the scene's mesh are shared by all components of a test, so the order of loading, adding and
 * stepping is part of what is tested. Polygon reference 0 stands for no floor or no link, and
 * handle -1 for not registered.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Navigation/Carving/NavMeshCarving.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Tests/Runtime/Navigation/NavComponentTest.h"
#include "Tests/Runtime/Navigation/NavTestSupport.h"

namespace
{
// Three tiles in a row with a solid gap across the middle one (x 10..11), so only a link joins the halves.
dtGridSource GapFloor()
{
    // The grid is 24 by 8 cells in tiles of 8, so the middle tile spans x 8 to 16. Solid columns
    // 10 and 11 cover x 10 to 12, which leaves floor on both sides of the gap inside that one
    // tile.
    std::vector<std::string> rows(8, std::string(24, '.'));
    for (std::string& row : rows)
        row[10] = row[11] = '#';
    return NavGrid(rows, 8);
}

class NavSceneTest : public NavComponentTest
{
protected:
    OffMeshLink* AddLink(const Vector3f& from, const Vector3f& to, bool autoUpdate = false, uint32_t layer = 0)
    {
        Orrin::GameObject* start = MakeAt("Start", from);
        Orrin::GameObject* end = MakeAt("End", to);
        Orrin::GameObject* go = MakeAt("Link", Vector3f::zero);
        // The object stays inactive while the link's fields are written directly, so activation at
        // the end already sees both end transforms, the layer and the update mode.
        go->SetActive(false);
        OffMeshLink* link = Add<OffMeshLink>(go);
        link->m_Start = start->GetTransformComponent();
        link->m_End = end->GetTransformComponent();
        link->m_AutoUpdatePositions = autoUpdate;
        link->m_NavMeshLayer = layer;
        link->AwakeFromLoad(kDefaultAwakeFromLoad);
        go->SetActive(true);
        return link;
    }
    dtNavMesh& SceneMesh() { return *settings->GetNavMesh(); }
    dtPolyHandle PolyAt(float x, float z)
    {
        const float centre[3] = {x, 0, z};
        // The box is almost a point in x and z but reaches 1 up and down, so a neighbouring
        // polygon cannot stand in for a carved one. When nothing is found, the reference keeps its
        // starting value 0.
        const float extents[3] = {0.01f, 1.0f, 0.01f};
        const dtQueryFilter filter = NavAllAreas();
        dtPolyHandle ref = 0;
        Manager().GetCrowdQuery()->findNearestPoly(centre, extents, &filter, &ref, nullptr);
        return ref;
    }
    // Returns a copy, so bytes taken before a carve can still be compared after the tile in the
    // slot has been replaced.
    std::vector<uint8_t> TileBytes(int slot)
    {
        const dtMeshTile* tile = SceneMesh().tileSlot(slot);
        std::vector<uint8_t> bytes(tile->data, tile->data + tile->dataSize);
        // Links are the mesh's own bookkeeping, not the tile's content.
        dtTileSections sections;
        dtTileSectionOffsets(*tile->header, sections);
        std::fill(bytes.begin() + std::ptrdiff_t(sections.links), bytes.begin() + std::ptrdiff_t(sections.detailRanges), 0);
        // The first four bytes of each polygon record are cleared as well, so two tiles that
        // differ only there and in the links section compare equal.
        for (int i = 0; i < tile->header->polyCount; ++i)
            std::memset(bytes.data() + sections.polys + size_t(i) * sizeof(dtPolygon), 0, 4);
        return bytes;
    }
};
} // namespace

TEST_F(NavSceneTest, RemovalFromTheMiddleKeepsEveryHandle)
{
    LoadScene(MakeMesh(NavOpenFloor(8, 8, 8)));
    NavMeshAgent* agents[4];
    for (int i = 0; i < 4; ++i)
        agents[i] = AddAgent(Vector3f(1.5f + float(i), 0, 4));
    // A handle is the agent's index in the manager's list. Taking out index 1 of 4 therefore has
    // to renumber whichever agent fills the hole, which the loop below checks for all that remain.
    agents[1]->SetEnabled(false);
    EXPECT_EQ(agents[1]->ManagerHandle(), -1);
    const std::vector<NavMeshAgent*>& list = Manager().GetAgents();
    ASSERT_EQ(list.size(), 3u);
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i]->ManagerHandle(), int(i));
    NavMeshObstacle* a = AddObstacle(Vector3f(2, 0, 2), false);
    NavMeshObstacle* b = AddObstacle(Vector3f(4, 0, 2), false);
    NavMeshObstacle* c = AddObstacle(Vector3f(6, 0, 2), false);
    // The last entry moves into the freed place: the list a, b, c becomes c, b. So c changes from
    // handle 2 to 0 while b keeps 1.
    a->SetEnabled(false);
    EXPECT_EQ(c->ManagerHandle(), 0);
    EXPECT_EQ(b->ManagerHandle(), 1);
    EXPECT_EQ(Manager().GetObstacles()[0], c);
}

// A level with a mesh after one without: everything already enabled joins.
TEST_F(NavSceneTest, MeshAfterAnEmptySceneConnectsWhatIsEnabled)
{
    LoadScene(nullptr);
    EXPECT_EQ(Manager().GetCrowd(), nullptr);
    NavMeshAgent* agent = AddAgent(Vector3f(2.5f, 0, 4));
    NavMeshObstacle* obstacle = AddObstacle(Vector3f(5, 0, 4), false);
    OffMeshLink* link = AddLink(Vector3f(8.5f, 0, 4), Vector3f(13.5f, 0, 4));
    EXPECT_FALSE(agent->InCrowd());
    EXPECT_EQ(obstacle->GetCrowdHandle(), -1);
    Frames(1);
    EXPECT_EQ(link->GetRuntimeRef(), 0u);

    // Agent and obstacle join the crowd during the load itself. The link is only marked for
    // rebuilding there and gets its reference in the next frame.
    LoadScene(MakeMesh(GapFloor()));
    EXPECT_TRUE(agent->InCrowd());
    EXPECT_NE(obstacle->GetCrowdHandle(), -1);
    EXPECT_TRUE(link->NeedsRebuild());
    Frames(1);
    EXPECT_NE(link->GetRuntimeRef(), 0u);
    ASSERT_TRUE(agent->SetDestination(Vector3f(20.5f, 0, 4)));
    Frames(400);
    EXPECT_NEAR(T(&agent->GetGameObject()).GetPosition().x, 20.5f, 0.4f) << "over the link";
}

// Paused time: links and carving still run, nothing moves.
TEST_F(NavSceneTest, ZeroDeltaTimeRunsLinksAndCarvingButMovesNothing)
{
    LoadScene(MakeMesh(GapFloor()));
    NavMeshAgent* agent = AddAgent(Vector3f(2.5f, 0, 4));
    ASSERT_TRUE(agent->SetDestination(Vector3f(7.5f, 0, 4)));
    // The agent must already be under way before time stops, otherwise an unchanged position would
    // prove nothing. The final check that it moves again shows that the pause alone held it.
    Frames(5);
    OffMeshLink* link = AddLink(Vector3f(8.5f, 0, 2), Vector3f(13.5f, 0, 2));
    NavMeshObstacle* carver = AddObstacle(Vector3f(4, 0.5f, 6.5f), true);
    const Vector3f before = T(&agent->GetGameObject()).GetPosition();
    time->SetTimeScale(0.0f);
    Frames(3);
    time->SetTimeScale(1.0f);
    EXPECT_EQ(T(&agent->GetGameObject()).GetPosition(), before);
    EXPECT_NE(link->GetRuntimeRef(), 0u);
    // Cleared change flags show that the carving step consumed the new obstacle during the pause,
    // and the missing polygon shows its effect on the mesh.
    EXPECT_EQ(carver->GetChangeFlags(), 0u);
    EXPECT_EQ(PolyAt(4, 6.5f), 0u) << "carved during the pause";
    Frames(3);
    EXPECT_NE(T(&agent->GetGameObject()).GetPosition(), before);
}

TEST_F(NavSceneTest, LinksOnTheNotWalkableLayerAreNeverBuilt)
{
    LoadScene(MakeMesh(GapFloor()));
    // Automatic updating is on, so the link gets a chance to be built in each of the frames. The
    // direct CreateLink call afterwards shows that the refusal does not depend on the frame
    // update.
    OffMeshLink* link = AddLink(Vector3f(8.5f, 0, 4), Vector3f(13.5f, 0, 4), true, 1);
    Frames(3);
    EXPECT_EQ(link->GetRuntimeRef(), 0u);
    EXPECT_FALSE(link->CreateLink());
}

TEST_F(NavSceneTest, AutoUpdatedLinksFollowTheirEndsBeyondTheRadius)
{
    LoadScene(MakeMesh(GapFloor()));
    OffMeshLink* follows = AddLink(Vector3f(8.5f, 0, 2), Vector3f(13.5f, 0, 2), true);
    OffMeshLink* fixed = AddLink(Vector3f(8.5f, 0, 6), Vector3f(13.5f, 0, 6), false);
    Frames(1);
    const dtPolyHandle first = follows->GetRuntimeRef();
    const dtPolyHandle fixedRef = fixed->GetRuntimeRef();
    ASSERT_NE(first, 0u);
    ASSERT_NE(fixedRef, 0u);
    // The radius is read from the built link, so the half-radius move below stays inside it
    // whatever its value.
    const float radius = SceneMesh().runtimeLinkOf(first)->radius;
    follows->m_End->SetPosition(Vector3f(13.5f, 0, 2.0f + radius * 0.5f));
    // This end moves by 1 in both x and z. With automatic updating off, the built link must keep
    // its reference and its old end at z 6, which the last check confirms.
    fixed->m_End->SetPosition(Vector3f(14.5f, 0, 7.0f));
    Frames(1);
    EXPECT_EQ(follows->GetRuntimeRef(), first) << "within the radius";
    EXPECT_EQ(fixed->GetRuntimeRef(), fixedRef) << "no automatic update";
    // The end is now 1.5 away from the z 2 at which the link was built, far enough to force a
    // rebuild. The reference is fetched anew afterwards because a rebuild may change it.
    follows->m_End->SetPosition(Vector3f(13.5f, 0, 3.5f));
    Frames(1);
    const dtRuntimeOffMeshLink* moved = SceneMesh().runtimeLinkOf(follows->GetRuntimeRef());
    ASSERT_NE(moved, nullptr);
    EXPECT_NEAR(moved->end[2], 3.5f, 0.3f) << "rebuilt at the new end";
    EXPECT_FALSE(follows->NeedsRebuild());
    EXPECT_FALSE(follows->EndPointsMoved());
    EXPECT_NEAR(SceneMesh().runtimeLinkOf(fixed->GetRuntimeRef())->end[2], 6.0f, 0.3f);
}

// Carving rebuilds the tile the link starts in; the traversing agent keeps going under the link's new reference.
TEST_F(NavSceneTest, TraversalSurvivesCarving)
{
    LoadScene(MakeMesh(GapFloor()));
    OffMeshLink* link = AddLink(Vector3f(9.2f, 0, 4), Vector3f(12.8f, 0, 4));
    Frames(1);
    NavMeshAgent* agent = AddAgent(Vector3f(7.0f, 0, 4));
    agent->m_Speed = 1.0f;
    ASSERT_TRUE(agent->SetDestination(Vector3f(14.5f, 0, 4)));
    // The guard limits the wait to 300 frames, so an agent that never reaches the link fails the
    // assertion below instead of hanging the test.
    int guard = 0;
    while (!agent->IsOnOffMeshLink() && guard++ < 300)
        Frames(1);
    ASSERT_TRUE(agent->IsOnOffMeshLink());
    const dtPolyHandle old = agent->GetTraversalLink();
    // At x 9 the obstacle lies in the same tile as the link's start (x 8 to 16), but at z 7 it is
    // well off the agent's line at z 4. The tile is rebuilt without blocking the route.
    AddObstacle(Vector3f(9.0f, 0.5f, 7.0f), true);
    Frames(1);
    EXPECT_TRUE(agent->IsOnOffMeshLink());
    EXPECT_NE(agent->GetTraversalLink(), old);
    EXPECT_EQ(agent->GetTraversalLink(), link->GetRuntimeRef());
    Frames(400);
    EXPECT_NEAR(T(&agent->GetGameObject()).GetPosition().x, 14.5f, 0.4f);
}

TEST_F(NavSceneTest, CrowdObstaclesFollowTheTransformAndScale)
{
    LoadScene(MakeMesh(NavOpenFloor(8, 8, 8)));
    NavMeshObstacle* obstacle = AddObstacle(Vector3f(4, 0, 4), false);
    ASSERT_NE(obstacle->GetCrowdHandle(), -1);
    // The radius scales with the larger horizontal factor, here z with 3 over x with 2, and the
    // height with y, here 1.
    T(&obstacle->GetGameObject()).SetLocalScale(Vector3f(2, 1, 3));
    float radius, height;
    obstacle->GetScaledSize(radius, height);
    EXPECT_FLOAT_EQ(radius, 3.0f * obstacle->m_Radius);
    EXPECT_FLOAT_EQ(height, obstacle->m_Height);
    T(&obstacle->GetGameObject()).SetPosition(Vector3f(5, 0, 6));
    // The crowd keeps its own copy; reach it through the obstacle's velocity path as well.
    MessagePayload payload;
    Vector3f velocity(1, 0, 0);
    payload.type = kMessageParameterVelocityChange;
    payload.pointerValue = &velocity;
    obstacle->OnVelocityChanged(payload);
    EXPECT_EQ(obstacle->GetVelocity(), velocity);

    obstacle->m_Radius = 0.0f;
    obstacle->m_MoveThreshold = -1.0f;
    // Values out of range are raised to their lower limits: radius 0 becomes 0.00001 and threshold
    // -1 becomes 0.
    obstacle->CheckConsistency();
    EXPECT_FLOAT_EQ(obstacle->m_Radius, 0.00001f);
    EXPECT_FLOAT_EQ(obstacle->m_MoveThreshold, 0.0f);

    // A carving obstacle has no crowd handle, yet it must still accept and keep the velocity from
    // the message.
    NavMeshObstacle* idle = AddObstacle(Vector3f(1, 0, 1), true);
    idle->OnVelocityChanged(payload);
    EXPECT_EQ(idle->GetCrowdHandle(), -1);
    EXPECT_EQ(idle->GetVelocity(), velocity);
}

TEST_F(NavSceneTest, ObstacleFitsItsRendererOrMeshBounds)
{
    LoadScene(nullptr);
    NavMeshObstacle* bare = AddObstacle(Vector3f(4, 0, 4), false);
    bare->m_Radius = 3.0f;
    // Without a mesh to measure, fitting overwrites the radius of 3 with the fallback size instead
    // of keeping it.
    bare->FitToBounds();
    EXPECT_FLOAT_EQ(bare->m_Radius, 0.5f);
    EXPECT_FLOAT_EQ(bare->m_Height, 2.0f);

    Mesh* mesh = CreateObjectFromCode<Mesh>();
    assets.push_back(mesh);
    mesh->SetBounds(AABB(Vector3f(0, 1, 0), Vector3f(0.5f, 1, 0.5f)));
    NavMeshObstacle* boxed = AddObstacle(Vector3f(4, 0, 4), false, "Boxed");
    MeshFilter* filter = Add<MeshFilter>(&boxed->GetGameObject());
    filter->SetSharedMesh(mesh->GetInstanceID());
    boxed->FitToBounds();
    // The radius is 0.5 here as in the fallback case, so it is the height that shows the mesh
    // bounds were used.
    EXPECT_FLOAT_EQ(boxed->m_Radius, 0.5f);
    EXPECT_FLOAT_EQ(boxed->m_Height, 4.0f);
}

TEST_F(NavSceneTest, CarvingObstaclesRecarveOnlyPastTheirThreshold)
{
    LoadScene(MakeMesh(NavOpenFloor(8, 8, 8)));
    NavMeshObstacle* obstacle = AddObstacle(Vector3f(4, 0.5f, 4), true);
    EXPECT_EQ(obstacle->GetCrowdHandle(), -1);
    // The frame carves the obstacle and takes the position snapshot that later moves are measured
    // against.
    Frames(1);
    EXPECT_FALSE(obstacle->NeedsCarveUpdate());
    Transform& transform = T(&obstacle->GetGameObject());
    transform.SetPosition(Vector3f(4, 0.5f, 4));
    EXPECT_FALSE(obstacle->NeedsCarveUpdate()) << "set to exactly the snapshot";
    transform.SetPosition(Vector3f(4.001f, 0.5f, 4));
    EXPECT_TRUE(obstacle->NeedsCarveUpdate()) << "threshold 0";
    Frames(1);
    obstacle->m_MoveThreshold = 0.5f;
    transform.SetPosition(Vector3f(4.3f, 0.5f, 4));
    EXPECT_FALSE(obstacle->NeedsCarveUpdate());
    // The distance counts from the snapshot at x 4.001, not from the previous position. At 4.3 it
    // is 0.299, below the threshold of 0.5; at 4.6 it is 0.599, although this step was only 0.3.
    transform.SetPosition(Vector3f(4.6f, 0.5f, 4));
    EXPECT_TRUE(obstacle->NeedsCarveUpdate()) << "small moves add up against one snapshot";
}

TEST_F(NavSceneTest, TurningAnObstacleWithoutExtentsNeverRecarves)
{
    LoadScene(MakeMesh(NavOpenFloor(8, 8, 8)));
    NavMeshObstacle* obstacle = AddObstacle(Vector3f(4, 0.5f, 4), true);
    obstacle->m_Radius = obstacle->m_Height = 0.0f;
    obstacle->CheckConsistency();
    // CheckConsistency has just raised the zero radius to a tiny positive value, so both sizes are
    // zeroed again before the carving state takes them over.
    obstacle->m_Radius = obstacle->m_Height = 0.0f;
    obstacle->SyncCarving();
    Frames(1);
    T(&obstacle->GetGameObject()).SetRotation(AxisAngleToQuaternion(Vector3f::yAxis, 1.2f));
    EXPECT_FALSE(obstacle->NeedsCarveUpdate());
}

TEST_F(NavSceneTest, LastObstacleGoneRestoresTheBakedTile)
{
    LoadScene(MakeMesh(NavOpenFloor(16, 8, 8)));
    const std::vector<uint8_t> baked = TileBytes(0);
    NavMeshObstacle* obstacle = AddObstacle(Vector3f(4, 0.5f, 4), true);
    NavMeshCarving& carving = *Manager().GetCarving();
    // Update is called directly because its result tells whether a tile was touched: true for the
    // new obstacle, false when nothing changed, true again on removal.
    EXPECT_TRUE(carving.Update());
    EXPECT_NE(TileBytes(0), baked);
    EXPECT_EQ(PolyAt(4, 4), 0u);
    EXPECT_FALSE(carving.Update()) << "nothing moved";
    obstacle->SetEnabled(false);
    EXPECT_TRUE(carving.Update());
    EXPECT_EQ(TileBytes(0), baked);
    EXPECT_NE(PolyAt(4, 4), 0u);
}

TEST_F(NavSceneTest, TwoObstaclesInEitherOrderCarveTheSameTile)
{
    std::vector<uint8_t> results[2];
    for (int order = 0; order < 2; ++order)
    {
        LoadScene(MakeMesh(NavOpenFloor(8, 8, 8)));
        const Vector3f places[2] = {Vector3f(2.5f, 0.5f, 3), Vector3f(5, 0.5f, 4.5f)};
        NavMeshObstacle* made[2];
        // The second round adds the same two places in reverse, so only the order of registration
        // differs between the two results.
        for (int i = 0; i < 2; ++i)
            made[i] = AddObstacle(places[order == 0 ? i : 1 - i], true);
        ASSERT_TRUE(Manager().GetCarving()->Update());
        results[order] = TileBytes(0);
        // The pair is disabled and the removal carried out, so these obstacles do not carve the
        // mesh of the next round.
        for (NavMeshObstacle* obstacle : made)
            obstacle->SetEnabled(false);
        Manager().GetCarving()->Update();
    }
    EXPECT_EQ(results[0], results[1]);
}

// Inside the tile's box widened by the agent radius but over no polygon: the baked tile is put back, not carved;
// a box that only touches the widened box does nothing.
TEST_F(NavSceneTest, ObstaclesBesideTheTileRestoreOrLeaveIt)
{
    // The first column is solid, so a box just outside the tile reaches no polygon.
    LoadScene(MakeMesh(NavGrid(std::vector<std::string>(8, "#......."), 8)));
    const std::vector<uint8_t> baked = TileBytes(0);
    // An unchanged salt shows that the tile was not replaced at all, which equal bytes alone could
    // not tell.
    const uint32_t salt = SceneMesh().tileSlot(0)->salt;
    NavMeshObstacle* touching = AddObstacle(Vector3f(-1.0f, 0.5f, 4), true);
    touching->m_Radius = 0.5f; // box x -1.5 .. -0.5 touches the widened tile box at -0.5
    // The radius was written directly to the field, so the carving state has to be synced before
    // the update uses the new box.
    touching->SyncCarving();
    EXPECT_FALSE(Manager().GetCarving()->Update());
    EXPECT_EQ(SceneMesh().tileSlot(0)->salt, salt);
    // Removing this obstacle and running the update settles its change, so the next result belongs
    // to the second obstacle alone.
    touching->SetEnabled(false);
    Manager().GetCarving()->Update();

    NavMeshObstacle* beside = AddObstacle(Vector3f(-0.8f, 0.5f, 4), true);
    beside->m_Radius = 0.5f;
    beside->SyncCarving();
    // The box spans x -1.3 to -0.3, past the widened edge at -0.5 but short of the tile at 0.
    // Update reports true because the tile was put back, even though its content equals the baked
    // one.
    EXPECT_TRUE(Manager().GetCarving()->Update());
    EXPECT_EQ(TileBytes(0), baked);
}

// After a reload a carving obstacle that kept its record carves and is a crowd obstacle as well, until a mode
// change; one made before the first load (no carving state yet) joins the carving state at that load.
TEST_F(NavSceneTest, ObstaclesAfterAReload)
{
    NavMesh* mesh = MakeMesh(NavOpenFloor(8, 8, 8));
    NavMeshObstacle* early = AddObstacle(Vector3f(6, 0.5f, 6), true);
    LoadScene(mesh);
    EXPECT_EQ(early->GetCrowdHandle(), -1);
    NavMeshObstacle* carver = AddObstacle(Vector3f(4, 0.5f, 4), true);
    NavMeshObstacle* blocker = AddObstacle(Vector3f(2, 0, 2), false);
    Frames(1);
    EXPECT_EQ(PolyAt(6, 6), 0u);
    EXPECT_EQ(carver->GetCrowdHandle(), -1);
    // Both obstacles stay enabled across the second load and no frame runs before the handle
    // checks, so the load itself must have registered them with the crowd.
    LoadScene(mesh);
    EXPECT_NE(carver->GetCrowdHandle(), -1);
    EXPECT_NE(blocker->GetCrowdHandle(), -1);
    Frames(1);
    EXPECT_EQ(PolyAt(4, 4), 0u);
}
