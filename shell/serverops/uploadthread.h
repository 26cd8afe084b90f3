// Runs upload scripts on threads of their own, one script at a time in the whole process.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "shell/serverops/uploadscript.h"

class MsgList;

class CUploadThread {
public:
    static constexpr int kStartWaitRounds = 200;
    static constexpr int kStartWaitMs = 20;

    // The scripts and their threads report to messages.
    CUploadThread(const CServerInfo& servers, MsgList& messages,
                  CUploadScript::ServiceCommand service);
    // Waits for the scripts still running.
    ~CUploadThread();
    CUploadThread(const CUploadThread&) = delete;
    CUploadThread& operator=(const CUploadThread&) = delete;

    // Starts a thread for the script at path and waits until a script runs (at most 200 rounds
    // of 20 ms), serving the UI thread meanwhile. While another script runs, the new thread
    // only says so and ends.
    void Start(const std::string& path);
    // True while a script runs.
    static bool IsBusy();
    // Waits until every started thread has ended.
    void Join();

private:
    const CServerInfo& m_servers;
    MsgList& m_messages;
    CUploadScript::ServiceCommand m_service;
    std::atomic<int> m_running{0};
    std::vector<std::thread> m_threads;
};
