"""Stand-in FTP server of a game host: one user with a password and full rights on one folder,
on a free loopback port that it prints as its first line."""
import argparse
import logging

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--root', required=True, help='the folder the user sees as /')
    parser.add_argument('--user', required=True)
    parser.add_argument('--password', required=True)
    parser.add_argument('--port', type=int, default=0)
    args = parser.parse_args()

    logging.basicConfig(level=logging.WARNING)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm='elradfmwMT')
    handler = FTPHandler
    handler.authorizer = authorizer
    # A refused logon is answered at once: tests try wrong passwords on purpose.
    handler.auth_failed_timeout = 0
    server = FTPServer(('127.0.0.1', args.port), handler)
    print(server.address[1], flush=True)
    server.serve_forever()


if __name__ == '__main__':
    main()
