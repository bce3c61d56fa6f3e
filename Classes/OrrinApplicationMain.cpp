#include "Classes/OrrinApplicationMain.h"

#include "Classes/DeviceSettings.h"
#include "Classes/GameControllers.h"
#include "Classes/InputScriptWaits.h"
#include "Classes/Orrin/DisplayManager.h"
#include "Classes/OrrinAppController.h"
#include "Classes/OrrinRenderingAPI.h"
#include "Classes/ShellAudioCapture.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellGlobals.h"
#include "Classes/ShellOptions.h"
#include "Classes/ShellPlayerEngine.h"
#include "Classes/ShellScriptServices.h"
#include "Classes/ShellServices.h"
#include "Game/Backend/Network/NetworkInitialiser.h"
#include "Game/Sequencer/Perlin.h"
#include "Game/Shared/BuildConfig.h"
#include "Classes/UI/Keyboard.h"
#include "Platform/Audio/AudioKit.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLWindow.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostBundle.h"
#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostConfigFile.h"
#include "Platform/Host/HostDesktopURL.h"
#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/HostInputScript.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostSdlInput.h"
#include "Platform/Host/HostSignals.h"
#include "Platform/Host/PreferencesStore.h"
#include "Platform/Net/NetSession.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/Services/AdProvider.h"
#include "Platform/Services/SocialNetworkClient.h"
#include "Runtime/GfxDevice/GpuPassTimer.h"
#include "Runtime/ProceduralMaterial/ProceduralMaterialQueue.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string ExecutableFolder()
{
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    std::string executable(path, (size_t)length);
    size_t slash = executable.find_last_of('/');
    return slash == std::string::npos ? "." : executable.substr(0, slash);
}

void PrintMessages(const std::vector<std::string>& messages)
{
    for (const std::string& m : messages)
        fprintf(stderr, "grum: %s\n", m.c_str());
}

std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A file made and removed again: the one test that sees read-only mounts, permissions and full quotas alike.
bool CanCreateFileIn(const std::string& folder, std::string& reason)
{
    std::string probe = folder + "/.grum-write-test-XXXXXX";
    int fd = mkstemp(probe.data());
    if (fd < 0)
    {
        reason = strerror(errno);
        return false;
    }
    close(fd);
    unlink(probe.c_str());
    return true;
}

// One run of the game: each step of the start-up, the frames and the end is a function of its own, in order.
class ShellRun
{
public:
    ShellRun(int argc, const char* const* argv, const ShellOptions& options, const OrrinRunEnvironment& environment)
        : m_Argc(argc), m_Argv(argv), m_Options(options), m_Environment(environment),
          m_Start(std::chrono::steady_clock::now())
    {
    }
    ~ShellRun() { TearDown(); }

    int Run()
    {
        // A failed write of an earlier run in this process is not this run's.
        clearerr(stdout);
        int status = Play();
        // The outputs written along the way are checked once nothing more goes into them: a Result line lost to
        // a full disk fails the run as a frame that cannot be written does.
        if (!TearDown() && status == 0)
            status = 1;
        return status;
    }

private:
    int Play()
    {
        ResetShellGlobals();
        if (!LoadDeviceProfile())
            return 1;
        // Outputs are checked before anything is started, so a run never plays only to fail at its end.
        if (!CheckOutputs())
            return 1;
        MakeEngine();
        InitShellEnvironment(HostCurrentDeviceProfile(), *m_Engine, m_Options.window);
        if (!StartRuntime())
            return 1;
        OpenPreferences();
        OpenBundle();
        if (!LoadAdSettings() || !LoadSocialSettings())
            return 1;
        LoadBuildConfig();
        MakeApplication();
        if (m_Options.window && !OpenWindow())
            return 1;
        if (!m_Options.inputScript.empty() && !LoadInputScript())
            return 1;
        int status = PlayFrames();
        if (!SavePreferences() && status == 0)
            status = 1;
        return status;
    }

    // A profile named on the command line that cannot be read ends the run, as the ad and social settings do.
    bool LoadDeviceProfile()
    {
        HostDeviceProfile& profile = HostCurrentDeviceProfile();
        profile = HostDeviceProfile();
        const std::string& path = m_Options.deviceProfile;
        if (!path.empty())
        {
            std::string text, reason;
            if (!HostReadConfigText(path, text, &reason))
            {
                fprintf(stderr, "grum: cannot read the device profile '%s': %s\n", path.c_str(), reason.c_str());
                return false;
            }
            std::vector<std::string> messages;
            if (!profile.LoadFromText(text, path, &messages))
                PrintMessages(messages);
        }
        ResetDeviceSettingsCache();
        return true;
    }

