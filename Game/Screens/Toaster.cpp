/*
 * Fills the toast banner, switches its layouts and hooks up the end of its animation. Building a
 * ToastInstance finds the Toaster under the given root, has it collect its widgets by name, hides
 * the root and adds the finished callback to a tween. Set then writes one ToastMessageData into
 * the collected widgets and turns on the layout root that fits it. Initialise has to run before
 * Set: until then the widget arrays are null, and Set would change the layout but no text or
 * picture.
 */
#include "Game/Screens/Toaster.h"

#include "Game/GameImage.h"
#include "Game/Screens/ToastManager.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITexture.h"
#include "UiToolkit/UITweener.h"

namespace Game
{

using System::String;

namespace
{

// A null array counts as empty, and entries that are no longer alive are skipped, so Set can run
// on a banner that lacks some of the widgets.
template <class T, class F>
void ToasterEach(ScriptRuntime::ArrayOf<T*>* widgets, F&& apply)
{
    for (int32_t i = 0; widgets && i < widgets->get_Length(); ++i)
        if (T* widget = (*widgets)[i]; ObjectAlive(widget))
            apply(widget);
}

// A root that was not assigned is skipped, so a banner need not have all five layouts.
void ToasterActivate(OrrinEngine::GameObject* root, bool active)
{
    if (ObjectAlive(root))
        root->SetActive(active);
}
}

void Toaster::Initialise()
{
    OrrinEngine::Transform* self = get_transform().Get();
    // The names tie this code to the banner's hierarchy: a widget renamed there drops out of its
    // array, and Set no longer reaches it.
    backgrounds = Transform_FindInChildren::FindManyComponentsInChildren<UiToolkit::UISprite>(self, String::New("Background"));
    rewardTextures =
        Transform_FindInChildren::FindManyComponentsInChildren<UiToolkit::UITexture>(self, String::New("Reward Texture"));
    rewardSprites =
        Transform_FindInChildren::FindManyComponentsInChildren<UiToolkit::UISprite>(self, String::New("Reward Sprite"));
    rewardTexts = Transform_FindInChildren::FindManyComponentsInChildren<UiToolkit::UILabel>(self, String::New("Reward Text"));
    messages = Transform_FindInChildren::FindManyComponentsInChildren<UiToolkit::UILabel>(self, String::New("Message"));
}

void Toaster::Set(ToastMessageData* data)
{
    // Null leaves the text and layout of the last toast as they were.
    if (!data)
        return;
    const OrrinEngine::Color background = data->completeBackgroundColor ? completeBgColor : incompleteBgColor;
    ToasterEach(backgrounds, [&](UiToolkit::UISprite* sprite) { sprite->set_color(background); });
    // Null text is written as the empty string, which replaces whatever the last toast left in the
    // labels.
    String* message = data->message ? data->message : String::GetEmpty();
    String* reward = data->rewardDesc ? data->rewardDesc : String::GetEmpty();
    ToasterEach(messages, [&](UiToolkit::UILabel* label) { label->set_text(message); });
    ToasterEach(rewardTexts, [&](UiToolkit::UILabel* label) { label->set_text(reward); });
    // Passed on even when null, so a toast without a picture does not keep the last one's.
    ToasterEach(rewardSprites, [&](UiToolkit::UISprite* sprite) { sprite->set_spriteName(data->rewardSprite); });
    ToasterEach(rewardTextures, [&](UiToolkit::UITexture* texture) { texture->set_mainTexture(data->rewardTexture); });

    // All five roots are set on every call, so the layout of the previous toast goes off before a
    // new one shows.
    ToasterActivate(rootAward, data->layout == LayoutType::Award);
    ToasterActivate(rootMissionComplete, data->layout == LayoutType::MissionComplete);
    ToasterActivate(rootMessageOnly, false);
    ToasterActivate(rootRewardMessage, false);
    ToasterActivate(rootImageMessage, false);
    // Award and MissionComplete are settled by now; Auto goes on to choose by content.
    if (data->layout != LayoutType::Auto)
        return;
    // A reward line wins over a picture: a toast with both gets rootRewardMessage, one with just a
    // sprite or a live texture gets rootImageMessage, and one with neither gets rootMessageOnly.
    if (!String::IsNullOrEmpty(data->rewardDesc))
        ToasterActivate(rootRewardMessage, true);
    else if (!String::IsNullOrEmpty(data->rewardSprite) || ObjectAlive(data->rewardTexture))
        ToasterActivate(rootImageMessage, true);
    else
        ToasterActivate(rootMessageOnly, true);
}

ToastInstance::ToastInstance(OrrinEngine::GameObject* root, UiToolkit::EventDelegate::Callback* finished) : m_Root(root)
{
    if (!ObjectAlive(root))
        return;
    // The panel is hidden by now: inactive toasters count.
    auto* toasters = reinterpret_cast<ScriptRuntime::ArrayOf<Toaster*>*>(
        root->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<Toaster>(), true));
    // The first toaster found is used; with none, m_Toast stays null and the root is still hidden
    // below.
    m_Toast = toasters && toasters->get_Length() > 0 ? (*toasters)[0] : nullptr;
    if (ObjectAlive(m_Toast))
        m_Toast->Initialise();
    root->SetActive(false);
    if (!ObjectAlive(m_Toast) || m_Toast->get_transform()->get_childCount() == 0 || !finished)
        return;
    // The tweens are read from the toaster's first child alone, and the callback goes on the last
    // one in the array: of three tweens, index 2. Position decides, not duration, so the tween
    // that ends the banner has to stay last on that object.
    OrrinEngine::GameObject* timing = m_Toast->get_transform()->GetChild(0)->get_gameObject().Get();
    auto* tweens = reinterpret_cast<ScriptRuntime::ArrayOf<UiToolkit::UITweener*>*>(
        timing->GetComponents(ScriptRuntime::TypeObjectOf<UiToolkit::UITweener>()));
    if (tweens && tweens->get_Length() > 0)
    {
        (*tweens)[tweens->get_Length() - 1]->AddOnFinished(finished);
    }
}

}

SCRIPT_DEFINE_CLASS(Game::Toaster, OrrinEngine::ScriptBehaviour, "", "Toaster", Game::GetScriptImage)
{
    SCRIPT_FIELD(backgrounds);
    SCRIPT_FIELD(rewardTextures);
    SCRIPT_FIELD(rewardSprites);
    SCRIPT_FIELD(rewardTexts);
    SCRIPT_FIELD(messages);
    SCRIPT_FIELD(completeBgColor);
    SCRIPT_FIELD(incompleteBgColor);
    SCRIPT_FIELD(rootMessageOnly);
    SCRIPT_FIELD(rootRewardMessage);
    SCRIPT_FIELD(rootImageMessage);
    SCRIPT_FIELD(rootAward);
    SCRIPT_FIELD(rootMissionComplete);
    SCRIPT_METHOD(Initialise);
    SCRIPT_METHOD(Set);
}

SCRIPT_DEFINE_CLASS(Game::ToastInstance, System::Object, "", "ToastInstance", Game::GetScriptImage)
{
    SCRIPT_FIELD(m_Root);
    SCRIPT_FIELD(m_Toast);
}
