/*
 * Plays a movie file into a GL texture and presents it full screen with the shell's services
 * paused. loadVideo defers to prepareAsset, which opens the file and, on a later turn, tells the
 * delegate that the player is ready; playToView and playToTexture refuse to start before that. The
 * position is worked out from the main loop's clock, and the sound, the end timer and the frame
 * reader follow it. The controller is the player's delegate: it starts playback, draws the current
 * texture in renderFrame, and unloads the player on dismissal.
 */
#include "Classes/Orrin/VideoPlayer.h"

#include "Classes/Orrin/GlesHelper.h"
#include "Classes/Orrin/VideoPlayerSound.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellServiceHooks.h"
#include "Platform/GL/GLContext.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Video/VideoDecoder.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <sys/stat.h>

namespace
{
constexpr int32_t kTimescale = 90000;

// Without a main loop the clock stays at 0, so a playing movie's position does not advance.
double LoopNow()
{
    HostRunLoop* loop = HostRunLoop::GetMain();
    return loop ? loop->Now() : 0;
}

// Runs the block on a later turn of the main loop, or at once without one.
void Later(std::function<void()> block)
{
    if (HostRunLoop* loop = HostRunLoop::GetMain())
        loop->Post(std::move(block));
    else
        block();
}

// Only a regular file counts; a directory at that path is refused.
bool FileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
} // namespace

bool VideoPlayer::s_AudioRouteChanged = false;

MediaTime MediaTime::FromSeconds(double seconds, int32_t timescale)
{
    MediaTime t;
    t.timescale = timescale;
    // Adding a half before the floor rounds to the nearest tick: 0.04 s at 90000 gives 3600, even
    // if the product comes out slightly below it.
    t.value = int64_t(std::floor(seconds * timescale + 0.5));
    t.flags = 1;
    return t;
}

bool VideoPlayer::CanPlayToTexture(const std::string& url)
{
    return url.rfind("file://", 0) == 0 || (url.find("://") == std::string::npos && !url.empty());
}

VideoPlayer::VideoPlayer() : m_Sound(std::make_unique<VideoPlayerSound>()) {}

VideoPlayer::~VideoPlayer()
{
    unloadPlayer();
}

void VideoPlayer::reportError(const std::string& description, const std::string& failureReason, const char* category)
{
    std::fprintf(stderr, "[%s]Error: %s\n", category, description.c_str());
    if (!failureReason.empty())
        std::fprintf(stderr, "%s\n", failureReason.c_str());
}

void VideoPlayer::reportErrorWithString(const char* text, const char* category)
{
    std::fprintf(stderr, "[%s]Error: %s\n", category, text);
}

void VideoPlayer::audioRouteChanged()
{
    s_AudioRouteChanged = true;
}

// Returns true once the load is accepted, not once the movie is playable; later failures arrive
// through the delegate. Without a main loop the preparation runs inside this call, so the delegate
// can be called before it returns.
bool VideoPlayer::loadVideo(const std::string& url)
{
    if (url.empty())
        return false;
    m_Url = url;
    m_FileUrl = CanPlayToTexture(url);
    m_Path = url.rfind("file://", 0) == 0 ? url.substr(7) : url;
    // Each load takes a new number and its posted block keeps a copy. If a second load or an
    // unload comes first, the numbers differ and the stale block does nothing.
    uint64_t generation = ++m_Generation;
    Later([this, generation] {
        if (generation == m_Generation)
            prepareAsset();
    });
    return true;
}

