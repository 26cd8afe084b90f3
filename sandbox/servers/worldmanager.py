"""World manager commands of the stand-in game server (load with --commands worldmanager).

A world notice (8, 16) carries one line: u8 n (at most 128), n bytes of text in the game's
code page, and a terminating 0. The world manager answers nothing; what arrived is read with
the control command "received". A body that breaks the layout is reported on standard error.
"""

import sys

from gameserver import handles

MAX_NOTICE_BYTES = 128


@handles(8, 16)
def world_notice(server, connection, body):
    if not body:
        print("worldmanager: world notice without a body", file=sys.stderr)
        return None
    length = body[0]
    if length > MAX_NOTICE_BYTES or len(body) != length + 2 or body[-1] != 0:
        print("worldmanager: world notice claimed %d text bytes, found a body of %d bytes"
              % (length, len(body)), file=sys.stderr)
    return None
