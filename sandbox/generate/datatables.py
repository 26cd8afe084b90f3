"""The sandbox installation's data tables: a small, believable game world."""

from gamefiles import Record, quest_data, tvd

# (id, internal name, display name, item class)
ITEMS = [
    (1, "ShortSword", "Short Sword", 4),
    (2, "LongSword", "Long Sword", 4),
    (3, "OakStaff", "Oak Staff", 5),
    (4, "HuntingBow", "Hunting Bow", 6),
    (5, "LeatherCap", "Leather Cap", 7),
    (6, "LeatherArmor", "Leather Armor", 8),
    (7, "ChainMail", "Chain Mail", 8),
    (8, "RedPotion", "Red Potion", 1),
    (9, "BluePotion", "Blue Potion", 1),
    (10, "ReturnScroll", "Scroll of Return", 0),
    (11, "Arrow", "Arrow", 3),
    (12, "SilverOre", "Silver Ore", 2),
    (13, "RingOfWisdom", "Ring of Wisdom", 9),
    (14, "AmuletOfLife", "Amulet of Life", 9),
    (15, "GoldCoinBag", "Bag of Gold Coins", 24),
    (16, "Gem", "Gem", 12),
    (17, "Horse", "Horse", 13),
    (18, "Mount", "Mount", 14),
    (19, "GuildStone", "Guild Stone", 19),
    (20, "Firework", "Firework", 20),
    (21, "Stackable21", "Bundle of Herbs", 21),
    (22, "HouseKey", "House Key", 22),
    (23, "Pet", "Pet Egg", 23),
    (24, "SealedBox", "Sealed Box", 25),
    (25, "HanBok", "\ud55c\ubcf5", 10),  # a Korean name: the code page at work
    (30, "ExpCard", "Experience Card", 11),
    (31, "DropCard", "Drop Card", 11),
    (40, "PremiumWing", "Premium Wings", 15),
    (41, "PremiumHat", "Premium Hat", 16),
    (42, "PremiumBag", "Premium Bag", 17),
    (43, "TimedWings", "Wings of a Season", 18),
    (44, "FestivalCostume", "Festival Costume", 26),
    (45, "EventToken", "Event Token", 27),
]

MOBS = [
    (1, "Slime"), (2, "KingSlime"), (3, "Mushroom"), (4, "Boar"), (5, "Wolf"),
    (6, "Goblin"), (7, "GoblinShaman"), (8, "Skeleton"), (9, "Golem"), (10, "Harpy"),
    (11, "Ghost"), (12, "Troll"), (13, "Dragon"), (20, "\ud1a0\ub07c"),  # a Korean name
]

# (id, name, display name, link name): the link names the skill each one follows.
ACTIVE_SKILLS = [
    (1, "FireBolt01", "Fire Bolt Lv1", ""),
    (2, "FireBolt02", "Fire Bolt Lv2", "FireBolt01"),
    (3, "FireBolt03", "Fire Bolt Lv3", "FireBolt02"),
    (10, "Heal01", "Heal Lv1", ""),
    (11, "Heal02", "Heal Lv2", "Heal01"),
    (20, "Slash01", "Slash Lv1", ""),
    (21, "Slash02", "Slash Lv2", "Slash01"),
    (30, "Shared30", "Both Kinds", ""),
]

PASSIVE_SKILLS = [
    (1, "Mastery01", "Weapon Mastery Lv1", ""),
    (2, "Mastery02", "Weapon Mastery Lv2", "Mastery01"),
    (5, "Toughness01", "Toughness Lv1", ""),
    (30, "Shared30", "Both Kinds (passive)", ""),
    (40, "Meditation01", "Meditation Lv1", ""),
]

# The classes that may learn a skill, one bit per class number: every class (1 to 28), the first
# seven classes, or the classes 8 to 14.
ALL_CLASSES, FIRST_CLASSES, HEALER_CLASSES = 0x1FFFFFFE, 0x000000FE, 0x00007F00
ACTIVE_SKILL_CLASSES = {1: FIRST_CLASSES, 2: FIRST_CLASSES, 3: FIRST_CLASSES,
                        10: HEALER_CLASSES, 11: HEALER_CLASSES}
PASSIVE_SKILL_CLASSES = {5: FIRST_CLASSES, 40: HEALER_CLASSES}

AB_STATES = [(1, "Poison"), (2, "Stun"), (3, "Slow"), (4, "Blind"), (10, "Blessing"),
             (11, "Haste"), (20, "ExpBoost")]

