"""Stand-in remote service manager: an SMB server on loopback that accepts one user and password
and serves the service-control RPC interface, with the LSA policy look-up clients make first.

The services and their states live in a JSON file that tests write before and read after a call:
  {"Alpha": {"state": 4}, "Beta": {"state": 1, "pending": -1}, "Gamma": {"state": 4, "stopError": 1052}}
state: 1 stopped, 2 start pending, 3 stop pending, 4 running, 5 continue pending, 6 pause pending,
7 paused. pending: how many status queries a start or stop stays pending before it completes
(default 1; -1 never completes). stopError: the error a stop control answers while the service is
not stopped (default 0, the stop is accepted).

Usage: servicemanager.py --user NAME --password BYTES --state FILE [--port N]; prints the port."""
import argparse
import configparser
import copy
import json
import logging
import os
import threading

from impacket import smbserver
from impacket.dcerpc.v5 import lsad, scmr
from impacket.dcerpc.v5.dtypes import NULL, RPC_SID
from impacket.dcerpc.v5.rpcrt import DCERPCServer
from Cryptodome.Hash import MD4
from impacket.ntlm import compute_lmhash

STOPPED, START_PENDING, STOP_PENDING, RUNNING = 1, 2, 3, 4
ERROR_SERVICE_ALREADY_RUNNING = 1056
ERROR_SERVICE_DOES_NOT_EXIST = 1060
ERROR_SERVICE_CANNOT_ACCEPT_CTRL = 1061
ERROR_SERVICE_NOT_ACTIVE = 1062


def handle(kind, data):
    value = kind()
    value['Data'] = data
    return value


class ConcurrentRpcServer(DCERPCServer):
    """Serves every pipe connection on its own thread, so a client that stalls holds up no other."""

    def run(self):
        self._sock.listen(10)
        while True:
            client, _ = self._sock.accept()
            threading.Thread(target=self.serve, args=(client,), daemon=True).start()

    def serve(self, client):
        connection = copy.copy(self)
        connection._clientSock = client
        try:
            while True:
                data = connection.recv()
                if data is None:
                    break
                answer = connection.processRequest(data)
                if answer is not None:
                    connection.send(answer)
        except Exception:
            logging.exception('RPC connection failed')
        client.close()


class LsaServer(ConcurrentRpcServer):
    def __init__(self):
        ConcurrentRpcServer.__init__(self)
        self.addCallbacks(('12345778-1234-ABCD-EF00-0123456789AB', '0.0'), '\\PIPE\\lsarpc', {
            0: self.close, 6: self.open_policy, 44: self.open_policy,
            7: self.query_policy, 46: self.query_policy})

    def close(self, data):
        answer = lsad.LsarCloseResponse()
        answer['ObjectHandle'] = handle(lsad.LSAPR_HANDLE, b'\x00' * 20)
        answer['ErrorCode'] = 0
        return answer.getData()

    def open_policy(self, data):
        answer = lsad.LsarOpenPolicy2Response()
        answer['PolicyHandle'] = handle(lsad.LSAPR_HANDLE, b'P' * 20)
        answer['ErrorCode'] = 0
        return answer.getData()

    def query_policy(self, data):
        level = lsad.LsarQueryInformationPolicy(data)['InformationClass']
        sid = RPC_SID()
        sid.fromCanonical('S-1-5-21-1-2-3')
        info = lsad.LSAPR_POLICY_INFORMATION()
        info['tag'] = level
        if level == lsad.POLICY_INFORMATION_CLASS.PolicyAccountDomainInformation:
            info['PolicyAccountDomainInfo']['DomainName'] = 'SERVICEHOST'
            info['PolicyAccountDomainInfo']['DomainSid'] = sid
        else:
            info['PolicyPrimaryDomainInfo']['Name'] = 'WORKGROUP'
            info['PolicyPrimaryDomainInfo']['Sid'] = sid
        answer = lsad.LsarQueryInformationPolicyResponse()
        answer['PolicyInformation'] = info
        answer['ErrorCode'] = 0
        return answer.getData()


class ServiceStates:
    """The JSON state file, read and written whole under one lock."""

    def __init__(self, path):
        self.path = path
        self.lock = threading.Lock()

    def change(self, name, action):
        with self.lock:
            with open(self.path) as f:
                services = json.load(f)
            service = services[name]
            result = action(service)
            temp = self.path + '.tmp'
            with open(temp, 'w') as f:
                json.dump(services, f)
            os.replace(temp, self.path)
            return result

    def names(self):
        with self.lock, open(self.path) as f:
            return set(json.load(f))


def begin_pending(service, state):
    service['state'] = state
    service['left'] = service.get('pending', 1)


def advance(service):
    """One status query passes: a pending start or stop may complete."""
    left = service.get('left', service.get('pending', 1))
    if service['state'] in (START_PENDING, STOP_PENDING) and left != -1:
        if left == 0:
            service['state'] = RUNNING if service['state'] == START_PENDING else STOPPED
        service['left'] = max(left - 1, 0)


def fill_status(status, service):
    status['dwServiceType'] = 0x10
    status['dwCurrentState'] = service['state']
    status['dwControlsAccepted'] = 1
    status['dwWin32ExitCode'] = 0
    status['dwServiceSpecificExitCode'] = 0
    status['dwCheckPoint'] = 0
    status['dwWaitHint'] = 0


