/*
 * Maps Windows-style game paths onto a case-sensitive file system. Resolve turns separators and
 * kept bytes into a plain path. When that path does not exist as written, it rebuilds the path one
 * component at a time, with FindNoCase scanning each folder. IsFile resolves the path before
 * calling stat.
 */
#include "foundation/gamepath.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include "foundation/codepage.h"

namespace {

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// The entry of folder whose name equals name ignoring ASCII case; "" when none does.
std::string FindNoCase(const std::string& folder, const std::string& name) {
    // An empty folder means the current directory; among entries that differ only in case, the
    // first one readdir lists wins.
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return {};
    std::string found;
    while (dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

}  // namespace

namespace GamePath {

std::string Resolve(std::string_view path) {
    // A byte of a game text that no character stands for is that byte of the file's name.
    std::string plain = CodePage::WithOriginalBytes(path);
    for (char& c : plain)
        if (c == '\\') c = '/';
    // A path that exists exactly as written is returned without scanning any folder.
    if (plain.empty() || Exists(plain)) return plain;

    std::string resolved = plain.front() == '/' ? "/" : "";
    std::size_t start = resolved.size();
    bool matching = true;
    // The <= lets a trailing '/' give one empty last part that keeps its slash, so "a/" stays
    // "a/".
    while (start <= plain.size()) {
        std::size_t end = plain.find('/', start);
        if (end == std::string::npos) end = plain.size();
        std::string part = plain.substr(start, end - start);
        // Empty, "." and ".." parts are kept as they are; once a part matches in no case, matching
        // stops and the rest is copied as written.
        if (matching && !part.empty() && part != "." && part != ".." && !Exists(resolved + part)) {
            std::string other = FindNoCase(resolved, part);
            if (other.empty())
                matching = false;
            else
                part = other;
        }
        resolved += part;
        if (end < plain.size()) resolved += '/';
        start = end + 1;
    }
    return resolved;
}

std::string Folder(std::string_view path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

bool IsFile(std::string_view path) {
    struct stat info {};
    return ::stat(Resolve(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace GamePath