# (id, code, name)
# (id, field, name, kingdom quest map)
MAPS = [(1, "Rou", "Roumen", 0), (2, "Eld", "Elderine", 0), (3, "Urg", "Uruga", 0),
        (4, "Wind", "Windy Hill", 0), (10, "Dun01", "Forgotten Crypt", 1)]

CLASSES = ["Fighter", "Cleric", "Archer", "Mage", "Joker", "Sentinel"]
RACES = ["Human", "Elf", "Dwarf"]

# The deeds of the title types 4 to 59, each named in four grades of one pattern.
TITLE_DEEDS = [
    "Angler", "Miner", "Herbalist", "Smith", "Tailor", "Cook", "Alchemist", "Jeweller",
    "Carpenter", "Scribe", "Merchant", "Trader", "Banker", "Collector", "Rider", "Tamer",
    "Breeder", "Sailor", "Climber", "Diver", "Slime Slayer", "Boar Slayer", "Wolf Slayer",
    "Goblin Slayer", "Skeleton Slayer", "Golem Breaker", "Harpy Slayer", "Ghost Hunter",
    "Troll Slayer", "Dragon Slayer", "Healer", "Guardian", "Defender", "Archer", "Lancer",
    "Spellcaster", "Scout", "Quester", "Helper", "Mentor", "Friend", "Guildsman",
    "Siege Fighter", "Tournament Fighter", "Kingdom Hero", "Crypt Delver", "Bridge Keeper",
    "Caravan Guard", "Relic Seeker", "Roumen Citizen", "Elderine Citizen", "Uruga Citizen",
    "Festival Guest", "Gift Giver", "Wanderer", "Veteran",
]
TITLE_GRADES = [("Novice {}", 1), ("{}", 10), ("Expert {}", 50), ("Master {}", 200)]

# (id, four grades of (name, value)), one record per title type 0 to 59, the type being the
# record's position: every type the title page lists has its grade names.
TITLES = [
    (1, [("Novice Hunter", 10), ("Hunter", 100), ("Expert Hunter", 1000), ("Master Hunter", 10000)]),
    (2, [("Traveller", 5), ("Explorer", 20), ("Pathfinder", 50), ("World Walker", 100)]),
    (3, [("Apprentice", 1), ("Journeyman", 10), ("Craftsman", 50), ("Grand Crafter", 200)]),
    (4, [("Duellist", 10), ("Gladiator", 50), ("Champion", 200), ("Warlord", 1000)]),
] + [(5 + n, [(grade.format(deed), value) for grade, value in TITLE_GRADES])
     for n, deed in enumerate(TITLE_DEEDS)]
assert len(TITLES) == 60

# (goods number, name)
GOODS = [(1001, "Premium Wings (30 days)"), (1002, "Premium Hat (30 days)"),
         (1003, "Experience Card x10"), (2001, "Storage Expansion")]

# (item view name, display text); the charged effects refer to the first ones by name.
ITEM_VIEWS = [("ExpCardView", "Experience +50% for one hour"),
              ("DropCardView", "Item drop rate doubled for one hour"),
              ("StorageView", "Storage expanded by one page"),
              ("ShortSword", "A short iron sword.")]
CHARGED_EFFECTS = [(1, "ExpCardView"), (2, "DropCardView"), (3, "StorageView"),
                   (9, "NoSuchView")]

# (key, text) of the quest dialogs; the quests use the first ones as titles.
DIALOGS = [(100, "The Slime Problem"), (101, "Wolves at the Gate"),
           (102, "A Letter for Elderine"), (200, "Bring me ten slime jellies."),
           (201, "Thank you, traveller.")]
QUESTS = [(1, 100), (2, 101), (3, 102)]

# Every quest ID the World Managers' stand-in quests carry (0 to 7) has a title.
KINGDOM_QUESTS = list(enumerate([
    "Border Patrol", "Defend Roumen", "Siege of Uruga", "The Crypt Run", "Wolf Hunt",
    "Escort the Caravan", "Hold the Bridge", "Relic Recovery"]))


def item_info(extra_rows=0):
    items = list(ITEMS)
    # A larger table for measuring: plain generated items after the believable ones.
    for n in range(extra_rows):
        item_id = 100 + n % 60000
        items.append((item_id, f"Item{n:05d}", f"Generated Item {n}", n % 26))
    records = [Record(380).u16(0, i).text(2, name, 32).text(34, shown, 64).u32(102, cls).data
               for i, name, shown, cls in items]
    return tvd(50629, 380, [("ID", 2, 2), ("InxName", 5, 32), ("Name", 5, 64),
                            ("Class", 3, 4)], records)


