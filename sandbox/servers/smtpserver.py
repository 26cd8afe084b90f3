"""Stand-in mail exchanger: an SMTP server on a free loopback port (printed as its first line)
that takes AUTH LOGIN of one user and keeps each message it receives in a folder of its own,
NNNN/, with the raw message (message.eml), the envelope (mail_from, rcpt_to), the user that
logged on (login) and the message as a mail reader decodes it (from_name, from_address,
subject, content_type, text) with a check that each encoded word of the sender name and
subject decodes alone (words_whole)."""
import argparse
import asyncio
import base64
import email
import email.header
import email.policy
import email.utils
import itertools
import logging
import os
import re
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def decoded(text):
    """A header text as RFC 2047 reads it: adjacent encoded words are joined without the
    white space between them."""
    return str(email.header.make_header(email.header.decode_header(text)))


def words_whole(*texts):
    """'yes' when every encoded word of the texts holds whole characters of its charset, as
    RFC 2047 asks, so that readers that decode word by word show them too."""
    for text in texts:
        for word in re.findall(r'=\?([^?]+)\?[Bb]\?([^?]*)\?=', text):
            try:
                base64.b64decode(word[1], validate=True).decode(word[0], 'strict')
            except (ValueError, LookupError):
                return 'no'
    return 'yes'


class Keeper:
    def __init__(self, folder):
        self.folder = folder
        self.numbers = itertools.count(1)

    async def handle_DATA(self, server, session, envelope):
        folder = os.path.join(self.folder, '%04d' % next(self.numbers))
        partial = folder + '.part'
        os.makedirs(partial)
        message = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        raw = email.message_from_bytes(envelope.original_content, policy=email.policy.compat32)
        name, address = email.utils.parseaddr(raw.get('From', ''))
        login = session.auth_data.login.decode() if session.auth_data else ''
        texts = {
            'message.eml': envelope.original_content,
            'mail_from': envelope.mail_from,
            'rcpt_to': '\n'.join(envelope.rcpt_tos),
            'login': login,
            'from_name': decoded(name),
            'from_address': address,
            'subject': decoded(raw.get('Subject', '')),
            'content_type': message.get_content_type(),
            'words_whole': words_whole(raw.get('From', ''), raw.get('Subject', '')),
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
        # A refusal is answered by the server (535); a success keeps who logged on.
        return AuthResult(success=valid, handled=False, auth_data=auth_data)

    # Logons without TLS are what this stand-in is for: no warnings about them.
    warnings.simplefilter('ignore')
    logging.getLogger('mail.log').setLevel(logging.ERROR)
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
