"""Stand-in FTP server of a game host: one user with a password and full rights on one folder,
on a free loopback port that it prints as its first line. With --fail-upload NAME:COUNT the
first COUNT uploads of a file named NAME are refused (451), over all connections, so that
the console's retries can be watched."""
import argparse
import logging
import os

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--root', required=True, help='the folder the user sees as /')
    parser.add_argument('--user', required=True)
    parser.add_argument('--password', required=True)
    parser.add_argument('--port', type=int, default=0)
    parser.add_argument('--fail-upload', action='append', default=[], metavar='NAME:COUNT')
    args = parser.parse_args()
    failures = {}
    for item in args.fail_upload:
        name, count = item.rsplit(':', 1)
        failures[name] = int(count)

    logging.basicConfig(level=logging.WARNING)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm='elradfmwMT')

    class Handler(FTPHandler):
        def ftp_STOR(self, file, mode='w'):
            name = os.path.basename(file)
            if failures.get(name, 0) > 0:
                failures[name] -= 1
                self.respond('451 Upload of %s refused on purpose.' % name)
                return
            return super().ftp_STOR(file, mode)

    handler = Handler
    handler.authorizer = authorizer
    # A refused logon is answered at once: tests try wrong passwords on purpose.
    handler.auth_failed_timeout = 0
    server = FTPServer(('127.0.0.1', args.port), handler)
    print(server.address[1], flush=True)
    server.serve_forever()


if __name__ == '__main__':
    main()
