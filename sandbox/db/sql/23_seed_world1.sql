-- The rows of world 1: characters that fill every page of the character, item and guild
-- editors, guilds with members, storage, an academy and tournaments, items of every item
-- class with their options, charged items and buffs in numbers that need paging, and a
-- game-log row of every type. The numbers and names are listed in sandbox/db/world-seed.md.
USE kvx_sandbox_tools;

DELIMITER //

-- The item key the game makes: world, date and time, a serial and the way the item was made.
CREATE FUNCTION item_key(pWorld INT, pDate DATETIME, pSerial INT, pMethod INT)
RETURNS BIGINT UNSIGNED DETERMINISTIC
  RETURN ((pWorld & 63) << 57) | (((YEAR(pDate) - 2000) & 31) << 52) | (MONTH(pDate) << 48)
       | (DAYOFMONTH(pDate) << 43) | (HOUR(pDate) << 38) | (MINUTE(pDate) << 32)
       | (SECOND(pDate) << 26) | ((pSerial & 255) << 18) | ((pMethod & 15) << 9)//

-- The packed date-time of item options: year - 2000, month, day, hour and minute.
CREATE FUNCTION packed_date(pDate DATETIME) RETURNS INT UNSIGNED DETERMINISTIC
  RETURN (MINUTE(pDate) << 25) | (HOUR(pDate) << 19) | (DAYOFMONTH(pDate) << 13)
       | (MONTH(pDate) << 8) | ((YEAR(pDate) + 48) & 255)//

-- 100 bytes of quest data: start and end time, repeat count, progress step, five object
-- counters, flags and time limit, then zeros.
CREATE FUNCTION quest_data(pStart DATETIME, pEnd DATETIME, pRepeat INT, pStep INT,
    pCounter1 INT, pCounter2 INT, pFlags INT, pLimit INT) RETURNS BINARY(100) DETERMINISTIC
  RETURN CAST(CONCAT(
    REVERSE(UNHEX(LPAD(HEX(UNIX_TIMESTAMP(pStart)), 16, '0'))),
    REVERSE(UNHEX(LPAD(HEX(UNIX_TIMESTAMP(pEnd)), 16, '0'))),
    REVERSE(UNHEX(LPAD(HEX(pRepeat), 8, '0'))),
    CHAR(pStep), CHAR(pCounter1), CHAR(pCounter2), CHAR(0), CHAR(0), CHAR(0), CHAR(pFlags),
    REVERSE(UNHEX(LPAD(HEX(pLimit), 4, '0'))),
    REPEAT(CHAR(0), 71)) AS BINARY(100))//

DELIMITER ;


-- Ids of the sandbox's game data tables (sandbox/generate): items by item class, monsters,
-- skills, states, quests, maps, classes, titles, charged effects and shop goods.
SET @byte_lot = 10, @word_lot = 8, @dword_lot = 12, @quest_lot = 11, @amulet = 1, @weapon = 3,
    @armor = 4, @shield = 5, @boots = 6, @furniture = 13, @timed = 25, @scroll = 30,
    @byte_lot12 = 16, @portal = 17, @byte_lot14 = 18, @chest = 40, @scroll16 = 41,
    @scroll17 = 42, @timed18 = 43, @byte_lot19 = 19, @byte_lot20 = 20, @kq_step = 21,
    @byte_lot22 = 22, @mount = 23, @amount = 15, @byte_lot25 = 24, @costume = 44, @class27 = 45,
    @sword = 2, @chainmail = 7, @blue_potion = 9;

-- Accounts of the account database that own the characters.
SET @u1 = 1001, @u2 = 1002, @u3 = 1003, @u4 = 1004;

USE kvx_character1;

INSERT INTO tCharacter (nCharNo, nUserNo, nSlot, sID, nLevel, nExp, nHP, nSP, nAP, nHPS, nSPS,
    nPS, nGS, nMoney, nFame, nFlags, nAdminLevel, sLoginZone, nLoginX, nLoginY, nLoginD,
    nPrisonMin, nPKCount, nPKYellowTime, nStr, nCon, nDex, nInt, nMen, nRedistPoint, nPlayMin,
    nLoginCount, dLastLogin, dCreateDate, nCreateWorld, bDeleted, dDeleteDate, nRace, nClass,
    nGender, nHairType, nHairColor, nFace) VALUES
