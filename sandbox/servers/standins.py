#!/usr/bin/python3
"""Starts the stand-in game servers that an installation's server-info script names, and talks
to them afterwards.

  standins.py start INSTALLATION RUNDIR [--earlier]
                                          reads INSTALLATION/Data/ServerInfo/Torvane.kxf as the
                                          console does (scrambled, game code page) and starts
                                          one gameserver.py per SERVER record on its port: the
                                          login server with the login commands, each World
                                          Manager with the World Manager and character-manager
                                          commands, every other server with the shared ones.
                                          With --earlier the stand-ins answer as the earlier
                                          edition's servers do: the World Managers send their
                                          kingdom quests as 250-byte records.
                                          Writes RUNDIR/standins.txt, one line per server:
                                          "PID NAME GAMEPORT CONTROLPORT"; logs go to
                                          RUNDIR/logs/NAME.log.
  standins.py control RUNDIR NAME LINE    sends one control line to the server NAME and prints
                                          its reply (e.g. NAME WorldManager1, LINE "players");
                                          exits with 1 when the reply is an error or none came.
"""

import pathlib
import re
import socket
import subprocess
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "generate"))

import gamefiles  # noqa: E402

SCRIPT = "Data/ServerInfo/Torvane.kxf"
# Server record type -> the command modules its stand-in answers with.
COMMANDS = {0: "loginserver", 4: "worldmanager,charmanager"}
# Server record type -> the control lines that make its stand-in answer as the earlier edition's
# server does, from the start.
EARLIER_CONTROLS = {4: ["kquest_size 250"]}
RECORD = re.compile(r'^SERVER\s+(-?\d+)\s*,\s*"([^"]*)"\s*,\s*"[^"]*"\s*,\s*"([^"]*)"\s*,\s*(\d+)',
                    re.MULTILINE)
START_SECONDS = 20


def servers(installation):
    """(type, name, host, port) of every SERVER record of the installation's script."""
    data = bytearray((pathlib.Path(installation) / SCRIPT).read_bytes())
    gamefiles.scramble(data)
    text = data.decode(gamefiles.CODEPAGE)
    return [(int(kind), name, host, int(port)) for kind, name, host, port in RECORD.findall(text)]


def start(installation, rundir, earlier=False):
    rundir = pathlib.Path(rundir)
    (rundir / "logs").mkdir(parents=True, exist_ok=True)
    started = []
    for kind, name, host, port in servers(installation):
        if host != "127.0.0.1":
            print(f"standins: {name} is on {host}, not on this machine; no stand-in", file=sys.stderr)
            continue
        port_file = rundir / f"{name}.ports"
        port_file.unlink(missing_ok=True)
        log = open(rundir / "logs" / f"{name}.log", "wb")
        command = [sys.executable, str(HERE / "gameserver.py"), "--port", str(port),
                   "--port-file", str(port_file)]
        if kind in COMMANDS:
            command += ["--commands", COMMANDS[kind]]
        if earlier:
            for line in EARLIER_CONTROLS.get(kind, []):
                command += ["--control", line]
        # A session of its own: a Ctrl+C meant for the console does not reach the stand-ins.
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                   start_new_session=True)
        started.append((process, name, port_file))
    lines = []
    deadline = time.monotonic() + START_SECONDS
    for process, name, port_file in started:
        while not port_file.exists() and process.poll() is None and time.monotonic() < deadline:
            time.sleep(0.05)
        if not port_file.exists():
            for other, _, _ in started:
                other.kill()
            sys.exit(f"standins: {name} did not start; see {rundir / 'logs' / (name + '.log')}")
        game, control = port_file.read_text().split()
        lines.append(f"{process.pid} {name} {game} {control}\n")
    (rundir / "standins.txt").write_text("".join(lines))
    for line in lines:
        pid, name, game, control = line.split()
        print(f"  {name:<16} 127.0.0.1:{game:<6} control port {control}")


def control(rundir, name, line):
    if "\n" in line or "\r" in line:
        sys.exit("standins: a control line is one line; send each command on its own")
    listing = pathlib.Path(rundir) / "standins.txt"
    if not listing.exists():
        sys.exit(f"standins: no stand-ins run ({listing} is missing)")
    for entry in listing.read_text().splitlines():
        _, known, _, port = entry.split()
        if known == name:
            try:
                with socket.create_connection(("127.0.0.1", int(port)), timeout=10) as sock:
                    stream = sock.makefile("rwb")
                    # The line goes as it was given, bytes that are no UTF-8 too: the stand-in
                    # answers them.
                    stream.write(line.encode("utf-8", "surrogateescape") + b"\n")
                    stream.flush()
                    reply = stream.readline().decode("utf-8", "replace").rstrip("\n")
            except OSError as error:
                sys.exit(f"standins: {name} does not answer on its control port {port}: {error}")
            if not reply:
                sys.exit(f"standins: {name} closed its control port without a reply")
            print(reply)
            if not reply.startswith("ok"):
                sys.exit(1)
            return
    sys.exit(f"standins: no stand-in named {name}")


def main():
    if len(sys.argv) in (4, 5) and sys.argv[1] == "start" and sys.argv[4:] in ([], ["--earlier"]):
        start(sys.argv[2], sys.argv[3], earlier=len(sys.argv) == 5)
    elif len(sys.argv) >= 5 and sys.argv[1] == "control":
        control(sys.argv[2], sys.argv[3], " ".join(sys.argv[4:]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