    // No path: nothing to open.
    static bool OpenLog(const std::string& path, const char* what, FILE*& file)
    {
        if (path.empty())
            return true;
        file = fopen(path.c_str(), "w");
        if (!file)
            fprintf(stderr, "grum: cannot write the %s '%s': %s\n", what, path.c_str(), strerror(errno));
        return file != nullptr;
    }

    bool CheckOutputs()
    {
        std::string reason;
        if (!m_Options.framesDir.empty())
        {
            if (!HostMakeFolders(m_Options.framesDir, &reason, 0755) || !CanCreateFileIn(m_Options.framesDir, reason))
            {
                fprintf(stderr, "grum: cannot write frames into '%s': %s\n", m_Options.framesDir.c_str(),
                        reason.c_str());
                return false;
            }
        }
        if (!OpenLog(m_Options.frameLog, "frame log", m_FrameLog) ||
            !OpenLog(m_Options.passLog, "pass log", m_PassLog))
            return false;
        GpuPassTimer::SetLog(m_PassLog);
        if (!m_Options.audioOut.empty() && !m_AudioCapture.Open(m_Options.audioOut, reason))
        {
            fprintf(stderr, "grum: cannot write the sound '%s': %s\n", m_Options.audioOut.c_str(), reason.c_str());
            return false;
        }
        if (!m_Options.screenshot.empty())
        {
            const std::string& path = m_Options.screenshot;
            struct stat info;
            bool exists = stat(path.c_str(), &info) == 0;
            if (exists && !S_ISREG(info.st_mode))
                reason = "it is not a regular file";
            else if (exists && access(path.c_str(), W_OK) != 0)
                reason = strerror(errno);
            else if (!exists)
                CanCreateFileIn(FolderOf(path), reason);
            if (!reason.empty())
            {
                fprintf(stderr, "grum: cannot write the screenshot '%s': %s\n", path.c_str(), reason.c_str());
                return false;
            }
        }
        return true;
    }

    static int64_t VirtualUtcNow(void* context)
    {
        const auto* run = static_cast<const ShellRun*>(context);
        const double ticksPerSecond = double(System::TimeSpan::TicksPerSecond);
        return System::DateTime::kUnixEpochTicks + int64_t(run->m_Options.startTime) * System::TimeSpan::TicksPerSecond +
               int64_t(run->m_Clock->Now() * ticksPerSecond);
    }

    void MakeEngine()
    {
        // A window plays sound on the device; a headless run mixes nothing and keeps time with its frames, or, to
        // write its sound, mixes offline as its frames go by.
        AudioKitOfflineDevice capture;
        capture.sampleRate = ShellAudioCapture::kSampleRate;
        capture.speakerMode = AUDIOKIT_SPEAKERMODE_STEREO;
        AudioKit_SetOfflineDevice(capture);
        AudioKit_SetDefaultOutput(m_Options.window            ? AUDIOKIT_OUTPUTTYPE_DEVICE
                                  : m_AudioCapture.IsOpen() ? AUDIOKIT_OUTPUTTYPE_OFFLINE
                                                            : AUDIOKIT_OUTPUTTYPE_NOSOUND);
        if (m_Options.window)
            m_Clock = std::make_unique<HostRealClock>();
        else
        {
            m_Clock = std::make_unique<HostVirtualClock>();
            System::DateTime::SetUtcNowSource(&ShellRun::VirtualUtcNow, this);
            // What the game hears back from a server then depends on the frames, not on the machine's speed.
            NetSession::SetSettleClock([clock = m_Clock.get()] { return clock->Now(); });
            // A signal ends the run at once, not once the transfers it waits for have ended.
            NetSession::SetSettleInterrupt([] { return HostTerminationRequested(); });
            // Nor what it shows of the textures generated on the procedural worker.
            ProceduralMaterialQueue::SetSettleEachFrame(true);
        }
        // Camera shake draws from Perlin tables; a headless run that must repeat cannot seed them from the clock.
        RevuRizad::Shared::Perlin::SetSeed(m_Options.window ? std::nullopt : std::optional<int32_t>(1));
        m_Engine = m_Environment.makeEngine
                       ? m_Environment.makeEngine(*m_Clock)
                       : std::make_unique<ShellPlayerEngine>(m_Options.dataFolder, m_Clock.get());
        ShellEngine::Set(m_Engine.get());
        m_Engine->ShellSetJobWorkerCount(m_Options.jobWorkers);
        m_Engine->ShellSetFrameLog(m_FrameLog);
    }