(1001, @u1, 0, 'Aldric', 65, 123456789, 2150, 880, 140, 12, 9, 310, 95, 987654321, 1500, 4,
 0, 'Rou', 6120, 5230, 90, 0, 2, 0, 30, 25, 20, 10, 12, 5, 40200, 812, '2010-03-05 14:37:00',
 '2008-11-20 09:00:00', 0, 0, '2000-01-01 00:00:00', 1, 3, 1, 4, 2, 6),
(1002, @u1, 1, 'Brenna', 48, 8400000, 1320, 1410, 60, 8, 14, 120, 240, 25000000, 310, 0,
 0, 'Eld', 3400, 7800, 180, 0, 0, 0, 12, 14, 18, 28, 25, 0, 18000, 300, '2010-03-04 20:11:00',
 '2009-01-15 18:30:00', 0, 0, '2000-01-01 00:00:00', 1, 1, 0, 7, 3, 2),
(1003, @u2, 0, 'Corvin', 52, 15000000, 1800, 600, 200, 10, 6, 400, 20, 4200000, 450, 0,
 0, 'Urg', 900, 1200, 0, 30, 7, 3, 28, 30, 12, 8, 9, 2, 22000, 410, '2010-02-27 08:05:00',
 '2009-02-02 11:00:00', 0, 0, '2000-01-01 00:00:00', 0, 0, 1, 1, 1, 1),
(1004, @u2, 1, 'Dagny', 30, 900000, 760, 540, 30, 5, 5, 60, 60, 150000, 80, 0,
 0, 'Rou', 5100, 5100, 45, 0, 0, 0, 14, 12, 16, 10, 10, 8, 6000, 95, '2010-03-01 12:00:00',
 '2009-06-06 06:06:00', 0, 0, '2000-01-01 00:00:00', 1, 2, 0, 2, 5, 3),
(1005, @u2, 2, 'Elwin~1005', 12, 20000, 300, 200, 0, 2, 2, 10, 5, 800, 0, 0,
 0, 'Rou', 5000, 5000, 0, 0, 0, 0, 6, 6, 6, 6, 6, 0, 300, 12, '2009-12-24 19:00:00',
 '2009-11-30 10:00:00', 0, 1, '2010-01-10 16:45:00', 1, 1, 1, 0, 0, 0),
(1006, @u3, 0, 'Fenna', 40, 3100000, 1000, 900, 50, 7, 7, 80, 80, 640000, 120, 0,
 0, 'Eld', 3500, 7600, 0, 0, 0, 0, 10, 10, 22, 14, 14, 0, 9000, 150, '2010-03-05 09:00:00',
 '2009-04-01 09:00:00', 0, 0, '2000-01-01 00:00:00', 1, 4, 0, 3, 3, 3),
(1007, @u3, 1, 'Garrick', 1, 0, 100, 50, 0, 1, 1, 0, 0, 0, 0, 0,
 0, 'Rou', 5000, 5000, 0, 0, 0, 0, 5, 5, 5, 5, 5, 0, 0, 0, '2010-03-05 10:00:00',
 '2010-03-05 09:59:00', 0, 0, '2000-01-01 00:00:00', 0, 0, 1, 0, 0, 0),
(1008, @u4, 0, 'Hilde', 70, 210000000, 2600, 1100, 250, 15, 11, 520, 300, 3000000000, 4200,
 1, 1, 'Wind', 7000, 7100, 200, 0, 0, 0, 35, 35, 30, 20, 20, 0, 61000, 1200,
 '2010-03-05 22:30:00', '2008-10-01 12:00:00', 0, 0, '2000-01-01 00:00:00', 1, 5, 0, 9, 9, 9);

INSERT INTO tUserStorage (nUserNo, nMoney) VALUES (@u1, 1234567), (@u2, 500);

INSERT INTO tCharOption (nCharNo, nOptionNo, bData) VALUES
(1001, 0, UNHEX('0102030405060708')), (1001, 1, UNHEX('00FF00FF')), (1001, 2, UNHEX('2A'));

INSERT INTO tCharState (nCharNo, nStateNo, nLevel, nKeepTime, nCount, nPowerDamage, nPowerSP,
    nPowerKeep, nPowerCool, nRestTime) VALUES
(1001, 1, 1, 60000, 1, 0, 0, 0, 0, 1200), (1001, 10, 3, 600000, 2, 1, 2, 3, 4, 300),
(1001, 20, 2, 86400000, 1, 0, 0, 5, 0, 86000), (1002, 11, 1, 3600000, 1, 0, 0, 0, 0, 50);

