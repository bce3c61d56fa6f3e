#include "Tests/Game/RunFlow/GrumTrackTest.h"

#include "Game/Shared/ExtensionMethods.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Objects/DeformableObj.h"
#include "Game/Track/Objects/GrindObject.h"
#include "Game/Track/Objects/LaneWalkerDataV2.h"
#include "Game/Track/Objects/LaneWalkerTrackViewV2.h"
#include "Game/Track/Objects/PlaceholderPickupData.h"
#include "Game/Track/Objects/TrackObjectModel.h"
#include "Game/Track/Objects/TrackObjectTrackView.h"
#include "Game/Track/Objects/TrackSystemHelper.h"
#include "Game/Track/Objects/TriggerObjectData.h"
#include "Game/Track/Objects/TriggerObjectTrackView.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/ThemePoolGroup.h"
#include "Game/Track/Pools/TrackAssetPoolGroup.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Shaders/Material.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

// The run-time views of triggers, respawn points and deformables on a built piece: where they stand, when the
// pickup rules show them, what a respawn point answers at the ends of its lane, and how a deformable takes and
// stretches its pooled model and collision, on a curved piece too.

namespace
{
using Game::eTrackObjectBehaviour;
using Game::eTrackObjectPickup;

class TrackObjectViewsTest : public GrumTrackTest
{
protected:
    void SetUp() override
    {
        GrumTrackTest::SetUp();
        m_Themes = AddChild("Theme Pools", nullptr)->get_gameObject()->AddComponent<Game::ThemePoolGroup>().Get();
        m_Core = m_Themes->CreatePoolGroup(ScriptRuntime::Str("Core"));
        m_Themes->PushThemeContext(ScriptRuntime::New<Game::Context>(ScriptRuntime::Str("Core")));
    }
    void TearDown() override
    {
        m_Themes->PopThemeContext();
        m_Core->DestroyPools();
        GrumTrackTest::TearDown();
    }
    // A pool of two instances of a template object that carries the component T.
    template <class T>
    void Pool(const char* path)
    {
        OrrinEngine::Transform* asset = AddChild(path, nullptr);
        asset->get_gameObject()->AddComponent<T>();
        asset->get_gameObject()->SetActive(false);
        m_Core->AddAssetPool(asset->get_gameObject().Get(), ScriptRuntime::Str(path), 2);
        FillPools();
    }
    // Makes the instances the pools want, at once.
    void FillPools()
    {
        System::Collections::IEnumerator* steps =
            m_Core->UpdateInstanceCounts(Game::UpdateType::All, Game::YieldTimer::get_NeverYield(), nullptr)
                .GetEnumerator();
        while (steps->MoveNext())
        {
        }
    }
    // A record of kind T on the piece's middle lane at a distance along it, watching the magnet when asked.
    template <class T>
    T* Record(const char* name, Game::StaticTrack* piece, float distance, bool watchMagnet = false)
    {
        T* record = Add<T>(name);
        record->_splineName = piece->laneSplines->get_Item(1)->get_name();
        record->_layerSplineDist = distance;
        if (watchMagnet)
        {
            auto* rule = ScriptRuntime::New<Game::PickupBehaviour>();
            rule->pickup = eTrackObjectPickup::Magnet;
            rule->behaviour = eTrackObjectBehaviour::Show;
            record->pickupBehaviour = ScriptRuntime::ArrayOf<Game::PickupBehaviour*>::New(1);
            (*record->pickupBehaviour)[0] = rule;
        }
        return record;
    }
    void SetMagnet(bool on)
    {
        m_Pickups->m_PickupBits = on ? 1 << int32_t(Game::ePickups::Magnet) : 0;
        m_Pickups->OnPickupChanged(Game::ePickups::Magnet);
    }

    Game::ThemePoolGroup* m_Themes = nullptr;
    Game::TrackAssetPoolGroup* m_Core = nullptr;
};
} // namespace

