/*
 * Turns the hero's predicted jump into a row of evenly spaced pickups, and tells the asset pool
 * what such a row needs. CalcLocalJumpPositions samples the trajectory around the record's own
 * place, and CalcSplineJumpPositions bends that result onto a spline. Both fill two parallel
 * lists, where one index means one pickup's position and rotation. The jump type steers the
 * height, the pooling length and the source of the models. Everything that depends on speed needs
 * a hero; without one the lists stay empty and the asset count falls back to one.
 */
#include "Game/Track/Objects/JumpPathData.h"

#include "Game/GameImage.h"
#include "Game/Shared/IntegerAnimCurve.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Objects/CoinJumpUpgrade.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/RunnerView.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"

#include <vector>

// The script enum is built from the same entry list as the C++ one, so a new type is added to that
// list once. The numbers matter beyond naming, because they are handed to JumpArc as plain
// integers.
SCRIPT_DEFINE_ENUM_TABLE(Game, eJumpType, "", "eJumpType", Game::GetScriptImage, GRUM_ENUM_eJumpType)

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;
using PositionList = System::Collections::Generic::List<Vector3>;
using RotationList = System::Collections::Generic::List<Quaternion>;

namespace
{
// Sky arcs hang at the boost flight's height, the others at the pickups' own.
float JumpPickupHeight(eJumpType jumpType, IRunnerView* hero)
{
    // The hero is dereferenced without a test, so the caller has to rule out null first, as
    // CalcLocalJumpPositions does.
    if (jumpType == eJumpType::SkyJump)
        return hero->SkyCoinsHeight();
    IRunnerPickups* pickups = TrackLayer::GetPickupManager();
    return pickups != nullptr ? pickups->PickupHeight() : 0.75f;
}

float JumpCurveOffset(OrrinEngine::AnimationCurve* curve, float at)
{
    // A missing curve and a curve without keys both mean no sideways shift.
    if (curve == nullptr || curve->get_length() == 0)
        return 0.0f;
    return curve->Evaluate(at);
}
}

int32_t JumpPathData::CountJumpItems(float pJumpLength, float pItemSpacing)
{
    const float spacing = pItemSpacing < kMinItemSpacing ? kMinItemSpacing : pItemSpacing;
    const float items = pJumpLength / spacing;
    // Written as a negated comparison so that NaN also lands on the cap. Capping before the
    // rounding keeps a huge quotient from overflowing the integer.
    if (!(items < float(kMaxModels - 1)))
        return kMaxModels - 1;
    const int32_t a = OrrinEngine::Mathf::RoundToInt(items);
    // An odd count puts a pickup at the exact middle of the arc. A length of 20 at spacing 2 gives
    // 10, which becomes 11; a length of 0 gives 1.
    return a % 2 != 0 ? a : a + 1;
}

int32_t JumpPathData::CalcItemCount(float pJumpLength)
{
    return CountJumpItems(pJumpLength, itemSpacing);
}

void JumpPathData::CalcSplineJumpPositions(PositionList* pOutPositions, RotationList* pOutRotations,
                                           float pForwardsVelocity, IBendyBaked* pSpline, float pSplineOffsetDist,
                                           float pSplineMaxDist, float pSplineScale)
{
    // Clears and fills both lists, so whatever the caller had in them is gone. The loop below then
    // overwrites the entries in place.
    CalcLocalJumpPositions(pOutPositions, pOutRotations, pForwardsVelocity);
    ScriptRuntime::Ref<IBendyBaked> spline(pSpline);
    const Quaternion offsetRotation = Quaternion::Euler(get_splineOffsetRot());
    const OrrinEngine::Vector2 offset = get_splineOffsetPos();
    for (int32_t i = 0; i < pOutPositions->get_Count(); ++i)
    {
        const Vector3 local = pOutPositions->get_Item(i);
        // The local z becomes distance along the spline, scaled before the offset is added: a
        // record at 30 with a pickup at z -10, scale 1 and offset 5 lands at 25.
        const float sd = (get_layerSplineDist() + local.z) * pSplineScale + pSplineOffsetDist;
        if (sd < 0.0f || sd >= pSplineMaxDist)
            continue;
        const float tf = spline->DistanceToTF(sd);
        const Quaternion q = spline->GetOrientationFast(tf);
        // Forward distance is already spent in sd, so z is 0 here and just the sideways and upward
        // parts are turned into the spline's frame. The record's rotation offset turns the pickup
        // itself and does not swing its position.
        const Vector3 across(local.x + offset.x, local.y + offset.y, 0.0f);
        pOutPositions->set_Item(i, spline->InterpolateFast(tf) + q * across);
        pOutRotations->set_Item(i, q * offsetRotation * pOutRotations->get_Item(i));
    }
}