INSERT INTO tSkill (nCharNo, nSkillID, nLevel, nExp, nWriteTime, nCoolTime, nPowerDamage,
    nPowerSP, nPowerKeep, nPowerCool) VALUES
(1001, 1, 5, 12000, 1267800000, 0, 3, 2, 1, 0), (1001, 2, 3, 400, 1267700000, 30, 0, 0, 0, 0),
(1001, 10, 9, 99999, 1267600000, 120, 5, 5, 5, 5), (1001, 30001, 1, 0, 0, 0, 0, 0, 0, 0),
(1001, 30005, 1, 0, 0, 0, 0, 0, 0, 0), (1002, 10, 2, 50, 1267000000, 0, 0, 0, 0, 0),
(1008, 20, 9, 0, 1266000000, 0, 1, 1, 1, 1);

INSERT INTO tQuest (nCharNo, nQuestID, nState, bData) VALUES
(1001, 1, 6, kvx_sandbox_tools.quest_data('2010-03-01 10:00:00', '2000-01-01 00:00:00', 0, 2, 3, 0, 0, 60)),
(1001, 2, 2, kvx_sandbox_tools.quest_data('2009-12-01 10:00:00', '2009-12-01 11:30:00', 0, 5, 10, 10, 3, 0)),
(1001, 3, 4, kvx_sandbox_tools.quest_data('2010-02-14 08:00:00', '2010-02-14 08:40:00', 3, 1, 0, 0, 1, 30)),
(1002, 1, 1, kvx_sandbox_tools.quest_data('2010-01-01 00:00:00', '2010-01-02 00:00:00', 0, 0, 0, 0, 0, 0));

INSERT INTO tFriend (nCharNo, nFriendNo, nFlag, dDate) VALUES
(1001, 1002, 1, '2009-02-01 10:00:00'), (1001, 1003, 0, '2009-03-01 10:00:00'),
(1001, 1008, 0, '2009-04-01 10:00:00'), (1002, 1001, 1, '2009-02-01 10:00:00'),
(1003, 1001, 0, '2009-03-01 10:00:00');

INSERT INTO tMasterPupil (nPupilNo, nMasterNo, nFlag) VALUES
(1002, 1001, 0), (1003, 1001, 0), (1004, 1001, 1), (1001, 1008, 0);

-- Type 0 holds three values; element 255 of a type is its counter; gained titles have the
-- element value 2.
INSERT INTO tCharTitle (nCharNo, nType, nElementNo, nElementValue) VALUES
(1001, 0, 0, 3), (1001, 0, 1, 1), (1001, 0, 2, 250),
(1001, 1, 0, 2), (1001, 1, 1, 2), (1001, 1, 255, 120),
(1001, 2, 0, 2), (1001, 2, 255, 15),
(1001, 3, 2, 2), (1001, 3, 255, 60),
(1008, 3, 0, 2), (1008, 3, 255, 5);

INSERT INTO tCharacterChargedBuffer (nCharNo, nBuffID, nKind, dStartDate, dEndDate) VALUES
(1001, 0, 1, '2010-03-01 00:00:00', '2010-03-31 00:00:00'),
(1001, 1, 2, '2010-03-02 12:30:00', '2010-04-02 12:30:00'),
(1001, 2, 3, '2010-02-01 00:00:00', '2200-01-01 00:00:00');

-- Fenna holds more charged buffs than the editor's list takes.
INSERT INTO tCharacterChargedBuffer (nCharNo, nBuffID, nKind, dStartDate, dEndDate)
WITH RECURSIVE n (i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 119)
SELECT 1006, i, 1 + i % 3, '2010-01-01 00:00:00' + INTERVAL i HOUR,
       '2010-06-01 00:00:00' + INTERVAL i HOUR
FROM n;

INSERT INTO tHolyPromise (nCharNo, nUpCharNo, nFlag, dRegDate, dRejoinableDate,
    dMemberAcceptDate) VALUES
(1001, 1008, 1, '2009-05-05 10:10:00', '2009-05-12 10:10:00', '2009-05-06 10:10:00'),
(1002, 1001, 0, '2009-06-01 18:00:00', '2009-06-08 18:00:00', '2009-06-02 18:00:00'),
(1003, 1001, 1, '2009-06-03 09:30:00', '2009-06-10 09:30:00', '2009-06-04 09:30:00'),
(1008, -1, 1, '2009-05-01 08:00:00', '2009-05-08 08:00:00', '2009-05-02 08:00:00');

