/*
 * Holds the main menu's watch-a-video offer and two small display helpers. WatchCallback silences
 * the music and shows the advert, and WatchVideoCallback receives the outcome.
 */
#include "Game/MetaGame/GrumAdverts.h"
#include "Game/MetaGame/MetricsManager.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/MusicBehaviour.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UISprite.h"

namespace Game
{

using ScriptRuntime::Literal;
using System::String;

void UI::WatchCallback()
{
    if (MusicBehaviour* music = MusicBehaviour::get_Instance())
        music->PauseMusic(true);
    GrumAdverts::DisplayAdvert(AdSector::MENU_OFFERS,
                               AdCallback::FromMember<&UI::WatchVideoCallback>(reinterpret_cast<System::Object*>(this)));
}

void UI::WatchVideoCallback(AdDisplayResult result)
{
    // The music comes back before the result is looked at, so an advert that was skipped or failed
    // does not leave the menu silent.
    if (MusicBehaviour* music = MusicBehaviour::get_Instance())
        music->PauseMusic(false);
    // Only a video watched to the end is logged and refreshes the currency display.
    if (result != AdDisplayResult::Complete)
        return;
    MetricsManager::LogEvent(Literal<"MainMenu_WatchedVideo">(), false);
    RefreshCurrency(Literal<"MainMenu">(), Literal<"TopRightBar">());
}

void UI::ButtonSetting(OrrinEngine::Transform* parent, String* child, bool highlighted)
{
    if (!OrrinEngine::Object::op_Implicit(parent))
        return;
    OrrinEngine::Transform* found = parent->Find(child);
    // A missing parent or child is passed over quietly, so callers may name buttons that a layout
    // lacks.
    if (!OrrinEngine::Object::op_Implicit(found))
        return;
    UiToolkit::UISprite* sprite = found->get_gameObject()->GetComponent<UiToolkit::UISprite>().Get();
    // White leaves the sprite's own colours untinted, which is how a highlight is taken off.
    if (OrrinEngine::Object::op_Implicit(sprite))
        sprite->set_color(highlighted ? m_HilightColor : OrrinEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void UI::HideFacebookReward()
{
    DisplayPanel(Literal<"FacebookReward">(), false);
}

}