float JumpPathData::MaxJumpLength()
{
    // Gives a fixed or speed-based length per type instead of measuring the arc. The pooling range
    // splits it at origin: a standard jump with origin 0.5 spans -25 to 25.
    switch (_jumpType)
    {
    case eJumpType::BoostJump:
        return kMaxBoostJumpLength;
    case eJumpType::SkyJump:
    {
        // The sky arc is as long as the boost flies while it lasts; the tools, which have no hero, take the
        // longest one the table allows.
        IRunnerView* hero = TrackLayer::GetGrumController();
        return hero != nullptr ? hero->RocketBoostSpeed() * hero->SkyCoinsJumpDuration() : kMaxSkyJumpLength;
    }
    default:
        return kMaxStandardJumpLength;
    }
}

void JumpPathData::CalcLocalJumpPositions(PositionList* pOutPositions, RotationList* pOutOrientations, float pVelocity)
{
    pOutPositions->Clear();
    pOutOrientations->Clear();
    IRunnerView* hero = TrackLayer::GetGrumController();
    if (hero == nullptr)
        return;
    const float h = JumpPickupHeight(_jumpType, hero);
    float maxHeight = 0.0f;
    PositionList* trajectory = hero->JumpArc(pVelocity, int32_t(_jumpType), maxHeight);
    const int32_t n = trajectory->get_Count();
    if (n < 2)
        return;
    const float jumpLength = trajectory->get_Item(n - 1).z;
    // Slides the arc back so that the record sits at the fraction origin of it. For a jump from 0
    // to 20 with origin 0.5, z runs from -10 to 10.
    const float o = jumpLength * origin;
    std::vector<Vector3> samples(static_cast<size_t>(n));
    std::vector<float> lengths(static_cast<size_t>(n - 1));
    float total = 0.0f;
    for (int32_t k = 0; k < n; ++k)
    {
        const Vector3 sample = trajectory->get_Item(k);
        samples[size_t(k)] = Vector3(0.0f, h + sample.y, sample.z - o);
    }
    for (int32_t k = 0; k + 1 < n; ++k)
    {
        // Segments are measured by forward distance alone, so pickups are evenly spaced along the
        // track and lie further apart in space where the arc is steep.
        lengths[size_t(k)] = samples[size_t(k + 1)].z - samples[size_t(k)].z;
        total += lengths[size_t(k)];
    }
    const int32_t items = CalcItemCount(jumpLength);
    // One item would make the division below a division by zero.
    if (items < 2)
        return;
    const float step = total / float(items - 1);
    // Trims the arc without changing the spacing. With a total of 20 and 11 items the step is 2;
    // the default window ends at 0.95 of the total, 19.001 with the tolerance, so the pickup at 20
    // is dropped and ten remain.
    const float end = endTf < kMaxEndTf ? endTf : kMaxEndTf;
    const float windowStart = total * startTf;
    const float windowEnd = total * end + 0.001f;
    const float lastSegment = float(n - 2 > 0 ? n - 2 : 1);
    // A turn sharper than the largest angle between neighbours repeats the previous rotation.
    const float maxTurn = 1.0f - kMaxAngleDegrees / 360.0f;
    // w is the distance walked so far, b the distance at which segment k starts. Each pass either
    // moves to the next segment, skips a place outside the window or adds one pickup.
    float w = 0.0f;
    float b = 0.0f;
    int32_t k = 0;
    while (k < n - 1 && pOutPositions->get_Count() < kMaxModels)
    {
        const float local = w - b;
        // The small tolerance keeps a pickup that falls on a joint in the earlier segment despite
        // rounding, so one at the very end of the arc is not lost.
        if (local >= lengths[size_t(k)] + 0.001f)
        {
            b += lengths[size_t(k)];
            ++k;
            continue;
        }
        if (w < windowStart || w > windowEnd)
        {
            w += step;
            continue;
        }
        const float t = lengths[size_t(k)] > 0.0f ? local / lengths[size_t(k)] : 0.0f;
        const Vector3 from = samples[size_t(k)];
        const Vector3 delta = samples[size_t(k + 1)] - from;
        Vector3 p = from + delta * t;
        // The curve is read by segment number and not by exact distance, so pickups in the same
        // segment get the same shift. With 12 samples k runs from 0 to 10 and the curve is read
        // from 0 to 1.
        p.x += JumpCurveOffset(offsetCurveX, float(k) / lastSegment);
        Quaternion r = Quaternion::get_identity();
        if (orientatePickups)
        {
            // Looks a tenth of a segment ahead to find the direction of travel. If the two points
            // nearly coincide there is no usable direction, and the rotation stays identity.
            Vector3 a = from + delta * (t + 0.1f);
            a.x += JumpCurveOffset(offsetCurveX, (float(k) + 0.1f) / lastSegment);
            const Vector3 d = a - p;
            if (d.get_sqrMagnitude() >= 0.001f)
            {
                r = Quaternion::LookRotation(d);
                if (pOutOrientations->get_Count() > 0)
                {
                    const Quaternion q = pOutOrientations->get_Item(pOutOrientations->get_Count() - 1);
                    const Quaternion c = Quaternion::Inverse(q) * r;
                    // The w of a unit quaternion is the cosine of half the turn, and both signs
                    // are tested because a quaternion and its negative are the same rotation. The
                    // limit is about 0.778, which a turn of roughly 78 degrees reaches.
                    if (c.w > -maxTurn && c.w < maxTurn)
                        r = q;
                }
            }
        }
        pOutOrientations->Add(r);
        pOutPositions->Add(p);
        w += step;
    }
}

