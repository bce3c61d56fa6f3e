/*
 * Holds the project's 2D physics settings and ties the manager's lifetime to their class:
 * InitializeClass creates the manager and CleanupClass destroys it. An object starts from Reset,
 * is filled by Transfer, limited by CheckConsistency and, in AwakeFromLoad, pushes its gravity
 * into the world. The tuning values are only compared with Box2D's constants and reported. Other
 * code reaches the settings through GetPhysics2DSettings and has to be ready for null.
 */
#include "Runtime/Physics2D/Physics2DSettings.h"

#include <box2d/b2_body.h>
#include <box2d/b2_common.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(Physics2DSettings)

Physics2DSettings::Physics2DSettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    // The layer matrix has no initializer in the class, so this call is what gives a new object
    // its 32 rows. A virtual call in a constructor runs this class's own version.
    Reset();
}

void Physics2DSettings::InitializeClass()
{
    // Settings stored under m_DeleteStopsCallbacks are read into m_ChangeStopsCallbacks, the name
    // Transfer uses.
    RegisterFieldNameConversion("Physics2DSettings", "m_DeleteStopsCallbacks", "m_ChangeStopsCallbacks");
    GetGlobalCallbacks()[kCallbackAfterObjectsUnloaded].Register(&RecreateEmptyPhysics2DWorld);
    CreatePhysics2DManager();
}

void Physics2DSettings::CleanupClass()
{
    // Unregistered before the manager goes, so the callback cannot run once it is destroyed.
    GetGlobalCallbacks()[kCallbackAfterObjectsUnloaded].Unregister(&RecreateEmptyPhysics2DWorld);
    DestroyPhysics2DManager();
}

// Serves reading and writing alike, so the names and the order here are the stored layout; change
// either and existing data may no longer match.
template <class TransferFunction>
void Physics2DSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Gravity, "m_Gravity");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    transfer.Transfer(m_VelocityIterations, "m_VelocityIterations");
    transfer.Transfer(m_PositionIterations, "m_PositionIterations");
    transfer.Transfer(m_VelocityThreshold, "m_VelocityThreshold");
    transfer.Transfer(m_MaxLinearCorrection, "m_MaxLinearCorrection");
    transfer.Transfer(m_MaxAngularCorrection, "m_MaxAngularCorrection");
    transfer.Transfer(m_MaxTranslationSpeed, "m_MaxTranslationSpeed");
    transfer.Transfer(m_MaxRotationSpeed, "m_MaxRotationSpeed");
    transfer.Transfer(m_MinPenetrationForPenalty, "m_MinPenetrationForPenalty");
    transfer.Transfer(m_BaumgarteScale, "m_BaumgarteScale");
    transfer.Transfer(m_BaumgarteTimeOfImpactScale, "m_BaumgarteTimeOfImpactScale");
    transfer.Transfer(m_TimeToSleep, "m_TimeToSleep");
    transfer.Transfer(m_LinearSleepTolerance, "m_LinearSleepTolerance");
    transfer.Transfer(m_AngularSleepTolerance, "m_AngularSleepTolerance");
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    transfer.Transfer(m_RaycastsStartInColliders, "m_RaycastsStartInColliders");
    transfer.Transfer(m_ChangeStopsCallbacks, "m_ChangeStopsCallbacks");
    // Three bools come just before, so the stream is aligned here before the array starts.
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix");
}

IMPLEMENT_TRANSFER_FUNCTIONS(Physics2DSettings)

void Physics2DSettings::Reset()
{
    Super::Reset();
    m_Gravity = Vector2f(0, -9.81f);
    m_DefaultMaterial = PPtr<PhysicsMaterial2D>();
    m_VelocityIterations = 8;
    m_PositionIterations = 3;
    m_VelocityThreshold = 1.0f;
    m_MaxLinearCorrection = 0.2f;
    m_MaxAngularCorrection = 8.0f;
    m_MaxTranslationSpeed = 100.0f;
    m_MaxRotationSpeed = 360.0f;
    m_MinPenetrationForPenalty = 0.01f;
    m_BaumgarteScale = 0.2f;
    m_BaumgarteTimeOfImpactScale = 0.75f;
    m_TimeToSleep = 0.5f;
    m_LinearSleepTolerance = 0.01f;
    m_AngularSleepTolerance = 2.0f;
    m_RaycastsHitTriggers = true;
    m_RaycastsStartInColliders = true;
    m_ChangeStopsCallbacks = false;
    // One row per layer, with one bit for each layer; all bits set lets every pair collide.
    m_LayerCollisionMatrix.assign(32, 0xFFFFFFFFu);
    // No tuning to write (the library has its own), and the defaults of settings not yet loaded are nobody's
    // choice to report: the load reports.
}

