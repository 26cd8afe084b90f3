// Service control on a remote host's service manager, over the SMB client's service commands,
// with the host logons the console made in this session.
#pragma once

#include <string>

#include "platform/svc/servicereply.h"

namespace platform::RemoteService {

// Logs on to the host with a Windows account and, when the host accepts it, keeps the account
// in memory for the later requests to that host (replacing an earlier one). The password never
// reaches a command line or a file: the client gets it in its own environment.
ServiceReply LogOn(const std::string& host, const std::string& user, const std::string& password);

// The service's state; start and stop wait, as the client does, while the change is pending for
// a moment, and answer the state last seen. A host without a logon is asked without an account.
ServiceReply Status(const std::string& host, const std::string& service);
ServiceReply Start(const std::string& host, const std::string& service);
ServiceReply Stop(const std::string& host, const std::string& service);

// The SMB port of every host; 0 (the default) is the client's own (445). Tests set a stand-in's.
void SetPort(int port);

// Forgets every host logon, as a console that starts anew has none. The logons belong to the
// process, so tests start each console session of theirs with it.
void ForgetLogons();

}  // namespace platform::RemoteService
