#pragma once
/// A linked GL program. Vertex inputs use fixed `layout(location = N)`
/// slots, so meshes and batches bind their attributes without asking.
#include <memory>
#include <string>
#include <string_view>

namespace boxer {

class Shader {
 public:
  /// Compiles and links GLSL ES 3.00 sources. name labels the errors: a fault
  /// gives null and error = "<name>.vert: 0:12(5): error: ..." (the driver's log).
  static std::unique_ptr<Shader> Compile(const std::string& name, std::string_view vertexSource,
                                         std::string_view fragmentSource, std::string& error);
  /// Reads the two files and compiles them; errors name the file that failed
  /// (missing, unreadable or not compiling).
  static std::unique_ptr<Shader> LoadFiles(const std::string& vertexPath,
                                           const std::string& fragmentPath, std::string& error);
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  unsigned program() const { return program_; }
  const std::string& name() const { return name_; }
  /// The uniform's location, -1 when the program has none of that name
  /// (setting -1 is a no-op in GL, so optional uniforms need no checks).
  int Uniform(const char* uniformName) const;
  void Use() const;

 private:
  Shader() = default;
  static std::unique_ptr<Shader> CompileLabelled(
      const std::string& name, const std::string& vertexLabel, std::string_view vertexSource,
      const std::string& fragmentLabel, std::string_view fragmentSource, std::string& error);
  unsigned program_ = 0;
  std::string name_;
};

}  // namespace boxer