void JumpPathData::AddCoinJumpRequirements(AssetCounts*& pAssetCounts, int32_t count)
{
    // A boost jump's coins come from the coin-jump table of every upgrade level: each path once, in the order
    // it first appears.
    IRunnerPickups* pickups = TrackLayer::GetPickupManager();
    ScriptRuntime::ArrayOf<CoinJumpUpgrade*>* upgrades = pickups != nullptr ? pickups->CoinJumpUpgrades() : nullptr;
    if (upgrades == nullptr)
        return;
    auto* seen = ScriptRuntime::New<System::Collections::Generic::List<System::String*>>();
    for (CoinJumpUpgrade* upgrade : *upgrades)
        for (int32_t i = 0; upgrade != nullptr && upgrade->m_Pickups != nullptr && i < upgrade->m_Pickups->get_Length(); ++i)
        {
            CoinJumpPickup* entry = (*upgrade->m_Pickups)[i];
            if (entry == nullptr || seen->Contains(entry->m_PickupPath))
                continue;
            seen->Add(entry->m_PickupPath);
            // Each distinct path is requested for the full count, not for a share of it.
            AddAssetRequirement(pAssetCounts, entry->m_PickupPath, count);
        }
}

void JumpPathData::JumpAddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object*, float)
{
    IRunnerView* hero = TrackLayer::GetGrumController();
    int32_t count = 1;
    if (hero != nullptr)
    {
        float maxHeight = 0.0f;
        // Sized at the hero's top speed and for the untrimmed arc, so startTf and endTf don't
        // lower the count.
        PositionList* trajectory = hero->JumpArc(hero->MaxVelocity(), int32_t(_jumpType), maxHeight);
        count = CalcItemCount(trajectory->get_Item(trajectory->get_Count() - 1).z);
    }
    if (_jumpType == eJumpType::BoostJump)
        AddCoinJumpRequirements(pAssetCounts, count);
    else
        AddAssetRequirement(pAssetCounts, _modelPrefabPath, count);
    const int32_t placeholders = placeholderPickups != nullptr ? placeholderPickups->get_Count() : 0;
    for (int32_t i = 0; i < placeholders; ++i)
        AddAssetRequirement(pAssetCounts, placeholderPickups->get_Item(i), 1);
    if (!System::String::IsNullOrEmpty(fallbackPlaceholderPickup))
        AddAssetRequirement(pAssetCounts, fallbackPlaceholderPickup, 1);
}

