/*
 * Blends the pictures of two cameras onto the screen over time. InitializeTransition comes first,
 * as it supplies the cameras and the material; each ProcessEventFromNoneOnGUI call then renders
 * both cameras into textures, updates the ratio and makes sure a TransitionPresenter is attached.
 * The presenter draws the blend on GUI repaints for as long as shouldRender is set.
 * TransitionComplete leaves the destination camera showing, while RevertTransition restores the
 * recorded camera states and gives up the textures.
 */
#include "Game/Sequencer/Kit/BaseTransition.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/Kit/TransitionHelper.h"
#include "Game/Sequencer/Kit/TransitionPresenter.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/GUI/Event.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Screen.h"

namespace RevuRizad::Shared
{

using ScriptRuntime::Ref;

namespace
{
// The enumerator's name is also part of a resource path: Dissolve loads
// "Transitions/RevuRizadDissolve", so renaming an enumerator means renaming its material.
std::string TransitionName(StateMachine::TypeOfTransition type)
{
    return ScriptRuntime::ToUtf8(System::Enum::GetName(ScriptRuntime::TypeObjectOf<StateMachine::TypeOfTransition>(),
                                                       ScriptRuntime::Box(type)));
}

std::string TextOf(OrrinEngine::Object* object)
{
    return Game::ObjectAlive(object) ? CsText(object->ToString()) : std::string("null");
}

// Takes the field by reference so that a new texture is stored in it. The size is read only when a
// texture is made; a later change of screen size takes effect once the old texture is gone.
OrrinEngine::RenderTexture* ViewTexture(OrrinEngine::RenderTexture*& texture)
{
    if (!Game::ObjectAlive(texture))
    {
        const OrrinEngine::Vector2 size = TransitionHelper::get_MainGameViewSize();
        texture = ScriptRuntime::New<OrrinEngine::RenderTexture>(int32_t(size.x), int32_t(size.y), 24);
    }
    return texture;
}
} // namespace

void BaseTransition::InitializeTransition(OrrinEngine::Camera* source, OrrinEngine::Camera* destination,
                                          TypeOfTransition transitionType)
{
    // Both cameras must be present: this only logs, and their enabled flags are read further down.
    if (!Game::ObjectAlive(source) || !Game::ObjectAlive(destination))
        Game::GameLogError("Cannot create a transition with sourceCamera(" + TextOf(source) +
                           ") and destinationCamera(" + TextOf(destination) + "), one of them is null");
    const std::string name = TransitionName(transitionType);
    auto* loaded = OrrinEngine::Resources::Load<OrrinEngine::Material>(CsString("Transitions/RevuRizad" + name));
    // The blend's texture and alpha are set on a new material made from the loaded one, not on the
    // loaded resource itself.
    renderMaterial = Game::ObjectAlive(loaded) ? ScriptRuntime::New<OrrinEngine::Material>(loaded) : nullptr;
    if (!renderMaterial)
        Game::GameLogError("Couldn't load render material for " + name);
    sourceCamera = source;
    destinationCamera = destination;
    // Has to be read before the first ProcessEventFromNoneOnGUI, which disables both cameras;
    // initializing again in mid-transition would record them as disabled.
    prevIntroCameraState = Ref<OrrinEngine::Camera>(sourceCamera)->get_enabled();
    prevOutroCameraState = Ref<OrrinEngine::Camera>(destinationCamera)->get_enabled();
}

OrrinEngine::RenderTexture* BaseTransition::get_IntroRenderTexture()
{
    return ViewTexture(introRenderTexture);
}

OrrinEngine::RenderTexture* BaseTransition::get_OutroRenderTexture()
{
    return ViewTexture(outroRenderTexture);
}

// With 0.5 of 2 seconds gone the ratio is 0.75, so the source still dominates. The ratio is not
// clamped, so deltaTime should stay between 0 and duration.
void BaseTransition::ProcessEventFromNoneOnGUI(float deltaTime, float duration)
{
    Ref<OrrinEngine::Camera> source(sourceCamera);
    Ref<OrrinEngine::Camera> destination(destinationCamera);
    // Both cameras are switched off because they are rendered by hand below, into textures instead
    // of onto the screen.
    source->set_enabled(false);
    destination->set_enabled(false);
    source->set_targetTexture(get_IntroRenderTexture());
    source->Render();
    destination->set_targetTexture(get_OutroRenderTexture());
    destination->Render();
    // A transition of no length is over at once.
    ratio = duration > 0.0f ? 1.0f - deltaTime / duration : 0.0f;
    shouldRender = true;
    // The presenter is added on the first step and reused by later ones; one destroyed in between
    // is replaced.
    if (!Game::ObjectAlive(presenter))
    {
        presenter = destination->get_gameObject()->AddComponent<TransitionPresenter>().Get();
        presenter->transition = this;
    }
}

void BaseTransition::Unpresent()
{
    if (Game::ObjectAlive(presenter))
        OrrinEngine::Object::Destroy(presenter);
    presenter = nullptr;
}

void BaseTransition::ProcessTransitionFromOnGUI()
{
    // A presenter that gets another GUI pass after the transition has ended draws nothing.
    if (!shouldRender)
        return;
    Ref<OrrinEngine::Material> material(renderMaterial);
    material->SetTexture(CsString("_SecondTex"), get_OutroRenderTexture());
    material->SetFloat(CsString("_Alpha"), ratio);
    // The source picture is Blit's input and the destination picture is the material's second
    // texture, so _Alpha is the weight of the first: 1 shows the source, 0 the destination.
    OrrinEngine::Graphics::Blit(get_IntroRenderTexture(), nullptr, material.Get());
}

// The recorded camera states play no part here: the destination ends enabled and the source
// disabled, whatever they were before. Both textures stay in their fields for reuse.
void BaseTransition::TransitionComplete()
{
    shouldRender = false;
    Unpresent();
    Ref<OrrinEngine::Camera> destination(destinationCamera);
    destination->set_enabled(true);
    destination->set_targetTexture(nullptr);
    Ref<OrrinEngine::Camera> source(sourceCamera);
    source->set_enabled(false);
    source->set_targetTexture(nullptr);
}

// Puts the cameras back as InitializeTransition found them, skipping one that has been destroyed
// since.
void BaseTransition::RevertTransition()
{
    if (Game::ObjectAlive(sourceCamera))
    {
        sourceCamera->set_enabled(prevIntroCameraState);
        sourceCamera->set_targetTexture(nullptr);
    }
    if (Game::ObjectAlive(destinationCamera))
    {
        destinationCamera->set_enabled(prevOutroCameraState);
        destinationCamera->set_targetTexture(nullptr);
    }
    // The getters supply a live texture even if no step has run. Clearing the fields afterwards
    // makes the next use create textures at the size then current.
    OrrinEngine::Object::DestroyImmediate(get_IntroRenderTexture());
    OrrinEngine::Object::DestroyImmediate(get_OutroRenderTexture());
    introRenderTexture = nullptr;
    outroRenderTexture = nullptr;
    shouldRender = false;
    Unpresent();
}

void TransitionPresenter::OnGUI()
{
    OrrinEngine::Event* current = OrrinEngine::Event::get_current();
    // OnGUI also runs for events such as layout and input, so drawing is limited to Repaint.
    if (transition && current && current->get_type() == OrrinEngine::EventType::Repaint)
        transition->ProcessTransitionFromOnGUI();
}

OrrinEngine::Vector2 TransitionHelper::get_MainGameViewSize()
{
    return OrrinEngine::Vector2(float(OrrinEngine::Screen::get_width()), float(OrrinEngine::Screen::get_height()));
}

// A Cut's length of 0 makes ProcessEventFromNoneOnGUI set the ratio to 0, which shows the
// destination at once.
float TransitionHelper::DefaultTransitionTimeFor(StateMachine::TypeOfTransition transitionType)
{
    return transitionType == StateMachine::TypeOfTransition::Cut ? 0.0f : 2.0f;
}

} // namespace RevuRizad::Shared

