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
    explicit ServerInfoCompiler(MsgList& messages) : m_messages(messages) {}

    // Converts every "*.txt" of the folder (given with its closing "/") in name order. A file
    // that cannot be read ends the whole command; one whose output cannot be written is
    // reported and the next goes on. An output is replaced only once all of it is written.
    void CreateKxfFiles(const std::string& folder);

private:
    enum class Read { kText, kEmpty, kFailed };
    Read ReadText(const std::string& path, std::vector<std::uint8_t>& text);
    void WriteKxf(const std::string& path, const std::vector<std::uint8_t>& bytes);

    MsgList& m_messages;
    // Without a pack open it reads plain files.
    CPackFile m_files;
};
