/*
 * Gives a GL test an offscreen colour target to draw into and a program, built from two shader
 * texts, to draw with. Both issue their GL calls on whichever context is current, so one must be
 * current before either is used and again when the target is destroyed.
 */
#pragma once

#include <GLES3/gl3.h>

#include <string>

// A colour renderbuffer and framebuffer of the current context, bound for drawing and reading.
class GLTestTarget
{
public:
    GLTestTarget(int width, int height, GLenum format = GL_RGBA8) : m_Width(width), m_Height(height)
    {
        glGenRenderbuffers(1, &m_Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        glGenFramebuffers(1, &m_Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Renderbuffer);
        glViewport(0, 0, width, height);
    }
    ~GLTestTarget()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_Framebuffer);
        glDeleteRenderbuffers(1, &m_Renderbuffer);
    }
    // Asks about the framebuffer bound at the time of the call, which is this target's own only
    // until another is bound.
    bool Complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    int m_Width;
    int m_Height;
    GLuint m_Renderbuffer = 0;
    GLuint m_Framebuffer = 0;
};

// Compiles and links a two-stage program; returns 0 and the info log on failure.
inline GLuint GLTestProgram(const char* vertexSource, const char* fragmentSource, std::string& log)
{
    auto compile = [&](GLenum kind, const char* source) -> GLuint {
        GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok)
        {
            char buf[1024] = {};
            glGetShaderInfoLog(shader, sizeof buf, nullptr, buf);
            log += buf;
            glDeleteShader(shader);
            return 0;
        }
        return shader;
    };
    // Both stages are compiled before either result is checked, so the log can hold the errors of
    // both.
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs)
        return 0;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // An attribute binding takes effect at the next link, so it has to come before glLinkProgram.
    glBindAttribLocation(program, 0, "aPosition");
    glLinkProgram(program);
    // Shaders still attached are only marked for deletion here; GL frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        char buf[1024] = {};
        glGetProgramInfoLog(program, sizeof buf, nullptr, buf);
        log += buf;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}
