/*
 * Moves objects along spline paths each frame, pins them to one point of a path, or draws the
 * paths as lines. Three walkers share the same template helpers: Start sets the runtime position
 * and waits for the spline, and Update checks readiness, lets the spline advance the position and
 * direction, then applies the result to the transform. Start has to run before a walker's first
 * step, because it stores the transform that the step writes to. The aligner wraps its value into
 * the path's range and reuses the same placement function. The last part registers the classes
 * with the script runtime, including the attribute that lets Update run in edit mode.
 */
#include "Game/Splines/SplineWalkers.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendySpline.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>
#include <string>
#include <vector>

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Transform;
using OrrinEngine::Vector3;
using ScriptRuntime::Ref;

void PlaceOnPath(BendySplineBase* spline, Transform* transform, float tf, bool setOrientation)
{
    if (!ObjectAlive(spline))
        return;
    Ref<Transform> placed(transform);
    const Vector3 p = spline->Interpolate(tf);
    // Comparing first leaves the transform unwritten when it already stands there, which is the
    // usual case in edit mode, where placement is repeated on every Update.
    if (placed->get_position() != p)
        placed->set_position(p);
    if (!setOrientation)
        return;
    const Quaternion q = spline->GetOrientationFast(tf);
    if (placed->get_rotation() != q)
        placed->set_rotation(q);
}

namespace
{

bool Playing()
{
    return OrrinEngine::Application::get_isPlaying();
}

// The walkers start alike: a positive speed and, once their spline is ready, the object at its start.
template <class Walker>
ScriptRuntime::Enumerator WaitThenPlace(Walker* walker)
{
    // The sign of Speed is dropped because direction lives in Forward: a Speed of -3 becomes 3 and
    // Forward is left as it was.
    walker->Speed = std::abs(walker->Speed);
    walker->mTransform = walker->get_transform().Get();
    if (!ObjectAlive(walker->Spline))
        co_return;
    // Yields until the spline reports it is initialized, since placement needs its interpolation
    // data.
    while (!walker->Spline->get_IsInitialized())
        co_yield nullptr;
    walker->InitPosAndRot();
}

// A walker moves only in play and on a ready spline; in edit mode it stands at its start.
template <class Walker>
bool ReadyToMove(Walker* walker)
{
    if (!ObjectAlive(walker->Spline) || !walker->Spline->get_IsInitialized())
        return false;
    if (!Playing())
    {
        // Placing again on each edit-mode Update makes a changed initial position or spline show
        // at once, without touching the runtime position.
        walker->InitPosAndRot();
        return false;
    }
    return true;
}

// Applies a finished step. The spline is a separate argument because the orientation must come
// from the spline that tf belongs to, which for SplineWalkerCon may differ from the one the step
// began on.
template <class Walker>
void TakeStep(Walker* walker, BendySplineBase* spline, Vector3 position, float tf, int32_t dir)
{
    Ref<Transform> placed(walker->mTransform);
    placed->set_position(position);
    if (walker->SetOrientation)
        placed->set_rotation(Ref<BendySplineBase>(spline)->GetOrientationFast(tf));
    walker->set_Dir(dir);
}

}

ScriptRuntime::Enumerator SplineWalker::Start()
{
    // Set here, outside the waiting coroutine, so the start position is in place before any wait
    // begins.
    mTF = InitialF;
    return WaitThenPlace(this);
}

void SplineWalker::InitPosAndRot()
{
    PlaceOnPath(Spline, get_transform().Get(), InitialF, SetOrientation);
}

void SplineWalker::Update()
{
    if (!ReadyToMove(this))
        return;
    // The movement call takes the position and direction and updates both, so dir is a local copy
    // that TakeStep stores back into Forward.
    int32_t dir = get_Dir();
    // Scaled by frame time, so Speed is per second: a Speed of 2 with a frame of 0.05 s gives a
    // step of 0.1, read as world units or as TF depending on MoveByWorldUnits.
    const float step = Speed * OrrinEngine::Time::get_deltaTime();
    Vector3 p;
    if (MoveByWorldUnits)
        p = FastInterpolation ? Spline->MoveByFast(mTF, dir, step, Clamping) : Spline->MoveBy(mTF, dir, step, Clamping);
    else
        p = FastInterpolation ? Spline->MoveFast(mTF, dir, step, Clamping) : Spline->Move(mTF, dir, step, Clamping);
    TakeStep(this, Spline, p, mTF, dir);
}

