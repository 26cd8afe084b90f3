"""Stand-in World Manager kingdom quests for worldmanager.py: the quest list, sent in parts,
the map assignment, the delete of one quest and the reset of all, as a World Manager answers
the console's kingdom-quest page.

A quest is one 252-byte record (handle, status, joined players, ID, name, times, bounds, the
four boundary maps and the script text), or one 250-byte record as the earlier edition's World
Manager sends it (its maps and its 32-byte script two bytes earlier; every byte no field takes
holds byte (7 * offset + 3) & 255, so that a console that keeps them shows it). The list goes
out in parts of PER_PART records, the first flagged 1 and the last 2. The control commands
kquests, kquest_size and kquest_handles below set and read the quests.
"""

import struct
import threading

from gameserver import MAX_BODY, controls, decimal, handles, packet, sized, u16

# Record size -> where its boundary maps and its script stand, and the script's size.
LAYOUTS = {252: (84, 188, 64), 250: (82, 186, 32)}
DEFAULT_QUESTS = 40
DEFAULT_PER_PART = 30
# A part's head: u16 quests in all, u8 flags, u16 first quest, u16 quests in this part.
PART_HEAD = "<HBHH"
# The most quests of the longer record that one part's packet holds.
MAX_PER_PART = (MAX_BODY - struct.calcsize(PART_HEAD)) // max(LAYOUTS)
# Map -> {slot: quest}; every other slot of the map is empty.
MAPS = [{0: 5, 3: 9}, {}, {9: 1}]
BASE_START = 1767225600  # 2026-01-01 00:00 UTC

lock = threading.Lock()
state = {"size": 252}


def quest(n, size):
    maps_at, script_at, script_size = LAYOUTS[size]
    record = bytearray(size)
    if size == 250:
        record = bytearray((7 * i + 3) & 255 for i in range(size))
    struct.pack_into("<IBHH32sHiHBBHHBH", record, 0, 101 + n, n % 14, n * 2, n % 8,
                     ("Quest %02d" % n).encode(), 30 + n, BASE_START + n * 3600, 10 + n,
                     10 + n % 50, 60 + n % 50, 1, 8 + n % 10, n % 2, n % 5)
    struct.pack_into("<HHIBBHBH", record, 60, n % 3, n % 4, (1 << (n % 20)) | 1, n % 4, n % 2,
                     15 + n, n % 2, n % 6)
    for index in range(4):
        struct.pack_into("12s", record, maps_at + index * 26 + 13,
                         ("Map%d_%02d" % (index, n)).encode())
    struct.pack_into("%ds" % script_size, record, script_at, ("script_%d" % n).encode())
    return bytes(record)


def seed(count=DEFAULT_QUESTS, per_part=DEFAULT_PER_PART):
    """Makes the quests of a fresh world; a reset of all quests comes back to them."""
    with lock:
        state["seed"] = (count, per_part)
    reset()


def reset():
    with lock:
        count, state["per_part"] = state["seed"]
        state["quests"] = [quest(n, state["size"]) for n in range(count)]


seed()


def handle_of(record):
    return struct.unpack_from("<I", record)[0]


@handles(10, 9)
def quest_list(server, connection, body):
    with lock:
        quests = list(state["quests"])
        per_part = state["per_part"]
    parts = [quests[i:i + per_part] for i in range(0, len(quests), per_part)] or [[]]
    first = 0
    for index, part in enumerate(parts):
        flags = (1 if index == 0 else 0) | (2 if index == len(parts) - 1 else 0)
        head = struct.pack(PART_HEAD, len(quests), flags, first, len(part))
        connection.send(packet(10, 10, head + b"".join(part)))
        first += len(part)


@handles(10, 12)
def quest_map(server, connection, body):
    slots = b"".join(struct.pack("<10i", *[assigned.get(k, -1) for k in range(10)])
                     for assigned in MAPS)
    return packet(10, 13, struct.pack("<i", len(MAPS)) + slots)


@handles(10, 17)
def quest_delete(server, connection, body):
    if not sized(body, 4, "kingdom quest delete"):
        return None
    (handle,) = struct.unpack_from("<I", body)
    with lock:
        state["quests"] = [q for q in state["quests"] if handle_of(q) != handle]


@handles(10, 38)
def quest_reset(server, connection, body):
    reset()


@controls("kquests", usage="kquests N [PER_PART]")
def set_quests(server, args):
    """N fresh quests (handles 101 and up) sent in parts of PER_PART; a reset of all quests
    brings them back."""
    seed(u16(args[0]), decimal(args[1], 1, MAX_PER_PART) if len(args) > 1 else DEFAULT_PER_PART)
    return "ok"


@controls("kquest_size", usage="kquest_size 252|250")
def set_size(server, args):
    """The record size of the quests made from now on (252 at start)."""
    size = u16(args[0])
    if size not in LAYOUTS:
        raise ValueError(size)
    with lock:
        state["size"] = size
    reset()
    return "ok"


@controls("kquest_handles")
def quest_handles(server, args):
    """Answers "ok H H ...": the handles of the quests there are now."""
    with lock:
        return " ".join(["ok"] + [str(handle_of(q)) for q in state["quests"]])
