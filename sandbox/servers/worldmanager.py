"""Stand-in World Manager commands for gameserver.py (--commands worldmanager): the console's
connection list and brief, the joinable user limit, the packet statistics of what this stand-in
received, and the four ping tests, each answered as a World Manager would; and world notices.

A world notice (8, 16) carries one line: u8 n (at most 128), n bytes of text in the game's
code page, and a terminating 0. The world manager answers nothing; what arrived is read with
the control command "received". A body that breaks the layout is reported on standard error.
"""

import struct
import sys
import threading
import time

from gameserver import brief_reply, handles, netcmd, packet
import worldmanager_guild  # noqa: F401  (registers the guild editor's commands)
import worldmanager_kquest  # noqa: F401  (registers the kingdom-quest commands)
import worldmanager_tournament  # noqa: F401  (registers the guild tournament commands)

# The servers connected to this World Manager: their server-kind codes (6 zone, 4 login).
CONNECTIONS = [6, 4, 6]
# Connection counts by (kind, w, z) for the brief.
BRIEF = {(5, 0, 1): 3, (6, 1, 0): 2}
ZONES = {0, 1, 2}
MAX_NOTICE_BYTES = 128
MAXIMUM_USERS = 5000
# Statistics entries per reply; more make a reply in several parts.
STATISTICS_PER_PART = 8

state = {"limit": 3000, "statistics_from": 0}
lock = threading.Lock()


def tick():
    return int(time.monotonic() * 1000) & 0xFFFFFFFF


@handles(10, 1)
def connection_list(server, connection, body):
    entries = b"".join(struct.pack("<B6x", kind) for kind in CONNECTIONS)
    return packet(10, 2, struct.pack("<BxH2x", body[0] if body else 0, len(CONNECTIONS)) + entries)


@handles(10, 7)
def connection_brief(server, connection, body):
    return brief_reply(body[0] if body else 0, BRIEF)


@handles(10, 14)
def set_user_limit(server, connection, body):
    (limit,) = struct.unpack_from("<i", body)
    with lock:
        state["limit"] = MAXIMUM_USERS if limit == -1 else limit


@handles(10, 15)
def get_user_limit(server, connection, body):
    with lock:
        return packet(10, 16, struct.pack("<Bii", 0, state["limit"], MAXIMUM_USERS))


@handles(10, 26)
def clear_statistics(server, connection, body):
    with server.lock:
        state["statistics_from"] = len(server.received)


@handles(10, 27)
def view_statistics(server, connection, body):
    with server.lock:
        counted = server.received[state["statistics_from"]:]
    table = {}
    for department, command, packet_body in counted:
        count, size = table.get(netcmd(department, command), (0, 0))
        table[netcmd(department, command)] = (count + 1, size + len(packet_body) + 2)
    entries = sorted(table.items())
    parts = [entries[i:i + STATISTICS_PER_PART]
             for i in range(0, len(entries), STATISTICS_PER_PART)] or [[]]
    for index, part in enumerate(parts):
        flags = (1 if index == 0 else 0) | (2 if index == len(parts) - 1 else 0)
        rows = b"".join(struct.pack("<HIQ", number, count, size) for number, (count, size) in part)
        connection.send(packet(10, 28, struct.pack("<BH", flags, len(part)) + rows))


def stamp(body, *offsets):
    for offset in offsets:
        struct.pack_into("<I", body, offset, tick())


def zone_found(body):
    (zone,) = struct.unpack_from("<i", body, 14)
    if zone not in ZONES:
        struct.pack_into("<i", body, 14, -1)
    return zone in ZONES


@handles(2, 19)
def ping_client_zone_db(server, connection, body):
    result = bytearray(body)
    found = result[14] != 0
    struct.pack_into("<H", result, 30, 1 if found else 0)
    stamp(result, 32, 36, 40, 44, 50, 54, 62, 58, 66, 70, 74, 78)
    return packet(2, 19, bytes(result))


@handles(2, 20)
def ping_db(server, connection, body):
    result = bytearray(body)
    stamp(result, 14, 18, 22, 26, 30, 34)
    return packet(2, 20, bytes(result))


@handles(2, 21)
def ping_zone_db(server, connection, body):
    result = bytearray(body)
    stamp(result, 18, 22)
    if zone_found(result):
        stamp(result, 26, 30, 38, 34, 42, 46, 50, 54)
    return packet(2, 21, bytes(result))


@handles(2, 22)
def ping_zone(server, connection, body):
    result = bytearray(body)
    stamp(result, 18, 22)
    if zone_found(result):
        stamp(result, 30, 26)
    return packet(2, 22, bytes(result))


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

