"""Stand-in World Manager answers to the console's character requests, for gameserver.py
(--commands charmanager, alone or beside worldmanager): whether an account is in the game,
kicking it, and whether a character may be deleted.

Who is in the game is what a World Manager knows and no database holds, so the stand-in keeps
it in memory and a test or the sandbox's user tells it through the control port (the commands
player and players below). A character may be deleted unless it is the one its account is
playing. A kick takes the account out of the game. A deleted-from-database notice is only
recorded. To stay silent or to answer otherwise, use the server's own "mode D C drop|raw HEX".
"""

import struct
import sys
import threading

from gameserver import controls, handles, packet, u32

GAME_CODE_PAGE = "cp949"
ACCOUNT_ID_BYTES, CHAR_ID_BYTES, MAP_BYTES = 18, 16, 12

players = {}
lock = threading.Lock()


def game_bytes(text, size):
    """The text in the game's code page, as many whole characters as fit size bytes; a text
    that fills its field has no terminator, a shorter one is padded with zeros."""
    out = b""
    for character in text:
        encoded = character.encode(GAME_CODE_PAGE)
        if len(out) + len(encoded) > size:
            break
        out += encoded
    return out.ljust(size, b"\0")


def user_no_of(body, name):
    if len(body) != 4:
        print("charmanager: %s claimed a 4-byte body, found %d bytes" % (name, len(body)),
              file=sys.stderr)
        return None
    return struct.unpack("<I", body)[0]


def where(user_no, player):
    if player is None:
        return struct.pack("<IB", user_no, 0) + bytes(ACCOUNT_ID_BYTES + 4 + CHAR_ID_BYTES + MAP_BYTES)
    char_no, account_id, char_id, map_name = player
    return (struct.pack("<IB", user_no, 1) + game_bytes(account_id, ACCOUNT_ID_BYTES)
            + struct.pack("<I", char_no) + game_bytes(char_id, CHAR_ID_BYTES)
            + game_bytes(map_name, MAP_BYTES))


@controls("player", usage="player USERNO CHARNO ACCOUNTID CHARID MAP")
def add_player(server, args):
    """The account plays that character on that map (texts in UTF-8, sent in the game's code
    page, which must hold them)."""
    user_no, char_no = u32(args[0]), u32(args[1])
    texts = (args[2], args[3], args[4])
    for text in texts:
        text.encode(GAME_CODE_PAGE)  # a character the code page lacks is refused here
    with lock:
        players[user_no] = (char_no, *texts)
    return "ok"


@controls("players")
def list_players(server, args):
    """Answers "ok USERNO ...": the accounts in the game."""
    with lock:
        return " ".join(["ok"] + [str(user_no) for user_no in sorted(players)])


@handles(10, 29)
def character_delete(server, connection, body):
    char_no = user_no_of(body, "NC_KORVIX_CHARACTER_DELETE_REQ")
    if char_no is None:
        return None
    with lock:
        playing = any(player[0] == char_no for player in players.values())
    return packet(10, 30, bytes([0 if playing else 1]))


@handles(10, 39)
def find_user(server, connection, body):
    user_no = user_no_of(body, "NC_KORVIX_FIND_USER")
    if user_no is None:
        return None
    with lock:
        return packet(10, 40, where(user_no, players.get(user_no)))


@handles(10, 41)
def kick_user(server, connection, body):
    user_no = user_no_of(body, "NC_KORVIX_KICK_USER")
    if user_no is None:
        return None
    with lock:
        return packet(10, 42, where(user_no, players.pop(user_no, None)))
