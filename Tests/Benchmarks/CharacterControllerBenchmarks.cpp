// Character controllers beside the library they are built on: 100 controllers walking for 600 frames over a
// walled floor with slopes, steps and a ramp, each falling, landing, turning a quarter every two seconds and
// meeting walls, slopes and steps. The engine side moves the controller components; the raw side makes the same
// moves in a world set up by hand, by the same convex sweeps (up by the step offset, slide along what is met,
// down to land), without the components, transforms and hit records around them. The walkers pass through each
// other: walkers that push each other would drift apart between the two sides after a few frames.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Tests/Benchmarks/BenchSmoke.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/PhysicsTestSupport.h"

namespace
{
constexpr int kControllers = 100;
// Fewer frames in the suite's smoke run, which only shows that the cases run.
const int kFrames = IsBenchSmokeRun() ? 30 : 600;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpeed = 3.0f;
constexpr float kGravity = -9.81f;
// The engine side sets no size, skin, step offset or slope limit on its controllers, so the values
// from here down have to equal the component's defaults for both sides to make the same moves.
constexpr float kRadius = 0.5f;
constexpr float kHeight = 2.0f;
constexpr float kSkin = 0.08f;
constexpr float kStepOffset = 0.3f;
constexpr float kSlopeLimitDegrees = 45.0f;
// The walkers pass through each other, so that both sides make the very same moves.
constexpr int kWalkerLayer = 8;

// A static box of the scene: centre, half extents, turned about an axis.
struct SceneBox
{
    Vector3f centre;
    Vector3f half;
    // An unturned box still needs an axis of non-zero length, because btQuaternion divides by that
    // length.
    Vector3f axis;
    float degrees;
};

// A floor 24 wide walled in, slopes of 30 and 50 degrees, steps of 0.2 and 0.4 and a ramp of 15 degrees.
const std::vector<SceneBox>& GetSceneBoxes()
{
    // Both sides build from this one list. Tops follow from centre plus half extent: the floor
    // ends at -0.5 + 0.5 = 0, the low step at 0.2, under the step offset of 0.3, and the high step
    // at 0.4, over it. The walls' inner faces stand at 11.75.
    static const std::vector<SceneBox> boxes = {
        {{0, -0.5f, 0}, {12, 0.5f, 12}, {0, 0, 1}, 0},
        {{0, 1.5f, 12}, {12, 1.5f, 0.25f}, {0, 0, 1}, 0},
        {{0, 1.5f, -12}, {12, 1.5f, 0.25f}, {0, 0, 1}, 0},
        {{12, 1.5f, 0}, {0.25f, 1.5f, 12}, {0, 0, 1}, 0},
        {{-12, 1.5f, 0}, {0.25f, 1.5f, 12}, {0, 0, 1}, 0},
        {{-7, 0.5f, 4}, {3, 0.1f, 2}, {0, 0, 1}, -30},
        {{-7, 1, -4}, {3, 0.1f, 2}, {0, 0, 1}, -50},
        {{2, 0.1f, 6}, {2, 0.1f, 2}, {0, 0, 1}, 0},
        {{2, 0.2f, -6}, {2, 0.2f, 2}, {0, 0, 1}, 0},
        {{7, 0.6f, 0}, {2, 0.1f, 4}, {1, 0, 0}, -15},
    };
    return boxes;
}

// Ten columns by ten rows, 2 apart, from -9 to 9 on both axes. Controller 37 starts at x = 7 * 2 -
// 9 = 5 and z = 3 * 2 - 9 = -3. At a height of 4 the capsule's lower end is at 3, clear of the
// slopes, so each walk begins with a fall.
Vector3f ControllerStart(int i)
{
    return Vector3f(float(i % 10) * 2.0f - 9.0f, 4.0f, float(i / 10) * 2.0f - 9.0f);
}

// Controller i's walk: a heading of its own, turned a quarter every two seconds, and its fall speed.
struct Walk
{
    float heading = 0;
    float fall = 0;

