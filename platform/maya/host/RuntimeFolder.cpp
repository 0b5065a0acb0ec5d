/*
 * path_ tells the two methods' shared story: it is filled only once mkdtemp has made a folder, so
 * the destructor never removes one that the session provided.
 */
#include "RuntimeFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace standin {

namespace {

std::filesystem::path temporaryFolder() {
    std::error_code error;
    const auto folder = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path("/tmp") : folder;
}

} // namespace

RuntimeFolder::RuntimeFolder() {
    const char* current = std::getenv("XDG_RUNTIME_DIR");
    // A variable that is set but empty counts as unset.
    if (current && *current)
        return;
    const std::string pattern = (temporaryFolder() / "standin-host-runtime-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder with mode 0700, as Qt requires of a runtime folder.
    if (!mkdtemp(name.data()))
        return;
    path_ = name.data();
    setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
}

RuntimeFolder::~RuntimeFolder() {
    if (path_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace standin
