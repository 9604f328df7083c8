#pragma once
// A fresh, empty folder under the system's temporary folder for one test (a data folder,
// a copy of the content, somewhere to write a screenshot), removed with all it holds when
// the object goes. Header-only: every folder of .cpp files under tests/ is a test program.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace support {

class TempFolder {
public:
    // `tag` goes into the folder's name, to tell the tests' folders apart.
    explicit TempFolder(const std::string& tag = "test") {
        std::string tmpl = (std::filesystem::temp_directory_path() / ("tankyard-" + tag + "-XXXXXX")).string();
        char* made = mkdtemp(tmpl.data());
        path_ = made ? std::filesystem::path(made) : std::filesystem::path();
    }
    ~TempFolder() {
        if (path_.empty()) return;
        std::error_code ec;
        // Give back write permission first, in case a test took it away.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
            std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace support