void Physics2DSettings::CheckConsistency()
{
    Super::CheckConsistency();
    m_VelocityIterations = std::max(m_VelocityIterations, 1);
    m_PositionIterations = std::max(m_PositionIterations, 1);
    m_MinPenetrationForPenalty = std::clamp(m_MinPenetrationForPenalty, 0.0001f, 1.0f);
    // These must stay above zero: a stored 0 becomes 0.0001.
    for (float* value : {&m_VelocityThreshold, &m_MaxLinearCorrection, &m_MaxAngularCorrection,
                         &m_MaxTranslationSpeed, &m_MaxRotationSpeed, &m_BaumgarteScale,
                         &m_BaumgarteTimeOfImpactScale, &m_TimeToSleep, &m_LinearSleepTolerance,
                         &m_AngularSleepTolerance})
        *value = std::clamp(*value, 0.0001f, 1000000.0f);
}

void Physics2DSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A shorter stored matrix is padded with rows that collide with everything; the rows it has
    // are kept.
    if (m_LayerCollisionMatrix.size() < 32)
        m_LayerCollisionMatrix.resize(32, 0xFFFFFFFFu);
    if (b2World* world = GetPhysics2DWorld())
    {
        world->SetGravity(b2Vec2(m_Gravity.x, m_Gravity.y));
        // SetGravity wakes nothing, and a sleeping body would hang where it is. Bodies with a
        // gravity scale of 0 feel no change and may sleep on, and zero gravity gives nothing to
        // wake for.
        if (m_Gravity.x != 0.0f || m_Gravity.y != 0.0f)
            for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
                if (body->GetType() == b2_dynamicBody && body->GetGravityScale() != 0.0f)
                    body->SetAwake(true);
    }
    ApplyTuningValues();
}

void Physics2DSettings::ApplyTuningValues()
{
    // Box2D's angular constants are in radians and the stored values in degrees: its rotation
    // limit of half pi becomes 90.
    constexpr float kDegrees = 1.0f / kDegreesToRadians2D;
    struct Tuning
    {
        const char* name;
        float value;
        float libraryValue;
    };
    const Tuning tunings[] = {
        {"m_MaxLinearCorrection", m_MaxLinearCorrection, b2_maxLinearCorrection},
        {"m_MaxAngularCorrection", m_MaxAngularCorrection, b2_maxAngularCorrection * kDegrees},
        {"m_MaxTranslationSpeed", m_MaxTranslationSpeed, b2_maxTranslation},
        {"m_MaxRotationSpeed", m_MaxRotationSpeed, b2_maxRotation * kDegrees},
        {"m_MinPenetrationForPenalty", m_MinPenetrationForPenalty, b2_linearSlop},
        {"m_BaumgarteScale", m_BaumgarteScale, b2_baumgarte},
        {"m_BaumgarteTimeOfImpactScale", m_BaumgarteTimeOfImpactScale, b2_toiBaumgarte},
        {"m_TimeToSleep", m_TimeToSleep, b2_timeToSleep},
        {"m_LinearSleepTolerance", m_LinearSleepTolerance, b2_linearSleepTolerance},
        {"m_AngularSleepTolerance", m_AngularSleepTolerance, b2_angularSleepTolerance * kDegrees},
    };
    if (m_TuningReported)
        return;
    std::string differing;
    // The tolerance is 1e-4, or that share of a library value above 1. The default rotation speed
    // of 360 against 90 is far past its tolerance of 0.009 and is named; a sleep time of 0.5
    // against 0.5 is not.
    for (const Tuning& tuning : tunings)
        if (std::fabs(tuning.value - tuning.libraryValue) > 1e-4f * std::max(1.0f, tuning.libraryValue))
            differing += FormatToString("%s%s is %g (the world uses %g)", differing.empty() ? "" : ", ", tuning.name,
                                        double(tuning.value), double(tuning.libraryValue));
    if (differing.empty())
        return;
    // Set only when something is reported, so a load that matches leaves a later one free to warn.
    m_TuningReported = true;
    WarningString(("Physics2DSettings: the 2D world keeps its built-in tuning, so these stored values are kept and "
                   "not applied: " +
                   differing)
                      .c_str());
}

bool Physics2DSettings::GetIgnoreLayerCollision(int a, int b) const
{
    if (a < 0 || a > 31 || b < 0 || b > 31)
    {
        ErrorString(FormatToString("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and %d", 31)
                        .c_str());
        return false;
    }
    // A matrix without this row ignores nothing, in line with the padding in AwakeFromLoad.
    if (size_t(a) >= m_LayerCollisionMatrix.size())
        return false;
    // A set bit means the layers collide, so ignoring is a clear bit: with row 8 at 0xFFFFFDFF bit
    // 9 is clear, and layers 8 and 9 are ignored. Only the row of a is read, so swapping the
    // arguments gives the same answer only if the matrix is symmetric.
    return (m_LayerCollisionMatrix[size_t(a)] & (1u << b)) == 0;
}

PhysicsMaterial2D* Physics2DSettings::GetDefaultMaterial() const
{
    return m_DefaultMaterial.Get();
}

Physics2DSettings* GetPhysics2DSettings()
{
    return static_cast<Physics2DSettings*>(GetManagerPointerFromSlot(kPhysics2DSettingsSlot));
}

float GetPhysics2DVelocityThreshold()
{
    Physics2DSettings* settings = GetPhysics2DSettings();
    // The fallback repeats the default in Reset; the two must change together.
    return settings != nullptr ? settings->m_VelocityThreshold : 1.0f;
}