    explicit Walk(int i) : heading(float(i) * 2.3999632f) {}
    // Changes the walk's state, so it has to be called once per frame and in frame order. The
    // turns come at frames 120, 240, 360 and 480 of the full run; a smoke run of 30 frames has
    // none.
    Vector3f Next(int frame)
    {
        if (frame > 0 && frame % 120 == 0)
            heading += 1.5707964f;
        // The speed is updated before it is used, so even the first frame falls: 9.81 / 60 is a
        // speed of about 0.1635, or 0.0027 down in that frame. After a landing the same small push
        // finds the ground again.
        fall += kGravity * kFrame;
        return Vector3f(std::cos(heading) * kSpeed * kFrame, fall * kFrame, std::sin(heading) * kSpeed * kFrame);
    }
    // Takes the flags of the move just made. Without this reset a standing walker would gather
    // speed and drop at once on leaving an edge. Contacts above or at the sides leave the fall
    // speed alone.
    void Landed(uint32_t flags)
    {
        if (flags & CharacterController::kCollidedBelow)
            fall = 0;
    }
};

void StartEngine()
{
    // The static's initialiser runs once per process, while an EngineScene is built for every
    // iteration and repetition. The class and manager setup comes before the handlers are resolved
    // and the layer rule is set.
    static const bool done = [] {
        EnsureEngineClassesRegistered();
        Orrin::GameObject::CreateActiveGameObjectLists();
        CreateBehaviourManagers();
        CreateMessageDispatchTable();
        EnsurePhysicsStarted();
        ResolveClassMessageHandlers();
        CreatePhysicsManagerInSlot()->IgnoreLayerCollision(kWalkerLayer, kWalkerLayer, true);
        return true;
    }();
    (void)done;
}

// The scene as game objects: box colliders and the controllers.
struct EngineScene
{
    // Holds boxes and walkers alike, as the destructor has to destroy both. The controllers below
    // are plain pointers to components of these objects and are not usable after that.
    std::vector<Orrin::GameObject*> objects;
    std::vector<CharacterController*> controllers;

    EngineScene()
    {
        StartEngine();
        for (const SceneBox& b : GetSceneBoxes())
        {
            Orrin::GameObject* go = CreateGameObjectWithTransform("Box");
            objects.push_back(go);
            go->GetTransformComponent()->SetPosition(b.centre);
            go->GetTransformComponent()->SetRotation(AxisAngleToQuaternion(b.axis, b.degrees * 0.017453292f));
            // The list gives half extents and the collider takes full sizes: the floor's (12, 0.5,
            // 12) becomes (24, 1, 24).
            static_cast<BoxCollider*>(AddComponentToGameObject(go, BoxCollider::kClassID))->SetSize(b.half * 2.0f);
        }
        for (int i = 0; i < kControllers; ++i)
        {
            Orrin::GameObject* go = CreateGameObjectWithTransform("Walker");
            objects.push_back(go);
            // Position and layer are set before the controller is added, so the component finds
            // both in place.
            go->GetTransformComponent()->SetPosition(ControllerStart(i));
            go->SetLayer(kWalkerLayer);
            controllers.push_back(
                static_cast<CharacterController*>(AddComponentToGameObject(go, CharacterController::kClassID)));
        }
    }
    ~EngineScene()
    {
        for (Orrin::GameObject* go : objects)
            DestroyObjectImmediately(go);
        PhysicsManager::ResetScenesAfterUnload();
    }
};

// The same scene in a world set up by hand, of the kind the kit makes for the main scene.
struct RawScene
{
    // Each one is allocated by itself and stays at its address as the vector grows, because the
    // collision object points to the body shape and the world points to the collision object.
    struct Controller
    {
        // Bullet's capsule height leaves out the two caps: 2 - 2 * 0.5 = 1 between the cap centres
        // gives a capsule 2 high.
        btCapsuleShape body{kRadius, kHeight - 2 * kRadius};
        // The shape that is swept, wider by the skin on every side: radius 0.58 and 2.16 high in
        // all, so its lower end is 1.08 below the centre. MoveOnce counts on that figure.
        btCapsuleShape sweep{kRadius + kSkin, kHeight - 2 * kRadius};
        btCollisionObject object;
        // The capsule's centre, from which every move starts. The collision object's transform is
        // only written from it.
        btVector3 position;
    };

    // The world is built from the four members above it, so it has to be declared after them; it
    // is also destroyed before them.
    btSoftBodyRigidBodyCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btSoftRigidDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<Controller>> controllers;

