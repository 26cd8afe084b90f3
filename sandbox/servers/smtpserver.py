"""Stand-in mail exchanger: an SMTP server on a free loopback port (printed as its first line)
that takes AUTH LOGIN of one user and keeps each message it receives in a folder of its own,
NNNN/, with the raw message (message.eml), the envelope (mail_from, rcpt_to), the user that
logged on (login) and the message as a mail reader decodes it (from_name, from_address,
subject, content_type, text)."""
import argparse
import asyncio
import email
import email.policy
import email.utils
import itertools
import os

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Keeper:
    def __init__(self, folder):
        self.folder = folder
        self.numbers = itertools.count(1)

    async def handle_DATA(self, server, session, envelope):
        folder = os.path.join(self.folder, '%04d' % next(self.numbers))
        partial = folder + '.part'
        os.makedirs(partial)
        message = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        name, address = email.utils.parseaddr(str(message['From']))
        login = session.login_data.login.decode() if session.login_data else ''
        texts = {
            'message.eml': envelope.original_content,
            'mail_from': envelope.mail_from,
            'rcpt_to': '\n'.join(envelope.rcpt_tos),
            'login': login,
            'from_name': name,
            'from_address': address,
            'subject': str(message['Subject']),
            'content_type': message.get_content_type(),
            'text': message.get_content() if not message.is_multipart() else '',
        }
        for file, value in texts.items():
            data = value if isinstance(value, bytes) else value.encode('utf-8')
            with open(os.path.join(partial, file), 'wb') as out:
                out.write(data)
        # Whole messages only: a reader never sees a folder half written.
        os.rename(partial, folder)
        return '250 Message accepted'


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--folder', required=True, help='where received messages are kept')
    parser.add_argument('--user', required=True)
    parser.add_argument('--password', required=True)
    parser.add_argument('--port', type=int, default=0)
    args = parser.parse_args()

    def authenticate(server, session, envelope, mechanism, auth_data):
        valid = (isinstance(auth_data, LoginPassword)
                 and auth_data.login.decode() == args.user
                 and auth_data.password.decode() == args.password)
        return AuthResult(success=valid)

    keeper = Keeper(args.folder)
    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(loop.create_server(
        lambda: SMTP(keeper, authenticator=authenticate, auth_require_tls=False,
                     auth_required=True),
        '127.0.0.1', args.port))
    print(server.sockets[0].getsockname()[1], flush=True)
    loop.run_forever()


if __name__ == '__main__':
    main()
