/*
 * Maps resource paths to files below one content root and reads or lists them. The root is chosen
 * on first use and shared by all calls until SetRoot replaces it. Lookups go through Normalize and
 * Resolve, so differently written slashes reach the same file.
 */
#include "engine/scene/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;
namespace {
// An installed game reads the content installed beside it (the same relative place under
// its prefix, wherever the prefix is); a game run from its build reads the source tree.
fs::path DefaultRoot() {
    std::error_code ec;
    // On Linux this link names the running executable; if it cannot be read, the source tree is
    // used.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = (exe.parent_path() / TANK_INSTALLED_ASSETS).lexically_normal();
        if (fs::is_directory(installed / "Resources", ec)) return installed;
    }
    return TANK_ASSETS_DIR;
}

fs::path& RootRef() {
    static fs::path root = DefaultRoot();
    return root;
}
}  // namespace

void Resources::SetRoot(const fs::path& root) { RootRef() = root; }
const fs::path& Resources::Root() { return RootRef(); }

// Leading slashes must go: joining an absolute path to a directory with `/` would discard the
// directory. "\Prefab\X\" becomes "Prefab/X".
std::string Resources::Normalize(const std::string& p) {
    std::string s = p;
    std::replace(s.begin(), s.end(), '\\', '/');
    while (!s.empty() && s.front() == '/') s.erase(s.begin());
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

fs::path Resources::Resolve(const std::string& resourcePath, const std::string& ext) {
    // The extension is appended, not replaced, so a dot inside a name survives.
    return ResourcesDir() / (Normalize(resourcePath) + ext);
}

bool Resources::Exists(const std::string& resourcePath, const std::string& ext) {
    std::error_code ec;
    return fs::is_regular_file(Resolve(resourcePath, ext), ec);
}

std::optional<std::string> Resources::ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file still yields an empty string, since only `ss` is marked failed by it.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::vector<std::string> Resources::List(const std::string& ext) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::path dir = ResourcesDir();
    if (!fs::is_directory(dir, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file()) continue;
        std::string name = it->path().filename().string();
        // The name must be longer than the extension, so a file called just ".json" is left out.
        if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0) continue;
        std::string rel = fs::relative(it->path(), dir, ec).generic_string();
        out.push_back(rel.substr(0, rel.size() - ext.size()));
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
