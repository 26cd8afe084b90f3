// Starts a peer process that ends with the test that started it: when the test process dies,
// however it dies (an abort, a sanitizer's report, CTest's kill at its time-out), the kernel
// sends the peer SIGTERM, so that no stand-in outlives it holding CTest's output pipe open.
// The peer is bound to the thread that starts it, which for tests is their main thread.
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

// Runs command (program path first) with the file actions given; answers its pid, or -1.
pid_t SpawnPeer(const std::vector<std::string>& command,
                const posix_spawn_file_actions_t* actions = nullptr);