SplineWalkerCon::SplineWalkerCon()
    : AdditionalTags(System::String::GetEmpty()), ReverseSuffix(System::String::New("Rev"))
{
}

// Joins the spline's name, the suffix when going backward, and the additional tags, then splits at
// spaces. Going backward on "Main Loop" with suffix "Rev" and tags "fast" gives "Main", "LoopRev",
// "fast": the suffix reaches only the last word of the name.
SplineWalkerCon::TagArray* SplineWalkerCon::buildTags()
{
    std::string text = ScriptRuntime::ToUtf8(Ref<BendySpline>(Spline)->get_name());
    if (!Forward)
        text += ScriptRuntime::ToUtf8(ReverseSuffix);
    // The joining space is added even when there are no additional tags, so the result has at
    // least two entries and the last may be empty.
    text += " " + ScriptRuntime::ToUtf8(AdditionalTags);
    std::vector<std::string> parts(1);
    for (char c : text)
    {
        // Splitting byte by byte is sound in UTF-8, where a space byte never occurs inside a
        // multi-byte character.
        if (c == ' ')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    TagArray* tags = TagArray::New(int32_t(parts.size()));
    for (size_t i = 0; i < parts.size(); ++i)
        tags->Data()[i] = System::String::New(parts[i]);
    return tags;
}

ScriptRuntime::Enumerator SplineWalkerCon::Start()
{
    mTF = InitialF;
    return WaitThenPlace(this);
}

void SplineWalkerCon::InitPosAndRot()
{
    PlaceOnPath(Spline, get_transform().Get(), InitialF, SetOrientation);
}

void SplineWalkerCon::Update()
{
    if (!ReadyToMove(this))
        return;
    // Built before the move, so the tags describe the spline and direction the walker has on
    // entering this frame.
    Ref<TagArray> tags(buildTags());
    int32_t dir = get_Dir();
    const float step = Speed * OrrinEngine::Time::get_deltaTime();
    // The walk replaces Spline when it passes a junction.
    BendySpline* current = Spline;
    Vector3 p;
    if (MoveByWorldUnits)
        p = FastInterpolation
                ? current->MoveByConnectionFast(Spline, mTF, dir, step, Clamping, MinTagMatches, tags.Get())
                : current->MoveByConnection(Spline, mTF, dir, step, Clamping, MinTagMatches, tags.Get());
    else
        p = FastInterpolation
                ? current->MoveConnectionFast(Spline, mTF, dir, step, Clamping, MinTagMatches, tags.Get())
                : current->MoveConnection(Spline, mTF, dir, step, Clamping, MinTagMatches, tags.Get());
    // Spline is read again here and not taken from current, because the new position and mTF refer
    // to the spline the walk ended on.
    TakeStep(this, Spline, p, mTF, dir);
}

ScriptRuntime::Enumerator SplineWalkerDistance::Start()
{
    mDistance = InitialDistance;
    return WaitThenPlace(this);
}

void SplineWalkerDistance::InitPosAndRot()
{
    // Checked here as well as in PlaceOnPath, because DistanceToTF is called on the spline while
    // the arguments are still being evaluated.
    if (ObjectAlive(Spline))
        PlaceOnPath(Spline, get_transform().Get(), Spline->DistanceToTF(InitialDistance), SetOrientation);
}

void SplineWalkerDistance::Update()
{
    if (!ReadyToMove(this))
        return;
    int32_t dir = get_Dir();
    const float step = Speed * OrrinEngine::Time::get_deltaTime();
    // The distance is the kept state and tf lasts for one step: convert, move, convert back. A
    // value given to set_Distance therefore takes effect on the next Update.
    float tf = Spline->DistanceToTF(mDistance);
    const Vector3 p =
        FastInterpolation ? Spline->MoveByFast(tf, dir, step, Clamping) : Spline->MoveBy(tf, dir, step, Clamping);
    mDistance = Spline->TFToDistance(tf);
    TakeStep(this, Spline, p, tf, dir);
}

ScriptRuntime::Enumerator SplineAlign::Start()
{
    if (!ObjectAlive(Spline))
        co_return;
    while (!Spline->get_IsInitialized())
        co_yield nullptr;
    Set();
}

void SplineAlign::Update()
{
    // During play the object is placed once by Start, so a later change to Distance shows only
    // after a call to Set.
    if (!Playing() && ObjectAlive(Spline))
        Set();
}

// Writes the wrapped value back into Distance. The spline is used before PlaceOnPath can test it,
// so both callers here check it first.
void SplineAlign::Set()
{
    Ref<BendySplineBase> spline(Spline);
    // Wrapped by modulo, so values several lengths away land where they belong.
    const float range = UseWorldUnits ? spline->get_Length() : 1.0f;
    // A path of zero length has no range to wrap into, and fmod by zero would turn Distance into
    // NaN.
    if (range > 0.0f)
    {
        // fmod keeps the sign of its first operand, hence the correction below. With a range of 1,
        // 2.25 becomes 0.25, -0.25 becomes 0.75, and exactly 1 becomes 0.
        Distance = std::fmod(Distance, range);
        if (Distance < 0.0f)
            Distance += range;
        // A tiny negative remainder plus the range can round up to the range itself, so this keeps
        // the result strictly below it.
        if (Distance >= range)
            Distance = 0.0f;
    }
    const float tf = UseWorldUnits ? spline->DistanceToTF(Distance) : Distance;
    PlaceOnPath(spline.Get(), get_transform().Get(), tf, SetOrientation);
}

GLBendyRenderer::GLBendyRenderer()
    : Splines(ScriptRuntime::ArrayOf<BendySplineBase*>::New(0)),
      Colors(ScriptRuntime::ArrayOf<OrrinEngine::Color>::New(0)),
      Points(ScriptRuntime::ArrayOf<Vector3>::New(0))
{
}

void GLBendyRenderer::CreateLineMaterial()
{
    // The material is made on first use and made again if it has been destroyed.
    if (ObjectAlive(lineMaterial))
        return;
    // The shader binds vertex colours, which is how the colour set through GL reaches the lines.
    // It blends by alpha and writes no depth.
    lineMaterial = ScriptRuntime::New<OrrinEngine::Material>(System::String::New(
        "Shader \"Lines/Colored Blended\" { SubShader { Pass {"
        " Blend SrcAlpha OneMinusSrcAlpha ZWrite Off Cull Off Fog { Mode Off }"
        " BindChannels { Bind \"vertex\", vertex Bind \"color\", color } } } }"));
    lineMaterial->set_hideFlags(OrrinEngine::HideFlags::HideAndDontSave);
    Ref<OrrinEngine::Shader> shader(lineMaterial->get_shader());
    shader->set_hideFlags(OrrinEngine::HideFlags::HideAndDontSave);
}

void GLBendyRenderer::OnPostRender()
{
    Ref<ScriptRuntime::ArrayOf<BendySplineBase*>> splines(Splines);
    Ref<ScriptRuntime::ArrayOf<OrrinEngine::Color>> colors(Colors);
    for (int32_t i = 0; i < splines->get_Length(); ++i)
    {
        // Colours pair with splines by index, and splines beyond the end of Colors are drawn in
        // opaque green. Skipped splines still use up their index, so the pairing does not shift.
        const OrrinEngine::Color color =
            i < colors->get_Length() ? (*colors)[i] : OrrinEngine::Color(0.0f, 1.0f, 0.0f, 1.0f);
        BendySplineBase* spline = (*splines)[i];
        if (!ObjectAlive(spline) || !spline->get_IsInitialized())
            continue;
        // Points is replaced for each spline drawn and afterwards holds the polyline of the last
        // one.
        Points = spline->GetApproximation();
        CreateLineMaterial();
        lineMaterial->SetPass(0);
        OrrinEngine::GL::Begin(OrrinEngine::GL::LINES);
        OrrinEngine::GL::Color(color);
        // LINES takes vertices in pairs, so inner points are sent twice: 4 points give 3 segments
        // and 6 vertices. Fewer than two points draw nothing.
        for (int32_t j = 1; j < Points->get_Length(); ++j)
        {
            OrrinEngine::GL::Vertex((*Points)[j - 1]);
            OrrinEngine::GL::Vertex((*Points)[j]);
        }
        OrrinEngine::GL::End();
    }
}

}