    bool StartRuntime()
    {
        std::vector<const char*> engineArgv;
        engineArgv.push_back(m_Argc > 0 ? m_Argv[0] : "grum");
        for (const std::string& a : m_Options.engineArguments)
            engineArgv.push_back(a.c_str());
        if (!m_Engine->ShellRuntimeInit((int)engineArgv.size(), engineArgv.data()))
            return false;
        RegisterShellFeatures();
        if (!m_Options.backendNodes.empty())
            Network::NetworkInitialiser::SetSeedAddresses(m_Options.backendNodes);
        HostIgnoreBrokenPipe();
        return true;
    }

    void OpenPreferences()
    {
        HostUserFolders folders = m_Environment.userFolders;
        if (folders.config.empty() && folders.data.empty())
            folders = HostUserFoldersFromEnvironment();
        SetShellUserFolders(folders);
        std::string error;
        if (folders.config.empty() || !HostMakeFolders(folders.config, &error))
        {
            // The run still plays, but what it changes is lost: it ends as one whose save failed.
            m_PreferencesUnsaved = folders.config.empty() ? "no home folder" : error;
            fprintf(stderr, "grum: %s; preferences are kept for this run only\n", m_PreferencesUnsaved.c_str());
            GetPreferencesStore().Open(std::string());
            return;
        }
        const bool read = GetPreferencesStore().Open(folders.config + "/Preferences.txt", &error);
        if (!error.empty())
            fprintf(stderr, "grum: %s%s\n", error.c_str(), read ? "" : " (starting with the default preferences)");
    }

    void OpenBundle()
    {
        std::string bundlePath = m_Environment.bundlePath.empty() ? ExecutableFolder() : m_Environment.bundlePath;
        std::vector<std::string> messages;
        HostBundle::Main().Open(bundlePath, m_Options.dataFolder, &messages);
        PrintMessages(messages);
    }

    bool LoadAdSettings()
    {
        AdProviderConfig& config = AdProvider::Shared().GetConfig();
        config = AdProviderConfig();
        return LoadServiceSettings(config, m_Options.adSettings, "AdProvider.txt", "ad settings");
    }

    bool LoadSocialSettings()
    {
        SocialNetworkConfig& config = SocialNetworkClient::Shared().GetConfig();
        config = SocialNetworkConfig();
        return LoadServiceSettings(config, m_Options.socialSettings, "SocialNetwork.txt", "social network settings");
    }

    // A file named on the command line must be readable; without one the data folder's copy is read when there
    // is one, and must be readable then. Lines a file gets wrong keep their defaults.
    template <class Config>
    bool LoadServiceSettings(Config& config, const std::string& namedPath, const char* dataFile, const char* what)
    {
        const bool named = !namedPath.empty();
        const std::string path = named ? namedPath : HostBundle::Main().GetDataPath() + "/" + dataFile;
        if (!named && access(path.c_str(), F_OK) != 0)
            return true;
        std::string text, reason;
        if (!HostReadConfigText(path, text, &reason))
        {
            fprintf(stderr, "grum: cannot read the %s '%s': %s\n", what, path.c_str(), reason.c_str());
            return false;
        }
        std::vector<std::string> messages;
        config.LoadFromText(text, path, &messages);
        PrintMessages(messages);
        return true;
    }

    // The services' identifiers and keys; a build without the file runs with none (the reason is printed).
    void LoadBuildConfig()
    {
        std::vector<std::string> messages;
        Game::BuildConfig::LoadSettings(HostBundle::Main().GetDataPath() + "/BuildConfig.txt", &messages);
        PrintMessages(messages);
    }