void VideoPlayer::prepareAsset()
{
    if (!m_FileUrl)
    {
        reportError("The requested URL was not found on this server.", "", "prepareAsset");
        if (delegate)
            delegate->onPlayerFailed();
        return;
    }
    if (!FileExists(m_Path))
    {
        reportError("The file \"" + m_Path + "\" couldn't be opened because there is no such file.", "",
                    "prepareAsset");
        if (delegate)
            delegate->onPlayerFailed();
        return;
    }
    // The file is opened into a local, so one that cannot be opened leaves the present item as it
    // was when the delegate is told.
    auto asset = std::make_unique<VideoDecoder>();
    std::string error;
    if (!asset->Open(m_Path, &error))
    {
        reportErrorWithString("Item cannot be played", "prepareAsset");
        reportError("Cannot Open", error, "prepareAsset");
        if (delegate)
            delegate->onPlayerFailed();
        return;
    }
    // The new item replaces the old one: the player's state starts over for it.
    if (m_EndTimer)
        if (HostRunLoop* loop = HostRunLoop::GetMain())
            loop->CancelTimer(m_EndTimer);
    m_EndTimer = 0;
    m_Reader.reset();
    releaseSampling();
    m_Asset = std::move(asset);
    // A movie whose sound cannot be played still shows its pictures.
    error.clear();
    // A false result with an empty error is not reported; only a described failure is.
    if (!m_Sound->Load(m_Path, &error) && !error.empty())
        reportError("Cannot play the sound", error, "prepareAsset");
    // The flags are cleared before the block below is posted, so playback is refused until the new
    // item has reported in. The item starts stopped at 0.
    m_AssetReady = m_ItemReady = m_PlayerReady = false;
    m_Rate = 0;
    m_Position = 0;
    m_RateOrigin = LoopNow();
    m_HasItem = true;
    uint64_t generation = m_Generation;
    Later([this, generation] {
        if (generation != m_Generation)
            return;
        itemStatusReady();
        itemBecameCurrent();
    });
}

void VideoPlayer::itemStatusReady()
{
    m_VideoSize = HostSize{float(m_Asset->GetWidth()), float(m_Asset->GetHeight())};
    m_Duration = MediaTime::FromSeconds(m_Asset->GetDuration(), kTimescale);
    m_AssetReady = true;
    checkReady();
}

void VideoPlayer::itemBecameCurrent()
{
    m_ItemReady = true;
    checkReady();
}

void VideoPlayer::checkReady()
{
    // Both halves of the preparation call this, in either order, and the delegate hears only when
    // the second arrives. The ready flag also keeps it to one call per item, and is set first
    // because the delegate may start playback from inside the callback.
    if (!m_AssetReady || !m_ItemReady || m_PlayerReady)
        return;
    m_PlayerReady = true;
    if (delegate)
        delegate->onPlayerReady();
}

double VideoPlayer::currentTime() const
{
    // The position is the last fixed point plus the time run since, scaled by the rate. With
    // position 2, rate 1 and 3.5 s elapsed it is 5.5, or 5 if the movie lasts only 5 s.
    double t = m_Position + (m_Rate != 0 ? (LoopNow() - m_RateOrigin) * m_Rate : 0);
    double end = m_Duration.Seconds();
    return m_Duration.IsValid() && t > end ? end : t;
}

void VideoPlayer::setRate(double rate)
{
    // The position must be fixed while the old rate and origin still hold; changing either first
    // would rescale the time already played.
    m_Position = currentTime();
    m_RateOrigin = LoopNow();
    m_Rate = rate;
    m_Sound->Follow(m_Position, m_Rate);
    scheduleEnd();
}

void VideoPlayer::scheduleEnd()
{
    HostRunLoop* loop = HostRunLoop::GetMain();
    if (loop && m_EndTimer)
        loop->CancelTimer(m_EndTimer);
    m_EndTimer = 0;
    if (!loop || m_Rate <= 0 || !m_Duration.IsValid())
        return;
    // Movie time left divided by the rate gives clock time: at 4 s of a 10 s movie and rate 2, the
    // end is 3 s away. Rate changes and seeks both move that moment, so both reschedule.
    double remaining = (m_Duration.Seconds() - currentTime()) / m_Rate;
    m_EndTimer = loop->AddTimer(remaining, 0, [this] {
        // The timer has fired, so its id is forgotten before the delegate can unload the player
        // and try to cancel it.
        m_EndTimer = 0;
        playerItemDidReachEnd();
    });
}

void VideoPlayer::playerItemDidReachEnd()
{
    // The position is set to the exact duration, since the timer may fire a little early or late.
    // The delegate comes last because it may unload everything here.
    m_Position = m_Duration.Seconds();
    m_Rate = 0;
    m_Sound->Follow(m_Position, 0);
    if (delegate)
        delegate->onPlayerDidFinishPlayingVideo();
}