INSERT INTO tWedding (nCharNo, nPartnerNo, nMainStatus, nSubStatus, dMainDate, dSubDate,
    nMarriedCount, nDisagreeCount) VALUES
(1001, 1002, 2, 1, '2009-07-07 19:00:00', '2009-07-08 10:00:00', 1, 0),
(1002, 1001, 2, 1, '2009-07-07 19:00:00', '2009-07-08 10:00:00', 1, 0),
(1003, 1005, 3, 5, '2009-08-01 12:00:00', '2009-12-30 12:00:00', 1, 2);

-- Guilds -----------------------------------------------------------------------------------

INSERT INTO tGuild (nGuildNo, sName, sPassword, nMaxMembers, nMoney, nType, nGrade, nFame,
    nStoneLevel, nExp, dCreateDate, dWarRequestDate, dWarStartDate, dWarEndDate, nEnemyGuildNo,
    nWin, nLose, nDraw, nDismissStatus, dDismissDate, dNotifyDate, sNotifyCharID, sNotify,
    sIntro) VALUES
(1, 'Ironhold', 'forge', 40, 52000000, 1, 2, 8800, 3, 1900000, '2008-12-01 20:00:00',
 '2010-02-20 18:00:00', '2010-02-21 20:00:00', '2010-02-21 21:00:00', 2, 14, 3, 2, 0,
 '2000-01-01 00:00:00', '2010-03-01 09:00:00', 'Aldric', 'War practice on Sunday at 20:00.',
 'Smiths and soldiers of the northern pass.'),
(2, 'Silverleaf', 'leaf', 30, 8000000, 0, 0, 2100, 1, 400000, '2009-03-10 12:00:00',
 '2010-02-20 18:00:00', '2010-02-21 20:00:00', '2010-02-21 21:00:00', 1, 3, 14, 2, 0,
 '2000-01-01 00:00:00', '2010-02-28 10:00:00', 'Hilde', 'New members welcome.',
 'Healers and scholars.'),
(3, 'Emberwatch', '', 20, 0, 0, 1, 0, 0, 0, '2010-01-05 08:00:00', '2000-01-01 00:00:00',
 '2000-01-01 00:00:00', '2000-01-01 00:00:00', 0, 0, 0, 0, 1, '2010-02-01 08:00:00',
 '2000-01-01 00:00:00', '', '', 'Dismissed.');

INSERT INTO tGuildMember (nCharNo, nGuildNo, dJoinDate, nGrade, nContribution, nExpRatio,
    sIntro) VALUES
(1001, 1, '2008-12-01 20:00:00', 0, 52000, 10, 'Founder.'),
(1002, 1, '2009-01-20 21:00:00', 1, 18000, 5, 'Healer of the guild.'),
(1003, 1, '2009-02-10 19:30:00', 6, 900, 0, ''),
(1004, 1, '2009-06-10 17:00:00', 5, 200, 0, 'Scout.'),
(1008, 2, '2009-03-10 12:00:00', 0, 30000, 20, 'Leader.'),
(1006, 2, '2009-04-02 09:00:00', 6, 100, 0, '');

INSERT INTO tGuildAcademy (nGuildNo, nMasterCharNo, nMaxMembers, nMoney, nPoint, nRank,
    dEndBuffTime, dNotifyDate, sNotify, sIntro, nValue, nGraduateCount) VALUES
(1, 1002, 40, 1500000, 820, 1, '2010-03-20 00:00:00', '2010-03-02 08:00:00',
 'Training every evening at the forge.', 'The academy of Ironhold.', 0, 2),
(2, 1008, 30, 300000, 140, 2, '2010-03-10 00:00:00', '2010-02-27 10:00:00',
 'Quiet hours after midnight.', 'The academy of Silverleaf.', 0, 0);

INSERT INTO tGuildAcademyMember (nCharNo, nGuildNo, nJoinLevel, dJoinDate, nFlag, sText) VALUES
(1004, 1, 10, '2009-06-10 17:00:00', 0, ''), (1007, 1, 1, '2010-03-05 10:00:00', 0, 'New.'),
(1006, 2, 20, '2009-04-02 09:00:00', 0, '');

INSERT INTO tGuildAcademyGraduate (nGuildNo, nCharNo, nJoinLevel, dJoinDate, nGraduateLevel,
    dGraduateDate) VALUES
