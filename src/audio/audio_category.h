#pragma once
/// A named collection of sound definitions, found by name or by position.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/data_asset.h"

namespace boxer {

class AudioData;
class TypeRegistry;

class AudioCategory : public DataAsset {
 public:
  std::shared_ptr<AudioData> hitMarker;   // kept in content; nothing reads it
  std::shared_ptr<AudioData> killMarker;  // kept in content; nothing reads it
  std::vector<std::shared_ptr<AudioData>> audioDataList;
  std::map<std::string, std::shared_ptr<AudioData>> audioDataDictionary;

  /// The definition stored under name in the dictionary, or null.
  std::shared_ptr<AudioData> operator[](const std::string& name) const;
  /// The definition at id in the list, or null when id is outside it.
  std::shared_ptr<AudioData> operator[](int id) const;
  /// Decodes the sample data of every clip of every listed definition, once per category.
  void Load();

  static void Register(TypeRegistry& r);

 private:
  bool isAudioClipsLoaded = false;
};

}  // namespace boxer
