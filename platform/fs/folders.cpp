/*
 * Path helpers built on mkdir and stat. MakeSureDirectoryPathExists walks each slash of the path
 * and creates the prefix before it.
 */
#include "platform/fs/folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace platform {

bool MakeSureDirectoryPathExists(const std::string& path) {
    // The search starts at 1 so that the leading slash of an absolute path never yields an empty
    // prefix.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0777) == 0) continue;
        if (errno != EEXIST) return false;
        // EEXIST alone is not enough: a file that is not a folder must fail.
        if (!PathIsDirectory(folder)) {
            errno = ENOTDIR;
            return false;
        }
    }
    return true;
}

bool PathIsDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string() + "/";
}

}  // namespace platform
