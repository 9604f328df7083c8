#pragma once
// Where content lives. The content root holds StreamingAssets/ (tables) and Resources/
// (templates, sprites, sounds, texts loaded by resource path).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    static std::filesystem::path ResourcesDir() { return Root() / "Resources"; }
    static std::filesystem::path StreamingAssetsDir() { return Root() / "StreamingAssets"; }

    // "Prefab\\UI\\X" or "Prefab/UI/X" + ".json" -> <root>/Resources/Prefab/UI/X.json.
    static std::filesystem::path Resolve(const std::string& resourcePath, const std::string& extension);
    static bool Exists(const std::string& resourcePath, const std::string& extension);
    // Whole file as text; empty optional when it cannot be read.
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
    static std::string Normalize(const std::string& resourcePath);
    // Every file under Resources/ with the extension, as resource paths (no extension).
    static std::vector<std::string> List(const std::string& extension);
};

}  // namespace engine
