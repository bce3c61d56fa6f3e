/*
 * Converts positions, rotations and scales between a transform's own values and world space by
 * walking the parent links, and builds the matrices for both directions. Plain setters store the
 * value and then call NotifyTransformChanged; the silent ones and SetWorldRotationAndScale leave
 * that to the caller, and the deferred ones gather bits in m_PendingChangeMask until
 * SendPendingChanges. CalculateLocalToWorldMatrix stores its result in each transform and reuses
 * it while m_CacheValid is set, so a changed value must be followed by an invalidation.
 * m_ScaleKind, derived from m_LocalScale, decides whether scale enters the matrices, so the two
 * have to change together.
 */
#include <cmath>

#include "Runtime/Core/Transform.h"
#include "Runtime/Math/QuaternionMath.h"

// Local and world spaces of Transform and its cached local-to-world matrix.

namespace
{
constexpr float kScaleKindTolerance = 1e-4f;
constexpr float kInverseScaleEpsilon = 1e-5f;
constexpr float kDeferredEpsilonSquared = 1e-10f;
// One float step above the float nearest to pi / 180.
constexpr float kEulerDegreesToRadians = 0.017453294f;

bool NearlyEqual(float a, float b)
{
    return std::fabs(a - b) <= kScaleKindTolerance;
}

// Scaling the columns gives rotation * scale: a vector is scaled along the local axes first and
// rotated afterwards.
Matrix3x3f RotationAndScale(const Quaternionf& q, const Vector3f& s)
{
    Matrix3x3f m;
    QuaternionToMatrix(q, m);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            m.Get(r, c) *= s[c];
    return m;
}

Matrix4x4f TRMatrix(const Vector3f& t, const Quaternionf& q)
{
    Matrix4x4f m;
    m.SetTR(t, q);
    return m;
}

// The rotation-and-scale part of inverse(worldTR) * full: the scale a renderer still has to apply.
Matrix4x4f ScaleDelta(const Matrix4x4f& worldTR, const Matrix4x4f& full)
{
    Matrix4x4f inverse;
    InvertAffineMatrix(worldTR, inverse);
    Matrix4x4f delta = inverse * full;
    // Both matrices place the origin at the same world position, so what is left here is only
    // rounding and tolerance residue.
    delta.SetPosition(Vector3f::zero);
    return delta;
}

// The size bits are ORed, but the mirroring bit is XORed because two mirrorings cancel out: 6 with
// 6 gives 2, while 6 with 1 gives 7.
int CombineScaleKinds(int accumulated, int kind)
{
    return ((accumulated | kind) & ~int(kOddNegativeScaleTransform)) |
           ((accumulated ^ kind) & int(kOddNegativeScaleTransform));
}

// Non-uniform overrides uniform, so a finished type never carries both bits: 3 becomes 2 and 7
// becomes 6. Run it after the last CombineScaleKinds.
int FinishTransformType(int type)
{
    if (type & kNonUniformScaleTransform)
        type &= ~int(kUniformScaleTransform);
    return type;
}
} // namespace

// Sorts the scale by tolerance and sign: (2, 2, 2) is uniform, (1, 1, -1) is non-uniform and
// mirrored, and (-1, -1, 1) is non-uniform only, since its product is positive. Equal negative
// axes such as (-1, -1, -1) count as non-uniform and mirrored, so CalculateMatrixWithScaleDelta
// splits them off instead of treating them as a plain factor.
void Transform::RecalculateScaleKind()
{
    const Vector3f& s = m_LocalScale;
    bool equal = NearlyEqual(s.x, s.y) && NearlyEqual(s.y, s.z);
    if (equal)
    {
        if (NearlyEqual(s.x, 1.0f))
            m_ScaleKind = kNoScaleTransform;
        else if (s.x >= 0.0f)
            m_ScaleKind = kUniformScaleTransform;
        else
            m_ScaleKind = kNonUniformScaleTransform | kOddNegativeScaleTransform;
    }
    else
        m_ScaleKind = (s.x * s.y * s.z >= 0.0f) ? kNonUniformScaleTransform
                                                : kNonUniformScaleTransform | kOddNegativeScaleTransform;
}