    RawScene()
    {
        for (const SceneBox& b : GetSceneBoxes())
        {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.half.x, b.half.y, b.half.z)));
            statics.push_back(std::make_unique<btCollisionObject>());
            btCollisionObject& object = *statics.back();
            // Shape and transform go in before the object joins the world, which works out the
            // broadphase bounds from them on adding.
            object.setCollisionShape(shapes.back().get());
            object.setWorldTransform(btTransform(btQuaternion(btVector3(b.axis.x, b.axis.y, b.axis.z),
                                                              b.degrees * 0.017453292f),
                                                 btVector3(b.centre.x, b.centre.y, b.centre.z)));
            world.addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
        for (int i = 0; i < kControllers; ++i)
        {
            controllers.push_back(std::make_unique<Controller>());
            Controller& c = *controllers.back();
            const Vector3f p = ControllerStart(i);
            c.position = btVector3(p.x, p.y, p.z);
            c.object.setCollisionShape(&c.body);
            c.object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            c.object.setWorldTransform(btTransform(btQuaternion::getIdentity(), c.position));
            // As the kit's kinematic bodies: no pairs with the static boxes, which only the sweeps look at.
            world.addCollisionObject(&c.object, btBroadphaseProxy::KinematicFilter,
                                     btBroadphaseProxy::AllFilter ^
                                         (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter));
            // Marks the walkers for the sweep and ray filters below, which skip this index. That
            // also keeps a capsule from hitting its own body. The static boxes keep Bullet's
            // default index of -1 and are met.
            c.object.setUserIndex(kWalkerLayer);
        }
    }
    // Members are destroyed in reverse order, so the controllers and static boxes go before the
    // world. They are taken out here, while they still exist, or the world would be left with
    // dangling pointers.
    ~RawScene()
    {
        for (auto& c : controllers)
            world.removeCollisionObject(&c->object);
        for (auto& object : statics)
            world.removeCollisionObject(object.get());
    }
};

// The raw moves: the three passes of a swept capsule, walls where the ground is too steep or too high.
class RawMover
{
public:
    RawMover(RawScene& scene, RawScene::Controller& controller) : m_Scene(scene), m_Controller(controller) {}

    // The passes work on a copy of the position, which is stored when they are done. The world is
    // not stepped here, so the transform and the broadphase bounds have to be updated by hand.
    uint32_t Move(const btVector3& displacement)
    {
        btVector3 at = m_Controller.position;
        const uint32_t flags = MoveOnce(at, displacement, true);
        m_Controller.position = at;
        m_Controller.object.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        m_Scene.world.updateSingleAabb(&m_Controller.object);
        return flags;
    }

private:
    // The gap left in front of a surface that was hit, so that the next sweep does not start in
    // contact with it.
    static constexpr float kBackoff = 0.001f;
    // Motions no longer than this count as none, which also keeps the divisions by length away
    // from zero.
    static constexpr float kSmallest = 1e-6f;

    // Keeps the nearest hit whose surface faces the motion. The direction has to be of unit
    // length, since the facing test compares a dot product with a fixed threshold.
    class Sweep : public btCollisionWorld::ConvexResultCallback
    {
    public:
        explicit Sweep(const btVector3& direction) : m_Direction(direction) {}
        // Replaces Bullet's test of filter groups and masks, so the walker index alone decides
        // what a sweep can meet.
        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex() != kWalkerLayer;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
        {
            const btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                                   : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                         result.m_hitNormalLocal;
            // Surfaces the capsule moves along or away from are passed over by returning the
            // fraction unchanged. A walker sweeping level over the floor has a dot product of 0
            // with its normal and is not stopped by it.
            if (n.dot(m_Direction) > -1e-4f)
                return m_closestHitFraction;
            // Lowering the fraction below its initial 1 is what makes hasHit() true, and it limits
            // later hits to nearer ones.
            m_closestHitFraction = result.m_hitFraction;
            normal = n.normalized();
            // Despite the field's name Bullet passes this point in world space, so its height can
            // be compared directly with the climb limit.
            point = result.m_hitPointLocal;
            return result.m_hitFraction;
        }

        btVector3 normal{0, 0, 0};
        btVector3 point{0, 0, 0};

    private:
        btVector3 m_Direction;
    };

    // Expects a unit normal, whose y is the cosine of the slope. The limit is cos 45 = 0.707: the
    // slope of 30 degrees gives 0.866 and passes, the one of 50 gives 0.643 and does not.
    static bool Walkable(const btVector3& n) { return float(n.y()) >= std::cos(kSlopeLimitDegrees * 0.017453292f); }