(1, 1003, 5, '2009-02-10 19:30:00', 40, '2009-10-01 12:00:00'),
(1, 1002, 3, '2009-01-20 21:00:00', 40, '2009-08-15 12:00:00');

-- Option types: 0 money, 1 item, 2 lot, 3 upgrade.
INSERT INTO tGuildAcademyReward (nGuildNo, nKind, nLevel, nOptionType, nOptionData, nItemID)
VALUES
(1, 2, 10, 0, 100000, 0), (1, 2, 20, 1, 1, @byte_lot), (1, 2, 30, 2, 5, @word_lot),
(1, 2, 40, 3, 2, @weapon), (1, 1, 10, 0, 5000, 0), (2, 2, 10, 0, 50000, 0);

-- Tournaments: one in its round of eight, an earlier one finished.
SET @tournament = UNIX_TIMESTAMP('2010-03-01 12:00:00'),
    @earlier_tournament = UNIX_TIMESTAMP('2010-01-04 12:00:00');
INSERT INTO tGuildTournament (nTournamentKey, nKey, nValue)
WITH RECURSIVE n (i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 30)
SELECT @tournament, 0, 6
UNION ALL SELECT @tournament, 1000 + i, IF(i < 3, i + 1, 0) FROM n WHERE i < 16
UNION ALL SELECT @tournament, 2000 + i, IF(i < 3, i + 1, 0) FROM n WHERE i < 16
UNION ALL SELECT @tournament, 3000 + i, IF(i < 16, IF(i % 2 = 0, 1, 2), 0) FROM n
UNION ALL SELECT @tournament, 4000 + i, @tournament + i * 86400 FROM n WHERE i < 9;
INSERT INTO tGuildTournament (nTournamentKey, nKey, nValue)
WITH RECURSIVE n (i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 30)
SELECT @earlier_tournament, 0, 9
UNION ALL SELECT @earlier_tournament, 2000 + i, IF(i < 2, i + 1, 0) FROM n WHERE i < 16
UNION ALL SELECT @earlier_tournament, 3000 + i, CASE i WHEN 0 THEN 1 WHEN 1 THEN 2
          WHEN 16 THEN 1 WHEN 24 THEN 1 WHEN 28 THEN 1 WHEN 30 THEN 1 ELSE 0 END FROM n
UNION ALL SELECT @earlier_tournament, 4000 + i, @earlier_tournament + i * 86400
          FROM n WHERE i < 9;

-- Items ------------------------------------------------------------------------------------

-- Each seed item names the option set it carries (sOptions, '' for none).
CREATE TEMPORARY TABLE seed_item (
  nItemKey BIGINT UNSIGNED NOT NULL PRIMARY KEY, nStorageType TINYINT UNSIGNED NOT NULL,
  nOwner INT UNSIGNED NOT NULL, nStorage SMALLINT UNSIGNED NOT NULL,
  nItemID INT UNSIGNED NOT NULL, dDate DATETIME NOT NULL, sOptions VARCHAR(16) NOT NULL);

-- Aldric: one item of every item class, in the eight storages the character editor reads.
INSERT INTO seed_item
WITH items (nSerial, nMethod, nStorageType, nStorage, nItemID, sOptions) AS (
  SELECT * FROM (VALUES
  (1, 3, 8, 12, @weapon, 'weapon'), (2, 1, 8, 7, @armor, 'armor'), (3, 1, 8, 10, @shield, 'shield'),
  (4, 1, 8, 21, @boots, 'boots'), (5, 2, 8, 6, @amulet, 'amulet'), (6, 9, 8, 1, @costume, 'costume'),
  (7, 1, 9, 0, @byte_lot, 'lot37'), (8, 1, 9, 1, @word_lot, 'lot1200'),
  (9, 1, 9, 2, @dword_lot, 'lot70000'), (10, 2, 9, 3, @quest_lot, 'questlot'),
  (11, 9, 9, 4, @timed, 'timed'), (12, 3, 9, 5, @scroll, ''), (13, 1, 9, 6, @byte_lot12, 'lot5'),
  (14, 1, 9, 7, @portal, 'portal'), (15, 1, 9, 8, @byte_lot14, 'lot1'),
  (16, 1, 9, 9, @chest, 'chest'), (17, 3, 9, 10, @scroll16, ''), (18, 3, 9, 11, @scroll17, ''),
  (19, 9, 9, 12, @timed18, 'timed18'), (20, 1, 9, 13, @byte_lot19, 'lot9'),
  (21, 1, 9, 14, @byte_lot20, 'lot2'), (22, 7, 9, 15, @kq_step, 'kqstep'),
  (23, 1, 9, 16, @byte_lot22, 'lot3'), (24, 9, 9, 17, @mount, 'mount'),
  (25, 1, 9, 18, @amount, 'amount'), (26, 1, 9, 19, @byte_lot25, 'lot1'),
  (27, 1, 9, 20, @class27, 'class27'), (28, 2, 2, 0, @byte_lot, 'lot37'),
  (29, 1, 12, 0, @byte_lot12, 'lot5'), (30, 1, 3, 0, @furniture, 'furniture'),
  (31, 1, 13, 0, @furniture, 'furniture'), (32, 1, 14, 0, @furniture, 'furniture'),
  (33, 9, 10, 0, @byte_lot, 'lot1')) AS t)