SCRIPT_DEFINE_ENUM_TABLE(RevuRizad::Shared::StateMachine, TypeOfTransition, "RevuRizad.Shared.StateMachine",
                         "TypeOfTransition", Game::GetScriptImage, GRUM_ENUM_TypeOfTransition)

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::BaseTransition, System::Object, "RevuRizad.Shared", "BaseTransition",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    // These are private to scripts, although the C++ members are public.
    SCRIPT_FIELD(sourceCamera, kFieldPrivate);
    SCRIPT_FIELD(destinationCamera, kFieldPrivate);
    SCRIPT_FIELD(renderMaterial, kFieldPrivate);
    SCRIPT_FIELD(introRenderTexture, kFieldPrivate);
    SCRIPT_FIELD(outroRenderTexture, kFieldPrivate);
    SCRIPT_FIELD(shouldRender, kFieldPrivate);
    SCRIPT_FIELD(prevIntroCameraState, kFieldPrivate);
    SCRIPT_FIELD(prevOutroCameraState, kFieldPrivate);
    SCRIPT_FIELD(ratio, kFieldPrivate);
    SCRIPT_FIELD(presenter, kFieldPrivate);
    SCRIPT_METHOD(InitializeTransition);
    SCRIPT_METHOD(ProcessEventFromNoneOnGUI);
    SCRIPT_METHOD(ProcessTransitionFromOnGUI);
    SCRIPT_METHOD(TransitionComplete);
    SCRIPT_METHOD(RevertTransition);
    SCRIPT_METHOD(get_SourceCamera);
    SCRIPT_METHOD(set_SourceCamera);
    SCRIPT_METHOD(get_IntroRenderTexture);
    SCRIPT_METHOD(set_IntroRenderTexture);
    SCRIPT_METHOD(get_OutroRenderTexture);
    SCRIPT_METHOD(set_OutroRenderTexture);
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::TransitionPresenter, OrrinEngine::ScriptBehaviour, "RevuRizad.Shared",
                    "TransitionPresenter", Game::GetScriptImage)
{
    // The link back to the transition is set at run time, right after the component is added, and
    // is kept out of serialization.
    SCRIPT_FIELD(transition, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::TransitionHelper, System::Object, "RevuRizad.Shared", "TransitionHelper",
                    Game::GetScriptImage)
{
    SCRIPT_METHOD(get_MainGameViewSize);
    SCRIPT_METHOD(set_MainGameViewSize);
    SCRIPT_METHOD(DefaultTransitionTimeFor);
    SCRIPT_METHOD(ForceGameViewRepaint);
}