    // The surface under a touched point, read by a short ray beyond it: an edge touched by the cap reads as the
    // face beyond.
    btVector3 SurfaceNormal(const btVector3& point, const btVector3& sweepNormal) const
    {
        // Points level into the obstacle, against the normal. A vertical normal leaves nothing
        // here and is returned as it is.
        btVector3 away(-sweepNormal.x(), 0, -sweepNormal.z());
        if (away.fuzzyZero())
            return sweepNormal;
        away.normalize();
        // The ray starts 0.01 beyond the point and 0.05 above it, and ends 0.05 below it. If the
        // cap meets a step's edge with normal (-0.8, 0.6, 0), the ray comes down on the step's top
        // and reads (0, 1, 0), which is walkable.
        const btVector3 from = point + away * 0.01f + btVector3(0, 0.05f, 0), to = from - btVector3(0, 0.1f, 0);
        struct Ray : btCollisionWorld::ClosestRayResultCallback
        {
            using ClosestRayResultCallback::ClosestRayResultCallback;
            bool needsCollision(btBroadphaseProxy* proxy) const override
            {
                return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex() != kWalkerLayer;
            }
        } ray(from, to);
        m_Scene.world.rayTest(from, to, ray);
        return ray.hasHit() ? ray.m_hitNormalWorld.normalized() : sweepNormal;
    }

    bool Cast(const btVector3& from, const btVector3& motion, Sweep& sweep, float& travel) const
    {
        const float length = float(motion.length());
        m_Scene.world.convexSweepTest(&m_Controller.sweep, btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), from + motion), sweep);
        if (!sweep.hasHit())
        {
            travel = length;
            return false;
        }
        // A motion of 0.05 hit at half way travels 0.025 - 0.001 = 0.024. The clamp keeps a
        // capsule already at the surface from being moved backwards.
        travel = std::max(0.0f, float(sweep.m_closestHitFraction) * length - kBackoff);
        return true;
    }

    // Moves in one line up to the first hit, without sliding. A motion too short to sweep leaves
    // normal and point unset, so callers read them only when hit is true.
    float Straight(btVector3& at, const btVector3& motion, bool& hit, btVector3& normal, btVector3& point) const
    {
        hit = false;
        const float length = float(motion.length());
        if (length <= kSmallest)
            return 0;
        const btVector3 direction = motion / length;
        Sweep sweep(direction);
        float travel = 0;
        hit = Cast(at, motion, sweep, travel);
        at += direction * travel;
        normal = sweep.normal;
        point = sweep.point;
        return travel;
    }

    // Moves sideways, bending the motion along each surface met, and returns whether there was
    // one. What is left after eight contacts is dropped.
    bool Slide(btVector3& at, const btVector3& motion, float climbLimit) const
    {
        bool touched = false;
        btVector3 remaining = motion;
        for (int i = 0; i < 8; ++i)
        {
            const float length = float(remaining.length());
            if (length <= kSmallest)
                break;
            const btVector3 direction = remaining / length;
            Sweep sweep(direction);
            float travel = 0;
            if (!Cast(at, remaining, sweep, travel))
            {
                at += remaining;
                break;
            }
            touched = true;
            at += direction * travel;
            btVector3 n = sweep.normal;
            // Ground that is too steep, or touched above the climb limit, acts as an upright wall:
            // its normal is flattened so that the motion cannot climb it. Walkable ground keeps
            // its normal, and the motion follows it uphill.
            if (!Walkable(n) || float(sweep.point.y()) > climbLimit)
            {
                n.setY(0);
                if (n.fuzzyZero())
                    break;
                n.normalize();
            }
            const btVector3 left = direction * (length - travel);
            // Takes out the part going into the surface. With (0.03, 0, 0.04) left and a wall
            // normal of (-1, 0, 0), the dot product is -0.03 and (0, 0, 0.04) remains.
            remaining = left - n * left.dot(n);
            // Stops once the bent motion no longer advances along the wanted one, as in a corner
            // or head-on against a wall, instead of bouncing between surfaces.
            if (remaining.dot(motion) <= 0)
                break;
        }
        return touched;
    }

    // Up, sideways, then down. With step set, a sideways move is first raised by the step offset,
    // and the downward pass takes that height back.
    uint32_t MoveOnce(btVector3& at, const btVector3& displacement, bool step) const
    {
        uint32_t flags = 0;
        const float vertical = float(displacement.y());
        const btVector3 side(displacement.x(), 0, displacement.z());
        const bool sideways = side.length2() > kSmallest * kSmallest;
        const float offset = step && sideways ? kStepOffset : 0.0f;
        const btVector3 start = at;
        btVector3 normal, point;
        bool hit = false;
        float raised = 0;
        const float upLength = std::max(vertical, 0.0f) + offset;
        if (upLength > kSmallest)
        {
            raised = Straight(at, btVector3(0, upLength, 0), hit, normal, point);
            if (hit)
                flags |= CharacterController::kCollidedAbove;
        }
        // The part of the rise that was only for stepping. On level ground it is the full 0.3;
        // under a ceiling that stops the rise at 0.1 it is 0.1.
        const float stepUsed = std::max(0.0f, raised - std::max(vertical, 0.0f));
        const float base = float(start.y()) - (kHeight * 0.5f + kSkin);
        // The highest point that may be stepped on, from the swept capsule's lower end. From the
        // floor it is about 0.3, so the step of 0.2 is climbed and the one of 0.4 is a wall.
        // Without a raise only the slope decides.
        const float climbLimit = stepUsed > 0 ? base + std::max(vertical, 0.0f) + kStepOffset
                                              : std::numeric_limits<float>::infinity();
        if (sideways && Slide(at, side, climbLimit))
            flags |= CharacterController::kCollidedSides;
        const float downLength = std::max(-vertical, 0.0f) + stepUsed;
        if (downLength > kSmallest)
        {
            Straight(at, btVector3(0, -downLength, 0), hit, normal, point);
            if (hit)
            {
                flags |= CharacterController::kCollidedBelow;
                // The raise may have put the capsule on something too high or too steep. The
                // margin of two backoffs absorbs the gaps left by the sweeps, and the ray gives an
                // edge a second chance before the landing is refused.
                if (stepUsed > 0 && (float(point.y()) > climbLimit + 2 * kBackoff ||
                                     (!Walkable(normal) && !Walkable(SurfaceNormal(point, normal)))))
                {
                    at = start;
                    // Starts over from the old position without the raise, and only the second
                    // try's flags are returned. The walks give no upward motion, so the step
                    // height is then 0 and this branch is not entered again.
                    return MoveOnce(at, displacement, false);
                }
            }
        }
        return flags;
    }

    RawScene& m_Scene;
    RawScene::Controller& m_Controller;
};