SELECT kvx_sandbox_tools.item_key(1, '2009-05-01 10:20:30', nSerial, nMethod), nStorageType,
       1001, nStorage, nItemID, '2009-05-01 10:20:30', sOptions
FROM items;

-- Brenna, Corvin, Dagny, Fenna and Hilde carry a little; Ironhold's guild storage (storage
-- type 4, the owner is the guild) and the first account's storage (type 6, the owner is the
-- account) hold a few items.
INSERT INTO seed_item
WITH items (nSerial, nStorageType, nOwner, nStorage, nItemID, sOptions) AS (
  SELECT * FROM (VALUES
  (1, 8, 1002, 12, @weapon, 'plainweapon'), (2, 9, 1002, 0, @blue_potion, 'lot1200'),
  (3, 9, 1003, 0, @byte_lot, 'lot5'), (4, 8, 1003, 7, @chainmail, 'boots'),
  (5, 9, 1004, 0, @byte_lot, 'lot1'), (6, 9, 1006, 0, @byte_lot, 'lot9'),
  (7, 8, 1008, 12, @weapon, 'plainweapon'), (8, 4, 1, 0, @byte_lot, 'lot37'),
  (9, 4, 1, 1, @armor, 'armor'), (10, 4, 1, 2, @dword_lot, 'lot70000'),
  (11, 6, @u1, 0, @byte_lot, 'lot9'), (12, 6, @u1, 1, @amount, 'amount'),
  (13, 6, @u1, 2, @sword, 'amulet')) AS t)
SELECT kvx_sandbox_tools.item_key(1, '2009-08-04 13:00:00', nSerial, 1), nStorageType, nOwner,
       nStorage, nItemID, '2009-08-04 13:00:00', sOptions
FROM items;

INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, nItemID, nFlags, dDate)
SELECT nItemKey, nStorageType, nOwner, nStorage, nItemID, 0, dDate FROM seed_item;

-- The option sets, laid out as the console writes them (option id, value).
CREATE TEMPORARY TABLE seed_option (sOptions VARCHAR(16) NOT NULL,
  nOptionType SMALLINT UNSIGNED NOT NULL, nOptionData BIGINT UNSIGNED NOT NULL);
