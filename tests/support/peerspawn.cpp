#include "tests/support/peerspawn.h"

extern char** environ;

pid_t SpawnPeer(const std::vector<std::string>& command,
                const posix_spawn_file_actions_t* actions) {
    if (command.empty()) return -1;
    // setpriv sets the parent-death signal and then becomes the peer, which keeps it.
    std::vector<std::string> words = {"/usr/bin/setpriv", "--pdeathsig", "TERM", "--"};
    words.insert(words.end(), command.begin(), command.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}