void VideoPlayer::play()
{
    // Zeroed frame times make the first texture request read from the reader. The playback
    // position is not touched.
    m_LastFrameTimestamp = MediaTime::FromSeconds(0, kTimescale);
    m_CurFrameTimestamp = MediaTime::FromSeconds(0, kTimescale);
    setRate(1);
}

bool VideoPlayer::playToView(VideoPlayerView* view)
{
    if (!m_PlayerReady)
        return false;
    m_View = view;
    if (view)
        view->setPlayer(this);
    play();
    return true;
}

bool VideoPlayer::playToTexture()
{
    if (!m_PlayerReady)
        return false;
    prepareReader();
    play();
    return true;
}

void VideoPlayer::prepareReader()
{
    if (!m_PlayerReady)
        return;
    m_Reader.reset();
    if (!m_FileUrl)
    {
        reportErrorWithString("non-file url. no video to texture.", "prepareReader");
        return;
    }
    // Frames come from a second decoder on the same file, separate from the one that supplied the
    // size and duration.
    auto reader = std::make_unique<VideoDecoder>();
    std::string error;
    if (!reader->Open(m_Path, &error))
    {
        reportError(error, "", "prepareReader");
        if (delegate)
            delegate->onPlayerFailed();
        return;
    }
    releaseSampling();
    InitVideoSampling(&m_VideoSampling);
    // Forgets the time of the last texture request, which curFrameTexture uses to recognise a
    // repeated one.
    m_CurTime = MediaTime();
    m_Reader = std::move(reader);
}

void VideoPlayer::pause()
{
    if (m_PlayerReady && m_Rate != 0)
        setRate(0);
}

void VideoPlayer::resume()
{
    if (m_PlayerReady && m_Rate == 0)
        setRate(1);
}

void VideoPlayer::rewind()
{
    seekToTimestamp(MediaTime::FromSeconds(0, kTimescale));
}

void VideoPlayer::seekTo(float seconds)
{
    // A time scale of 1: only whole seconds can be reached.
    MediaTime t;
    // The fraction is cut off, so 2.9 seeks to 2.
    t.value = int64_t(seconds);
    t.timescale = 1;
    t.flags = 1;
    seekToTimestamp(t);
}

void VideoPlayer::seekToTimestamp(const MediaTime& time)
{
    double seconds = time.Seconds();
    if (m_Duration.IsValid() && seconds > m_Duration.Seconds())
        seconds = m_Duration.Seconds();
    // The frame reader only moves forward: going back starts it over.
    if (m_Reader && seconds < m_CurFrameTimestamp.Seconds())
    {
        // The comparison needs the old frame time, which is overwritten below. The held frame is
        // dropped too, as it lies after the new position.
        m_Reader->Rewind();
        m_SampleBuffer.reset();
    }
    m_Position = seconds < 0 ? 0 : seconds;
    m_RateOrigin = LoopNow();
    m_Sound->Follow(m_Position, m_Rate);
    // With both frame times at the target, curFrameTexture reads on until a frame lies past it,
    // and that frame counts as new. A seek to 2 s drops frames up to 2 s and shows, say, the one
    // at 2.04.
    m_LastFrameTimestamp = time;
    m_CurFrameTimestamp = time;
    scheduleEnd();
}

void VideoPlayer::releaseSampling()
{
    ReleaseVideoSampling(&m_VideoSampling);
}

