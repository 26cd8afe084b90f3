"""Stand-in World Manager answers to the guild editor's commands, for gameserver.py (imported by
worldmanager.py): a guild data change (10, 36) is answered with (10, 37), a member grade change
(10, 32) with (10, 33), each with a u16 result.

What guilds the running world holds is what a World Manager knows and no database holds, so the
stand-in decides by rules and by what it was told through the control port (the commands
guild-unknown, guild-invalid and guild-not-member below). A data change is refused with 5697 for
guild 0 and with 5699 for more than MAX_MEMBERS members; otherwise it is applied (5696). A grade
change is refused with 5505 for guild 0 and with 5507 when the old grade is not the one the
stand-in last set for that member; otherwise it is applied (5504) and remembered. A body of the
wrong size is reported on standard error and not answered.
"""

import struct
import threading

from gameserver import controls, handles, packet, sized, u32

DATA_CHANGE_BYTES = 735
GRADE_CHANGE_BYTES = 10
MAX_MEMBERS = 200
APPLIED, INVALID_GUILD, GUILD_NOT_FOUND, TOO_MANY_MEMBERS = 5696, 5697, 5698, 5699
GRADE_CHANGED, GRADE_INVALID_GUILD, NOT_MEMBER, GRADE_MISMATCH = 5504, 5505, 5506, 5507

unknown_guilds = set()
invalid_guilds = set()
not_members = set()
grades = {}
lock = threading.Lock()


@controls("guild-unknown", usage="guild-unknown GUILDNO")
def guild_unknown(server, args):
    """The world holds no such guild: data changes get 5698."""
    with lock:
        unknown_guilds.add(u32(args[0]))
    return "ok"


@controls("guild-invalid", usage="guild-invalid GUILDNO")
def guild_invalid(server, args):
    """The number is no valid guild ID: data changes get 5697."""
    with lock:
        invalid_guilds.add(u32(args[0]))
    return "ok"


@controls("guild-not-member", usage="guild-not-member CHARNO")
def guild_not_member(server, args):
    """The character is in no guild: grade changes get 5506."""
    with lock:
        not_members.add(u32(args[0]))
    return "ok"


@handles(10, 36)
def data_change(server, connection, body):
    if not sized(body, DATA_CHANGE_BYTES, "NC_KORVIX_GUILD_DATA_CHANGE_REQ"):
        return None
    (guild_no,) = struct.unpack_from("<I", body, 0)
    (max_members,) = struct.unpack_from("<H", body, 56)
    with lock:
        unknown = guild_no in unknown_guilds
        invalid = guild_no in invalid_guilds
    if guild_no == 0 or invalid:
        result = INVALID_GUILD
    elif unknown:
        result = GUILD_NOT_FOUND
    elif max_members > MAX_MEMBERS:
        result = TOO_MANY_MEMBERS
    else:
        result = APPLIED
    return packet(10, 37, struct.pack("<H", result))


@handles(10, 32)
def grade_change(server, connection, body):
    if not sized(body, GRADE_CHANGE_BYTES, "NC_KORVIX_GUILD_MEMBER_GRADE_CHANGE_REQ"):
        return None
    guild_no, char_no, old_grade, new_grade = struct.unpack("<IIBB", body)
    with lock:
        if guild_no == 0:
            result = GRADE_INVALID_GUILD
        elif char_no in not_members:
            result = NOT_MEMBER
        elif grades.get((guild_no, char_no), old_grade) != old_grade:
            result = GRADE_MISMATCH
        else:
            grades[(guild_no, char_no)] = new_grade
            result = GRADE_CHANGED
    return packet(10, 33, struct.pack("<H", result))