def tables():
    """File name -> bytes of every table of the installation's Data folder."""
    files = {
        "ItemInfo.tvd": item_info(),
        "MobInfo.tvd": tvd(1234, 108, [("ID", 2, 2), ("InxName", 5, 32)],
                           [Record(108).u16(0, i).text(2, n, 32).data for i, n in MOBS],
                           scrambled=True),
        "ActiveSkill.tvd": tvd(130848, 640, [("ID", 2, 2), ("InxName", 5, 32)],
                               [Record(640).u16(0, i).text(2, n, 32).text(34, d, 80)
                                .text(114, link, 32)
                                .u32(239, ACTIVE_SKILL_CLASSES.get(i, ALL_CLASSES)).data
                                for i, n, d, link in ACTIVE_SKILLS],
                               scrambled=True),
        "PassiveSkill.tvd": tvd(3899, 204, [("ID", 2, 2), ("InxName", 5, 32)],
                                [Record(204).u16(0, i).text(2, n, 32).text(34, d, 36)
                                 .text(70, link, 32).data for i, n, d, link in PASSIVE_SKILLS]),
        "PassiveSkillView.tvd": tvd(13939, 346, [("ID", 2, 2)],
                                    [Record(346).u16(0, i).text(2, n, 32)
                                     .u32(342, PASSIVE_SKILL_CLASSES.get(i, ALL_CLASSES)).data
                                     for i, n, _, _ in PASSIVE_SKILLS]),
        "AbState.tvd": tvd(4235, 289, [("ID", 2, 2), ("InxName", 5, 32)],
                           [Record(289).u16(0, i).text(2, n, 32).data for i, n in AB_STATES],
                           scrambled=True),
        "MapInfo.tvd": tvd(403, 72, [("ID", 2, 2), ("MapName", 5, 12), ("Name", 5, 58)],
                           [Record(72).u16(0, i).text(2, c, 12).text(14, n, 40).u8(54, kq).data
                            for i, c, n, kq in MAPS], scrambled=True),
        "ClassName.tvd": tvd(196, 53, [("Class", 1, 1), ("Name", 5, 48)],
                             [Record(53).u8(0, c).text(5, n, 48).data
                              for c, n in enumerate(CLASSES)]),
        "RaceNameInfo.tvd": tvd(148, 37, [("Race", 1, 1), ("Name", 5, 32)],
                                [Record(37).u8(0, r).text(5, n, 32).data
                                 for r, n in enumerate(RACES)]),
        "CharacterTitleData.tvd": tvd(1881, 164, [("ID", 2, 2)], [_title(i, g) for i, g in TITLES]),
        "ItemShopView.tvd": tvd(4146, 636, [("GoodsNo", 3, 4), ("Name", 5, 632)],
                                [Record(636).u32(0, g).text(4, n, 632).data for g, n in GOODS]),
        "ItemViewInfo.tvd": tvd(90467, 1588, [("InxName", 5, 276), ("Text", 5, 1310)],
                                [Record(1588).text(2, n, 276).text(278, t, 1310).data
                                 for n, t in ITEM_VIEWS]),
        "ChargedEffect.tvd": tvd(130, 42, [("ID", 2, 2), ("ViewName", 5, 40)],
                                 [Record(42).u16(0, i).text(2, n, 40).data
                                  for i, n in CHARGED_EFFECTS]),
        "KingdomQuest.tvd": tvd(35955, 170, [("ID", 2, 2), ("Title", 5, 168)],
                                [Record(170).u16(0, i).text(2, t, 168).data
                                 for i, t in KINGDOM_QUESTS]),
        # Dialog records are as long as their texts.
        "QuestDialog.tvd": tvd(30, 3, [("Key", 2, 2), ("Text", 5, 1)],
                               [Record(2).u16(0, k).data + t.encode("cp949") + b"\0"
                                for k, t in DIALOGS]),
        "QuestData.tvd": quest_data([(q, title, bytes(8), bytes(4 * q), bytes(2))
                                     for q, title in QUESTS]),
    }
    return files


def _title(title_id, grades):
    record = Record(164).u16(0, title_id)
    for grade, (name, value) in enumerate(grades):
        record.text(4 + 40 * grade, name, 32).u32(36 + 40 * grade, value)
    return record.data