// A trigger takes its record's layer, size and name where the record stands; its game object is live only while
// the record's pickup rule allows, and a removed trigger no longer follows the pickups.
TEST_F(TrackObjectViewsTest, TriggerFollowsThePickupRules)
{
    Game::StaticTrack* piece = MakePiece(MakeReference("Straight"));
    auto* record = Record<Game::TriggerObjectData>("Magnet Knocker", piece, 12.0f, true);
    record->layer = Game::TriggerObjectData::kEffectTriggerLayer;
    record->triggerName = ScriptRuntime::Str("Knocker Left");
    record->size = Vector3(3.0f, 50.0f, 0.5f);
    auto* view = Add<Game::TriggerObjectTrackView>("Trigger View");
    view->TriggerOnAppliedToTrackV2(piece, nullptr, nullptr, record, 0.0f, 30.0f, 1.0f);
    OrrinEngine::GameObject* object = view->get_gameObject().Get();
    EXPECT_EQ(ScriptRuntime::ToUtf8(object->get_name()), "Knocker Left");
    EXPECT_EQ(object->get_layer(), Game::TriggerObjectData::kEffectTriggerLayer);
    EXPECT_EQ(view->trigger->get_size(), Vector3(3.0f, 50.0f, 0.5f));
    EXPECT_TRUE(view->trigger->get_isTrigger());
    EXPECT_NEAR(view->get_transform()->get_position().z, 12.0f, 1e-4f);
    EXPECT_FALSE(object->get_activeSelf()) << "the magnet is off";
    SetMagnet(true);
    EXPECT_TRUE(object->get_activeSelf());
    EXPECT_NEAR(view->get_transform()->get_position().z, 12.0f, 1e-4f) << "back in place";
    SetMagnet(false);
    EXPECT_FALSE(object->get_activeSelf());
    view->TriggerOnRemovalFromTrackV2();
    SetMagnet(true);
    EXPECT_FALSE(object->get_activeSelf()) << "a removed trigger hears no pickups";
    SetMagnet(false);
}

// A respawn point answers the TF on its lane nearest to the trigger: 0 before the lane's start, 1 beyond its end.
TEST_F(TrackObjectViewsTest, RespawnTFAtTheEnds)
{
    Game::StaticTrack* piece = MakePiece(MakeReference("Straight"));
    auto* record = Record<Game::RespawnTriggerData>("Respawn", piece, 15.0f);
    record->layer = Game::RespawnTriggerData::kRespawnTriggerLayer;
    record->respawnLane = piece->laneSplines->get_Item(0)->get_name();
    auto* view = Add<Game::RespawnTriggerTrackView>("Respawn View");
    view->TriggerOnAppliedToTrackV2(piece, nullptr, nullptr, record, 0.0f, 30.0f, 1.0f);
    EXPECT_EQ(view->GetRespawnSpline(), piece->laneSplines->get_Item(0));
    const struct
    {
        float z, tf;
    } cases[] = {{15.0f, 0.5f}, {-5.0f, 0.0f}, {0.0f, 0.0f}, {30.0f, 1.0f}, {45.0f, 1.0f}};
    for (const auto& c : cases)
    {
        view->get_transform()->set_position(Vector3(0.0f, 0.0f, c.z));
        EXPECT_NEAR(view->GetRespawnSplineTF(), c.tf, 1e-3f) << c.z;
    }
}

