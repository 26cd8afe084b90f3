"""Byte formats of the game's files: the scrambling routine, data tables (.tvd), the quest
file and server-info scripts. Written independently of the console's readers so that each
checks the other."""

import struct

CODEPAGE = "cp949"


def scramble(data: bytearray) -> None:
    """Scrambles (or unscrambles: the routine is its own inverse) a block in place. Each byte
    is XORed with the top byte of a 32-bit value that starts from the block's length and is
    stepped, from the last byte to the first, with the byte's position."""
    value = ((len(data) * 0x9E3779B1) & 0xFFFFFFFF) ^ 0x5A17C3E5
    for i in range(len(data) - 1, -1, -1):
        value = (value * 0x0019660D + 0x3C6EF35F + i) & 0xFFFFFFFF
        data[i] ^= value >> 24


def text(value: str, size: int) -> bytes:
    """A NUL-terminated text field of size bytes in the game's code page."""
    raw = value.encode(CODEPAGE)
    if len(raw) >= size:
        raise ValueError(f"{value!r} does not fit {size} bytes")
    return raw + bytes(size - len(raw))


class Record:
    """One fixed-size record built field by field at explicit offsets."""

    def __init__(self, size: int):
        self.data = bytearray(size)

    def u8(self, offset, value):
        struct.pack_into("<B", self.data, offset, value)
        return self

    def u16(self, offset, value):
        struct.pack_into("<H", self.data, offset, value)
        return self

    def u32(self, offset, value):
        struct.pack_into("<I", self.data, offset, value)
        return self

    def text(self, offset, value, size):
        self.data[offset:offset + size] = text(value, size)
        return self


TVD_HEADER = 52
TVD_COLUMN = 56
TVD_SCRAMBLED_FROM = 36


def tvd(key: int, record_size: int, columns, records, scrambled=False) -> bytes:
    """A data table: header, column descriptors (name, type, size) and records, each record
    prefixed with its u16 length. records are bytes-like; a record may be longer than
    record_size (variable-length tables)."""
    header = bytearray(TVD_HEADER)
    struct.pack_into("<I", header, 0, key)
    struct.pack_into("<I", header, 28, 1 if scrambled else 0)
    struct.pack_into("<III", header, 40, len(records), record_size + 2, len(columns))
    parts = [bytes(header)]
    for name, kind, size in columns:
        parts.append(text(name, 48) + struct.pack("<II", kind, size))
    for record in records:
        record = bytes(record)
        parts.append(struct.pack("<H", len(record) + 2) + record)
    image = bytearray(b"".join(parts))
    if scrambled:
        body = image[TVD_SCRAMBLED_FROM:]
        scramble(body)
        image[TVD_SCRAMBLED_FROM:] = body
    return bytes(image)


QUEST_FIXED = 592


def quest_data(quests) -> bytes:
    """QuestData.tvd: u16 version 2, u16 count, then each quest's 592-byte fixed part and its
    three blocks, written in the order of the sizes at 568, 572 and 570. quests holds
    (quest id, title key, block1, block2, block3) with the blocks of the sizes at 568, 570
    and 572."""
    parts = [struct.pack("<HH", 2, len(quests))]
    for quest_id, title_key, block1, block2, block3 in quests:
        fixed = Record(QUEST_FIXED)
        fixed.u32(0, QUEST_FIXED + len(block1) + len(block2) + len(block3))
        fixed.u16(4, quest_id).u16(6, title_key)
        fixed.u16(568, len(block1)).u16(570, len(block2)).u16(572, len(block3))
        parts += [bytes(fixed.data), block1, block3, block2]
    return b"".join(parts)


def script(source: str, scrambled=True) -> bytes:
    """A script file in the game's code page, with CRLF line ends, scrambled whole."""
    data = bytearray(source.replace("\r\n", "\n").replace("\n", "\r\n").encode(CODEPAGE))
    if scrambled:
        scramble(data)
    return bytes(data)