void Transform::SetLocalPosition(const Vector3f& position)
{
    m_LocalPosition = position;
    NotifyTransformChanged(kPositionChanged);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    m_LocalRotation = NormalizeSafe(rotation);
    NotifyTransformChanged(kRotationChanged);
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees)
{
    SetLocalRotation(EulerToQuaternion(degrees * kEulerDegreesToRadians));
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    m_LocalScale = scale;
    // Must come before the notification: GetLocalTRSMatrix and InverseScale choose their path by
    // m_ScaleKind, and a handler may already ask for a matrix.
    RecalculateScaleKind();
    NotifyTransformChanged(kPositionChanged | kRotationChanged | kScaleChanged);
}

// Carries the local position up through each ancestor's scale, rotation and translation. A local
// (1, 0, 0) under an unrotated root at (5, 0, 0) with scale 2 ends at (7, 0, 0). The transform's
// own rotation and scale play no part.
Vector3f Transform::GetPosition() const
{
    Vector3f p = m_LocalPosition;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
        p = RotateVectorByQuat(a->m_LocalRotation, Scale(p, a->m_LocalScale)) + a->m_LocalPosition;
    return p;
}

// Ancestors multiply from the left, so the root's rotation is applied last. Scales are ignored,
// mirroring included.
Quaternionf Transform::GetRotation() const
{
    Quaternionf r = m_LocalRotation;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
        r = a->m_LocalRotation * r;
    return r;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    position = m_LocalPosition;
    rotation = m_LocalRotation;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
    {
        position = RotateVectorByQuat(a->m_LocalRotation, Scale(position, a->m_LocalScale)) + a->m_LocalPosition;
        rotation = a->m_LocalRotation * rotation;
    }
}

int Transform::GetPositionRotationAndType(Vector3f& position, Quaternionf& rotation) const
{
    position = m_LocalPosition;
    rotation = m_LocalRotation;
    // The type starts with this transform's own scale kind, although that scale affects neither
    // the position nor the rotation returned.
    int type = m_ScaleKind;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
    {
        position = RotateVectorByQuat(a->m_LocalRotation, Scale(position, a->m_LocalScale)) + a->m_LocalPosition;
        rotation = a->m_LocalRotation * rotation;
        type = CombineScaleKinds(type, a->m_ScaleKind);
    }
    return FinishTransformType(type);
}

int Transform::GetCombinedTransformType() const
{
    int type = m_ScaleKind;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
        type = CombineScaleKinds(type, a->m_ScaleKind);
    return FinishTransformType(type);
}

// Multiplies full matrices rather than separate scales, so the skew that a rotated child gets
// under a non-uniformly scaled parent is kept.
Matrix3x3f Transform::GetWorldRotationAndScale() const
{
    Matrix3x3f m = RotationAndScale(m_LocalRotation, m_LocalScale);
    if (const Transform* parent = GetParent())
        return parent->GetWorldRotationAndScale() * m;
    return m;
}

// Takes the world rotation back out and reads the diagonal. Skew would sit off the diagonal and is
// dropped, so the result is exact only when there is none.
Vector3f Transform::GetWorldScaleLossy() const
{
    Matrix3x3f rotation;
    QuaternionToMatrix(GetRotation(), rotation);
    rotation.Transpose();
    Matrix3x3f m = rotation * GetWorldRotationAndScale();
    return Vector3f(m.Get(0, 0), m.Get(1, 1), m.Get(2, 2));
}

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    Vector3f p = point;
    // Starts at this transform, not at the parent as GetPosition does, because the point lies
    // inside this transform's own scale and rotation.
    for (const Transform* a = this; a != nullptr; a = a->GetParent())
        p = RotateVectorByQuat(a->m_LocalRotation, Scale(p, a->m_LocalScale)) + a->m_LocalPosition;
    return p;
}

// An axis scaled to almost zero has no usable inverse and yields 0 instead of infinity: with scale
// (2, 0, 4), the vector (2, 3, 4) becomes (1, 0, 1).
Vector3f Transform::InverseScale(const Vector3f& v) const
{
    if (m_ScaleKind == kNoScaleTransform)
        return v;
    Vector3f r;
    for (int i = 0; i < 3; ++i)
        r[i] = std::fabs(m_LocalScale[i]) > kInverseScaleEpsilon ? v[i] * (1.0f / m_LocalScale[i]) : 0.0f;
    return r;
}

