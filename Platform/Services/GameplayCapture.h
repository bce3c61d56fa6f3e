#pragma once

#include "Platform/Services/GameplayRecording.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ImageRGBA8;

// The gameplay-video capture and sharing service by meaning: it records the frames the shell shows into a file
// in the save folder, attaches entries to the recording, shows its sharing dialog and plays recordings back in its
// player. There is no outside service here: a recording shared while online joins the local feed (a folder beside
// it), offline the dialog refuses. Recording needs frames to read and a folder to keep them: a run that draws
// nothing has neither. The service's screens are drawn by whoever presents them (SetPresenter); it says what is
// shown and what they show. Main thread only; time is counted in shown frames and their clock steps.
class GameplayCapture
{
public:
    enum class Screen
    {
        None,
        SharingDialog,
        Player,
    };
    enum class ShareOutcome
    {
        Shared,
        Offline,
        NoRecording,
        Failed,
    };

    // Every recorded frame keeps each fourth pixel of each fourth row.
    static constexpr uint32_t kShrink = 4;
    // Shown frames per recorded frame; a low-memory device records half as many.
    static constexpr uint32_t kFrameStep = 3;
    static constexpr const char* kLastRecordingName = "LastRun.grumvid";

    static GameplayCapture& Shared();

    // Set up by the shell: where recordings live (none: recording unsupported), whether shown frames can be read,
    // and what says the network is reachable.
    void SetRecordingFolder(const std::string& folder) { m_Folder = folder; }
    void SetFramesReadable(bool readable) { m_FramesReadable = readable; }
    void SetNetworkCheck(std::function<bool()> check) { m_NetworkCheck = std::move(check); }

    bool IsSupported() const { return true; }
    bool IsRecordingSupported() const { return m_FramesReadable && !m_Folder.empty(); }
    void SetLowMemoryDevice(bool lowMemory) { m_LowMemory = lowMemory; }
    bool IsLowMemoryDevice() const { return m_LowMemory; }
    void SetMaxRecordingMinutes(double minutes) { m_MaxSeconds = minutes > 0 ? minutes * 60.0 : 0.0; }

    // Starting drops the frames of the recording before; stopping writes the file.
    void StartRecording();
    void StopRecording();
    void PauseRecording();
    void ResumeRecording();
    bool IsRecording() const { return m_Recording; }
    bool IsPaused() const { return m_Paused; }
    void SetMetadata(const std::string& key, const std::string& value);
    const GameplayRecording& GetRecording() const { return m_Recording ? m_Current : m_Last; }
    std::string LastRecordingPath() const;

    // Events. The ready event comes on the first shown frame after a handler is set, with whether recording is
    // supported.
    void SetReadyForRecordingHandler(std::function<void(bool enabled)> handler);
    void SetSharingDialogClosedHandler(std::function<void()> handler) { m_DialogClosed = std::move(handler); }
    void SetPresenter(std::function<void(Screen shown)> presenter) { m_Presenter = std::move(presenter); }

    // The sharing dialog for the last recording.
    void ShowSharingDialog();
    // The dialog's Share button: the recording joins the feed, unless the network is unreachable.
    ShareOutcome Share();
    // A page of the service by path: "/feed/game" plays the newest shared recording (the last one when none is).
    bool ShowPage(const std::string& path);
    bool PlayLastRecording();
    // Close on the dialog or the player; closing the dialog sends its closed event.
    void CloseScreen();
    Screen GetShownScreen() const { return m_Shown; }
    // What the shown screen says (the recording's entries, a refusal, the end of a replay).
    const std::string& GetMessage() const { return m_Message; }

    // The player: the frame it shows now (RGB, rows top first) and where it is.
    const std::vector<uint8_t>& PlayerFrame() const { return m_PlayerFrame; }
    uint32_t PlayerWidth() const { return m_Playing.width; }
    uint32_t PlayerHeight() const { return m_Playing.height; }
    size_t PlayerFrameIndex() const { return m_PlayerIndex; }
    size_t PlayerFrameCount() const { return m_Playing.FrameCount(); }
    // Bumped each time the player shows another frame, so a presenter uploads only new ones.
    uint64_t PlayerFrameSerial() const { return m_PlayerSerial; }

    // The shell's hook after each shown frame: `seconds` is the frame's clock step; `read` gives the picture and
    // is asked only when the frame is recorded.
    void FrameShown(double seconds, const std::function<bool(ImageRGBA8&)>& read);
    // Whether FrameShown keeps the next frame shown, so that a run which leaves frames undrawn draws that one.
    bool RecordsNextFrame() const;

    // Back to a fresh service (tests).
    void Reset();

private:
    bool Play(const std::string& path, const std::string& title);
    void ShowPlayerFrame(size_t index);
    void Present(Screen screen);
    std::string SharedFolder() const;

    std::string m_Folder;
    bool m_FramesReadable = false;
    std::function<bool()> m_NetworkCheck;
    bool m_LowMemory = false;
    double m_MaxSeconds = 0;

    bool m_Recording = false;
    bool m_Paused = false;
    double m_RecordedSeconds = 0;
    uint64_t m_ShownSinceFrame = 0;
    GameplayRecording m_Current;
    GameplayRecording m_Last;

    std::function<void(bool)> m_Ready;
    bool m_ReadyPending = false;
    std::function<void()> m_DialogClosed;
    std::function<void(Screen)> m_Presenter;
    Screen m_Shown = Screen::None;
    std::string m_Message;

    GameplayRecording m_Playing;
    size_t m_PlayerIndex = 0;
    uint64_t m_PlayerTicks = 0;
    uint64_t m_PlayerSerial = 0;
    std::vector<uint8_t> m_PlayerFrame;
};