    void MakeApplication()
    {
        HostScreenList::Shared().SetMainFromProfile(HostCurrentDeviceProfile());
        m_Loop = std::make_unique<HostRunLoop>(*m_Clock);
        HostRunLoop::SetMain(m_Loop.get());
        m_Application = std::make_unique<HostApplication>(*m_Loop, HostNotificationCenter::Default());
        // A headless run's date is its own clock's, so a notification fires at the same frame every run.
        if (!m_Options.window)
            m_Application->SetDateSource([this] {
                return double(m_Options.startTime) - kReferenceDateUnixSeconds + m_Clock->Now();
            });
        // No alert here: the line stands for the banner a notification shows while the game is not in front.
        m_Application->SetNotificationPresenter([](const HostLocalNotification& notification) {
            printf("grum: notification \"%s\"\n", notification.alertBody.value_or("").c_str());
        });
    }

    // Keys and text go to the on-screen keyboard while it is up. Everything else goes to the engine's script
    // input as well as to the application; only the script input hands keys and text to the engine (at the
    // start of the next frame), so the engine sees each key once.
    void HandleInput(const HostInputEvent& e)
    {
        // A rewarded video covers the game and takes its touches and keys.
        if (AdProvider::Shared().HandleInputWhileShowing(e))
            return;
        if (KeyboardHandleInputEvent(e))
            return;
        m_Engine->ShellHandleInputEvent(e);
        m_Application->HandleEvent(e);
    }

    bool OpenWindow()
    {
        const HostDeviceProfile& profile = HostCurrentDeviceProfile();
        GLWindow::Options windowOptions;
        windowOptions.width = (int)profile.screenWidth;
        windowOptions.height = (int)profile.screenHeight;
        // Metal presents to a window made for Vulkan; the probe makes it again for OpenGL ES when it falls back.
        windowOptions.vulkan = m_Options.metal && !m_Options.nullGfx;
        // The null device draws nothing: its window only shows the game is running and takes the input.
        windowOptions.noRendering = m_Options.nullGfx;
        std::string error;
        m_Window = GLWindow::Create(windowOptions, &error);
        if (!m_Window)
        {
            fprintf(stderr, "grum: cannot open a window: %s\n", error.c_str());
            return false;
        }
        SetShellGLWindow(m_Window.get());
        // Only a windowed run opens links in the desktop's browser; headless runs just record them.
        m_Application->SetURLOpener([](const std::string& url) { return HostOpenURLWithDesktop(url); });
        m_SdlInput = std::make_unique<HostSdlInputSource>([this](const HostInputEvent& e) { HandleInput(e); });
        m_SdlInput->SetWindow([window = m_Window.get()] { return window->GetId(); });
        m_SdlInput->SetMapping((float)windowOptions.width, (float)windowOptions.height, profile.screenWidth,
                               profile.screenHeight);
        m_SdlInput->AddToRunLoop(*m_Loop);
        return true;
    }

    bool LoadInputScript()
    {
        HostInputScript script;
        if (!HostReadInputScript(m_Options.inputScript, script))
        {
            PrintMessages(script.errors);
            if (script.errors.empty())
                fprintf(stderr, "grum: cannot read the input script %s\n", m_Options.inputScript.c_str());
            return false;
        }
        m_ScriptWaits = std::make_unique<InputScriptWaits>(script.events);
        m_ScriptInput = std::make_unique<HostInputScriptSource>(
            script.events, [this](const HostInputEvent& e) { HandleInput(e); });
        m_ScriptInput->SetWaitMet([waits = m_ScriptWaits.get()](const HostInputEvent& e) { return waits->Met(e); });
        m_ScriptInput->AddToRunLoop(*m_Loop);
        return true;
    }

    void WriteFrame()
    {
        ++m_Presented;
        if (m_Options.framesAt.empty())
            SaveFrame(m_Presented);
    }

    // With --draw-ahead: whether the frame is a saved one or one of the frames just before a saved one.
    bool DrawsFrame(long frame) const
    {
        const auto near = [&](long saved) { return frame <= saved && frame >= saved - m_Options.drawAhead; };
        if (m_Options.framesAt.empty())
            return near(m_Options.frames);
        return std::any_of(m_Options.framesAt.begin(), m_Options.framesAt.end(), near);
    }

    // Whether the next frame shown is one the gameplay recording keeps and the run draws.
    bool DrawsRecordedFrame() const
    {
        const long undrawnAfter = m_Options.undrawnRecordingAfter;
        return GameplayCaptureRecordsNextFrame() &&
               (undrawnAfter < 0 || GameplayCaptureRecordedFrames() < size_t(undrawnAfter));
    }