// Recurses to the root first and then undoes one level at a time on the way back: translation,
// rotation, scale, the reverse of TransformPoint. The conjugate is the inverse only for unit
// quaternions, so stored rotations need to stay normalized.
Vector3f Transform::InverseTransformPoint(const Vector3f& point) const
{
    const Transform* parent = GetParent();
    Vector3f p = parent != nullptr ? parent->InverseTransformPoint(point) : point;
    p = RotateVectorByQuat(Conjugate(m_LocalRotation), p - m_LocalPosition);
    return InverseScale(p);
}

Vector3f Transform::TransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(Conjugate(GetRotation()), direction);
}

// Shifts the position by the world distance between the local point and the target, keeping
// rotation and scale. With the position at x = 1, the point at x = 3 and the target at x = 10, the
// answer is x = 8.
Vector3f Transform::GetPositionForLocalPointAt(const Vector3f& target, const Vector3f& localPoint) const
{
    return target - TransformPoint(localPoint) + GetPosition();
}

// Leaves m_CacheValid as it is, so a cached matrix stays at the old position until the caller
// notifies. If an ancestor flattens an axis to zero scale, the requested position cannot be
// reached along it.
void Transform::SetPositionSilently(const Vector3f& position)
{
    const Transform* parent = GetParent();
    m_LocalPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

void Transform::SetPosition(const Vector3f& position)
{
    SetPositionSilently(position);
    NotifyTransformChanged(kPositionChanged);
}

void Transform::SetRotationSilently(const Quaternionf& rotation)
{
    const Transform* parent = GetParent();
    m_LocalRotation = parent != nullptr ? Conjugate(parent->GetRotation()) * rotation : rotation;
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    SetRotationSilently(rotation);
    NotifyTransformChanged(kRotationChanged);
}

void Transform::SetRotationNormalized(const Quaternionf& rotation)
{
    SetRotationSilently(rotation);
    // The product of the parent's conjugate and the given rotation picks up rounding error;
    // normalizing keeps it from building up over repeated calls. SetRotation stores the product as
    // it is.
    m_LocalRotation = NormalizeSafe(m_LocalRotation);
    NotifyTransformChanged(kRotationChanged);
}

void Transform::SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionSilently(position);
    SetRotationSilently(rotation);
    m_LocalRotation = NormalizeSafe(m_LocalRotation);
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionAndRotationSilently(position, rotation);
    NotifyTransformChanged(kPositionChanged | kRotationChanged);
}

// With the own scale set to one, the world matrix holds the ancestors and this rotation only; its
// inverse times the target leaves the local scale on the diagonal. Under a parent scaled by 2, a
// target of 6 gives 3. Set the rotation first, since the result depends on it. Off-diagonal skew
// is lost, and nothing is notified.
void Transform::SetWorldRotationAndScale(const Matrix3x3f& worldRotationAndScale)
{
    m_LocalScale = Vector3f::one;
    Matrix3x3f m = GetWorldRotationAndScale();
    m.Invert();
    Matrix3x3f local = m * worldRotationAndScale;
    m_LocalScale = Vector3f(local.Get(0, 0), local.Get(1, 1), local.Get(2, 2));
    RecalculateScaleKind();
}

void Transform::MoveLocalPointTo(const Vector3f& target, const Vector3f& localPoint)
{
    SetPosition(GetPositionForLocalPointAt(target, localPoint));
}

// Turns the transform in place; its position does not move. The world axis is brought into local
// space so that the turn can be multiplied on the right of the local rotation.
void Transform::RotateAround(const Vector3f& worldAxis, float radians)
{
    Vector3f a = InverseTransformDirection(worldAxis);
    // A near-zero axis has no direction and could not be normalized, so the call changes nothing
    // and sends nothing.
    if (SqrMagnitude(a) <= 1e-5f)
        return;
    a = Normalize(a);
    float s = std::sin(radians * 0.5f);
    Quaternionf r(a.x * s, a.y * s, a.z * s, std::cos(radians * 0.5f));
    m_LocalRotation = Normalize(m_LocalRotation * r);
    NotifyTransformChanged(kRotationChanged);
}

