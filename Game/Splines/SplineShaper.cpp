/*
 * Shapes a spline into a closed-form curve by placing its control points on a superformula
 * outline, with optional curves that vary radius and z along the way. Update decides when to
 * rebuild and RefreshImmediately does the work: it samples the outline, welds close points,
 * reuses, adds or deletes control points, and refreshes the spline once at the end.
 * BendyShaperDefinition stores a shaper's settings as a preset and writes them back, in full or
 * only the six formula numbers.
 */
#include "Game/Splines/SplineShaper.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>
#include <vector>

namespace Game
{

using OrrinEngine::AnimationCurve;
using OrrinEngine::Vector3;
using ScriptRuntime::Ref;

namespace
{

constexpr float kMaxFloat = 3.4028235e38f;

// With value 5 and a curve that reads 0.5 at f, Absolute gives 0.5, Relative 2.5 and None 5. None
// does not touch the curve, so only the other two modes need one.
float Modified(ModifierMode mode, float value, AnimationCurve* curve, float f)
{
    switch (mode)
    {
    case ModifierMode::Absolute:
        return Ref<AnimationCurve>(curve)->Evaluate(f);
    case ModifierMode::Relative:
        return value * Ref<AnimationCurve>(curve)->Evaluate(f);
    case ModifierMode::None:
        break;
    }
    return value;
}

bool Finite(Vector3 p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}

SplineShaper::SplineShaper()
    : RadiusModifierCurve(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)),
      ZModifierCurve(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)), Name(System::String::GetEmpty())
{
}

SplineShaper* SplineShaper::Create()
{
    Ref<OrrinEngine::GameObject> owner =
        ScriptRuntime::New<OrrinEngine::GameObject>(System::String::New("SplineShape"));
    // The spline goes on before the shaper, so get_Spline can find it from the start.
    Ref<BendySpline> spline = owner->AddComponent<BendySpline>();
    spline->ShowOrientation = false;
    return owner->AddComponent<SplineShaper>().Get();
}

BendySpline* SplineShaper::get_Spline()
{
    if (!ObjectAlive(mSpline))
        mSpline = get_gameObject()->GetComponent<BendySpline>().Get();
    return mSpline;
}

// f is the fraction of the sampled sweep, from 0 up to 1, not an angle, so the curves span the
// same stretch whatever Range is.
void SplineShaper::getEvaluatedValues(float f, float& radius, float& z)
{
    radius = Modified(RadiusModifier, Radius, RadiusModifierCurve, f);
    z = Modified(ZModifier, Z, ZModifierCurve, f);
}

