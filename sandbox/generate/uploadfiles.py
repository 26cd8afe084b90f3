"""The upload list of the server status form's "Upload program", one upload script on it, and
the files that script sends: it puts a zone server's program and data on the stand-in FTP
server of the game host (`servers/ftpserver.py`, which `scripts/sandbox` starts on
ftp_port(27000)) and fetches the program back as a check."""

USER = "torvane"
PASSWORD = "torvane"

SCRIPT = """; Deploys the zone server of world 1 to the game host.
#DEFINE FTP_WORKMSG <STRING> #ENDDEFINE
#DEFINE FTP_CONNECTION <STRING> <INTEGER> <STRING> <STRING> <INTEGER> #ENDDEFINE
#DEFINE FTP_MKDIR <STRING> #ENDDEFINE
#DEFINE ftp_cd <STRING> #ENDDEFINE
#DEFINE FTP_PUT_FILE <STRING> <STRING> <INTEGER> #ENDDEFINE
#DEFINE FTP_UPLOAD <STRING> <STRING> #ENDDEFINE
#DEFINE FTP_GET_FILE <STRING> <STRING> <INTEGER> #ENDDEFINE
#DEFINE FTP_CLOSE <INTEGER> #ENDDEFINE
FTP_WORKMSG "Deploying the zone server of world 1"
FTP_CONNECTION "127.0.0.1", {port}, "{user}", "{password}", 1
FTP_MKDIR "Zone1"
ftp_cd "Zone1"
FTP_PUT_FILE "Data\\Updator\\Zone1\\Zone.exe", "Zone.exe", 0
FTP_UPLOAD "Data\\Updator\\Zone1\\Zone.dat", "Zone.dat"
FTP_GET_FILE "Zone.exe", "Data\\Updator\\Zone1\\Zone.check", 1
FTP_CLOSE 0
"""

LIST = """; The upload scripts the server status form offers.
#DEFINE UPDATE <STRING> #ENDDEFINE
UPDATE "Data\\Updator\\Zone1.txt"
"""


def ftp_port(port_base):
    """The stand-in FTP server's port, above the mail peers' (see mailroute.ports)."""
    return port_base + 55


def files(port):
    """Path below the installation -> bytes, for the FTP server on port."""
    script = SCRIPT.format(port=port, user=USER, password=PASSWORD)
    return {"Data/Updator/UpdatorList.txt": LIST.encode(),
            "Data/Updator/Zone1.txt": script.encode(),
            "Data/Updator/Zone1/Zone.exe": b"MZ\x90\x00" + bytes(range(256)) * 16,
            "Data/Updator/Zone1/Zone.dat": b"zone data\r\n" * 100}
