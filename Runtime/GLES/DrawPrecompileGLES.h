#pragma once

class GLContext;

// Draws recorded with the GL state they were made in and drawn again on worker contexts that share the
// recording context's objects. The driver generates a program's machine code for the state of its first draw
// and keeps it in its shader cache, so the recorded draws compile on several cores and the recording context's
// own draws of the same state then find the code there. Headless contexts only: a window's context cannot be
// shared with a context of another thread here.
class DrawPrecompileGLES
{
public:
    // Worker contexts for the given context (null when none can share its objects).
    static bool CanPrecompileFor(const GLContext* context);
    static void SetRecording(bool recording);
    static bool IsRecording();
    // Called with the context current in place of the glDrawArrays the recorded draw would make.
    static void RecordDraw(unsigned mode, int count);
    // Draws every recorded draw on up to `threads` worker contexts sharing `context`'s objects and returns once
    // all are drawn; the calling thread makes no GL call meanwhile. Answers the number drawn.
    static int DrawRecorded(GLContext& context, int threads);
    static int GetRecordedCount();
};