// Returns this transform's own scale kind, not yet combined with its ancestors. Without scale the
// cheaper rotation-and-translation form is enough.
int Transform::GetLocalTRSMatrix(Matrix4x4f& out) const
{
    if (m_ScaleKind == kNoScaleTransform)
        out.SetTR(m_LocalPosition, m_LocalRotation);
    else
        out.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    return m_ScaleKind;
}

// If the mirroring bit is set, its parity is counted again over the whole chain and replaces the
// accumulated one. Otherwise no walk is needed.
int Transform::ComputeTransformType(int accumulated) const
{
    if (accumulated & kOddNegativeScaleTransform)
    {
        int type = 0;
        for (const Transform* t = this; t != nullptr; t = t->GetParent())
            type = CombineScaleKinds(type, t->m_ScaleKind);
        accumulated = ((accumulated | type) & ~int(kOddNegativeScaleTransform)) | (type & kOddNegativeScaleTransform);
    }
    return FinishTransformType(accumulated);
}

int Transform::CalculateLocalToWorldMatrix(Matrix4x4f& out)
{
    if (m_CacheValid)
    {
        out = m_CachedLocalToWorld;
        return m_CachedTransformType;
    }

    // Uncached transforms are collected upwards, nearest first, until a valid cache or the root.
    // The fill below then runs from the top down, so each matrix needs just one multiplication
    // with the one above it.
    Transform* chain[kMaxCachedChain];
    int count = 0;
    Transform* validAncestor = nullptr;
    for (Transform* t = this; t != nullptr; t = t->GetParent())
    {
        if (t->m_CacheValid)
        {
            validAncestor = t;
            break;
        }
        if (count == kMaxCachedChain)
        {
            // The array is full, so this ancestor is computed without one and serves as the valid
            // start. In an uncached chain of 40, the array holds 31, this call caches the 32nd and
            // walks the 8 above it without caching them.
            Matrix4x4f unused;
            t->CalculateLocalToWorldMatrixDeep(unused);
            validAncestor = t;
            break;
        }
        chain[count++] = t;
    }

    for (int i = count - 1; i >= 0; --i)
    {
        Transform* t = chain[i];
        Matrix4x4f local;
        int type = t->GetLocalTRSMatrix(local);
        if (validAncestor != nullptr)
        {
            t->m_CachedLocalToWorld = validAncestor->m_CachedLocalToWorld * local;
            type = CombineScaleKinds(validAncestor->m_CachedTransformType, type);
        }
        else
            t->m_CachedLocalToWorld = local;
        t->m_CachedTransformType = uint8_t(t->ComputeTransformType(type));
        t->m_CacheValid = 1;
        validAncestor = t;
    }
    // This transform is chain[0], so the last round of the loop has just filled its cache.
    out = m_CachedLocalToWorld;
    return m_CachedTransformType;
}

void Transform::CalculateLocalToWorldMatrixDeep(Matrix4x4f& out)
{
    if (m_CacheValid)
    {
        out = m_CachedLocalToWorld;
        return;
    }
    int type = GetLocalTRSMatrix(out);
    for (Transform* a = GetParent(); a != nullptr; a = a->GetParent())
    {
        // A cached ancestor matrix already contains everything above it, so the walk can end here.
        if (a->m_CacheValid)
        {
            out = a->m_CachedLocalToWorld * out;
            type = CombineScaleKinds(type, a->m_CachedTransformType);
            break;
        }
        Matrix4x4f local;
        type = CombineScaleKinds(type, a->GetLocalTRSMatrix(local));
        out = local * out;
    }
    m_CachedLocalToWorld = out;
    m_CachedTransformType = uint8_t(FinishTransformType(type));
    m_CacheValid = 1;
}

