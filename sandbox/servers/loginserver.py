"""Stand-in login server commands for gameserver.py (--commands loginserver): the connect ratings
of each world, the logon process times and the connection brief, each answered as a login server
would."""

import struct
import threading

from gameserver import brief_reply, handles, packet

ALL_WORLDS = 255
DEFAULT_RATINGS = (15, 20, 25, 36, 60, 95)
# (count, total milliseconds) of connects, logins and IP-block checks since the last clear.
LOGON_TIMES = [(4, 500), (3, 90), (2, 30)]

# Connection counts by (kind, w, z) for the brief: the account database server and the World
# Managers of both worlds.
BRIEF = {(0, 0, 0): 1, (5, 0, 0): 1, (5, 0, 1): 1}

state = {"ratings": {}, "times": list(LOGON_TIMES)}
lock = threading.Lock()


@handles(10, 18)
def get_rating(server, connection, body):
    world = body[0] if body else 0
    with lock:
        ratings = state["ratings"].get(world, DEFAULT_RATINGS)
    return packet(10, 19, struct.pack("<B6H", world, *ratings))


@handles(10, 20)
def set_rating(server, connection, body):
    world, *ratings = struct.unpack_from("<B6H", body)
    with lock:
        if world == ALL_WORLDS:
            for known in list(state["ratings"]):
                state["ratings"][known] = tuple(ratings)
        state["ratings"][world] = tuple(ratings)


@handles(10, 23)
def clear_logon_times(server, connection, body):
    with lock:
        state["times"] = [(0, 0)] * 3


@handles(10, 24)
def view_logon_times(server, connection, body):
    with lock:
        times = state["times"]
    return packet(10, 25, b"".join(struct.pack("<II", count, total) for count, total in times))


@handles(10, 7)
def connection_brief(server, connection, body):
    return brief_reply(body[0] if body else 0, BRIEF)
