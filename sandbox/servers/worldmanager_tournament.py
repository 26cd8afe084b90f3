"""Stand-in World Manager answers to the console's guild tournament commands.

A change (10, 21) carries the whole bracket in 688 bytes: u8 stage, nine i32 match times, then
31 cells of u8 mark, u32 guild number and a 16-byte name. It is answered with (10, 22), a u16
result: 5120 taken, 5122 when the match times 1 to 8 are not in order, 5125 for a stage the game
does not know, or what the control command "tournament result N" set for the next change.
A schedule reset (10, 34) is answered with (10, 35), an i32: the number of matches won in the
last change taken, or what "tournament reset N" set.
"""

import struct
import threading

from gameserver import controls, handles, i32, packet, sized, u16

CHANGE_BYTES = 688
TIMES_OFFSET = 1
TIMES = 9
CELLS_OFFSET = 37
CELL_BYTES = 21
CELLS = 31
STAGES = 11
ACCEPTED, WRONG_ORDER, INVALID_STAGE = 5120, 5122, 5125

state = {"result": None, "reset": None, "decided": 0}
lock = threading.Lock()


def judge(body):
    stage = body[0]
    times = struct.unpack_from("<%di" % TIMES, body, TIMES_OFFSET)
    if stage >= STAGES:
        return INVALID_STAGE
    if any(later < earlier for earlier, later in zip(times[1:], times[2:])):
        return WRONG_ORDER
    return ACCEPTED


@handles(10, 21)
def tournament_change(server, connection, body):
    if not sized(body, CHANGE_BYTES, "tournament change"):
        return None
    with lock:
        result = state["result"] if state["result"] is not None else judge(body)
        state["result"] = None
        if result == ACCEPTED:
            state["decided"] = sum(1 for cell in range(CELLS)
                                   if body[CELLS_OFFSET + CELL_BYTES * cell] == 1)
    return packet(10, 22, struct.pack("<H", result))


@handles(10, 34)
def tournament_schedule_reset(server, connection, body):
    with lock:
        value = state["reset"] if state["reset"] is not None else state["decided"]
    return packet(10, 35, struct.pack("<i", value))


@controls("tournament", usage="tournament result|reset N")
def tournament_control(server, args):
    """result N: the answer to the next change; reset N: the answer to every schedule reset
    from now on."""
    if len(args) != 2 or args[0] not in ("result", "reset"):
        raise ValueError(args)
    value = u16(args[1]) if args[0] == "result" else i32(args[1])
    with lock:
        state[args[0]] = value
    return "ok"
