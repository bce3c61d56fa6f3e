/*
 * Moves shown frames into recordings, recordings into files and files back into a player.
 * FrameShown is the clock for all of it: it sends the pending ready event, advances the replay and
 * then decides whether the frame is recorded. StopRecording turns the recording being filled into
 * the last one and writes it; Share writes that last one again as the next numbered file in the
 * Shared folder, where ShowPage looks for the highest number. The player works on a third
 * recording of its own, so a replay leaves the other two alone. Screen text is set in m_Message
 * before Present tells the presenter.
 */
#include "Platform/Services/GameplayCapture.h"

#include "Platform/Host/HostUserFolders.h"
#include "Platform/Image/ImageRGBA8.h"
#include "Platform/System/PlatformFile.h"

#include <cstdio>
#include <cstdlib>

namespace
{
constexpr const char* kFeedPage = "/feed/game";
constexpr const char* kSharedPrefix = "Shared-";
constexpr const char* kSuffix = ".grumvid";

// The number n of a feed file "Shared-n.grumvid"; 0 for any other name.
unsigned long SharedNumber(const std::string& name)
{
    const std::string prefix = kSharedPrefix, suffix = kSuffix;
    // The size test comes first so that the subtraction for the suffix cannot wrap, and its <=
    // demands at least one character between the two: "Shared-.grumvid" has 7 + 8 = 15 characters
    // and gives 0.
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // strtoul would also take signs and leading spaces, so anything but digits is refused. Nine
    // digits reach at most 999999999, which fits a 32-bit unsigned long.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
        return 0;
    return strtoul(digits.c_str(), nullptr, 10);
}

// The highest feed number in the folder; 0 when it holds none.
unsigned long NewestShared(const std::string& path)
{
    // Starts at the 0 that SharedNumber gives foreign names, so the strict comparison passes them
    // over. A folder that cannot be opened also ends as 0.
    unsigned long newest = 0;
    if (PlatformDirectory* folder = PlatformOpenDirectory(path.c_str()))
    {
        std::string name;
        while (PlatformReadDirectory(folder, name))
            if (SharedNumber(name) > newest)
                newest = SharedNumber(name);
        PlatformCloseDirectory(folder);
    }
    return newest;
}

// Gives "Score 120, 300 m" for entries 120 and 300, one half when the other is missing, and an
// empty text for neither, in which case Play shows its title alone.
std::string Summary(const GameplayRecording& recording)
{
    const std::string* score = recording.FindEntry("Score");
    const std::string* distance = recording.FindEntry("Distance");
    std::string text;
    if (score)
        text = "Score " + *score;
    if (distance)
        text += (text.empty() ? "" : ", ") + *distance + " m";
    return text;
}
} // namespace

GameplayCapture& GameplayCapture::Shared()
{
    static GameplayCapture service;
    return service;
}

std::string GameplayCapture::LastRecordingPath() const
{
    // Stays empty without a folder; Play takes an empty path as nothing to play and logs no error
    // for it.
    return m_Folder.empty() ? std::string() : m_Folder + "/" + kLastRecordingName;
}

std::string GameplayCapture::SharedFolder() const
{
    return m_Folder + "/Shared";
}

void GameplayCapture::StartRecording()
{
    // A second start during a recording is ignored, so the frames gathered so far are kept.
    if (!IsRecordingSupported() || m_Recording)
        return;
    m_Current.Clear();
    // Must follow Clear, which puts the step back to 1. The step is 3, or 6 on a low-memory
    // device, and is saved with the recording so that the replay keeps the pace.
    m_Current.frameStep = m_LowMemory ? kFrameStep * 2 : kFrameStep;
    m_Recording = true;
    m_Paused = false;
    m_RecordedSeconds = 0;
    // From 0 the very first frame shown after the start is recorded, since 0 is a multiple of any
    // step.
    m_ShownSinceFrame = 0;
}

void GameplayCapture::StopRecording()
{
    if (!m_Recording)
        return;
    m_Recording = false;
    m_Paused = false;
    m_Last = std::move(m_Current);
    // A moved-from recording still has its old size and step, so it is cleared explicitly.
    m_Current.Clear();
    std::string error;
    // m_Last stays in memory when the write fails, so it can still be shared or given entries.
    if (!HostMakeFolders(m_Folder, &error) || !m_Last.Write(LastRecordingPath(), &error))
        fprintf(stderr, "grum: the gameplay recording was not kept: %s\n", error.c_str());
}

void GameplayCapture::PauseRecording()
{
    if (m_Recording)
        m_Paused = true;
}

void GameplayCapture::ResumeRecording()
{
    if (m_Recording)
        m_Paused = false;
}

void GameplayCapture::SetMetadata(const std::string& key, const std::string& value)
{
    // Entries given after the stop belong to the recording just ended.
    (m_Recording ? m_Current : m_Last).SetEntry(key, value);
    // Entries stand before the frames in the file, so a late entry rewrites the whole file.
    // Without frames the entry is kept in memory only.
    if (!m_Recording && m_Last.FrameCount() > 0)
    {
        std::string error;
        if (!m_Last.Write(LastRecordingPath(), &error))
            fprintf(stderr, "grum: the gameplay recording's entries were not kept: %s\n", error.c_str());
    }
}

void GameplayCapture::SetReadyForRecordingHandler(std::function<void(bool enabled)> handler)
{
    m_Ready = std::move(handler);
    // An empty handler disarms the event, so FrameShown does not call an empty function.
    m_ReadyPending = bool(m_Ready);
}

void GameplayCapture::Present(Screen screen)
{
    // Stored before the call, so a presenter that asks GetShownScreen gets the new screen.
    m_Shown = screen;
    if (m_Presenter)
        m_Presenter(screen);
}