// Rebuilds at once, without the checks Update makes, so a direct caller must make sure that the
// object has a live spline.
void SplineShaper::RefreshImmediately()
{
    mNeedRefresh = false;
    // The corrected value is stored in the field, so a Resolution below 2 does not survive a
    // rebuild.
    Resolution = std::max(2, Resolution);
    Ref<BendySpline> spline(get_Spline());
    const int32_t count = spline->get_ControlPointCount();
    // Range counts full turns. At zero or below no samples are taken, and the loops further down
    // then delete all existing control points.
    const float T = Range * 2.0f * 3.1415927f;
    std::vector<Vector3> samples;
    if (T > 0.0f)
    {
        const float step = T / float(Resolution);
        for (float phi = 0.0f; phi < T; phi += step)
        {
            float radius = 0.0f, z = 0.0f;
            getEvaluatedValues(phi / T, radius, z);
            const double angle = double(m) * double(phi) / 4.0;
            // With m = 0 and a, b and n1 at 1 the cosine term is 1 and the sine term 0, so r is 1
            // and the outline is a plain circle of the evaluated radius. Doubles are used because
            // the powers can grow or shrink very fast.
            const double r = std::pow(std::pow(std::abs(std::cos(angle) / double(a)), double(n2)) +
                                          std::pow(std::abs(std::sin(angle) / double(b)), double(n3)),
                                      -1.0 / double(n1));
            const Vector3 p(float(r * std::cos(double(phi)) * double(radius)),
                            float(r * std::sin(double(phi)) * double(radius)), z);
            // A sum of zero raised to a negative power gives infinity, for instance; such points
            // are skipped so that they never reach a transform.
            if (Finite(p))
                samples.push_back(p);
        }
        // Too few usable points leaves the existing control points as they were.
        if (samples.size() < 2)
            return;
    }
    // The distance from this start value overflows to infinity when squared, so the first sample
    // always passes the weld test.
    Vector3 last(kMaxFloat, kMaxFloat, kMaxFloat);
    int32_t k = 0;
    for (const Vector3& p : samples)
    {
        // Compares with the last point kept, not the last one sampled, so a run of tiny steps
        // still yields a point once it adds up to WeldThreshold.
        if ((p - last).get_sqrMagnitude() < WeldThreshold * WeldThreshold)
            continue;
        // Existing control points are moved before new ones are added, so a rebuild with the same
        // number of points creates and deletes none.
        BendySplineSegment* cp = k < count ? spline->get_ControlPoints()->get_Item(k) : spline->Add(nullptr, false);
        cp->get_transform()->set_localPosition(p);
        ++k;
        last = p;
    }
    // Deletes surplus points from the back, so the lower indices still to be visited stay valid.
    // With 20 points before and 15 now, 19 down to 15 go.
    for (int32_t i = count - 1; i >= k; --i)
        spline->get_ControlPoints()->get_Item(i)->Delete();
    spline->Refresh();
}

void SplineShaper::Reset()
{
    Resolution = 20;
    Range = 1.0f;
    Radius = 5.0f;
    RadiusModifier = ModifierMode::None;
    RadiusModifierCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    Z = 0.0f;
    ZModifier = ModifierMode::None;
    ZModifierCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    Name = System::String::GetEmpty();
    m = 0.0f;
    n1 = 1.0f;
    n2 = 3.0f;
    n3 = 4.0f;
    a = 1.0f;
    b = 1.0f;
    WeldThreshold = 0.1f;
    AutoRefresh = true;
    AutoRefreshSpeed = 0.0f;
}

void SplineShaper::Update()
{
    BendySpline* spline = get_Spline();
    if (!ObjectAlive(spline) || !spline->get_IsInitialized())
        return;
    const float now = OrrinEngine::Time::get_realtimeSinceStartup();
    // mNeedRefresh forces a rebuild even with AutoRefresh off or before the interval is over. An
    // AutoRefreshSpeed of 0 rebuilds at every Update for which the clock has moved on.
    if (mNeedRefresh || (AutoRefresh && now - mLastRefresh > AutoRefreshSpeed))
    {
        mLastRefresh = now;
        RefreshImmediately();
    }
}

BendyShaperDefinition* BendyShaperDefinition::Create()
{
    return reinterpret_cast<BendyShaperDefinition*>(
        OrrinEngine::ScriptableObject::CreateInstance(ScriptRuntime::TypeObjectOf<BendyShaperDefinition>()));
}

// WeldThreshold and the refresh settings are not part of a preset, so loading one leaves them
// unchanged.
BendyShaperDefinition* BendyShaperDefinition::Create(SplineShaper* shaper)
{
    Ref<SplineShaper> from(shaper);
    BendyShaperDefinition* preset = Create();
    preset->Name = from->Name;
    preset->Resolution = from->Resolution;
    preset->Range = from->Range;
    preset->Radius = from->Radius;
    preset->RadiusModifier = from->RadiusModifier;
    preset->RadiusModifierCurve = from->RadiusModifierCurve;
    preset->Z = from->Z;
    preset->ZModifier = from->ZModifier;
    preset->ZModifierCurve = from->ZModifierCurve;
    preset->m = from->m;
    preset->n1 = from->n1;
    preset->n2 = from->n2;
    preset->n3 = from->n3;
    preset->a = from->a;
    preset->b = from->b;
    return preset;
}

