#!/usr/bin/python3
"""Writes a small, believable game installation for the sandbox and the tests:

  OUTDIR/Data/*.tvd                     the game data tables (some scrambled)
  OUTDIR/Data/Text_*_Eng.txt            the five text tables
  OUTDIR/Data/ServerInfo/*.kxf          scrambled server-info scripts: ServerInfoList,
                                        Torvane (the installation), World1, World2, Formats
  OUTDIR/Data/ServerInfo/*.txt          the same scripts plain, as the earlier program reads
                                        them
  OUTDIR/Statistics/Statistics.exe      the stand-in statistics program
  OUTDIR/Data/ServerNotifyScheduler/    the notice schedule and its message files
  OUTDIR/Data/ServerError.wav           the monitor's alarm sound
  OUTDIR/data/createchar.xls            the bulk creation page's sample workbook
  OUTDIR/MailRoute.ini, OUTDIR/Mail.msf the error mail's route to the stand-in mail peers and
                                        the monitor's mail settings
  OUTDIR/Data/Updator/                  the upload list, its script and the files it uploads

Usage: installation.py OUTDIR [--db-env FILE | --db-port N] [--port-base N] [--item-rows N]
                       [--world-manager-ports P1,P2] [--mail-ports DNS,SMTP] [--ftp-port N]
                       [--world-names NAME1,NAME2]
"""

import argparse
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import alarmsound  # noqa: E402
import bulkworkbook  # noqa: E402
import datatables  # noqa: E402
import defaultcharacterdata  # noqa: E402
import gamefiles  # noqa: E402
import noticefiles  # noqa: E402
import mailroute  # noqa: E402
import serverinfo  # noqa: E402
import statisticsprogram  # noqa: E402
import texttables  # noqa: E402
import uploadfiles  # noqa: E402


def read_db_port(env_file):
    for line in pathlib.Path(env_file).read_text().splitlines():
        name, _, value = line.partition("=")
        if name == "KORVIX_DB_PORT":
            return int(value.strip("'"))
    raise SystemExit(f"{env_file} has no KORVIX_DB_PORT line")


def write_console_files(outdir):
    """The files the console's server tools read besides the tables and scripts."""
    for relative, content in {**noticefiles.files(), **alarmsound.files(),
                              **defaultcharacterdata.files(), **bulkworkbook.files()}.items():
        path = pathlib.Path(outdir) / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content)


def write_mail_files(outdir, port_base, mail_ports):
    """The error mail's settings, for the stand-in mail peers on mail_ports ("DNS,SMTP") or
    beside the game servers' ports."""
    ports = [int(port) for port in mail_ports.split(",")] if mail_ports else \
        mailroute.ports(port_base)
    for name, content in mailroute.files(*ports).items():
        (pathlib.Path(outdir) / name).write_bytes(content)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("outdir")
    parser.add_argument("--db-env", help="the env file sandbox/db/start wrote")
    parser.add_argument("--db-port", type=int, default=3306)
    parser.add_argument("--port-base", type=int, default=27000,
                        help="first loopback port of the stand-in game servers")
    parser.add_argument("--item-rows", type=int, default=0,
                        help="generated items added to ItemInfo.tvd (for measuring loads)")
    parser.add_argument("--world-manager-ports", default="",
                        help="ports of the worlds' world managers, in world order; "
                             "none: the world's script names no world manager")
    parser.add_argument("--mail-ports", default="",
                        help="ports of the stand-in name server and mail server")
    parser.add_argument("--ftp-port", type=int, default=0,
                        help="port of the stand-in FTP server the upload script deploys to")
    parser.add_argument("--world-names", default="",
                        help="names of the worlds, in world order; the others keep theirs")
    args = parser.parse_args()
    for index, name in enumerate(filter(None, args.world_names.split(","))):
        number, _, text = serverinfo.WORLDS[index]
        serverinfo.WORLDS[index] = (number, name, text)
    for world, port in enumerate(filter(None, args.world_manager_ports.split(",")), start=1):
        serverinfo.WORLD_MANAGER_PORTS[world] = None if port == "none" else int(port)
    db_port = read_db_port(args.db_env) if args.db_env else args.db_port

    data = pathlib.Path(args.outdir) / "Data"
    (data / "ServerInfo").mkdir(parents=True, exist_ok=True)
    files = datatables.tables()
    if args.item_rows:
        files["ItemInfo.tvd"] = datatables.item_info(args.item_rows)
    files.update(texttables.tables())
    for name, content in files.items():
        (data / name).write_bytes(content)
    for name, source in serverinfo.scripts(db_port, args.port_base).items():
        (data / "ServerInfo" / name).write_bytes(gamefiles.script(source))
        (data / "ServerInfo" / name).with_suffix(".txt").write_bytes(
            gamefiles.script(source, scrambled=False))
    statisticsprogram.install(args.outdir)
    write_console_files(args.outdir)
    write_mail_files(args.outdir, args.port_base, args.mail_ports)
    ftp_port = args.ftp_port or uploadfiles.ftp_port(args.port_base)
    for relative, content in uploadfiles.files(ftp_port).items():
        path = pathlib.Path(args.outdir) / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content)


if __name__ == "__main__":
    main()
