/*
 * Turns a pair of GLSL sources, passed as text or read from disk, into a linked program held by a
 * Shader. Both entry points meet in CompileLabelled and differ in the labels that prefix the
 * errors. A failing step deletes the GL objects made so far, writes its message into error and
 * returns null, so a Shader exists only once linking has succeeded. Compiling, use and destruction
 * need a current GL context.
 */
#include "platform/render/shader.h"
#include "platform/core/file_read.h"

#include <GLES3/gl3.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace boxer {

namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint len = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
  // GL's length counts the terminating null and is 0 when there is no log; the one-byte minimum
  // keeps log.data() a valid empty string.
  std::vector<char> log(len > 1 ? len : 1, '\0');
  if (program)
    glGetProgramInfoLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
  else
    glGetShaderInfoLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
  std::string s(log.data());
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s.empty() ? "no log from the driver" : s;
}

GLuint CompileStage(GLenum stage, std::string_view source, const std::string& label,
                    std::string& error) {
  GLuint s = glCreateShader(stage);
  const char* text = source.data();
  GLint len = static_cast<GLint>(source.size());
  // The explicit length matters because a string_view need not end in a null.
  glShaderSource(s, 1, &text, &len);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = label + ": " + InfoLog(s, false);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

bool ReadText(const std::string& path, std::string& out) {
  // ReadWholeFile returns a fault on failure and nothing on success, hence the negation. The
  // fault's own text is dropped; LoadFiles writes the message.
  return !ReadWholeFile(path, FileLimits::kShader, out, "shader");
}

}  // namespace

std::unique_ptr<Shader> Shader::Compile(const std::string& name, std::string_view vertexSource,
                                        std::string_view fragmentSource, std::string& error) {
  return CompileLabelled(name, name + ".vert", vertexSource, name + ".frag", fragmentSource, error);
}

std::unique_ptr<Shader> Shader::CompileLabelled(
    const std::string& name, const std::string& vertexLabel, std::string_view vertexSource,
    const std::string& fragmentLabel, std::string_view fragmentSource, std::string& error) {
  GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, vertexLabel, error);
  if (!vs) return nullptr;
  GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, fragmentLabel, error);
  if (!fs) {
    // The vertex stage has already compiled here, so it has to be released as well.
    glDeleteShader(vs);
    return nullptr;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only flagged for deletion and go when the program does, so this one place
  // serves both the linked and the failed case.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = name + ": link: " + InfoLog(p, true);
    glDeleteProgram(p);
    return nullptr;
  }
  std::unique_ptr<Shader> sh(new Shader());
  sh->program_ = p;
  sh->name_ = name;
  return sh;
}

std::unique_ptr<Shader> Shader::LoadFiles(const std::string& vertexPath,
                                          const std::string& fragmentPath, std::string& error) {
  std::string vs, fs;
  if (!ReadText(vertexPath, vs)) {
    error = vertexPath + ": cannot read shader file";
    return nullptr;
  }
  if (!ReadText(fragmentPath, fs)) {
    error = fragmentPath + ": cannot read shader file";
    return nullptr;
  }
  return CompileLabelled(vertexPath, vertexPath, vs, fragmentPath, fs, error);
}

Shader::~Shader() {
  if (program_) glDeleteProgram(program_);
}

int Shader::Uniform(const char* uniformName) const {
  return glGetUniformLocation(program_, uniformName);
}

void Shader::Use() const {
  glUseProgram(program_);
}

}  // namespace boxer