void GameplayCapture::ShowSharingDialog()
{
    m_Message = Summary(m_Last);
    Present(Screen::SharingDialog);
}

GameplayCapture::ShareOutcome GameplayCapture::Share()
{
    if (m_Last.FrameCount() == 0)
    {
        m_Message = "There is no recording to share.";
        return ShareOutcome::NoRecording;
    }
    // A check that was not set counts as offline.
    if (!m_NetworkCheck || !m_NetworkCheck())
    {
        m_Message = "You are offline: the video can be shared once you are connected.";
        return ShareOutcome::Offline;
    }
    const unsigned long newest = NewestShared(SharedFolder());
    std::string error;
    // One above the highest number, so gaps are not refilled: with files 1 and 3 the next is 4. An
    // empty folder starts at 1, which leaves 0 to mean none.
    const std::string path = SharedFolder() + "/" + kSharedPrefix + std::to_string(newest + 1) + kSuffix;
    if (!HostMakeFolders(SharedFolder(), &error) || !m_Last.Write(path, &error))
    {
        fprintf(stderr, "grum: the video was not shared: %s\n", error.c_str());
        m_Message = "The video could not be shared.";
        return ShareOutcome::Failed;
    }
    m_Message = "Shared to the game's feed.";
    return ShareOutcome::Shared;
}

bool GameplayCapture::ShowPage(const std::string& path)
{
    if (path != kFeedPage)
    {
        fprintf(stderr, "grum: the video service has no page '%s'\n", path.c_str());
        return false;
    }
    const unsigned long newest = NewestShared(SharedFolder());
    if (newest == 0)
        return PlayLastRecording();
    return Play(SharedFolder() + "/" + kSharedPrefix + std::to_string(newest) + kSuffix, "The game's feed");
}

bool GameplayCapture::PlayLastRecording()
{
    return Play(LastRecordingPath(), "Last run");
}

bool GameplayCapture::Play(const std::string& path, const std::string& title)
{
    m_Playing.Clear();
    m_PlayerFrame.clear();
    m_PlayerIndex = 0;
    m_PlayerTicks = 0;
    std::string error;
    // A well-formed file without frames fails here too, but leaves the error empty, hence the test
    // before logging. The player is presented even on failure, to show the message.
    if (path.empty() || !m_Playing.Read(path, &error) || m_Playing.FrameCount() == 0)
    {
        if (!path.empty() && !error.empty())
            fprintf(stderr, "grum: no recording to play: %s\n", error.c_str());
        m_Playing.Clear();
        m_Message = "No recording to play yet.";
        Present(Screen::Player);
        return false;
    }
    const std::string summary = Summary(m_Playing);
    m_Message = summary.empty() ? title : title + ": " + summary;
    // Decoded before Present, so the presenter finds the first picture ready.
    ShowPlayerFrame(0);
    Present(Screen::Player);
    return true;
}

void GameplayCapture::ShowPlayerFrame(size_t index)
{
    m_PlayerIndex = index;
    // A damaged frame is shown black at full size, so the buffer still matches PlayerWidth and
    // PlayerHeight.
    if (!m_Playing.DecodeFrame(index, m_PlayerFrame))
        m_PlayerFrame.assign(size_t(m_Playing.width) * m_Playing.height * 3, 0);
    // Play does not reset the serial, so frame 0 of another recording also counts as new.
    ++m_PlayerSerial;
}

void GameplayCapture::CloseScreen()
{
    const Screen was = m_Shown;
    if (was == Screen::None)
        return;
    if (was == Screen::Player)
        m_Playing.Clear();
    Present(Screen::None);
    // Called after the screen is closed, so a screen opened by the handler stays open.
    if (was == Screen::SharingDialog && m_DialogClosed)
        m_DialogClosed();
}

void GameplayCapture::FrameShown(double seconds, const std::function<bool(ImageRGBA8&)>& read)
{
    if (m_ReadyPending)
    {
        m_ReadyPending = false;
        m_Ready(IsRecordingSupported());
    }
    if (m_Shown == Screen::Player && m_Playing.FrameCount() > 0)
    {
        // The replay holds each recorded frame for as many shown frames as it stood for, and stops on the last.
        const size_t next = size_t(++m_PlayerTicks / m_Playing.frameStep);
        // With a step of 3, ticks 1 and 2 give index 0, already shown, and tick 3 gives 1. Of 10
        // frames, tick 30 gives 10, past the end, and frame 9 stays.
        if (next < m_Playing.FrameCount() && next != m_PlayerIndex)
            ShowPlayerFrame(next);
    }
    if (!m_Recording || m_Paused)
        return;
    // Asked before the count goes up, so a step of 3 picks counts 0, 3 and 6. The count rises even
    // if reading fails then, and the next try comes a full step later.
    const bool keep = RecordsNextFrame();
    ++m_ShownSinceFrame;
    if (!keep)
        return;
    ImageRGBA8 picture;
    // A recorded frame stands for its whole step: 1/60 s at step 3 adds 0.05 s. A refused frame
    // adds no time.
    if (read && read(picture) && m_Current.AddFrame(picture, kShrink))
        m_RecordedSeconds += seconds * m_Current.frameStep;
}

// A limit of 0 means no limit. Reaching the limit stops new frames, but the recording stays open
// until StopRecording.
bool GameplayCapture::RecordsNextFrame() const
{
    // Frame steps summed in floating point fall a hair short of a whole length.
    return m_Recording && !m_Paused && m_ShownSinceFrame % m_Current.frameStep == 0 &&
           !(m_MaxSeconds > 0 && m_RecordedSeconds >= m_MaxSeconds - 1e-6);
}

// Also drops the folder, the handlers and the presenter, so the set-up must be done again.
void GameplayCapture::Reset()
{
    *this = GameplayCapture();
}
