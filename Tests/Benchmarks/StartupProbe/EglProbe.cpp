// The floor of a headless start-up: what loading the GL driver and drawing one frame cost. A surfaceless OpenGL
// ES context, one clear of a colour and depth framebuffer of the game's frame size (by default the default
// device profile's, 750 by 1334 pixels), one read-back, exit. Nothing of the engine is linked.
// With --draw the frame also gets one triangle over the whole frame from one small linked program: the least a
// frame that draws anything costs, since the driver then generates machine code for its shaders.
// With --frames N it draws N such frames, each kept at most two frames ahead of the driver by a fence as the game's
// headless frames are, and prints the median and 95th percentile of a frame's wall time: the floor of a drawn frame.
//
//     egl_probe [--draw] [--frames N] [WIDTH HEIGHT]

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// One linked program and one triangle covering the frame; false when the driver refuses the program.
bool DrawOneTriangle()
{
    const char* vertexText = "#version 300 es\nin vec4 position;\nvoid main() { gl_Position = position; }\n";
    const char* fragmentText = "#version 300 es\nprecision mediump float;\nuniform vec4 tint;\nout vec4 colour;\n"
                               "void main() { colour = tint; }\n";
    const GLuint vertex = glCreateShader(GL_VERTEX_SHADER), fragment = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(vertex, 1, &vertexText, nullptr);
    glCompileShader(vertex);
    glShaderSource(fragment, 1, &fragmentText, nullptr);
    glCompileShader(fragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, 0, "position");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
        return false;
    glUseProgram(program);
    glUniform4f(glGetUniformLocation(program, "tint"), 0.9f, 0.5f, 0.1f, 1.0f);
    const float corners[] = {-1, -1, 0, 1, 3, -1, 0, 1, -1, 3, 0, 1};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    return true;
}

// Frames of a clear and the triangle, paced like the game's headless frames: a fence after each, waiting for the
// oldest while more than two are in flight.
void DrawFrames(int frames, bool draw)
{
    std::vector<double> walls;
    GLsync inFlight[3] = {};
    int first = 0, count = 0;
    for (int i = 0; i < frames; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (draw)
            glDrawArrays(GL_TRIANGLES, 0, 3);
        inFlight[(first + count) % 3] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
        ++count;
        while (count > 2)
        {
            while (glClientWaitSync(inFlight[first], GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull) == GL_TIMEOUT_EXPIRED)
            {
            }
            glDeleteSync(inFlight[first]);
            first = (first + 1) % 3;
            --count;
        }
        walls.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    for (; count > 0; --count, first = (first + 1) % 3)
        glDeleteSync(inFlight[first]);
    std::sort(walls.begin(), walls.end());
    printf("egl probe: %d frames, wall ms a frame (median, 95th percentile): %.3f %.3f\n", frames,
           walls[walls.size() / 2], walls[std::min(walls.size() - 1, walls.size() * 95 / 100)]);
}
} // namespace

int main(int argc, char** argv)
{
    const bool draw = argc > 1 && std::strcmp(argv[1], "--draw") == 0;
    if (draw)
    {
        --argc;
        ++argv;
    }
    int frames = 0;
    if (argc > 2 && std::strcmp(argv[1], "--frames") == 0)
    {
        frames = atoi(argv[2]);
        if (frames < 1 || frames > 1000000)
        {
            fprintf(stderr, "egl probe: --frames takes 1 to 1000000\n");
            return 2;
        }
        argc -= 2;
        argv += 2;
    }
    const int width = argc > 2 ? atoi(argv[1]) : 750;
    const int height = argc > 2 ? atoi(argv[2]) : 1334;
    if (width < 1 || height < 1 || width > 16384 || height > 16384)
    {
        fprintf(stderr, "egl probe: the frame size must be 1 to 16384 pixels each way\n");
        return 2;
    }
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor) || !eglBindAPI(EGL_OPENGL_ES_API))
    {
        fprintf(stderr, "egl probe: no surfaceless EGL display\n");
        return 1;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
    {
        fprintf(stderr, "egl probe: no OpenGL ES 3 context\n");
        return 1;
    }
    GLuint framebuffer = 0, buffers[2] = {};
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(2, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    glViewport(0, 0, width, height);
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (draw && !DrawOneTriangle())
    {
        fprintf(stderr, "egl probe: the driver refused the triangle's program\n");
        return 1;
    }
    if (frames > 0)
        DrawFrames(frames, draw);
    unsigned char pixel[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    printf("egl probe: %s, pixel %u %u %u %u\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)), pixel[0],
           pixel[1], pixel[2], pixel[3]);
    glDeleteRenderbuffers(2, buffers);
    glDeleteFramebuffers(1, &framebuffer);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglTerminate(display);
    return 0;
}
