/*
 * Keeps an owned list of screen records and hands out raw pointers to them. A profile builds the
 * main record, which sits at the front, while connected screens are appended as copies marked
 * non-main. Connecting and disconnecting post a notification to the centre given at construction.
 * Each record has its own heap allocation, so pointers survive growth of the list.
 */
#include "Platform/Host/HostScreen.h"

#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/HostNotificationCenter.h"

HostScreenList::HostScreenList(HostNotificationCenter& center) : m_Center(center)
{
}

HostScreenList::~HostScreenList() = default;

HostScreenList& HostScreenList::Shared()
{
    static HostScreenList list(HostNotificationCenter::Default());
    return list;
}

HostScreen& HostScreenList::SetMainFromProfile(const HostDeviceProfile& profile)
{
    // The record is reused when a main screen exists, so earlier pointers to it stay valid and see
    // the new values.
    if (m_Screens.empty() || !m_Screens.front()->isMain)
        m_Screens.insert(m_Screens.begin(), std::make_unique<HostScreen>());
    HostScreen& screen = *m_Screens.front();
    screen = HostScreen();
    screen.name = "main";
    screen.isMain = true;
    screen.bounds = MakeHostRect(0, 0, profile.screenWidth, profile.screenHeight);
    screen.scale = profile.scale;
    screen.nativeScale = profile.nativeScale;
    screen.currentMode.size = {profile.screenWidth * profile.nativeScale, profile.screenHeight * profile.nativeScale};
    return screen;
}

HostScreen* HostScreenList::GetMain() const
{
    return !m_Screens.empty() && m_Screens.front()->isMain ? m_Screens.front().get() : nullptr;
}

std::vector<HostScreen*> HostScreenList::GetScreens() const
{
    std::vector<HostScreen*> screens;
    for (const auto& s : m_Screens)
        screens.push_back(s.get());
    return screens;
}

HostScreen* HostScreenList::Connect(const HostScreen& screen)
{
    m_Screens.push_back(std::make_unique<HostScreen>(screen));
    HostScreen* added = m_Screens.back().get();
    // The copied flag is cleared because GetMain trusts only the front entry.
    added->isMain = false;
    m_Center.Post(kScreenDidConnect, added);
    return added;
}

bool HostScreenList::Disconnect(HostScreen* screen)
{
    for (auto it = m_Screens.begin(); it != m_Screens.end(); ++it)
    {
        // The comparison comes first, so null or an unknown pointer matches nothing and is never
        // dereferenced.
        if (it->get() != screen || screen->isMain)
            continue;
        // Listeners still read the record while they tear down what they made for it.
        std::unique_ptr<HostScreen> owned = std::move(*it);
        m_Screens.erase(it);
        m_Center.Post(kScreenDidDisconnect, owned.get());
        return true;
    }
    return false;
}
