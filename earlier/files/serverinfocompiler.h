// Turns the plain server-info scripts of a folder into the scrambled ".kxf" files that the
// current edition reads, each beside its text file, and reports every step to the message list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "earlier/pack/packfile.h"

class MsgList;

class ServerInfoCompiler {
public:
    // Where the scripts lie, below the program's folder.
    static constexpr const char* kScriptFolder = "Data/ServerInfo/";

    explicit ServerInfoCompiler(MsgList& messages) : m_messages(messages) {}

    // Converts every "*.txt" of kScriptFolder below the program's folder (given with its
    // closing "/") in name order. A file that cannot be read ends the whole command; one whose
    // output cannot be written is reported and the next goes on. An output is replaced only
    // once all of it is written. Without the program's folder (empty: its path could not be
    // read) the command fails at once rather than convert the current folder's scripts.
    void CreateKxfFiles(const std::string& programFolder);

private:
    enum class Read { kText, kEmpty, kFailed };
    Read ReadText(const std::string& path, std::vector<std::uint8_t>& text);
    void WriteKxf(const std::string& path, const std::vector<std::uint8_t>& bytes);

    MsgList& m_messages;
    // Without a pack open it reads plain files.
    CPackFile m_files;
};
