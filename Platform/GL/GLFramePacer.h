#pragma once

// Keeps the GL driver at most kFramesAhead frames behind the caller: a fence after each frame, and the oldest
// fence waited for while more frames are queued. A window's swap chain bounds its queue this way; headless,
// nothing else would, and the queued frames would hold their memory and hide their drawing time. The context
// the frames are drawn with must be current for every call.
class GLFramePacer
{
public:
    static constexpr int kFramesAhead = 2;

    // useFences false (a context below OpenGL ES 3, which has no fences) waits for each frame instead.
    explicit GLFramePacer(bool useFences) : m_UseFences(useFences) {}
    ~GLFramePacer();
    GLFramePacer(const GLFramePacer&) = delete;
    GLFramePacer& operator=(const GLFramePacer&) = delete;

    // After a frame's commands: flushes them behind a fence, then waits until no more than kFramesAhead
    // frames are unfinished.
    void EndFrame();
    // Waits for every queued frame.
    void Finish();
    // Drops the fences without waiting (the context is going away).
    void Forget();
    int GetQueuedFrames() const { return m_Count; }

private:
    void WaitForOldest();

    void* m_Fences[kFramesAhead + 1] = {};
    int m_First = 0;
    int m_Count = 0;
    bool m_UseFences;
};