// Gives the texture for the present time, or 0 without a reader or after a failed read. It decodes
// and uploads only when the clock has passed the frame it holds, so it can be called for every
// rendered frame.
intptr_t VideoPlayer::curFrameTexture()
{
    if (!m_Reader)
        return 0;
    // Taken before anything is read, this is the texture of the last uploaded frame, returned
    // whenever no newer one is due.
    intptr_t result = VideoSamplingTexture(&m_VideoSampling);
    double now = currentTime();
    if (s_AudioRouteChanged && m_Rate == 0)
        setRate(1);
    if ((m_CurTime.IsValid() && now == m_CurTime.Seconds()) || m_Reader->IsAtEnd())
        return result;
    m_CurTime = MediaTime::FromSeconds(now, kTimescale);

    // Frames the player has run past are read and dropped; only the first one after the current time is shown.
    while (!m_Reader->IsAtEnd() && m_CurFrameTimestamp.Seconds() <= m_CurTime.Seconds())
    {
        // With frames at 0, 0.04, 0.08 and 0.12 and a time of 0.10, the loop stops holding the one
        // at 0.12. A call at 0.11 then reads nothing and returns the same texture.
        m_SampleBuffer.reset();
        VideoDecodedFrame frame;
        if (!m_Reader->ReadFrame(frame))
        {
            releaseSampling();
            return 0;
        }
        m_SampleBuffer = frame.buffer;
        m_CurFrameTimestamp = MediaTime::FromSeconds(frame.time, kTimescale);
    }
    // Only a frame newer than the last uploaded one is sampled, so each is uploaded once.
    if (m_LastFrameTimestamp.Seconds() < m_CurFrameTimestamp.Seconds() && m_SampleBuffer)
    {
        m_LastFrameTimestamp = m_CurFrameTimestamp;
        int w = 0, h = 0;
        intptr_t texture = SampleVideoFrame(&m_VideoSampling, m_SampleBuffer, &w, &h);
        m_VideoSize = HostSize{float(w), float(h)};
        return texture;
    }
    return result;
}

bool VideoPlayer::setAudioVolume(float volume)
{
    // A volume set before the player is ready is refused, not remembered for later.
    if (!m_PlayerReady)
        return false;
    m_Volume = volume;
    m_Sound->SetVolume(volume);
    return true;
}

void VideoPlayer::unloadPlayer()
{
    HostRunLoop* loop = HostRunLoop::GetMain();
    if (loop && m_EndTimer)
        loop->CancelTimer(m_EndTimer);
    m_EndTimer = 0;
    // Makes blocks still waiting on the main loop stale, so a load in progress cannot bring the
    // player back after this.
    ++m_Generation;
    releaseSampling();
    m_SampleBuffer.reset();
    m_Reader.reset();
    m_Sound->Unload();
    m_Rate = 0;
    m_Position = 0;
    m_Asset.reset();
    m_HasItem = false;
    if (m_View)
        m_View->setPlayer(nullptr);
    m_View = nullptr;
    m_VideoSize = HostSize();
    m_Duration = m_CurTime = m_CurFrameTimestamp = m_LastFrameTimestamp = MediaTime();
    m_PlayerReady = m_AssetReady = m_ItemReady = false;
}

void OrrinVideoViewController::Initialize()
{
    // The view-controller orientation methods are the shell's; there is nothing to add to per process here.
}

OrrinVideoViewController::OrrinVideoViewController()
{
    m_Player.delegate = this;
}

OrrinVideoViewController::~OrrinVideoViewController()
{
    // The player is a member and is destroyed after this body, so it must no longer hold a pointer
    // to a controller that is going away.
    m_Player.delegate = nullptr;
    OrrinGraphicsThreadScope graphics;
    // Deleting GL objects needs a current context.
    if (GLContext::GetCurrent())
    {
        if (m_Program)
            glDeleteProgram(m_Program);
        if (m_Buffer)
            glDeleteBuffers(1, &m_Buffer);
    }
}

bool OrrinVideoViewController::presentMovie(const std::string& path, int controlMode)
{
    m_ControlMode = controlMode;
    // Set before loading, because the delegate callbacks test it and can run inside loadVideo when
    // there is no main loop.
    m_Presented = true;
    ShellServicesSetPaused(true);
    if (!m_Player.loadVideo(path))
    {
        std::fprintf(stderr, "Cannot play the movie \"%s\"\n", path.c_str());
        dismiss();
        return false;
    }
    return true;
}

void OrrinVideoViewController::onPlayerReady()
{
    if (m_Presented && !m_Player.playToTexture())
        dismiss();
}

