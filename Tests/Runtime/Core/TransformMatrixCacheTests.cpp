#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Core/Transform.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Tests/Support/SceneBuilders.h"
#include "Tests/Support/SceneTestSupport.h"

using Orrin::GameObject;

namespace
{
class TransformSpacesTest : public SceneTest
{
protected:
    // The local-to-world matrix as the plain product of every level's matrix.
    static Matrix4x4f ReferenceMatrix(const Transform& t)
    {
        Matrix4x4f m;
        m.SetTRS(t.GetLocalPosition(), t.GetLocalRotation(), t.GetLocalScale());
        if (const Transform* parent = t.GetParent())
            return ReferenceMatrix(*parent) * m;
        return m;
    }
};

void ExpectMatrixNear(const Matrix4x4f& a, const Matrix4x4f& b, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << "element " << i;
}

void ExpectNear(const Vector3f& a, const Vector3f& b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
} // namespace

// The scale kind of a local scale, and the combined type of a chain with its mirroring parity.
TEST_F(TransformSpacesTest, ScaleKindsAndCombinedTypes)
{
    struct Case
    {
        Vector3f scale;
        int kind;
    };
    const Case cases[] = {
        {Vector3f(1, 1, 1), 0},          {Vector3f(1, 1, 1.00005f), 0}, {Vector3f(2, 2, 2), 1},
        {Vector3f(0, 0, 0), 1},          {Vector3f(1, 2, 3), 2},        {Vector3f(-1, -1, 1), 2},
        {Vector3f(-1, -1, -1), 6},       {Vector3f(-1, 1, 1), 6},       {Vector3f(1, 1, 1.001f), 2},
    };
    GameObject* g = Make("g");
    for (const Case& c : cases)
    {
        T(g).SetLocalScale(c.scale);
        EXPECT_EQ(T(g).GetScaleKind(), c.kind) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
    }

    GameObject* child = Make("child", g);
    T(g).SetLocalScale(Vector3f(-1, -1, -1));
    T(child).SetLocalScale(Vector3f(-2, -2, -2));
    EXPECT_EQ(T(child).GetCombinedTransformType(), kNonUniformScaleTransform);
    Matrix4x4f m;
    EXPECT_EQ(T(child).CalculateLocalToWorldMatrix(m), kNonUniformScaleTransform);
    T(child).SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_EQ(T(child).GetCombinedTransformType(), kNonUniformScaleTransform | kOddNegativeScaleTransform);
    EXPECT_EQ(T(child).CalculateLocalToWorldMatrix(m), kNonUniformScaleTransform | kOddNegativeScaleTransform);
    // A near-unit scale carries no scale in the local matrix.
    T(child).SetLocalScale(Vector3f(1, 1, 1.00005f));
    T(child).SetLocalPosition(Vector3f(1, 2, 3));
    EXPECT_EQ(T(child).GetLocalTRSMatrix(m), 0);
    ExpectMatrixNear(m, Matrix4x4f().SetTR(Vector3f(1, 2, 3), Quaternionf::identity()), 0);
}

// A root's world values are its local values, and its world-to-local matrix inverts its local matrix.
TEST_F(TransformSpacesTest, RootWorldEqualsLocal)
{
    GameObject* g = Make("g");
    Transform& t = T(g);
    t.SetLocalPosition(Vector3f(3, -1, 2));
    t.SetLocalRotation(AxisAngleToQuaternion(Vector3f::yAxis, 0.7f));
    t.SetLocalScale(Vector3f(2, 3, 4));
    EXPECT_EQ(t.GetPosition(), t.GetLocalPosition());
    EXPECT_EQ(t.GetRotation(), t.GetLocalRotation());
    Matrix4x4f local = t.GetLocalToWorldMatrix();
    ExpectMatrixNear(t.GetWorldToLocalMatrix() * local, Matrix4x4f::identity, 1e-5f);
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(Vector3f(1, 2, 3))), Vector3f(1, 2, 3));
}

// A zero scale component inverts to 0 instead of dividing by zero.
TEST_F(TransformSpacesTest, InverseOfZeroScaleIsZero)
{
    GameObject* g = Make("g");
    T(g).SetLocalScale(Vector3f(0, 1, 1));
    Vector3f p = T(g).InverseTransformPoint(Vector3f(5, 6, 7));
    EXPECT_EQ(p, Vector3f(0, 6, 7));
    Matrix4x4f w2l = T(g).GetWorldToLocalMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(std::isfinite(w2l[i]));
}