    // The frames --frames-at names, by the number of the played frame.
    void WriteChosenFrame(uint64_t frame)
    {
        if (std::binary_search(m_Options.framesAt.begin(), m_Options.framesAt.end(), long(frame)))
            SaveFrame(frame);
    }

    void SaveFrame(uint64_t number)
    {
        if (m_Options.framesDir.empty() || m_FrameWriteFailed)
            return;
        // A frame that cannot be written ends the run: every later one would fail the same way.
        if (!WriteMainDisplayPNG(OrrinFrameFileName(m_Options.framesDir, number)))
        {
            m_FrameWriteFailed = true;
            m_Application->Terminate();
        }
    }

    // The sound of the frame just played: the mixer runs up to the frame clock's time, so a frame's sounds land
    // at its place in the file whatever the machine's speed. False when the sound could not be written, which has
    // ended the run.
    bool MixFrameSound(uint64_t frame)
    {
        if (!m_AudioCapture.IsOpen())
            return true;
        // Diagnostics beside the sound: which clips the frame started and where its sound begins in the file.
        for (const std::string& clip : s_StartedClips)
            fprintf(stderr, "grum: frame %llu at %.4f s starts the sound '%s'\n", (unsigned long long)frame,
                    double(m_AudioCapture.FramesWritten()) / ShellAudioCapture::kSampleRate, clip.c_str());
        s_StartedClips.clear();
        const uint64_t due = uint64_t(std::llround(m_Clock->Now() * ShellAudioCapture::kSampleRate));
        while (m_AudioCapture.FramesWritten() < due)
        {
            const uint32_t frames = uint32_t(std::min<uint64_t>(due - m_AudioCapture.FramesWritten(), 4096));
            // A sound that cannot be written ends the run as a frame that cannot does; the file is named at the
            // end.
            if (!m_AudioCapture.Append(m_Engine->ShellMixAudio(frames), frames))
            {
                m_Application->Terminate();
                return false;
            }
        }
        return true;
    }

    // Hashing the state costs far more than playing a frame: without "=every" only a frame that ends the run is
    // hashed, and one whose run ends otherwise (a quit event, a closed window) when the run terminates.
    void HashFrame(const OrrinAppController& controller, uint64_t frame)
    {
        if (m_Options.stateHash == ShellOptions::StateHash::kNone)
            return;
        if (m_Options.stateHash == ShellOptions::StateHash::kEnd && !controller.frameLimitReached() &&
            !HostTerminationRequested())
        {
            m_HashPending = true;
            return;
        }
        m_HashPending = false;
        m_LastHash = m_Engine->ShellStateHash();
        if (m_Options.stateHash == ShellOptions::StateHash::kEveryFrame && !m_LastHash.empty())
            printf("grum: frame %llu state hash %s\n", (unsigned long long)frame, m_LastHash.c_str());
    }

    void HashAtTermination()
    {
        if (!m_HashPending)
            return;
        m_HashPending = false;
        m_LastHash = m_Engine->ShellStateHash();
    }

