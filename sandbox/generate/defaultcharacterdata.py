"""The start data of characters made by bulk creation: data/DefaultCharacterData.txt, a plain
script whose first four formats are, in order, class defaults, items, skills and quests."""

import gamefiles

PATH = "data/DefaultCharacterData.txt"

# (class, name, seven start values; the run uses the third to the sixth)
CLASS_DEFAULTS = [
    (1, "Fighter", 0, 0, 1, 100, 40, 1, 0),
    (2, "Cleric", 0, 0, 1, 80, 80, 1, 0),
    (3, "Archer", 0, 0, 1, 90, 50, 1, 0),
    (4, "Mage", 0, 0, 1, 70, 100, 1, 0),
]
# (class, item id, value of the item's first option)
ITEMS = [(1, 1, 0), (1, 8, 5), (2, 3, 0), (2, 9, 5), (3, 4, 0), (3, 11, 100), (4, 3, 0),
         (4, 9, 5)]
# (class, skill id): learnt at level 1
SKILLS = [(1, 20), (2, 10), (3, 20), (4, 1)]
# (class, quest id): taken and in progress
QUESTS = [(1, 1), (2, 1), (3, 2), (4, 3)]


def script():
    lines = ["; Start data of new characters by class.",
             "#DEFINE CLASS <INTEGER> <STRING> <INTEGER> <INTEGER> <INTEGER> <INTEGER> "
             "<INTEGER> <INTEGER> <INTEGER> #ENDDEFINE",
             "#DEFINE ITEM <INTEGER> <ID> <INTEGER> #ENDDEFINE",
             "#DEFINE SKILL <INTEGER> <ID> #ENDDEFINE",
             "#DEFINE QUEST <INTEGER> <ID> #ENDDEFINE"]
    for number, name, *values in CLASS_DEFAULTS:
        lines.append(f'CLASS {number}, "{name}", ' + ", ".join(str(v) for v in values))
    lines += [f"ITEM {c}, {item}, {value}" for c, item, value in ITEMS]
    lines += [f"SKILL {c}, {skill}" for c, skill in SKILLS]
    lines += [f"QUEST {c}, {quest}" for c, quest in QUESTS]
    return "\n".join(lines + ["#END"]) + "\n"


def files():
    """Path (relative to the installation) -> bytes of the default character data."""
    return {PATH: gamefiles.script(script(), scrambled=False)}
