"""Installs the stand-in statistics program where the console's statistics form runs it:
OUTDIR/Statistics/Statistics.exe, an executable copy of sandbox/programs/statistics.py."""

import pathlib
import shutil

SOURCE = pathlib.Path(__file__).resolve().parent.parent / "programs" / "statistics.py"


def install(outdir):
    target = pathlib.Path(outdir) / "Statistics" / "Statistics.exe"
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(SOURCE, target)
    target.chmod(0o755)