// Without loadAll only the formula numbers change, and the shaper keeps its size, resolution and
// curves. No rebuild is requested here: with AutoRefresh off, the caller has to trigger one.
void BendyShaperDefinition::LoadInto(SplineShaper* shaper, bool loadAll)
{
    Ref<SplineShaper> to(shaper);
    to->m = m;
    to->n1 = n1;
    to->n2 = n2;
    to->n3 = n3;
    to->a = a;
    to->b = b;
    if (!loadAll)
        return;
    to->Name = Name;
    to->Resolution = Resolution;
    to->Range = Range;
    to->Radius = Radius;
    to->RadiusModifier = RadiusModifier;
    to->RadiusModifierCurve = RadiusModifierCurve;
    to->Z = Z;
    to->ZModifier = ZModifier;
    to->ZModifierCurve = ZModifierCurve;
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, ModifierMode, "", "ModifierMode", Game::GetScriptImage, GRUM_ENUM_ModifierMode)

SCRIPT_DEFINE_CLASS(Game::SplineShaper, OrrinEngine::ScriptBehaviour, "", "SplineShaper", Game::GetScriptImage)
{
    SCRIPT_METHOD(Reset, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(Update, ScriptRuntime::kMethodPrivate);
    using namespace ScriptRuntime;
    // Lets Update reshape the spline in the editor too; the required spline component is the one
    // get_Spline looks up.
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<Game::BendySpline>());
    SCRIPT_FIELD(Resolution);
    SCRIPT_FIELD(Range);
    SCRIPT_FIELD(Radius);
    SCRIPT_FIELD(RadiusModifier);
    SCRIPT_FIELD(RadiusModifierCurve);
    SCRIPT_FIELD(Z);
    SCRIPT_FIELD(ZModifier);
    SCRIPT_FIELD(ZModifierCurve);
    SCRIPT_FIELD(Name);
    SCRIPT_FIELD(m);
    SCRIPT_FIELD(n1);
    SCRIPT_FIELD(n2);
    SCRIPT_FIELD(n3);
    SCRIPT_FIELD(a);
    SCRIPT_FIELD(b);
    SCRIPT_FIELD(WeldThreshold);
    SCRIPT_FIELD(AutoRefresh);
    SCRIPT_FIELD(AutoRefreshSpeed);
    SCRIPT_FIELD(mSpline, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mLastRefresh, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mNeedRefresh, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Create);
    SCRIPT_METHOD(get_Spline);
    SCRIPT_METHOD(Refresh);
    SCRIPT_METHOD(RefreshImmediately);
    SCRIPT_METHOD(getEvaluatedValues);
}

SCRIPT_DEFINE_CLASS(Game::BendyShaperDefinition, OrrinEngine::ScriptableObject, "", "BendyShaperDefinition",
                    Game::GetScriptImage)
{
    using Game::BendyShaperDefinition;
    SCRIPT_FIELD(Name);
    SCRIPT_FIELD(Resolution);
    SCRIPT_FIELD(Range);
    SCRIPT_FIELD(Radius);
    SCRIPT_FIELD(RadiusModifier);
    SCRIPT_FIELD(RadiusModifierCurve);
    SCRIPT_FIELD(Z);
    SCRIPT_FIELD(ZModifier);
    SCRIPT_FIELD(ZModifierCurve);
    SCRIPT_FIELD(m);
    SCRIPT_FIELD(n1);
    SCRIPT_FIELD(n2);
    SCRIPT_FIELD(n3);
    SCRIPT_FIELD(a);
    SCRIPT_FIELD(b);
    // Create is overloaded, so each cast picks the one function whose address is registered.
    builder.Method<static_cast<BendyShaperDefinition* (*)()>(&BendyShaperDefinition::Create)>("Create");
    builder.Method<static_cast<BendyShaperDefinition* (*)(Game::SplineShaper*)>(&BendyShaperDefinition::Create)>(
        "Create");
    SCRIPT_METHOD(LoadInto);
}
