"""The error mail of the sandbox installation: MailRoute.ini, which sends the console's error
mail through the stand-in name server and mail server (sandbox/servers/mailpeers.py), and
Mail.msf, the monitor's mail settings, whose receiver is in the stand-ins' domain."""

import struct

CODEPAGE = "cp949"
DOMAIN = "torvane.test"
USER = "korvix"
PASSWORD = "sandbox mail 1"
# Sender address, sender name, receivers, subject, text: the order of Mail.msf.
SETTINGS = ("monitor@torvane.test", "Korvix monitor", "duty@torvane.test",
            "Server trouble", "A server of the sandbox needs a look.")


def ports(port_base):
    """(name server, mail server) ports of the stand-ins, above the game servers' ports (the
    zones of the second world reach port_base + 25)."""
    return port_base + 53, port_base + 54


def route(name_server_port, mail_server_port) -> str:
    return "\n".join([
        "; Where the console's error mail goes: the exchangers of the domain, asked of the name",
        "; server, take the mail on the port after the console's logon.",
        f"Domain = {DOMAIN}",
        f"NameServer = 127.0.0.1:{name_server_port}",
        f"Port = {mail_server_port}",
        f"User = {USER}",
        f"Password = {PASSWORD}",
    ]) + "\n"


def mail_settings() -> bytes:
    """Mail.msf: each text a length prefix (one byte below 255, else 0xFF and a u16) and its
    bytes in the game's code page."""
    out = bytearray()
    for text in SETTINGS:
        raw = text.encode(CODEPAGE)
        out += bytes([len(raw)]) if len(raw) < 255 else b"\xff" + struct.pack("<H", len(raw))
        out += raw
    return bytes(out)


def files(name_server_port, mail_server_port):
    """File name (in the console's folder) -> bytes."""
    return {"MailRoute.ini": route(name_server_port, mail_server_port).encode("utf-8"),
            "Mail.msf": mail_settings()}
