#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace boxer {

/// What every loader reports on a fault: the file, the place in it and why.
/// Text files (content, input traces) give the line, and the column where a
/// word has one; content files fill the JSON path too. Binary files (sounds,
/// fonts) name the part at fault in path ("fmt chunk", "cmap") and give its
/// byte offset where the part has one.
struct LoadError {
  std::string file;
  uint32_t line = 0;    // 1-based; 0 when the fault has no line (a binary or missing file)
  uint32_t column = 0;  // 1-based; 0 when only the line is known
  std::string path;     // JSON path of the value (objects[2].components[0].speed), or the part
  std::string message;
  std::optional<uint64_t> offset;  // byte offset of the part in a binary file

  LoadError() = default;
  LoadError(std::string file, uint32_t line, uint32_t column, std::string path, std::string message,
            std::optional<uint64_t> offset = std::nullopt)
      : file(std::move(file)),
        line(line),
        column(column),
        path(std::move(path)),
        message(std::move(message)),
        offset(offset) {}

  /// "file:line:column: path: message", each piece left out when unknown; a
  /// binary file's place reads "file: part at offset N: message".
  std::string ToString() const;
  /// The fault without its file ("fmt chunk at offset 12: zero channels"),
  /// for a message about another file that names this one itself.
  std::string Detail() const;

  /// A fault of the file as a whole (missing, unreadable, too large): no place.
  static LoadError OfFile(std::string file, std::string message) {
    LoadError e;
    e.file = std::move(file);
    e.message = std::move(message);
    return e;
  }
  /// A fault in a part of a binary file, which the loader names the file of.
  static LoadError InPart(std::string part, std::string message,
                          std::optional<uint64_t> offset = std::nullopt) {
    LoadError e;
    e.path = std::move(part);
    e.message = std::move(message);
    e.offset = offset;
    return e;
  }
};

/// What a loader gives back: what it made, or the fault that stopped it.
template <class T>
struct LoadResult {
  std::shared_ptr<T> value;  // null on a fault
  LoadError error;           // set when value is null

  LoadResult() = default;
  LoadResult(std::shared_ptr<T> made) : value(std::move(made)) {}
  LoadResult(std::unique_ptr<T> made) : value(std::move(made)) {}
  LoadResult(LoadError fault) : error(std::move(fault)) {}
  /// A loader of a derived kind is a loader of its base.
  template <class U>
  LoadResult(LoadResult<U> other) : value(std::move(other.value)), error(std::move(other.error)) {}

  explicit operator bool() const { return value != nullptr; }
};

/// Joins errors one per line.
std::string JoinErrors(const std::vector<LoadError>& errors);

}  // namespace boxer