// World queries walk the chain: positions, rotations, directions and the local-point helpers agree
// with the full matrices.
TEST_F(TransformSpacesTest, WorldQueriesAgreeWithMatrices)
{
    std::vector<Transform*> chain = MakeTransformChain(4);
    Transform& leaf = *chain.back();
    Matrix4x4f reference = ReferenceMatrix(leaf);
    ExpectNear(leaf.GetPosition(), reference.GetPosition(), 1e-4f);
    ExpectNear(leaf.TransformPoint(Vector3f(1, 1, 1)), reference.MultiplyPoint3(Vector3f(1, 1, 1)), 1e-4f);
    ExpectNear(leaf.InverseTransformPoint(reference.MultiplyPoint3(Vector3f(1, 1, 1))), Vector3f(1, 1, 1), 1e-4f);
    Vector3f direction = leaf.TransformDirection(Vector3f::zAxis);
    ExpectNear(leaf.InverseTransformDirection(direction), Vector3f::zAxis);
    EXPECT_NEAR(Magnitude(direction), 1.0f, 1e-5f);

    Vector3f position;
    Quaternionf rotation;
    leaf.GetPositionAndRotation(position, rotation);
    EXPECT_EQ(position, leaf.GetPosition());
    EXPECT_EQ(rotation, leaf.GetRotation());

    leaf.MoveLocalPointTo(Vector3f(9, 9, 9), Vector3f(0, 1, 0));
    ExpectNear(leaf.TransformPoint(Vector3f(0, 1, 0)), Vector3f(9, 9, 9), 1e-4f);

    leaf.SetPosition(Vector3f(-4, 2, 1));
    ExpectNear(leaf.GetPosition(), Vector3f(-4, 2, 1), 1e-4f);
    Quaternionf target = AxisAngleToQuaternion(Vector3f::xAxis, 1.0f);
    leaf.SetRotationNormalized(target);
    EXPECT_TRUE(CompareApproximately(leaf.GetRotation(), target, 1e-5f));
}

// The cache is rebuilt from the nearest valid ancestor down: a change at the root invalidates every
// descendant, and asking for the grandchild rebuilds and caches the child on the way.
TEST_F(TransformSpacesTest, CacheInvalidationDownTheHierarchy)
{
    std::vector<Transform*> chain = MakeTransformChain(3);
    Matrix4x4f m;
    chain[2]->CalculateLocalToWorldMatrix(m);
    for (Transform* t : chain)
        EXPECT_TRUE(t->IsMatrixCacheValid());
    ExpectMatrixNear(m, ReferenceMatrix(*chain[2]), 1e-5f);

    chain[0]->SetLocalPosition(Vector3f(7, 0, 0));
    for (Transform* t : chain)
        EXPECT_FALSE(t->IsMatrixCacheValid());
    chain[2]->CalculateLocalToWorldMatrix(m);
    EXPECT_TRUE(chain[1]->IsMatrixCacheValid());
    ExpectMatrixNear(m, ReferenceMatrix(*chain[2]), 1e-5f);
    ExpectMatrixNear(chain[1]->GetLocalToWorldMatrix(), ReferenceMatrix(*chain[1]), 1e-5f);

    // Re-parenting and the silent invalidation reach the subtree too.
    chain[1]->InvalidateCachesRecursive();
    EXPECT_TRUE(chain[0]->IsMatrixCacheValid());
    EXPECT_FALSE(chain[2]->IsMatrixCacheValid());
}

// A chain deeper than the 31-entry walk gives the same matrix as the plain product.
TEST_F(TransformSpacesTest, DeepChainMatchesShallowComputation)
{
    std::vector<Transform*> chain = MakeTransformChain(70);
    Matrix4x4f m;
    chain.back()->CalculateLocalToWorldMatrix(m);
    ExpectMatrixNear(m, ReferenceMatrix(*chain.back()), 1e-3f);
    ExpectMatrixNear(chain[30]->GetLocalToWorldMatrix(), ReferenceMatrix(*chain[30]), 1e-3f);
    Vector3f position = chain.back()->GetPosition();
    ExpectNear(m.GetPosition(), position, 1e-3f);
}

