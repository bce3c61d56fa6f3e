#include "Runtime/Particles/InitialModule.h"

#include <algorithm>

#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemTypes.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

InitialModule::InitialModule() : ParticleSystemModule(true) {}

void InitialModule::Start(const ParticleSystemSettings& settings, ParticleBuffer& buffer, const Matrix4x4f& matrix,
                          uint32_t first, float t)
{
    const float tn = t / settings.lengthInSec;
    const Vector3f position = matrix.GetPosition();
    const Vector3f forward = matrix.MultiplyVector3(Vector3f::zAxis);
    const uint32_t count = buffer.GetCount();
    for (uint32_t i = first; i < count; ++i)
    {
        const uint32_t draw = m_Random.Next();
        const float r = XorshiftRandom::ToFloat(draw);
        const uint8_t b = XorshiftRandom::ToByte(draw);
        const float lifetime = std::max(startLifetime.Evaluate(tn, r), 0.0f);
        buffer.position[i] = position;
        buffer.velocity[i] = forward;
        buffer.animatedVelocity[i] = Vector3f::zero;
        buffer.lifetime[i] = lifetime;
        buffer.startLifetime[i] = lifetime;
        buffer.size[i] = std::max(startSize.Evaluate(tn, r), 0.0f);
        buffer.rotation[i] = startRotation.Evaluate(tn, r);
        if (buffer.UsesRotationalSpeed())
            buffer.rotationalSpeed[i] = 0.0f;
        buffer.color[i] = startColor.Evaluate(tn, b);
        buffer.randomSeed[i] = m_Random.Next();
        if (buffer.UsesAxisOfRotation())
            buffer.axisOfRotation[i] = Vector3f::zAxis;
        for (int a = 0; a < buffer.GetNumEmitAccumulators(); ++a)
            buffer.emitAccumulator[a][i] = 0.0f;
    }
}

void InitialModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime,
                           ParticleBuffer& buffer, uint32_t first, uint32_t end, float dt) const
{
    const Vector3f g = GetGravity(settings, runtime) * dt;
    if (SqrMagnitude(g) >= 1e-8f)
        for (uint32_t i = first; i < end; ++i)
            buffer.velocity[i] = buffer.velocity[i] + g;
    for (uint32_t i = first; i < end; ++i)
        buffer.animatedVelocity[i] = Vector3f::zero;
    if (buffer.UsesRotationalSpeed())
        for (uint32_t i = first; i < end; ++i)
            buffer.rotationalSpeed[i] = 0.0f;
}

Vector3f InitialModule::GetGravity(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime) const
{
    const Vector3f gravity = runtime.worldGravity * gravityModifier;
    if (settings.moveWithTransform)
        return runtime.worldToLocal.MultiplyVector3(gravity);
    return gravity;
}

void InitialModule::ResetSeed(const ParticleSystemSettings& settings)
{
    m_Random.Seed(settings.randomSeed != 0 ? settings.randomSeed : NextRandomSeed());
}

void InitialModule::Validate()
{
    startLifetime.SetScalar(std::clamp(startLifetime.scalar, 0.05f, 100000.0f));
    startSize.SetScalar(std::max(startSize.scalar, 0.0f));
    maxNumParticles = std::max(maxNumParticles, 0);
}

template <class TransferFunction>
void InitialModule::Transfer(TransferFunction& transfer)
{
    // Always on: written as true, and a stored false does not survive a read.
    enabled = true;
    TransferBase(transfer);
    enabled = true;
    transfer.Transfer(startLifetime, "startLifetime");
    transfer.Transfer(startSpeed, "startSpeed");
    transfer.Transfer(startColor, "startColor");
    transfer.Transfer(startSize, "startSize");
    transfer.Transfer(startRotation, "startRotation");
    transfer.Transfer(gravityModifier, "gravityModifier");
    transfer.Transfer(inheritVelocity, "inheritVelocity");
    transfer.Transfer(maxNumParticles, "maxNumParticles");
}

INSTANTIATE_TEMPLATE_TRANSFER(InitialModule)