// The walkers declare these accessors separately, with no common base, so the macro registers them
// per type. It expects a builder in scope and leaves the final semicolon to the caller.
#define GRUM_WALKER_DIRECTION(Type)                                                                             \
    builder.Method<&Type::get_Dir>("get_Dir");                                                                  \
    builder.Method<&Type::set_Dir>("set_Dir")

SCRIPT_DEFINE_CLASS(Game::SplineWalker, OrrinEngine::ScriptBehaviour, "", "SplineWalker", Game::GetScriptImage)
{
    SCRIPT_METHOD(Start, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(Update, ScriptRuntime::kMethodPrivate);
    using namespace ScriptRuntime;
    // Without this attribute Update would not run in edit mode, and the edit-mode branch of
    // ReadyToMove would have no effect.
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    SCRIPT_FIELD(Spline);
    SCRIPT_FIELD(Clamping);
    SCRIPT_FIELD(SetOrientation);
    SCRIPT_FIELD(FastInterpolation);
    SCRIPT_FIELD(MoveByWorldUnits);
    SCRIPT_FIELD(InitialF);
    SCRIPT_FIELD(Speed);
    SCRIPT_FIELD(Forward);
    // Runtime state is not serialized, because Start sets it again from InitialF.
    SCRIPT_FIELD(mTF, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mTransform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_TF);
    SCRIPT_METHOD(set_TF);
    GRUM_WALKER_DIRECTION(Game::SplineWalker);
    SCRIPT_METHOD(InitPosAndRot);
}

SCRIPT_DEFINE_CLASS(Game::SplineWalkerCon, OrrinEngine::ScriptBehaviour, "", "SplineWalkerCon", Game::GetScriptImage)
{
    SCRIPT_METHOD(Start, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(Update, ScriptRuntime::kMethodPrivate);
    using namespace ScriptRuntime;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    SCRIPT_FIELD(Spline);
    SCRIPT_FIELD(Clamping);
    SCRIPT_FIELD(SetOrientation);
    SCRIPT_FIELD(FastInterpolation);
    SCRIPT_FIELD(MoveByWorldUnits);
    SCRIPT_FIELD(InitialF);
    SCRIPT_FIELD(Speed);
    SCRIPT_FIELD(AdditionalTags);
    SCRIPT_FIELD(MinTagMatches);
    SCRIPT_FIELD(ReverseSuffix);
    SCRIPT_FIELD(Forward);
    SCRIPT_FIELD(mTF, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mTransform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_TF);
    SCRIPT_METHOD(set_TF);
    GRUM_WALKER_DIRECTION(Game::SplineWalkerCon);
    SCRIPT_METHOD(get_ResultingTags);
    // Scripts see this as protected and reach the tags through get_ResultingTags.
    SCRIPT_METHOD(buildTags, kMethodFamily);
    SCRIPT_METHOD(InitPosAndRot);
}

SCRIPT_DEFINE_CLASS(Game::SplineWalkerDistance, OrrinEngine::ScriptBehaviour, "", "SplineWalkerDistance",
                    Game::GetScriptImage)
{
    SCRIPT_METHOD(Start, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(Update, ScriptRuntime::kMethodPrivate);
    using namespace ScriptRuntime;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    SCRIPT_FIELD(Spline);
    SCRIPT_FIELD(Clamping);
    SCRIPT_FIELD(SetOrientation);
    SCRIPT_FIELD(FastInterpolation);
    SCRIPT_FIELD(InitialDistance);
    SCRIPT_FIELD(Speed);
    SCRIPT_FIELD(Forward);
    SCRIPT_FIELD(mDistance, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mTransform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_Distance);
    SCRIPT_METHOD(set_Distance);
    GRUM_WALKER_DIRECTION(Game::SplineWalkerDistance);
    SCRIPT_METHOD(InitPosAndRot);
}

SCRIPT_DEFINE_CLASS(Game::SplineAlign, OrrinEngine::ScriptBehaviour, "", "SplineAlign", Game::GetScriptImage)
{
    SCRIPT_METHOD(Start, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(Update, ScriptRuntime::kMethodPrivate);
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    SCRIPT_FIELD(Spline);
    SCRIPT_FIELD(Distance);
    SCRIPT_FIELD(UseWorldUnits);
    SCRIPT_FIELD(SetOrientation);
    SCRIPT_METHOD(Set);
}

SCRIPT_DEFINE_CLASS(Game::GLBendyRenderer, OrrinEngine::ScriptBehaviour, "", "GLBendyRenderer", Game::GetScriptImage)
{
    SCRIPT_METHOD(OnPostRender, ScriptRuntime::kMethodPrivate);
    using namespace ScriptRuntime;
    SCRIPT_FIELD(Splines);
    SCRIPT_FIELD(Colors);
    SCRIPT_FIELD(Points);
    // Not serialized, since CreateLineMaterial rebuilds it when needed.
    SCRIPT_FIELD(lineMaterial, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(CreateLineMaterial);
}