    int PlayFrames()
    {
        auto controller = std::make_unique<OrrinAppController>(*m_Application, *m_Engine);
        controller->setGLESCeiling(m_Options.glesVersion);
        controller->setNullGraphics(m_Options.nullGfx);
        SetMetalRequested(m_Options.metal);
        SetDeveloperRenderingSize(m_Options.renderWidth, m_Options.renderHeight);
        controller->setGfxThread(m_Options.gfxThread);
        m_Application->SetDelegate(controller.get());
        InstallGameplayCapture(!m_Options.nullGfx);
        controller->setPresentHook([this] {
            WriteFrame();
            const double now = m_Clock->Now();
            GameplayCaptureFrameShown(now - m_LastShownAt);
            m_LastShownAt = now;
        });
        controller->setPlayedFrameHook([this, c = controller.get()](uint64_t frame) {
            // The engine has been cleaned up when the sound ended the run.
            if (!MixFrameSound(frame))
                return;
            HashFrame(*c, frame);
            // A frame the gameplay recording keeps is drawn too, as the replay shows it, unless the run never
            // plays that part of its replay: a third of a run's frames drawn in full is most of what a drawn run
            // costs.
            if (m_Options.drawAhead >= 0)
                m_Engine->ShellSetFrameDrawingDiscarded(!DrawsFrame(long(frame) + 1) && !DrawsRecordedFrame());
        });
        if (m_Options.drawAhead >= 0)
            m_Engine->ShellSetFrameDrawingDiscarded(!DrawsFrame(1));
        controller->setTerminateHook([this] { HashAtTermination(); });
        if (!m_Options.framesAt.empty())
            controller->setShownFrameHook([this](uint64_t frame) { WriteChosenFrame(frame); });
        if (m_Options.stateHash == ShellOptions::StateHash::kEnd)
            m_Engine->ShellKeepStateHashAtQuit();
        controller->setFrameLimit(m_Options.frames);
        if (m_AudioCapture.IsOpen())
            m_Engine->ShellSetAudioPlayObserver([](const char* clip) { s_StartedClips.emplace_back(clip ? clip : ""); });
        HostClearTerminationRequest();
        HostInstallTerminationHandlers();
        m_Application->Run();
        HostRestoreTerminationHandlers();
        HostClearTerminationRequest();
        int status = controller->exitStatus();
        ReportPendingWait();
        if (m_FrameWriteFailed)
            status = 1;
        std::string reason;
        if (!m_AudioCapture.Close(reason))
        {
            fprintf(stderr, "grum: cannot write the sound '%s': %s\n", m_Options.audioOut.c_str(), reason.c_str());
            status = 1;
        }
        if (status == 0 && !controller->startupFailed())
        {
            if (!m_Options.screenshot.empty() && !WriteMainDisplayPNG(m_Options.screenshot))
                status = 1;
            PrintSummary(*controller);
        }
        m_Engine->ShellSetAudioPlayObserver(nullptr);
        s_StartedClips.clear();
        m_Application->SetDelegate(nullptr);
        controller.reset();
        DisplayManager::Destroy();
        return status;
    }

    // A run that ended while its script still waited did not play what the script meant: say so, apart from the
    // run's own lines.
    void ReportPendingWait()
    {
        if (const HostInputEvent* wait = m_ScriptInput ? m_ScriptInput->GetPendingWait() : nullptr)
            fprintf(stderr, "grum: the run ended while the input script waited (at %g s) for a log line holding \"%s\"\n",
                    wait->time, wait->text.c_str());
    }

    // Standard output carries only what the run did, the same for the same data and input; the wall time
    // differs from run to run and goes with the diagnostics.
    void PrintSummary(const OrrinAppController& controller)
    {
        const OrrinDisplaySurface* s = controller.mainDisplay() ? controller.mainDisplay()->surface() : nullptr;
        std::string extra = m_Engine->ShellRunSummary();
        std::string device = s ? s->SummaryName() : std::string("no graphics device");
        printf("grum: %llu frames (%llu presented), %s, %ux%u%s%s\n", (unsigned long long)controller.frameCount(),
               (unsigned long long)m_Presented, device.c_str(), s ? s->systemWidth : 0, s ? s->systemHeight : 0,
               extra.empty() ? "" : ", ", extra.c_str());
        if (m_Options.stateHash != ShellOptions::StateHash::kNone)
            printf("grum: state hash %s\n", m_LastHash.empty() ? "none (no level was played)" : m_LastHash.c_str());
        fflush(stdout);
        // The wall time covers the drawing of the frames still queued in the driver.
        if (GLContext* context = MainGLContext())
            context->FinishFrames();
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
        fprintf(stderr, "grum: %.3f s of wall time for %llu frames\n", wall,
                (unsigned long long)controller.frameCount());
        fprintf(stderr, "grum: the main thread took %.3f ms a frame (median), %.3f ms of it waiting for the render worker\n",
                controller.medianFrameTime() * 1e3, controller.medianFrameWait() * 1e3);
        fputs(m_Engine->ShellFrameProfile().c_str(), stderr);
    }

    // A save that fails at the end would otherwise lose the session's preferences without a word.
    bool SavePreferences()
    {
        std::string error = m_PreferencesUnsaved;
        if (error.empty() ? GetPreferencesStore().Flush(&error) : !GetPreferencesStore().IsDirty())
            return true;
        fprintf(stderr, "grum: the preferences were not saved: %s\n", error.c_str());
        return false;
    }