void OrrinVideoViewController::onPlayerFailed()
{
    if (m_Presented)
        dismiss();
}

void OrrinVideoViewController::onPlayerDidFinishPlayingVideo()
{
    dismiss();
}

void OrrinVideoViewController::dismiss()
{
    if (!m_Presented)
        return;
    // Cleared before unloading, so a nested or repeated dismissal returns at once and the services
    // are resumed once per presentation.
    m_Presented = false;
    m_Player.unloadPlayer();
    viewDidDisappear();
}

void OrrinVideoViewController::viewDidDisappear()
{
    ShellServicesSetPaused(false);
}

void OrrinVideoViewController::tapDone()
{
    // Done works only in the two modes named here; in the others the tap is ignored.
    if (m_ControlMode == kControlsFull || m_ControlMode == kControlsMinimal)
        dismiss();
}

void OrrinVideoViewController::touchesBegan()
{
    // There are no zoom gestures on this movie view; a touch only matters when it cancels the movie.
    if (m_ControlMode == kControlsCancelOnInput)
        dismiss();
}

void OrrinVideoViewController::willRotateToInterfaceOrientation(int)
{
}

void OrrinVideoViewController::didRotateFromInterfaceOrientation(int)
{
}

void OrrinVideoViewController::renderFrame()
{
    OrrinGraphicsThreadScope graphics;
    if (!m_Presented || !GLContext::GetCurrent())
        return;
    intptr_t texture = m_Player.curFrameTexture();
    // The screen is cleared even without a texture, so black shows until the first frame is ready.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Read after curFrameTexture, which updates the size from the frame it uploads.
    HostSize size = m_Player.videoSize();
    if (!texture || size.width <= 0 || size.height <= 0)
        return;
    if (!m_Program)
    {
        // The corners run from -1 to 1 and become texture coordinates with v turned over: the top
        // edge, y = 1, samples v = 0, and the bottom, y = -1, samples v = 1.
        const char* vs = "attribute vec2 p; varying vec2 uv; uniform vec2 s;\n"
                         "void main() { uv = vec2(p.x * 0.5 + 0.5, 0.5 - p.y * 0.5); gl_Position = vec4(p * s, 0.0, 1.0); }\n";
        const char* fs = "precision mediump float; varying vec2 uv; uniform sampler2D t;\n"
                         "void main() { gl_FragColor = texture2D(t, uv); }\n";
        auto compile = [](GLenum type, const char* source) {
            GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            return shader;
        };
        GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
        m_Program = glCreateProgram();
        glAttachShader(m_Program, v);
        glAttachShader(m_Program, f);
        // An attribute binding takes effect at the next link, so it must come before it; the
        // drawing below relies on index 0.
        glBindAttribLocation(m_Program, 0, "p");
        glLinkProgram(m_Program);
        // Attached shaders live on until the program lets go of them, so they can be given up
        // here.
        glDeleteShader(v);
        glDeleteShader(f);
        const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glGenBuffers(1, &m_Buffer);
        glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    }
    // The picture keeps its proportions inside the viewport, with black bars on the other sides.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    float viewRatio = viewport[3] > 0 ? float(viewport[2]) / float(viewport[3]) : 1;
    float videoRatio = size.width / size.height;
    // Only one axis shrinks. In a 1200x800 viewport (1.5), a 2:1 movie gets sy = 0.75 with bars
    // above and below, while a 1.2:1 movie gets sx = 0.8 with bars at the sides.
    float sx = videoRatio < viewRatio ? videoRatio / viewRatio : 1;
    float sy = videoRatio > viewRatio ? viewRatio / videoRatio : 1;
    glUseProgram(m_Program);
    glUniform2f(glGetUniformLocation(m_Program, "s"), sx, sy);
    glUniform1i(glGetUniformLocation(m_Program, "t"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    glEnableVertexAttribArray(0);
    // The null pointer is an offset of 0 into the bound array buffer, so the quad's buffer must be
    // bound first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    // The engine's device draws on this context too: what it last set is no longer bound.
    if (ShellEngine* engine = ShellEngine::Get())
        engine->ShellResetGfxState();
}