class ServiceControlServer(ConcurrentRpcServer):
    def __init__(self, states):
        ConcurrentRpcServer.__init__(self)
        self.states = states
        self.handles = {}
        self.addCallbacks(('367ABB81-9844-35F1-AD32-98F038001003', '2.0'), '\\PIPE\\svcctl', {
            0: self.close, 1: self.control, 6: self.query, 14: self.enumerate, 15: self.open_manager,
            16: self.open_service, 17: self.query_config, 19: self.start_service})

    def close(self, data):
        answer = scmr.RCloseServiceHandleResponse()
        answer['hSCObject'] = handle(scmr.SC_RPC_HANDLE, b'\x00' * 20)
        answer['ErrorCode'] = 0
        return answer.getData()

    def open_manager(self, data):
        answer = scmr.ROpenSCManagerWResponse()
        answer['lpScHandle'] = handle(scmr.SC_RPC_HANDLE, b'M' * 20)
        answer['ErrorCode'] = 0
        return answer.getData()

    def enumerate(self, data):
        # Listing is how a client proves its logon; it learns no names, only that it got in.
        answer = scmr.REnumServicesStatusWResponse()
        answer['lpBuffer'] = b'\x00' * scmr.REnumServicesStatusW(data)['cbBufSize']
        answer['pcbBytesNeeded'] = 0
        answer['lpServicesReturned'] = 0
        answer['lpResumeIndex'] = NULL
        answer['ErrorCode'] = 0
        return answer.getData()

    def open_service(self, data):
        name = scmr.ROpenServiceW(data)['lpServiceName'].rstrip('\x00')
        answer = scmr.ROpenServiceWResponse()
        if name in self.states.names():
            key = os.urandom(20)
            self.handles[key] = name
            answer['lpServiceHandle'] = handle(scmr.SC_RPC_HANDLE, key)
            answer['ErrorCode'] = 0
        else:
            answer['lpServiceHandle'] = handle(scmr.SC_RPC_HANDLE, b'\x00' * 20)
            answer['ErrorCode'] = ERROR_SERVICE_DOES_NOT_EXIST
        return answer.getData()

    def query(self, data):
        def act(service):
            advance(service)
            fill_status(answer['lpServiceStatus'], service)
        answer = scmr.RQueryServiceStatusResponse()
        self.states.change(self.handles[scmr.RQueryServiceStatus(data)['hService']], act)
        answer['ErrorCode'] = 0
        return answer.getData()

    def query_config(self, data):
        answer = scmr.RQueryServiceConfigWResponse()
        config = answer['lpServiceConfig']
        config['dwServiceType'] = 0x10
        config['dwStartType'] = 3
        config['dwErrorControl'] = 1
        config['lpBinaryPathName'] = 'C:\\server.exe\x00'
        config['lpLoadOrderGroup'] = '\x00'
        config['dwTagId'] = 0
        config['lpDependencies'] = '\x00'
        config['lpServiceStartName'] = 'LocalSystem\x00'
        config['lpDisplayName'] = 'Server\x00'
        answer['pcbBytesNeeded'] = 0
        answer['ErrorCode'] = 0
        return answer.getData()

    def start_service(self, data):
        def act(service):
            if service['state'] != STOPPED:
                return ERROR_SERVICE_ALREADY_RUNNING
            begin_pending(service, START_PENDING)
            return 0
        answer = scmr.RStartServiceWResponse()
        answer['ErrorCode'] = self.states.change(self.handles[scmr.RStartServiceW(data)['hService']], act)
        return answer.getData()

    def control(self, data):
        def act(service):
            if service['state'] == STOPPED:
                error = ERROR_SERVICE_NOT_ACTIVE
            elif service['state'] in (START_PENDING, STOP_PENDING):
                error = ERROR_SERVICE_CANNOT_ACCEPT_CTRL
            else:
                error = service.get('stopError', 0)
            if error == 0:
                begin_pending(service, STOP_PENDING)
            fill_status(answer['lpServiceStatus'], service)
            return error
        answer = scmr.RControlServiceResponse()
        answer['ErrorCode'] = self.states.change(self.handles[scmr.RControlService(data)['hService']], act)
        return answer.getData()


def nt_hash(password):
    """The NT hash of a password given as bytes on the command line: a byte that is no UTF-8
    arrives as the surrogate U+DC00 + byte, which the client sends as that UTF-16 code unit."""
    return MD4.new(password.encode('utf-16le', 'surrogatepass')).digest()


def lm_hash(password):
    """The LM hash, which only clients of old take; none for a password beyond Latin-1."""
    try:
        return compute_lmhash(password)
    except UnicodeEncodeError:
        return compute_lmhash('')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--port', type=int, default=0)
    parser.add_argument('--user', required=True)
    parser.add_argument('--password', required=True)
    parser.add_argument('--state', required=True)
    args = parser.parse_args()
    logging.basicConfig(level=logging.WARNING, format='servicemanager: %(message)s')

    config = configparser.ConfigParser()
    config['global'] = {'server_name': 'SERVICEHOST', 'server_os': 'Windows',
                        'server_domain': 'WORKGROUP', 'log_file': 'None', 'rpc_apis': 'yes',
                        'credentials_file': '', 'challenge': 'A' * 16, 'SMB2Support': 'True'}
    config['IPC$'] = {'comment': '', 'read only': 'yes', 'share type': '3', 'path': ''}
    server = smbserver.SMBSERVER(('127.0.0.1', args.port), config_parser=config)
    server.processConfigFile()
    server.addCredential(args.user, 0, lm_hash(args.password).hex(), nt_hash(args.password).hex())
    states = ServiceStates(args.state)
    for pipe, rpc in (('lsarpc', LsaServer()), ('svcctl', ServiceControlServer(states))):
        rpc.daemon = True
        rpc.start()
        server.registerNamedPipe(pipe, ('127.0.0.1', rpc.getListenPort()))
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == '__main__':
    main()