INSERT INTO seed_option VALUES
-- weapon (class 5): upgrade, strengthen, fail count, three identified options of which one is
-- above 255, the u16 that is not shown, a delete time
('weapon', 500, 7), ('weapon', 501, 3), ('weapon', 502, 1), ('weapon', 503, 7),
('weapon', 504, 0), ('weapon', 505, 12), ('weapon', 506, 2), ('weapon', 507, 8),
('weapon', 508, 4), ('weapon', 509, 300), ('weapon', 520, 0),
('weapon', 521, kvx_sandbox_tools.packed_date('2011-06-30 23:59:00')),
('plainweapon', 500, 2), ('plainweapon', 501, 0), ('plainweapon', 502, 0),
('plainweapon', 503, 0), ('plainweapon', 521, 255),
-- armour, shield, boots (classes 6 to 8)
('armor', 600, 5), ('armor', 601, 2), ('armor', 602, 0), ('armor', 603, 5), ('armor', 604, 1),
('armor', 605, 10), ('armor', 606, 3), ('armor', 607, 4), ('armor', 620, 255),
('shield', 700, 3), ('shield', 701, 0), ('shield', 702, 2), ('shield', 703, 2),
('shield', 704, 0), ('shield', 705, 5),
('shield', 720, kvx_sandbox_tools.packed_date('2010-12-31 23:50:00')),
('boots', 800, 1), ('boots', 801, 1), ('boots', 802, 0), ('boots', 803, 0), ('boots', 820, 0),
-- amulet (class 4): two options, not identified; a delete time; stats
('amulet', 400, 4), ('amulet', 401, 3), ('amulet', 402, 6), ('amulet', 403, 7),
('amulet', 404, 9), ('amulet', 417, kvx_sandbox_tools.packed_date('2010-09-01 12:00:00')),
('amulet', 418, 2), ('amulet', 419, 1), ('amulet', 420, 0), ('amulet', 421, 3),
('amulet', 422, 0), ('amulet', 423, 1), ('amulet', 424, 0), ('amulet', 425, 2),
-- lots and single values
('lot37', 1, 37), ('lot5', 1, 5), ('lot1', 1, 1), ('lot9', 1, 9), ('lot2', 1, 2),
('lot3', 1, 3), ('lot1200', 2, 1200), ('kqstep', 2, 4), ('lot70000', 3, 70000),
('questlot', 300, 5), ('amount', 4, 250000), ('costume', 1800, 7), ('class27', 1900, 42),
('timed', 1001, kvx_sandbox_tools.packed_date('2010-04-01 00:00:00')),
('timed18', 1500, kvx_sandbox_tools.packed_date('2010-05-15 18:30:00')),
-- furniture (class 9): placed at (12.5, 30.0, 0.0), facing 90.0
('furniture', 900, 1095237632), ('furniture', 901, 1106247680), ('furniture', 902, 1119092736),
('furniture', 903, 0), ('furniture', 904, 1), ('furniture', 905, 12),
('furniture', 906, kvx_sandbox_tools.packed_date('2010-07-01 00:00:00')),
('furniture', 907, 0), ('furniture', 908, 0), ('furniture', 909, 0),
-- portal (class 13): two places
('portal', 1100, 2), ('portal', 1110, 1), ('portal', 1111, 5000), ('portal', 1112, 6000),
('portal', 1120, 3), ('portal', 1121, 1200), ('portal', 1122, 800),
-- chest (class 15): three item keys
('chest', 1400, 3), ('chest', 1401, 1),
('chest', 1402, kvx_sandbox_tools.item_key(1, '2009-06-02 11:00:00', 101, 9)),
('chest', 1403, kvx_sandbox_tools.item_key(1, '2009-06-02 11:00:00', 102, 9)),
('chest', 1404, kvx_sandbox_tools.item_key(1, '2009-06-02 11:00:00', 103, 9)),
-- mount (class 23)
('mount', 1600, 80), ('mount', 1601, kvx_sandbox_tools.packed_date('2010-08-08 08:00:00')),
('mount', 1602, 3);

INSERT INTO tItemOptions (nItemKey, nOptionType, nOptionData)
SELECT i.nItemKey, o.nOptionType, o.nOptionData
FROM seed_item i JOIN seed_option o ON o.sOptions = i.sOptions;

-- Aldric's weapon has killed dragons and wolves and carries a title.
SET @weapon_key = kvx_sandbox_tools.item_key(1, '2009-05-01 10:20:30', 1, 3);
INSERT INTO tItemMobList (nItemKey, nMobID, nLevel, nCount) VALUES
(@weapon_key, 13, 2, 150), (@weapon_key, 5, 0, 3);
INSERT INTO tItemTitle (nItemKey, nValue1, nValue2, sTitle) VALUES
(@weapon_key, 0, 0, 'Dragonbane');
DROP TEMPORARY TABLE seed_option;
DROP TEMPORARY TABLE seed_item;

-- Charged items: the first account has more than a page (511 rows) of them.
INSERT INTO tChargeItem (nOrderNo, nUserNo, nItemCode, nAmount, dDate)
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600)
SELECT i, @u1, ELT(1 + i % 4, 1001, 1002, 1003, 2001), 1 + i % 3,
       '2009-01-01 00:00:00' + INTERVAL i HOUR FROM n;
INSERT INTO tChargeItem (nOrderNo, nUserNo, nItemCode, nAmount, dDate) VALUES
(601, @u2, 1001, 1, '2010-02-01 10:00:00'), (602, @u2, 1003, 5, '2010-02-02 10:00:00'),
(603, @u2, 2001, 2, '2010-02-03 10:00:00');

