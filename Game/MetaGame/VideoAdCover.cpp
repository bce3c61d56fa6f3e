/*
 * Makes the cover follow the ad provider's video: each Update asks for the progress, shows or
 * hides the cover, and while a video plays moves the bar, the countdown and the close control.
 * Each scene object is tested before use, so one that is not set merely leaves its part out.
 */
#include "Game/MetaGame/VideoAdCover.h"

#include "Game/GameImage.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/AdProvider.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIProgressBar.h"
#include "UiToolkit/UIRoot.h"

#include <cmath>
#include <string>

namespace Game
{

void VideoAdCover::Update()
{
    double played = 0, length = 0;
    const bool playing = AdProvider::Shared().GetVideoProgress(played, length);
    // Switched only on a change, although Update keeps running.
    if (OrrinEngine::Object::op_Implicit(m_Cover) && m_Cover->get_activeSelf() != playing)
        m_Cover->SetActive(playing);
    if (!playing)
    {
        // No countdown starts at -1, so the next video writes its label even if it begins with the
        // number shown last.
        m_SecondsShown = -1;
        return;
    }
    // A length of 0 cannot be divided by, so the bar is shown full.
    if (OrrinEngine::Object::op_Implicit(m_Progress))
        m_Progress->set_value(length > 0 ? float(played / length) : 1.0f);
    // Rounded up, so 29.2 seconds left reads 30. The text is built again only when this whole
    // number changes.
    const int32_t left = int32_t(std::ceil(length - played));
    if (OrrinEngine::Object::op_Implicit(m_SecondsLeft) && left != m_SecondsShown)
    {
        m_SecondsShown = left;
        m_SecondsLeft->set_text(System::String::New("Reward in " + std::to_string(left) + " s"));
    }
    // The control is drawn on the square of the screen where the provider takes the closing touch: screen points
    // from the top left to the root's units from its centre.
    const HostScreen* screen = HostScreenList::Shared().GetMain();
    if (!screen || !OrrinEngine::Object::op_Implicit(m_Close) || !OrrinEngine::Object::op_Implicit(m_Root) ||
        screen->bounds.size.height <= 0)
        return;
    const HostSize size = screen->bounds.size;
    const HostRect close = AdProvider::Shared().GetVideoCloseControl();
    // Root units per screen point. With a root height of 640 on a 480 by 320 screen that is 2, so
    // a 40 by 40 control at (430, 10) is centred at x = (450 - 240) * 2 = 420 and y = (160 - 10 -
    // 20) * 2 = 260. The sign of y turns because screen points count downwards.
    const float units = float(m_Root->get_activeHeight()) / size.height;
    const float x = (close.origin.x + close.size.width / 2 - size.width / 2) * units;
    const float y = (size.height / 2 - close.origin.y - close.size.height / 2) * units;
    m_Close->set_localPosition(OrrinEngine::Vector3(x, y, 0.0f));
}

}

SCRIPT_DEFINE_CLASS(Game::VideoAdCover, OrrinEngine::ScriptBehaviour, "", "VideoAdCover", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_Cover);
    SCRIPT_FIELD(m_Progress);
    SCRIPT_FIELD(m_SecondsLeft);
    SCRIPT_FIELD(m_Close);
    SCRIPT_FIELD(m_Root);
    SCRIPT_FIELD(m_SecondsShown, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Update);
}