// The walks of all controllers, frame by frame, in a new scene each time; move(scene, i, motion) makes one move.
template <class Scene, class Move>
void Walks(benchmark::State& state, Move move)
{
    for (auto _ : state)
    {
        // Building the scene, and destroying it below, is kept out of the measured time. Every
        // iteration starts from the same positions and headings.
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        std::vector<Walk> walks;
        for (int i = 0; i < kControllers; ++i)
            walks.emplace_back(i);
        state.ResumeTiming();
        int grounded = 0;
        for (int frame = 0; frame < kFrames; ++frame)
            for (int i = 0; i < kControllers; ++i)
            {
                const uint32_t flags = move(*scene, i, walks[size_t(i)].Next(frame));
                // Has to follow the move and come before the next Next(), which builds on the fall
                // speed left here.
                walks[size_t(i)].Landed(flags);
                grounded += (flags & CharacterController::kCollidedBelow) ? 1 : 0;
            }
        state.PauseTiming();
        // The share of moves that ended on ground: 54,000 of the full run's 60,000 would read 0.9.
        // Clearly different shares on the two sides would mean that they did not walk the same
        // paths.
        state.counters["grounded"] = double(grounded) / double(kFrames * kControllers);
        scene.reset();
        state.ResumeTiming();
    }
}

void BM_EngineControllersWalking(benchmark::State& state)
{
    Walks<EngineScene>(state, [](EngineScene& scene, int i, const Vector3f& motion) {
        return scene.controllers[size_t(i)]->Move(motion);
    });
}

void BM_RawBulletSweepsWalking(benchmark::State& state)
{
    Walks<RawScene>(state, [](RawScene& scene, int i, const Vector3f& motion) {
        // The mover holds just two references, so making one per move costs little; the position
        // lives on in the scene's controller.
        return RawMover(scene, *scene.controllers[size_t(i)]).Move(btVector3(motion.x, motion.y, motion.z));
    });
}

// One iteration is already a whole run of all frames, so the spread between runs comes from the
// repetitions.
BENCHMARK(BM_EngineControllersWalking)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(BenchCount(7));
BENCHMARK(BM_RawBulletSweepsWalking)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(BenchCount(7));
} // namespace

BENCHMARK_MAIN();
