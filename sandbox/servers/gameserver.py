#!/usr/bin/python3
"""Stand-in game server: a peer that speaks the game's packet format on a loopback port.

It greets every connection with the ready packet (2, 1), answers the server-to-server
connection request (2, 2) with its acknowledgement (2, 3), a heartbeat request (2, 4) with
its answer (2, 5) and the console's connection brief (10, 7) with its reply (10, 8), counting
no connections unless a module names its own, and records every packet it receives. Commands are answered by the handlers
in HANDLERS, keyed by (department, command); more handlers come from the modules named with
--commands (files beside this one that register theirs with @handles).

A test steers it through a line-based control port (one command per line, one reply line
starting "ok" or "error"; a line with a missing or wrong argument is answered with "error usage:"
and the command's usage, a line that is not UTF-8 text with an error too). Its own commands
that take arguments are in USAGES; those that take none:
  received                                "ok D,C,HEX ..." every packet received so far ("-": no body)
  stats                                   "ok connections=N open=M packets=P bytes=B"
  close | reset                           close every connection (reset: with a TCP reset)
  finish                                  end what every connection sends and keep reading: the
                                          console takes what came before the end, then the end
Modules may add control commands of their own with @controls. Each --control LINE runs one
control line before the server listens, so that it answers that way from its first connection.
The ports are written to --port-file as "GAMEPORT CONTROLPORT" once both listen.
"""

import argparse
import importlib
import os
import re
import socket
import struct
import sys
import threading
import time

HANDLERS = {}
CONTROLS = {}
# Control command -> its usage, answered after "error usage:" to a line whose arguments are
# missing or wrong; modules add theirs with @controls.
USAGES = {
    # How to answer (D, C) from now on; (2, 1) is the greeting.
    "mode": "mode D C answer|drop|delay MS|raw HEX",
    # Raw bytes to every connection, in chunks with pauses.
    "send": "send HEX [CHUNK [PAUSE_MS]]",
    # One packet to every connection.
    "packet": "packet D C [HEX]",
    # Stop or resume reading: the console's writes back up.
    "reading": "reading on|off",
}
CAPACITY = 8192
# The longest body a packet holds: the capacity less the long header (0, u16 length, u16 command).
MAX_BODY = CAPACITY - 5


def handles(department, command):
    """Registers the decorated function(server, connection, body) -> reply bytes or None."""
    def register(function):
        HANDLERS[(department, command)] = function
        return function
    return register


def controls(verb, usage=None):
    """Registers the decorated function(server, args) -> reply line as a control command, with
    its usage when it takes arguments. It reads its numbers with decimal() and the readers built
    on it, so that a value its field cannot hold is refused before anything is changed. A missing
    or wrong argument raises IndexError or ValueError, which the server answers with "error
    usage:" and the usage."""
    def register(function):
        CONTROLS[verb] = function
        if usage:
            USAGES[verb] = usage
        return function
    return register


def decimal(word, low, high):
    """The decimal number word, which must lie within low..high; ValueError otherwise."""
    if not re.fullmatch(r"-?[0-9]+", word) or not low <= int(word) <= high:
        raise ValueError("%s is no number from %d to %d" % (word, low, high))
    return int(word)


def u16(word):
    return decimal(word, 0, 0xFFFF)


def u32(word):
    return decimal(word, 0, 0xFFFFFFFF)


def i32(word):
    return decimal(word, -(1 << 31), (1 << 31) - 1)


def non_negative(word):
    """A count or a time in milliseconds: not negative, and within what a timer takes."""
    return decimal(word, 0, (1 << 31) - 1)


def command_key(department, command):
    """The (D, C) of a control line, each within what a packet's command number holds."""
    return decimal(department, 0, (1 << 6) - 1), decimal(command, 0, (1 << 10) - 1)


def netcmd(department, command):
    if not (0 <= department < 1 << 6 and 0 <= command < 1 << 10):
        raise ValueError("no command (%d, %d)" % (department, command))
    return department << 10 | command


def sized(body, size, name):
    """Whether a command's body has the size its layout needs; a line on stderr when not."""
    if len(body) != size:
        print("gameserver: %s claimed a %d-byte body, found %d bytes" % (name, size, len(body)),
              file=sys.stderr)
        return False
    return True


def packet(department, command, body=b""):
    if len(body) > MAX_BODY:
        raise ValueError("a %d-byte body, a packet holds %d" % (len(body), MAX_BODY))
    length = len(body) + 2
    if length < 256:
        return struct.pack("<BH", length, netcmd(department, command)) + body
    return struct.pack("<BHH", 0, length, netcmd(department, command)) + body


