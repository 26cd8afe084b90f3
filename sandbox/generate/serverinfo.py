"""The sandbox installation's server-info scripts: the list, the installation's script and
one script per world, all scrambled, sharing their record formats through an include."""

FORMATS = """; Record formats of every server-info script, in the order the console reads them.
#DEFINE SERVER    <INTEGER> <STRING> <STRING> <STRING> <INTEGER> <INTEGER> <INTEGER> #ENDDEFINE
#DEFINE WORLD     <INTEGER> <INTEGER> <INTEGER> <STRING> <STRING> #ENDDEFINE
#DEFINE PATCH     <STRING> <STRING> #ENDDEFINE
#DEFINE MACHINE   <STRING> <STRING> #ENDDEFINE
#DEFINE ACCOUNT   <STRING> <STRING> <STRING> <STRING> #ENDDEFINE
#DEFINE DSN       <STRING> <STRING> #ENDDEFINE
#DEFINE ODBC      <STRING> <INTEGER> <INTEGER> <INTEGER> <STRING> <STRING> #ENDDEFINE
#END
"""

GROUP = 1
WORLDS = [(1, "Aurelia", "The first world"), (2, "Brisa", "The second world")]
ZONES = 3
HOST = "127.0.0.1"
# World number -> port of its world manager, where a test runs its own stand-in; None where the
# world's script names no world manager.
WORLD_MANAGER_PORTS = {}
# The driver refuses SET NAMES through ODBC (it keeps the character set itself).
INITIAL_QUERY = "SET autocommit = 1"


# The console asks every driver for its login, connection and statement time-outs (10, 30 and
# 60 s); the MariaDB driver keeps them only from the connection string.
TIMEOUTS = "CONN_TIMEOUT=10;WRITE_TIMEOUT=30;READ_TIMEOUT=60;"


def connection(db_port, database):
    return (f"DRIVER={{SQL Server}};SERVER={HOST};PORT={db_port};UID=korvix;PWD=korvix;"
            f"OPTION=2;{TIMEOUTS}DATABASE={database}")


def server_ports(port_base):
    """(type, name, service, port, world, zone) of every stand-in server."""
    servers = [(0, "Login", "TorvaneLogin", port_base, 0, 0),
               (1, "AccountDB", "TorvaneAccountDB", port_base + 1, 0, 0),
               (2, "AccountLogDB", "TorvaneAccountLogDB", port_base + 2, 0, 0),
               (3, "Patch", "TorvanePatch", port_base + 3, 0, 0)]
    for world, _, _ in WORLDS:
        base = port_base + 10 * world
        manager_port = WORLD_MANAGER_PORTS.get(world, base)
        if manager_port is not None:
            servers.append((4, f"WorldManager{world}", f"TorvaneWM{world}", manager_port, world,
                            0))
        servers += [(5, f"CharacterDB{world}", f"TorvaneCharDB{world}", base + 1, world, 0),
                    (6, f"GameLogDB{world}", f"TorvaneGameLogDB{world}", base + 2, world, 0)]
        servers += [(7, f"Zone{world}-{zone}", f"TorvaneZone{world}{zone}", base + 3 + zone,
                     world, zone) for zone in range(ZONES)]
    return servers


def databases(world=None):
    """(name, group, world, kind, database) of the connection entries."""
    shared = [("Account", GROUP, 0, 0, "kvx_account"),
              ("AccountLog", GROUP, 0, 1, "kvx_accountlog"),
              ("Operator", 0, 0, 5, "kvx_operator"),
              ("Statistics", GROUP, 0, 6, "kvx_statistics")]
    worlds = [(f"Character{w}", GROUP, w, 2, f"kvx_character{w}") for w, _, _ in WORLDS]
    worlds += [(f"GameLog{w}", GROUP, w, 3, f"kvx_gamelog{w}") for w, _, _ in WORLDS]
    if world is not None:
        worlds = [entry for entry in worlds if entry[2] == world]
    return shared + worlds


def installation_script(db_port, port_base, world=None):
    """The script of the whole installation, or of one world."""
    lines = ['; Torvane sandbox installation' + (f', world {world}' if world else ''),
             '#INCLUDE "Formats"', '']
    for kind, name, service, port, w, zone in server_ports(port_base):
        if world is None or w in (0, world):
            lines.append(f'SERVER {kind}, "{name}", "{service}", "{HOST}", {port}, {w}, {zone}')
    lines.append('')
    for row, (w, name, text) in enumerate(WORLDS, start=1):
        if world is None or w == world:
            lines.append(f'WORLD {GROUP}, {w}, {row}, "{name}", "{text}"')
    lines += ['', f'ACCOUNT "GameHost", "{HOST}", "torvane", "torvane"', '']
    for name, _, _, _, database in databases(world):
        lines.append(f'DSN "{database}", "DRIVER=SQL Server,SERVER={HOST},PORT={db_port},'
                     f'DATABASE={database}"')
    lines.append('')
    for name, group, w, kind, database in databases(world):
        lines.append(f'ODBC "{name}", {group}, {w}, {kind}, "{connection(db_port, database)}", '
                     f'"{INITIAL_QUERY}"')
    return "\n".join(lines) + "\n"


LIST = """; The server-info scripts of this installation; a world names its own by row.
#DEFINE SCRIPT <STRING> #ENDDEFINE
SCRIPT "Data\\ServerInfo\\Torvane"
SCRIPT "Data\\ServerInfo\\World1"
SCRIPT "Data\\ServerInfo\\World2"
"""


def scripts(db_port, port_base):
    """File name (under Data/ServerInfo) -> plain text of every script."""
    files = {"ServerInfoList.kxf": LIST, "Formats.kxf": FORMATS,
             "Torvane.kxf": installation_script(db_port, port_base)}
    for world, _, _ in WORLDS:
        files[f"World{world}.kxf"] = installation_script(db_port, port_base, world)
    return files
