"""The notice scheduler's files of the sandbox installation: the schedule
Data/ServerNotifyScheduler/NotifySchedule.txt (a plain script in the game's code page) and the
message files it names, one line of each sent to the world as a notice."""

import gamefiles

FOLDER = "Data/ServerNotifyScheduler"

# (checked, year, month, day, hour, minute, week of month, weekday, world, message file);
# -1 matches every value. The first sends every hour on the hour, the second at half past.
SCHEDULE = [
    (1, 2026, -1, -1, -1, 0, -1, -1, "Aurelia", "Aurelia.txt"),
    (0, 2026, -1, -1, -1, 30, -1, -1, "Brisa", "Brisa.txt"),
]

MESSAGES = {
    "Aurelia.txt": ["공지: 잠시 후 서버 점검이 있습니다.",
                    "Notice: the servers of Aurelia restart in ten minutes."],
    "Brisa.txt": ["Notice: the Brisa tournament starts at nine o'clock.",
                  "공지: 토너먼트가 곧 시작됩니다."],
}


def schedule():
    lines = ["; When and where the notices go: checked, year, month, day, hour, minute,",
             "; week of the month, weekday (-1: any), the world and its message file.",
             "#DEFINE NOTIFY <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> "
             "<INTEGER> <INTEGER> <STRING> <STRING> #ENDDEFINE"]
    for *numbers, world, message in SCHEDULE:
        folder = FOLDER.replace("/", "\\")
        lines.append("NOTIFY " + ", ".join(str(n) for n in numbers)
                     + f', "{world}", "{folder}\\{message}"')
    return "\n".join(lines) + "\n"


def files():
    """Path (relative to the installation) -> bytes of the schedule and its message files."""
    result = {f"{FOLDER}/NotifySchedule.txt": gamefiles.script(schedule(), scrambled=False)}
    for name, lines in MESSAGES.items():
        result[f"{FOLDER}/{name}"] = gamefiles.script("\n".join(lines) + "\n", scrambled=False)
    return result