// Inverts each level separately and multiplies in reverse order: inverse scale, inverse rotation
// and translation, then the parent's inverse on the right. Flattened axes become zero rows through
// InverseScale.
Matrix4x4f Transform::GetWorldToLocalMatrix() const
{
    Matrix4x4f m;
    m.SetTRInverse(m_LocalPosition, m_LocalRotation);
    if (m_ScaleKind != kNoScaleTransform)
    {
        Matrix4x4f scale;
        scale.SetScale(InverseScale(Vector3f::one));
        m = scale * m;
    }
    if (const Transform* parent = GetParent())
        m = m * parent->GetWorldToLocalMatrix();
    return m;
}

Matrix4x4f Transform::GetLocalToWorldMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    return TRMatrix(position, rotation);
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f m;
    m.SetTRInverse(position, rotation);
    return m;
}

// Splits the world matrix only when some scale is non-uniform: matrix is then free of scale,
// scaleDelta holds the rest and uniformScale is 1. Otherwise matrix keeps the scale and
// uniformScale reports the product of the x scales, such as 6 for 2 under 3. It works from local
// values and does not touch the cache.
int Transform::CalculateMatrixWithScaleDelta(Matrix4x4f& matrix, Matrix4x4f& scaleDelta, float& uniformScale) const
{
    Matrix4x4f full;
    int type = GetLocalTRSMatrix(full);
    uniformScale = m_LocalScale.x;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
    {
        Matrix4x4f local;
        type = CombineScaleKinds(type, a->GetLocalTRSMatrix(local));
        full = local * full;
        uniformScale *= a->m_LocalScale.x;
    }
    type = FinishTransformType(type);
    if (type & kNonUniformScaleTransform)
    {
        Matrix4x4f worldTR = GetLocalToWorldMatrixNoScale();
        scaleDelta = ScaleDelta(worldTR, full);
        matrix = worldTR;
        uniformScale = 1.0f;
    }
    else
    {
        scaleDelta.SetIdentity();
        matrix = full;
    }
    return type;
}

int Transform::GetScaleDeltaMatrix(Matrix4x4f& out)
{
    Matrix4x4f cached;
    int type = CalculateLocalToWorldMatrix(cached);
    // Uniform scale is split off here as well, unlike in CalculateMatrixWithScaleDelta.
    if (type & (kUniformScaleTransform | kNonUniformScaleTransform))
        out = ScaleDelta(GetLocalToWorldMatrixNoScale(), cached);
    else
        out.SetIdentity();
    return type;
}

// Moves shorter than 1e-5 are dropped. The comparison is with the stored value, so slow motion
// still gets through: of targets at 4e-6, 8e-6 and 1.2e-5 from it, the third is stored.
void Transform::SetLocalPositionDeferred(const Vector3f& position)
{
    if (SqrDistance(m_LocalPosition, position) >= kDeferredEpsilonSquared)
    {
        m_LocalPosition = position;
        m_PendingChangeMask |= kPositionChanged;
    }
}

void Transform::SetLocalRotationDeferred(const Quaternionf& rotation)
{
    // A quaternion and its negative describe the same rotation, so both are compared before a
    // change is recorded.
    if (SqrMagnitude(m_LocalRotation - rotation) < kDeferredEpsilonSquared ||
        SqrMagnitude(m_LocalRotation + rotation) < kDeferredEpsilonSquared)
        return;
    m_LocalRotation = rotation;
    m_PendingChangeMask |= kRotationChanged;
    // A mirrored transform's scale handling depends on its rotation.
    if (m_CachedTransformType & kOddNegativeScaleTransform)
        m_PendingChangeMask |= kScaleChanged;
}

void Transform::SetLocalScaleDeferred(const Vector3f& scale)
{
    if (SqrDistance(m_LocalScale, scale) >= kDeferredEpsilonSquared)
    {
        m_LocalScale = scale;
        m_PendingChangeMask |= kScaleChanged;
        // Updated at once although the notification waits, because matrix calculations in between
        // already read m_ScaleKind.
        RecalculateScaleKind();
    }
}

// The search goes down each branch only to the first transform with pending bits, which announces
// them; transforms below it are not visited from here. Child links that resolve to null are
// skipped.
void Transform::SendPendingChanges()
{
    if (m_PendingChangeMask != 0)
    {
        NotifyTransformChanged(m_PendingChangeMask);
        return;
    }
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i].Get())
            child->SendPendingChanges();
}