    // A log's buffered lines go out at its close; false (with the message) when any of it was lost.
    static bool CloseLog(FILE*& file, const std::string& path, const char* what)
    {
        if (!file)
            return true;
        const bool flushed = fflush(file) == 0;
        const int error = errno;
        const bool written = flushed && !ferror(file);
        const bool closed = fclose(file) == 0;
        file = nullptr;
        if (written && closed)
            return true;
        fprintf(stderr, "grum: cannot write the %s '%s': %s\n", what, path.c_str(),
                !flushed ? strerror(error) : !closed ? strerror(errno) : "some of its lines were lost");
        return false;
    }

    static bool FlushStandardOutput()
    {
        const bool flushed = fflush(stdout) == 0;
        const int error = errno;
        if (flushed && !ferror(stdout))
            return true;
        fprintf(stderr, "grum: cannot write the standard output: %s\n",
                flushed ? "some of its lines were lost" : strerror(error));
        clearerr(stdout);
        return false;
    }

    // False when standard output or a log lost lines (each is named on standard error).
    bool TearDown()
    {
        if (m_TornDown)
            return true;
        m_TornDown = true;
        if (m_SdlInput)
            m_SdlInput->RemoveFromRunLoop();
        if (m_ScriptInput)
            m_ScriptInput->RemoveFromRunLoop();
        m_SdlInput.reset();
        m_ScriptInput.reset();
        m_ScriptWaits.reset();
        ResetRenderingAPISelection();
        SetShellGLWindow(nullptr);
        m_Window.reset();
        m_Application.reset();
        HostRunLoop::SetMain(nullptr);
        m_Loop.reset();
        ShellEngine::Set(nullptr);
        if (m_Engine)
            m_Engine->ShellSetFrameLog(nullptr);
        m_Engine.reset();
        if (m_PassLog)
            GpuPassTimer::SetLog(nullptr);
        bool written = CloseLog(m_FrameLog, m_Options.frameLog, "frame log");
        written = CloseLog(m_PassLog, m_Options.passLog, "pass log") && written;
        System::DateTime::SetUtcNowSource(nullptr, nullptr);
        NetSession::SetSettleClock(nullptr);
        NetSession::SetSettleInterrupt(nullptr);
        ProceduralMaterialQueue::SetSettleEachFrame(false);
        GameControllersUnload();
        return FlushStandardOutput() && written;
    }

    int m_Argc;
    const char* const* m_Argv;
    const ShellOptions& m_Options;
    const OrrinRunEnvironment& m_Environment;
    std::chrono::steady_clock::time_point m_Start;
    std::unique_ptr<HostClock> m_Clock;
    double m_LastShownAt = 0;
    std::unique_ptr<ShellEngine> m_Engine;
    std::unique_ptr<HostRunLoop> m_Loop;
    std::unique_ptr<HostApplication> m_Application;
    std::unique_ptr<GLWindow> m_Window;
    std::unique_ptr<HostSdlInputSource> m_SdlInput;
    std::unique_ptr<HostInputScriptSource> m_ScriptInput;
    std::unique_ptr<InputScriptWaits> m_ScriptWaits;
    uint64_t m_Presented = 0;
    bool m_FrameWriteFailed = false;
    ShellAudioCapture m_AudioCapture;
    FILE* m_FrameLog = nullptr;
    FILE* m_PassLog = nullptr;
    bool m_TornDown = false;
    // Why the preferences have no file this run; empty when they have one.
    std::string m_PreferencesUnsaved;
    // The clips started since the last played frame (the engine's observer is a plain function).
    static inline std::vector<std::string> s_StartedClips;
    std::string m_LastHash;
    bool m_HashPending = false;
};
} // namespace

std::string OrrinFrameFileName(const std::string& folder, unsigned long long index)
{
    char name[32];
    snprintf(name, sizeof name, "frame-%06llu.png", index);
    return folder.empty() ? name : folder + "/" + name;
}

int OrrinApplicationMain(int argc, const char* const* argv, const ShellOptions& options)
{
    return OrrinRunApplication(argc, argv, options, OrrinRunEnvironment());
}

int OrrinRunApplication(int argc, const char* const* argv, const ShellOptions& options,
                        const OrrinRunEnvironment& environment)
{
    ShellRun run(argc, argv, options, environment);
    return run.Run();
}
