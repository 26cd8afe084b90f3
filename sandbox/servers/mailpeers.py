"""Stand-in mail peers of a MailRoute.ini: a name server (dnsmasq) that names this host the
mail exchanger of the route's domain, and the stand-in mail server (smtpserver.py) that takes
the route's logon and keeps each message in a folder of the inbox. Both listen on the ports the
route names; "ready" is printed when they do. Runs until it is stopped (SIGTERM or SIGINT), and
stops both then.

Usage: mailpeers.py --route FILE --inbox DIR"""
import argparse
import os
import pathlib
import signal
import socket
import subprocess
import sys
import time


def read_route(path):
    """The route's settings by lower-case name."""
    settings = {}
    for line in pathlib.Path(path).read_text().splitlines():
        line = line.strip()
        if line and not line.startswith(';') and '=' in line:
            name, _, value = line.partition('=')
            settings[name.strip().lower()] = value.strip()
    return settings


def listening(port, kind):
    probe = socket.socket(socket.AF_INET, kind)
    try:
        if kind == socket.SOCK_STREAM:
            return probe.connect_ex(('127.0.0.1', port)) == 0
        probe.bind(('127.0.0.1', port))
        return False
    except OSError:
        return True
    finally:
        probe.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--route', required=True)
    parser.add_argument('--inbox', required=True)
    args = parser.parse_args()
    route = read_route(args.route)
    domain = route['domain']
    dns_port = int(route['nameserver'].rpartition(':')[2])
    smtp_port = int(route['port'])
    os.makedirs(args.inbox, exist_ok=True)
    peers = [
        subprocess.Popen(['/usr/sbin/dnsmasq', '--no-daemon', f'--port={dns_port}',
                          '--listen-address=127.0.0.1', '--bind-interfaces', '--no-resolv',
                          '--no-hosts', '--conf-file=/dev/null', '--pid-file=',
                          f'--local=/{domain}/', f'--mx-host={domain},localhost,10'],
                         stderr=subprocess.DEVNULL),
        subprocess.Popen([sys.executable, str(pathlib.Path(__file__).with_name('smtpserver.py')),
                          '--folder', args.inbox, '--user', route['user'],
                          '--password', route['password'], '--port', str(smtp_port)],
                         stdout=subprocess.DEVNULL),
    ]

    def stop(code=0):
        for peer in peers:
            peer.terminate()
        for peer in peers:
            peer.wait()
        sys.exit(code)

    signal.signal(signal.SIGTERM, lambda *_: stop())
    signal.signal(signal.SIGINT, lambda *_: stop())
    for _ in range(200):
        if any(peer.poll() is not None for peer in peers):
            print('a mail peer did not start', file=sys.stderr)
            stop(1)
        if listening(dns_port, socket.SOCK_DGRAM) and listening(smtp_port, socket.SOCK_STREAM):
            break
        time.sleep(0.1)
    print('ready', flush=True)
    while True:
        signal.pause()


if __name__ == '__main__':
    main()