class InvalidPacket(Exception):
    pass


def take_packets(buffer):
    """Splits complete packets off the front of buffer: ([(dept, cmd, body)], rest)."""
    packets = []
    at = 0
    while at < len(buffer):
        header = 3 if buffer[at] else 5
        if len(buffer) - at < header:
            break
        length = buffer[at] if buffer[at] else struct.unpack_from("<H", buffer, at + 1)[0]
        total = length + header - 2
        if total < header or total > CAPACITY:
            raise InvalidPacket("claimed total size %d, allowed %d to %d" % (total, header, CAPACITY))
        if len(buffer) - at < total:
            break
        number = struct.unpack_from("<H", buffer, at + header - 2)[0]
        packets.append((number >> 10, number & 0x3FF, bytes(buffer[at + header:at + total])))
        at += total
    return packets, buffer[at:]


@handles(2, 1)
def greet(server, connection, body):
    return packet(2, 1)


@handles(2, 2)
def s2s_connection(server, connection, body):
    if len(body) != 7:
        print("gameserver: S2SCONNECTION body claimed 7 bytes, found %d" % len(body), file=sys.stderr)
        return packet(2, 3, struct.pack("<BH", body[0] if body else 0, 1))
    return packet(2, 3, struct.pack("<BH", body[0], 0))


@handles(2, 4)
def heartbeat(server, connection, body):
    return packet(2, 5)


BRIEF_KINDS = 21


def brief_reply(reference, counts):
    """The brief reply (10, 8): the reference byte, a byte not read, then the u16 count of every
    (server kind, w, z) of counts at 8 kind + 4 w + 2 z."""
    table = bytearray(8 * BRIEF_KINDS)
    for (kind, w, z), count in counts.items():
        struct.pack_into("<H", table, 8 * kind + 4 * w + 2 * z, count)
    return packet(10, 8, bytes([reference, 0]) + bytes(table))


# Every server of the game answers the brief, also one that nothing connects to.
@handles(10, 7)
def connection_brief(server, connection, body):
    return brief_reply(body[0] if body else 0, {})


class Connection:
    def __init__(self, sock):
        self.sock = sock
        self.lock = threading.Lock()
        self.reading = threading.Event()
        self.reading.set()

    def send(self, data, chunk=0, pause_ms=0):
        with self.lock:
            try:
                if chunk <= 0:
                    self.sock.sendall(data)
                    return
                for start in range(0, len(data), chunk):
                    self.sock.sendall(data[start:start + chunk])
                    time.sleep(pause_ms / 1000.0)
            except OSError:
                pass

    def finish(self):
        with self.lock:
            try:
                self.sock.shutdown(socket.SHUT_WR)
            except OSError:
                pass

    def close(self, reset=False):
        try:
            if reset:
                # Closing with a zero linger time sends a reset; shutting the reading side only
                # wakes the reading thread without sending an orderly end first.
                self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                self.sock.shutdown(socket.SHUT_RD)
            else:
                self.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.sock.close()


