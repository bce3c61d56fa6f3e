/*
 * Keeps the settings of a joint whose motions, limits and drives are set one by one, and plugs
 * into Joint by overriding how the frame is computed and how the kit joint is built and updated.
 * The inline setters write their member and nothing more, so a new value waits for the next
 * Create. SetSecondaryAxis differs in updating the live joint's frames as well.
 */
#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/JointValues.h"

namespace Orrin
{
// All six motions, each locked, limited or free, with drives towards targets, projection, axes that may stay
// fixed in the world, and the two bodies' roles exchangeable.
class ConfigurableJoint : public Joint
{
    DECLARE_OBJECT_CLASS(ConfigurableJoint, Joint, 153)
    DECLARE_TRANSFER_FUNCTIONS()

    ConfigurableJoint(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    // Gives the anchor in world space, and the axis and normal as perpendicular unit vectors.
    void CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) override;
    void Create() override;
    void UpdateFrames(int flags) override;
    void SetEnableCollision(bool enable) override;

    const Vector3f& GetSecondaryAxis() const { return m_SecondaryAxis; }
    void SetSecondaryAxis(const Vector3f& axis);
    // 0 locked, 1 limited, 2 free.
    void SetMotions(int x, int y, int z, int angularX, int angularY, int angularZ);
    void SetLinearLimit(const SoftJointLimit& limit) { m_LinearLimit = limit; }
    // The pair may come in either order; Create sorts it.
    void SetAngularXLimits(const SoftJointLimit& low, const SoftJointLimit& high);
    void SetAngularYLimit(const SoftJointLimit& limit) { m_AngularYLimit = limit; }
    void SetAngularZLimit(const SoftJointLimit& limit) { m_AngularZLimit = limit; }
    void SetXDrive(const JointDrive& drive) { m_XDrive = drive; }
    void SetTargetPosition(const Vector3f& position) { m_TargetPosition = position; }
    void SetSlerpDrive(const JointDrive& drive) { m_SlerpDrive = drive; }
    // 0 leaves rotation to the separate twist and swing drives; any other value selects the slerp
    // drive.
    void SetRotationDriveMode(int mode) { m_RotationDriveMode = mode; }
    void SetTargetRotation(const Quaternionf& rotation) { m_TargetRotation = rotation; }
    int GetProjectionMode() const { return m_ProjectionMode; }
    void SetProjection(int mode, float distance, float angleDegrees);
    bool GetConfiguredInWorldSpace() const { return m_ConfiguredInWorldSpace; }
    // When true, the axis and secondary axis are read as world directions and the transform's
    // rotation is not applied to them. The anchor stays local.
    void SetConfiguredInWorldSpace(bool value) { m_ConfiguredInWorldSpace = value; }
    bool GetSwapBodies() const { return m_SwapBodies; }
    void SetSwapBodies(bool value) { m_SwapBodies = value; }

protected:
    // Create picks the own body's index from the same flag, so the frames and the bodies change
    // places together.
    bool SwapsFrames() const override { return m_SwapBodies; }

private:
    Vector3f m_SecondaryAxis{0, 1, 0};
    // 2 is free, so a new joint restrains nothing until some motion is limited or locked.
    int32_t m_XMotion = 2, m_YMotion = 2, m_ZMotion = 2;
    int32_t m_AngularXMotion = 2, m_AngularYMotion = 2, m_AngularZMotion = 2;
    SoftJointLimit m_LinearLimit;
    SoftJointLimit m_LowAngularXLimit;
    SoftJointLimit m_HighAngularXLimit;
    SoftJointLimit m_AngularYLimit;
    SoftJointLimit m_AngularZLimit;
    Vector3f m_TargetPosition{0, 0, 0};
    Vector3f m_TargetVelocity{0, 0, 0};
    JointDrive m_XDrive, m_YDrive, m_ZDrive;
    // The identity rotation, in x, y, z, w order.
    Quaternionf m_TargetRotation{0, 0, 0, 1};
    Vector3f m_TargetAngularVelocity{0, 0, 0};
    int32_t m_RotationDriveMode = 0;
    JointDrive m_AngularXDrive, m_AngularYZDrive, m_SlerpDrive;
    int32_t m_ProjectionMode = 0;
    float m_ProjectionDistance = 0.1f;
    // In degrees, unlike the radians the kit descriptor takes.
    float m_ProjectionAngle = 5.0f;
    bool m_ConfiguredInWorldSpace = false;
    bool m_SwapBodies = false;
};
} // namespace Orrin