// Under non-uniform scale a renderer gets the rotation-translation matrix and the remaining scale apart.
TEST_F(TransformSpacesTest, ScaleDeltaUnderNonUniformScale)
{
    GameObject* parent = Make("parent");
    T(parent).SetLocalScale(Vector3f(1, 2, 3));
    T(parent).SetLocalRotation(AxisAngleToQuaternion(Vector3f::yAxis, 0.3f));
    GameObject* child = Make("child", parent);
    T(child).SetLocalPosition(Vector3f(1, 1, 1));

    Matrix4x4f matrix, delta;
    float uniformScale = 0;
    int type = T(child).CalculateMatrixWithScaleDelta(matrix, delta, uniformScale);
    EXPECT_EQ(type, kNonUniformScaleTransform);
    EXPECT_EQ(uniformScale, 1.0f);
    ExpectMatrixNear(matrix * delta, ReferenceMatrix(T(child)), 1e-5f);
    Matrix4x4f cachedDelta;
    EXPECT_EQ(T(child).GetScaleDeltaMatrix(cachedDelta), kNonUniformScaleTransform);
    ExpectMatrixNear(cachedDelta, delta, 1e-5f);

    T(parent).SetLocalScale(Vector3f(2, 2, 2));
    type = T(child).CalculateMatrixWithScaleDelta(matrix, delta, uniformScale);
    EXPECT_EQ(type, kUniformScaleTransform);
    EXPECT_EQ(uniformScale, 2.0f);
    ExpectMatrixNear(delta, Matrix4x4f::identity, 0);
    ExpectMatrixNear(T(child).GetLocalToWorldMatrixNoScale() * T(child).GetWorldToLocalMatrixNoScale(),
                     Matrix4x4f::identity, 1e-5f);
}

// Deferred setters mark only real changes (a negated quaternion is the same rotation); sending the
// pending changes from a parent without any reaches the marked child and its descendants.
TEST_F(TransformSpacesTest, DeferredSettersAndPendingChanges)
{
    GameObject* parent = Make("parent");
    GameObject* child = Make("child", parent);
    GameObject* grandchild = Make("grandchild", child);
    for (GameObject* g : {parent, child, grandchild})
        AddRecorder(g);
    Transform& c = T(child);
    c.SetLocalRotation(AxisAngleToQuaternion(Vector3f::xAxis, 0.4f));

    c.SetLocalPositionDeferred(c.GetLocalPosition());
    c.SetLocalRotationDeferred(-c.GetLocalRotation());
    c.SetLocalScaleDeferred(c.GetLocalScale() + Vector3f(0, 0, 1e-6f));
    EXPECT_EQ(c.GetPendingChangeMask(), 0);

    c.SetLocalPositionDeferred(Vector3f(0, 0, 2));
    EXPECT_EQ(c.GetPendingChangeMask(), kPositionChanged);
    SceneEvents().clear();
    T(parent).SendPendingChanges();
    EXPECT_EQ(SceneEventsHolding("Changed0x"),
              (std::vector<std::string>{"child:Changed0x1", "grandchild:Changed0x101"}));
    EXPECT_EQ(c.GetPendingChangeMask(), 0);

    c.SetLocalScaleDeferred(Vector3f(3, 3, 3));
    EXPECT_EQ(c.GetScaleKind(), kUniformScaleTransform);
    c.SetLocalRotationDeferred(Quaternionf::identity());
    EXPECT_EQ(c.GetPendingChangeMask(), kScaleChanged | kRotationChanged);
}

// Rotating about an axis too short to have a direction does nothing.
TEST_F(TransformSpacesTest, RotateAroundDegenerateAxis)
{
    GameObject* g = Make("g");
    AddRecorder(g);
    SceneEvents().clear();
    T(g).RotateAround(Vector3f(0.001f, 0, 0), 1.0f);
    EXPECT_EQ(T(g).GetLocalRotation(), Quaternionf::identity());
    EXPECT_TRUE(SceneEventsHolding("Changed").empty());
    T(g).SetLocalRotation(Quaternionf(0, 0, 0, 0));
    EXPECT_EQ(T(g).GetLocalRotation(), Quaternionf::identity());
}