void JumpPathData::JumpMirrorAboutSpline()
{
    BaseMirrorAboutSpline();
    // The sideways bend lives in this curve, outside the base class, so it has to be mirrored as
    // well or the arc would still lean to the old side.
    if (offsetCurveX != nullptr)
        offsetCurveX = AnimationCurveExtensions::MirrorY(offsetCurveX);
}

void JumpPathData::JumpRunValidation()
{
    // A boost jump is exempt because its coins come from the upgrade table and not from this path.
    if (_jumpType != eJumpType::BoostJump && System::String::IsNullOrEmpty(_modelPrefabPath))
        ScriptRuntime::Throw(ScriptRuntime::New<ValidationException>(
            System::String::New("Jump Path model prefab path has not been set!"),
            get_gameObject().Get(), nullptr));
}

}

SCRIPT_DEFINE_CLASS(Game::JumpPathData, Game::TrackObjectData, "", "JumpPathData", Game::GetScriptImage)
{
    using Self = Game::JumpPathData;
    SCRIPT_FIELD(origin);
    SCRIPT_FIELD(itemSpacing);
    SCRIPT_FIELD(offsetCurveX);
    SCRIPT_FIELD(orientatePickups);
    SCRIPT_FIELD(_jumpType);
    SCRIPT_FIELD(startTf);
    SCRIPT_FIELD(endTf);
    SCRIPT_FIELD(placeholderPickups);
    SCRIPT_FIELD(fallbackPlaceholderPickup);
    SCRIPT_METHOD(get_jumpType);
    SCRIPT_METHOD(CalcItemCount);
    SCRIPT_METHOD(CalcLocalJumpPositions);
    SCRIPT_METHOD(CalcSplineJumpPositions);
    builder.Override<&Self::JumpSkyMode>("get_skyMode");
    builder.Override<&Self::JumpVisibleDuringBoost>("get_visibleDuringBoost");
    builder.Override<&Self::JumpDestroyOnBoostEnd>("get_destroyOnBoostEnd");
    builder.Override<&Self::JumpPoolingRangeMin>("get_poolingRangeMin");
    // Both setters share one method that ignores its value, since the range is derived from origin
    // and the jump type.
    builder.Override<&Self::JumpSetPoolingRange>("set_poolingRangeMin");
    builder.Override<&Self::JumpPoolingRangeMax>("get_poolingRangeMax");
    builder.Override<&Self::JumpSetPoolingRange>("set_poolingRangeMax");
    builder.Override<&Self::JumpAddAssetPoolRequirements>("AddAssetPoolRequirements");
    builder.Override<&Self::JumpMirrorAboutSpline>("MirrorAboutSpline");
    builder.Override<&Self::JumpRunValidation>("RunValidation");
}