// A deformable stretches model and collision alike by the layer scale. On a curved piece its model's mesh is
// bent along the spline: each point lands where the spline is at its stretched distance, its side offset turned
// with the spline there, on a copy the view owns; the pooled mesh goes back into its filter with the model.
TEST_F(TrackObjectViewsTest, DeformableStretchesAndBendsOnCurves)
{
    // The model: a line of points 1 m to the right, one a metre from z 0 to z 10, under a part moved up 0.5.
    {
        OrrinEngine::Transform* asset = AddChild("Wall.model.prefab", nullptr);
        asset->get_gameObject()->AddComponent<Game::DeformableObjModel>();
        OrrinEngine::Transform* part = AddChild("Wall", asset);
        part->set_localPosition(Vector3(0.0f, 0.5f, 0.0f));
        auto* mesh = ScriptRuntime::New<OrrinEngine::Mesh>();
        auto* vertices = ScriptRuntime::ArrayOf<Vector3>::New(11);
        auto* normals = ScriptRuntime::ArrayOf<Vector3>::New(11);
        for (int32_t k = 0; k <= 10; ++k)
        {
            vertices->Data()[k] = Vector3(1.0f, 0.0f, float(k));
            normals->Data()[k] = Vector3(1.0f, 0.0f, 0.0f);
        }
        mesh->set_vertices(vertices);
        mesh->set_normals(normals);
        part->get_gameObject()->AddComponent<OrrinEngine::MeshFilter>()->set_sharedMesh(mesh);
        asset->get_gameObject()->SetActive(false);
        m_Core->AddAssetPool(asset->get_gameObject().Get(), ScriptRuntime::Str("Wall.model.prefab"), 2);
        FillPools();
    }
    Pool<Game::TrackObjectCollision>("Wall.collision.prefab");
    Shape curved;
    curved.turnDegrees = 45.0f;
    for (const Shape& shape : {Shape(), curved})
    {
        SCOPED_TRACE(shape.turnDegrees);
        const bool bent = shape.turnDegrees != 0.0f;
        Game::StaticTrack* piece = MakePiece(MakeReference(bent ? "Curve" : "Straight", shape));
        auto* record = Record<Game::DeformableObjData>("Side Wall", piece, 5.0f);
        record->_modelPrefabPath = ScriptRuntime::Str("Wall.model.prefab");
        record->_collisionPrefabPath = ScriptRuntime::Str("Wall.collision.prefab");
        auto* view = Add<Game::DeformableObjTrackView>("Wall View");
        LogCapture log;
        view->DeformOnAppliedToTrackV2(piece, m_Themes, nullptr, record, 0.0f, 60.0f, 2.0f);
        EXPECT_FALSE(log.ContainsPart("aren't yet supported on curved track"));
        EXPECT_TRUE(view->get_gameObject()->get_activeSelf());
        view->DeformUpdateAssetsInRangeV2(0.0f, 100.0f, 100.0f);
        ASSERT_TRUE(view->get_hasModel());
        ASSERT_NE(view->collisionToken, nullptr);
        EXPECT_NE(view->model, nullptr);
        for (Game::AssetToken* token : {view->modelToken, view->collisionToken})
        {
            EXPECT_EQ(token->assetTransform->get_localScale(), Vector3(1.0f, 1.0f, 2.0f));
            EXPECT_EQ(token->assetTransform->get_parent(), view->get_transform().Get());
            EXPECT_TRUE(token->assetGameObject->get_activeSelf());
            ExpectRotation(token->assetTransform->get_rotation(), view->get_transform()->get_rotation());
        }
        OrrinEngine::MeshFilter* filter = view->modelToken->assetTransform->Find(ScriptRuntime::Str("Wall"))
                                              ->GetComponent<OrrinEngine::MeshFilter>()
                                              .Get();
        const OrrinEngine::Matrix4x4 toWorld = filter->get_transform()->get_localToWorldMatrix();
        ScriptRuntime::ArrayOf<Vector3>* placed = filter->get_sharedMesh()->get_vertices();
        ScriptRuntime::ArrayOf<Vector3>* turned = filter->get_sharedMesh()->get_normals();
        ASSERT_EQ(placed->get_Length(), 11);
        // The last point meets the piece's end, where the bend holds the end control point's pose.
        for (int32_t k = 0; k < 10; ++k)
        {
            SCOPED_TRACE(k);
            const float tf = view->spline->DistanceToTF(5.0f * 2.0f + 2.0f * float(k));
            const Quaternion along = view->spline->GetOrientationFast(tf);
            const Vector3 expected = view->spline->InterpolateFast(tf) + along * Vector3(1.0f, 0.5f, 0.0f);
            const Vector3 at = toWorld.MultiplyPoint3x4((*placed)[k]);
            EXPECT_NEAR(Vector3::Distance(at, expected), 0.0f, 1e-3f);
            // A normal goes to the world through the inverse transpose, the model being stretched.
            const Vector3 normal = toWorld.get_inverse().get_transpose().MultiplyVector((*turned)[k]).get_normalized();
            EXPECT_NEAR(Vector3::Distance(normal, along * Vector3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-3f);
        }
        view->DeformOnRemovalFromTrackV2();
        EXPECT_FALSE(view->get_hasModel());
        EXPECT_EQ(view->collisionToken, nullptr);
        EXPECT_EQ(filter->get_sharedMesh()->get_vertexCount(), 11);
        EXPECT_EQ((*filter->get_sharedMesh()->get_vertices())[3], Vector3(1.0f, 0.0f, 3.0f))
            << "the pooled mesh is back, unbent";
    }
}

// A deformable hidden by its pickup rule comes back when the pickup turns on.
TEST_F(TrackObjectViewsTest, DeformableFollowsThePickupRules)
{
    Game::StaticTrack* piece = MakePiece(MakeReference("Straight"));
    auto* record = Record<Game::DeformableObjData>("Magnet Wall", piece, 10.0f, true);
    auto* view = Add<Game::DeformableObjTrackView>("Wall View");
    view->DeformOnAppliedToTrackV2(piece, m_Themes, nullptr, record, 0.0f, 30.0f, 1.0f);
    EXPECT_FALSE(view->get_gameObject()->get_activeSelf());
    SetMagnet(true);
    EXPECT_TRUE(view->get_gameObject()->get_activeSelf());
    view->DeformOnRemovalFromTrackV2();
    SetMagnet(false);
    EXPECT_TRUE(view->get_gameObject()->get_activeSelf()) << "a removed view hears no pickups";
}

// A lane walker (and so a train, which shares its placement) and a power-up slot follow their pickup rules as the
// other views do: a coin rolling only under the magnet stays hidden without it, even while it walks, and a removed
// view no longer hears the pickups.
TEST_F(TrackObjectViewsTest, WalkersAndSlotsFollowThePickupRules)
{
    Pool<Game::TrackObjectModel>("Coin.model.prefab");
    Game::StaticTrack* piece = MakePiece(MakeReference("Straight"));
    auto* walker = Record<Game::LaneWalkerDataV2>("Magnet Coin", piece, 20.0f, true);
    walker->set_modelPrefabPath(ScriptRuntime::Str("Coin.model.prefab"));
    walker->speedFactor = -0.6f;
    walker->startDistance = 10.0f;
    auto* walkerView = Add<Game::LaneWalkerTrackViewV2>("Walker View");
    auto* slot = Record<Game::PlaceholderPickupData>("Magnet Slot", piece, 10.0f, true);
    auto* slotView = Add<Game::PlaceholderPickupTrackView>("Slot View");
    walkerView->OnAppliedToTrackV2(piece, m_Themes, nullptr, walker, 0.0f, 30.0f, 1.0f);
    slotView->PlaceholderOnAppliedToTrackV2(piece, m_Themes, nullptr, slot, 0.0f, 30.0f, 1.0f);
    OrrinEngine::GameObject* views[] = {walkerView->get_gameObject().Get(), slotView->get_gameObject().Get()};
    ASSERT_NE(walkerView->modelToken, nullptr) << "a hidden walker still holds its model, under its hidden view";
    for (OrrinEngine::GameObject* view : views)
        EXPECT_FALSE(view->get_activeSelf()) << ScriptRuntime::ToUtf8(view->get_name()) << ": the magnet is off";
    walkerView->UpdateAssetsInRangeV2(-10.0f, 50.0f, 10.0f);
    EXPECT_FALSE(views[0]->get_activeSelf()) << "walking does not show it";
    SetMagnet(true);
    for (OrrinEngine::GameObject* view : views)
        EXPECT_TRUE(view->get_activeSelf()) << ScriptRuntime::ToUtf8(view->get_name());
    SetMagnet(false);
    for (OrrinEngine::GameObject* view : views)
        EXPECT_FALSE(view->get_activeSelf()) << ScriptRuntime::ToUtf8(view->get_name());
    walkerView->OnRemovalFromTrackV2();
    slotView->PlaceholderOnRemovalFromTrackV2();
    EXPECT_EQ(walkerView->modelToken, nullptr);
    SetMagnet(true);
    for (OrrinEngine::GameObject* view : views)
        EXPECT_FALSE(view->get_activeSelf()) << ScriptRuntime::ToUtf8(view->get_name()) << ": removed";
    SetMagnet(false);
}

// A hit names the crash cutscene of the collision above its collider; the copy for the cutscene is a loose object
// standing so that its marker meets the target pose. A collision without a cutscene gives no copy.
TEST_F(TrackObjectViewsTest, CrashCutsceneCopyMeetsTheTarget)
{
    auto* view = Add<Game::TrackObjectTrackView>("Block View");
    view->get_transform()->set_position(Vector3(3.0f, 0.0f, 50.0f));
    view->get_transform()->set_rotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    OrrinEngine::Transform* holder = AddChild("Block Collision", view->get_transform().Get());
    holder->set_localPosition(Vector3());
    holder->set_localRotation(Quaternion::get_identity());
    auto* collision = holder->get_gameObject()->AddComponent<Game::TrackObjectCollision>().Get();
    OrrinEngine::Transform* marker = AddChild("Cutscene Marker", holder);
    marker->set_localPosition(Vector3(0.0f, 1.0f, -1.0f));
    marker->set_localRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    collision->cutsceneInfo = ScriptRuntime::New<Game::CollisionCutsceneInfo>();
    collision->cutsceneInfo->type = Game::eCollisionCutsceneType::Wall;
    collision->cutsceneInfo->marker = marker;
    OrrinEngine::Transform* boxHolder = AddChild("Box", holder);
    Collider* box = boxHolder->get_gameObject()->AddComponent<OrrinEngine::BoxCollider>().Get();
    Collider* loose = AddCollider("Loose Box", 8, "Obstacle");

    Game::eCollisionCutsceneType type = Game::eCollisionCutsceneType::Car;
    EXPECT_FALSE(Game::TrackSystemHelper::TryGetCutsceneType(loose, type));
    EXPECT_EQ(type, Game::eCollisionCutsceneType::None);
    EXPECT_TRUE(Game::TrackSystemHelper::TryGetCutsceneType(box, type));
    EXPECT_EQ(type, Game::eCollisionCutsceneType::Wall);

    const Vector3 markerBefore = marker->get_position();
    const Vector3 target(10.0f, 0.5f, 100.0f);
    const Quaternion targetRotation = Quaternion::Euler(0.0f, -45.0f, 0.0f);
    Game::ITrackObjectTrackView* copied =
        Game::TrackSystemHelper::TryCreateCutsceneObject(box, target, targetRotation, type);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(type, Game::eCollisionCutsceneType::Wall);
    auto* copy = reinterpret_cast<OrrinEngine::Component*>(copied);
    Keep(copy);
    EXPECT_NE(copy->get_gameObject().Get(), view->get_gameObject().Get());
    EXPECT_EQ(copy->get_transform()->get_parent(), nullptr);
    auto* copiedCollision = reinterpret_cast<Game::TrackObjectCollision*>(
        copy->GetComponentInChildren(ScriptRuntime::TypeObjectOf<Game::TrackObjectCollision>()));
    ASSERT_NE(copiedCollision, nullptr);
    OrrinEngine::Transform* copiedMarker = copiedCollision->cutsceneInfo->marker;
    ASSERT_NE(copiedMarker, marker);
    EXPECT_NEAR((copiedMarker->get_position() - target).get_magnitude(), 0.0f, 1e-4f);
    ExpectRotation(copiedMarker->get_rotation(), targetRotation, 1e-4f);
    EXPECT_EQ(marker->get_position(), markerBefore) << "the original stays where it was";

    collision->cutsceneInfo->type = Game::eCollisionCutsceneType::None;
    EXPECT_EQ(Game::TrackSystemHelper::TryCreateCutsceneObject(box, target, targetRotation, type), nullptr);
    EXPECT_EQ(type, Game::eCollisionCutsceneType::None);

    // A collision without its marker or its info is a broken prefab: the copy is refused loudly.
    collision->cutsceneInfo->type = Game::eCollisionCutsceneType::Wall;
    collision->cutsceneInfo->marker = nullptr;
    EXPECT_THROW(Game::TrackSystemHelper::TryCreateCutsceneObject(box, target, targetRotation, type),
                 ScriptRuntime::ScriptException);
    collision->cutsceneInfo = nullptr;
    EXPECT_THROW(Game::TrackSystemHelper::TryCreateCutsceneObject(box, target, targetRotation, type),
                 ScriptRuntime::ScriptException);
}

// A rail shown in the trick material goes back to its authored one when its pooled model returns, so the next
// placement shows it plain.
TEST_F(TrackObjectViewsTest, GrindModelRestoresItsMaterialsOnReturn)
{
    auto* authoredNative = CreateObjectFromCode<Orrin::Material>();
    auto* trickNative = CreateObjectFromCode<Orrin::Material>();
    auto* authored = reinterpret_cast<OrrinEngine::Material*>(GetOrCreateScriptingWrapper(authoredNative));
    auto* trick = reinterpret_cast<OrrinEngine::Material*>(GetOrCreateScriptingWrapper(trickNative));
    OrrinEngine::Transform* asset = AddChild("Rail.model.prefab", nullptr);
    asset->get_gameObject()->SetActive(false);
    OrrinEngine::Transform* bar = AddChild("Bar", asset);
    auto* renderer = bar->get_gameObject()->AddComponent<OrrinEngine::MeshRenderer>().Get();
    renderer->set_sharedMaterial(reinterpret_cast<OrrinEngine::Object*>(authored));
    auto* rail = asset->get_gameObject()->AddComponent<Game::GrindObjectModel>().Get();
    rail->trickMeshTargets = ScriptRuntime::ArrayOf<OrrinEngine::MeshRenderer*>::New(1);
    (*rail->trickMeshTargets)[0] = renderer;
    m_Core->AddAssetPool(asset->get_gameObject().Get(), ScriptRuntime::Str("Rail.model.prefab"), 1);
    FillPools();
    for (int placement = 0; placement < 2; ++placement)
    {
        Game::AssetToken* token = nullptr;
        m_Themes->Take(ScriptRuntime::Str("Rail.model.prefab"), token);
        ASSERT_NE(token, nullptr);
        // A view shows its model as it places it, which wakes the model the first time.
        token->assetGameObject->SetActive(true);
        auto* model = token->GetCachedComponent<Game::GrindObjectModel>();
        ASSERT_NE(model, nullptr);
        OrrinEngine::MeshRenderer* target = (*model->trickMeshTargets)[0];
        EXPECT_EQ(target->get_sharedMaterial(), reinterpret_cast<OrrinEngine::Object*>(authored)) << placement;
        model->ApplyTrickMaterial(trick);
        EXPECT_NE(target->get_sharedMaterial(), reinterpret_cast<OrrinEngine::Object*>(authored));
        token->Return();
    }
    DestroyObjectImmediately(authoredNative);
    DestroyObjectImmediately(trickNative);
}
