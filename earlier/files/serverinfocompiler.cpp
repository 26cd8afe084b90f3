/*
 * Converts each "*.txt" of the script folder in turn: the finder yields the names, ReadText loads
 * a file whole through the pack file layer, DescrambleBuffer changes the bytes in place, and
 * WriteKxf stores them beside the text under the same base name. A read failure ends the command
 * after its error line and leaves the outputs already written in place. An empty text is skipped
 * without a line. A write failure is reported and the loop goes on.
 */
#include "earlier/files/serverinfocompiler.h"

#include <sys/stat.h>

#include <limits>
#include <new>

#include "earlier/files/filefinder.h"
#include "foundation/data/descramble.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "platform/fs/replacingfile.h"

namespace {

// "a.b.txt" gives "a.b"; a name without a dot stays whole.
std::string WithoutExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// An existing output that no one may write is kept, as its read-only attribute asks.
bool IsUnwritable(const std::string& path) {
    struct stat status {};
    // A path that stat cannot read counts as writable, leaving the decision to Open.
    if (::stat(path.c_str(), &status) != 0) return false;
    // A folder at the output's path is kept like a read-only file.
    return S_ISDIR(status.st_mode) || (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

void ServerInfoCompiler::CreateKxfFiles(const std::string& programFolder) {
    // Without this check the folder would be the relative "Data/ServerInfo/" of the current
    // folder.
    if (programFolder.empty()) {
        m_messages.ShowMessage("ERROR - Create KXF.", 0);
        return;
    }
    const std::string folder = programFolder + kScriptFolder;
    CFileFinder finder;
    finder.SetPattern(folder, "*.txt");
    // The finder is unstarted, so its first FindNext runs FindFirst on the stored pattern.
    while (finder.FindNext()) {
        const std::string name = finder.GetFileName().value_or("");
        std::vector<std::uint8_t> bytes;
        const Read read = ReadText(folder + name, bytes);
        if (read == Read::kFailed) {
            m_messages.ShowMessage("ERROR - Create KXF.", 0);
            return;
        }
        if (read == Read::kEmpty) continue;
        // Changed in place, so the output has as many bytes as the text.
        DescrambleBuffer(bytes.data(), bytes.size());
        WriteKxf(folder + WithoutExtension(name) + ".kxf", bytes);
    }
    m_messages.ShowMessage("OK - Create KXF.", 0);
}

ServerInfoCompiler::Read ServerInfoCompiler::ReadText(const std::string& path,
                                                      std::vector<std::uint8_t>& text) {
    const CPackFile::Handle file =
        m_files.CreateFile(path, CPackFile::kGenericRead, CPackFile::kOpenExisting);
    if (file == CPackFile::kInvalidHandle) return Read::kFailed;
    const std::int64_t size = m_files.GetFileSize(file);
    // Stays kFailed for a negative size and for one above 4294967295 bytes.
    Read read = Read::kFailed;
    if (size == 0) {
        read = Read::kEmpty;
    } else if (size > 0 && size <= std::numeric_limits<std::uint32_t>::max()) {
        const auto length = static_cast<std::uint32_t>(size);
        std::uint32_t got = 0;
        try {
            // Catching the failed allocation lets the handle be closed before the answer.
            text.resize(length);
        } catch (const std::bad_alloc&) {
            m_files.CloseHandle(file);
            return Read::kFailed;
        }
        // A file that yields fewer bytes than its size is not read whole.
        if (m_files.ReadFile(file, text.data(), length, &got) && got == length) read = Read::kText;
    }
    // Closed on every path once the open has succeeded.
    m_files.CloseHandle(file);
    return read;
}

void ServerInfoCompiler::WriteKxf(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    platform::ReplacingFile out;
    // A read-only or folder output is refused before Open, so it is left as it is.
    if (IsUnwritable(path) || !out.Open(path)) {
        m_messages.ShowMessage(FormatText("ERROR - %s File Write Error!.", path.c_str()), 1);
        return;
    }
    // Commit runs only after a full write; if either step fails, the error line follows.
    if (out.Write(bytes.data(), bytes.size()) && out.Commit())
        m_messages.ShowMessage(FormatText("OK - %s File Write.", path.c_str()), 0);
    else
        m_messages.ShowMessage(FormatText("ERROR - %s Create Error!.", path.c_str()), 1);
}