-- The second account's storage holds more items than the console once read at a time (144):
-- red potions in places 0 to 149, stacks of 1 to 150.
INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, nItemID, nFlags, dDate)
WITH RECURSIVE n (i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 149)
SELECT kvx_sandbox_tools.item_key(1, '2009-09-09 09:09:09', i + 1, 1), 6, @u2, i, @word_lot, 0,
       '2009-09-09 09:09:09' FROM n;
INSERT INTO tItemOptions (nItemKey, nOptionType, nOptionData)
SELECT nItemKey, 2, nStorage + 1 FROM tItem WHERE nStorageType = 6 AND nOwner = @u2;

-- Game log ----------------------------------------------------------------------------------

USE kvx_gamelog1;

-- One row of every log type for Aldric, over the 40 days before the sandbox started so that
-- the date buttons of the log pages find some; the item types name his weapon.
INSERT INTO tGameLog (dDate, nCharNo, nType, sMapName, nX, nY, nTargetCharNo, nTargetID,
    nItemID, nItemKey, nInt1, nInt2, nInt3, nBigint1)
WITH types (nType) AS (SELECT * FROM (VALUES (0), (1), (2), (3), (10), (11), (15), (16), (17),
    (18), (20), (21), (25), (26), (30), (31), (32), (40), (41), (42), (43), (44), (45), (50),
    (51), (52), (55), (56), (57), (58), (60), (61), (62), (63), (64), (65), (66), (69), (70),
    (71), (72), (73), (74), (75), (76), (77), (78), (79), (80), (81), (82), (83), (84), (85),
    (86), (87), (88), (89), (90), (91), (92), (93), (94), (95), (96), (97), (98), (99), (100),
    (101), (110), (120), (121), (130), (131), (190), (200), (250), (270), (280), (281), (282),
    (283), (284), (285), (286), (287), (300), (320), (400), (500), (510), (511), (512), (513),
    (514), (515), (516), (517), (518), (519), (520), (600), (601), (602), (603), (604), (605),
    (606), (607), (608)) AS t)
SELECT NOW() - INTERVAL (nType % 40) DAY - INTERVAL (nType % 24) HOUR, 1001, nType,
       ELT(1 + nType % 3, 'Rou', 'Eld', 'Urg'), 5000 + nType, 6000 - nType, 1002, 1002,
       @weapon, kvx_sandbox_tools.item_key(1, '2009-05-01 10:20:30', 1, 3), 1 + nType % 5,
       2 + nType % 3, nType % 2, 5000000000 + nType
FROM types;

-- Guild rows name the guild in nTargetID.
INSERT INTO tGameLog (dDate, nCharNo, nType, sMapName, nX, nY, nTargetCharNo, nTargetID,
    nItemID, nItemKey, nInt1, nInt2, nInt3, nBigint1)
WITH types (nType) AS (SELECT * FROM (VALUES (140), (141), (142), (150), (160), (170), (171),
    (172), (173), (174)) AS t)
SELECT NOW() - INTERVAL (nType - 139) DAY, 1001, nType, 'Rou', 6100, 5200, 0, 1, @byte_lot,
       kvx_sandbox_tools.item_key(1, '2009-08-04 13:00:00', 8, 1), 10, 20, 30, 52000000
FROM types;

INSERT INTO tGameLog (dDate, nCharNo, nType, sMapName, nX, nY, nTargetCharNo, nTargetID,
    nItemID, nItemKey, nInt1, nInt2, nInt3, nBigint1) VALUES
(NOW() - INTERVAL 2 DAY, 1002, 10, 'Eld', 3400, 7800, 0, 0, 0, 0, 0, 0, 0, 0),
(NOW() - INTERVAL 1 DAY, 1002, 11, 'Eld', 3400, 7800, 0, 0, 0, 0, 300, 2, 0, 0),
(NOW() - INTERVAL 3 DAY, 1003, 40, 'Urg', 900, 1200, 1004, 1004, 0, 0, 1, 0, 0, 0),
(NOW() - INTERVAL 5 DAY, 1005, 10, 'Rou', 5000, 5000, 0, 0, 0, 0, 0, 0, 0, 0),
(NOW() - INTERVAL 6 DAY, 1008, 70, 'Wind', 7000, 7100, 0, 0, @weapon,
 kvx_sandbox_tools.item_key(1, '2009-05-01 10:20:30', 1, 3), 1, 0, 1001, 0);