class GameServer:
    def __init__(self):
        self.lock = threading.Lock()
        self.modes = {}
        self.connections = []
        self.accepted = 0
        self.received = []
        self.received_bytes = 0
        self.reading = True

    def respond(self, connection, key, body):
        mode = self.modes.get(key, ("answer",))
        if mode[0] == "drop":
            return
        if mode[0] == "raw":
            connection.send(mode[1])
            return
        handler = HANDLERS.get(key)
        if handler is None:
            return
        if mode[0] == "delay":
            threading.Timer(mode[1] / 1000.0, self.answer, (handler, connection, body)).start()
        else:
            self.answer(handler, connection, body)

    def answer(self, handler, connection, body):
        reply = handler(self, connection, body)
        if reply:
            connection.send(reply)

    def serve(self, sock):
        connection = Connection(sock)
        with self.lock:
            self.connections.append(connection)
            self.accepted += 1
            connection.reading.set() if self.reading else connection.reading.clear()
        self.respond(connection, (2, 1), b"")
        buffer = b""
        try:
            while True:
                connection.reading.wait()
                data = sock.recv(65536)
                if not data:
                    break
                packets, buffer = take_packets(buffer + data)
                with self.lock:
                    self.received.extend(packets)
                    self.received_bytes += len(data)
                for department, command, body in packets:
                    self.respond(connection, (department, command), body)
        except InvalidPacket as error:
            print("gameserver: invalid packet from the console, %s" % error, file=sys.stderr)
        except OSError:
            pass
        with self.lock:
            if connection in self.connections:
                self.connections.remove(connection)
        connection.close()

    def each_connection(self):
        with self.lock:
            return list(self.connections)

    def control(self, line):
        words = line.split()
        if not words:
            return "error empty command"
        verb, args = words[0], words[1:]
        try:
            return self.run_control(verb, args)
        except (IndexError, ValueError):
            return "error usage: %s" % USAGES.get(verb, verb)

    def run_control(self, verb, args):
        if verb == "mode":
            key = command_key(args[0], args[1])
            kind = args[2]
            if kind in ("answer", "drop"):
                self.modes[key] = (kind,)
            elif kind == "delay":
                self.modes[key] = ("delay", non_negative(args[3]))
            elif kind == "raw":
                self.modes[key] = ("raw", bytes.fromhex(args[3]))
            else:
                return "error unknown mode %s" % kind
        elif verb in ("send", "packet"):
            if verb == "send":
                data = bytes.fromhex(args[0])
                chunk = non_negative(args[1]) if len(args) > 1 else 0
                pause = non_negative(args[2]) if len(args) > 2 else 0
            else:
                data = packet(*command_key(args[0], args[1]),
                              bytes.fromhex(args[2]) if len(args) > 2 else b"")
                chunk = pause = 0
            for connection in self.each_connection():
                connection.send(data, chunk, pause)
        elif verb == "received":
            with self.lock:
                items = ["%d,%d,%s" % (d, c, body.hex() or "-") for d, c, body in self.received]
            return " ".join(["ok"] + items)
        elif verb == "stats":
            with self.lock:
                return "ok connections=%d open=%d packets=%d bytes=%d" % (
                    self.accepted, len(self.connections), len(self.received), self.received_bytes)
        elif verb == "reading":
            if args[0] not in ("on", "off"):
                raise ValueError(args[0])
            with self.lock:
                self.reading = args[0] == "on"
                for connection in self.connections:
                    connection.reading.set() if self.reading else connection.reading.clear()
        elif verb in ("close", "reset"):
            for connection in self.each_connection():
                connection.close(reset=verb == "reset")
        elif verb == "finish":
            for connection in self.each_connection():
                connection.finish()
        elif verb in CONTROLS:
            return CONTROLS[verb](self, args)
        else:
            return "error unknown command %s" % verb
        return "ok"

    def serve_control(self, sock):
        with sock, sock.makefile("rwb") as stream:
            for line in stream:
                try:
                    reply = self.control(line.decode("utf-8").strip())
                except UnicodeDecodeError:
                    reply = "error the line is not UTF-8 text"
                stream.write(reply.encode("utf-8") + b"\n")
                stream.flush()


def listen(port):
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    sock.bind(("127.0.0.1", port))
    sock.listen(64)
    return sock


def accept_forever(sock, serve):
    while True:
        client, _ = sock.accept()
        client.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        threading.Thread(target=serve, args=(client,), daemon=True).start()


def main():
    parser = argparse.ArgumentParser(description="Stand-in game server")
    parser.add_argument("--port", type=int, default=0, help="game port (0: a free one)")
    parser.add_argument("--control-port", type=int, default=0)
    parser.add_argument("--port-file", help='where to write "GAMEPORT CONTROLPORT"')
    parser.add_argument("--commands", default="", help="modules beside this file that add handlers")
    parser.add_argument("--control", action="append", default=[], metavar="LINE",
                        help="a control line to run before listening (may be repeated)")
    options = parser.parse_args()

    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    sys.modules.setdefault("gameserver", sys.modules[__name__])
    for name in filter(None, options.commands.split(",")):
        importlib.import_module(name)

    server = GameServer()
    for line in options.control:
        reply = server.control(line)
        if not reply.startswith("ok"):
            sys.exit("gameserver: --control %s: %s" % (line, reply))
    game = listen(options.port)
    control = listen(options.control_port)
    ports = "%d %d\n" % (game.getsockname()[1], control.getsockname()[1])
    if options.port_file:
        with open(options.port_file + ".tmp", "w") as out:
            out.write(ports)
        os.rename(options.port_file + ".tmp", options.port_file)
    print(ports, end="", flush=True)
    threading.Thread(target=accept_forever, args=(control, server.serve_control), daemon=True).start()
    accept_forever(game, server.serve)


if __name__ == "__main__":
    main()
