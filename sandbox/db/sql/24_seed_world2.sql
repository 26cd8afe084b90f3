-- The rows of world 2: a smaller world, so that switching worlds shows other characters,
-- guilds and items. The numbers and names are listed in sandbox/db/world-seed.md.
SET @byte_lot = 10, @word_lot = 8, @weapon = 3, @armor = 4;
SET @u1 = 1001, @u2 = 1002, @u3 = 1003;

USE kvx_character2;

INSERT INTO tCharacter (nCharNo, nUserNo, nSlot, sID, nLevel, nExp, nHP, nSP, nMoney, nFame,
    sLoginZone, nLoginX, nLoginY, nStr, nCon, nDex, nInt, nMen, nPlayMin, nLoginCount,
    dLastLogin, dCreateDate, nCreateWorld, bDeleted, dDeleteDate, nRace, nClass, nGender,
    nHairType, nHairColor, nFace) VALUES
(2001, @u1, 0, 'Halvard', 55, 40000000, 1900, 700, 77000000, 900, 'Urg', 1000, 1100, 29, 27,
 15, 9, 10, 30000, 640, '2010-03-03 21:00:00', '2009-02-14 15:00:00', 1, 0,
 '2000-01-01 00:00:00', 0, 0, 1, 5, 1, 4),
(2002, @u2, 0, 'Isolde', 33, 1200000, 800, 950, 260000, 150, 'Eld', 3300, 7700, 10, 11, 15,
 24, 22, 7000, 110, '2010-03-02 17:30:00', '2009-09-09 09:09:00', 1, 0,
 '2000-01-01 00:00:00', 1, 1, 0, 6, 6, 1),
(2003, @u3, 0, 'Jorund~2003', 20, 100000, 500, 300, 1000, 0, 'Rou', 5000, 5000, 8, 8, 8, 8,
 8, 900, 20, '2009-11-11 11:11:00', '2009-10-10 10:10:00', 1, 1, '2009-12-01 12:00:00', 1, 2,
 1, 1, 1, 1);

INSERT INTO tUserStorage (nUserNo, nMoney) VALUES (@u1, 42000);

INSERT INTO tSkill (nCharNo, nSkillID, nLevel, nExp, nWriteTime) VALUES
(2001, 20, 4, 800, 1267000000), (2002, 10, 1, 0, 1267000000);

INSERT INTO tFriend (nCharNo, nFriendNo, nFlag, dDate) VALUES
(2001, 2002, 0, '2009-10-01 10:00:00'), (2002, 2001, 0, '2009-10-01 10:00:00');

INSERT INTO tGuild (nGuildNo, sName, sPassword, nMaxMembers, nMoney, nType, nGrade, nFame,
    nStoneLevel, nExp, dCreateDate, sNotifyCharID, sNotify, sIntro) VALUES
(10, 'Northwind', 'gale', 25, 900000, 1, 1, 700, 2, 120000, '2009-03-01 10:00:00', 'Halvard',
 'Hunt at dawn.', 'Riders of the north.');

INSERT INTO tGuildMember (nCharNo, nGuildNo, dJoinDate, nGrade, nContribution, nExpRatio,
    sIntro) VALUES
(2001, 10, '2009-03-01 10:00:00', 0, 9000, 5, 'Founder.'),
(2002, 10, '2009-10-02 10:00:00', 6, 100, 0, '');

INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, nItemID, nFlags, dDate) VALUES
(kvx_sandbox_tools.item_key(2, '2009-05-01 10:20:30', 1, 3), 8, 2001, 12, @weapon, 0, '2009-05-01 10:20:30'),
(kvx_sandbox_tools.item_key(2, '2009-05-01 10:20:30', 2, 1), 9, 2001, 0, @byte_lot, 0, '2009-05-01 10:20:30'),
(kvx_sandbox_tools.item_key(2, '2009-05-01 10:20:30', 3, 1), 9, 2002, 0, @word_lot, 0, '2009-05-01 10:20:30'),
(kvx_sandbox_tools.item_key(2, '2009-05-01 10:20:30', 4, 1), 4, 10, 0, @armor, 0, '2009-05-01 10:20:30');

INSERT INTO tItemOptions (nItemKey, nOptionType, nOptionData) VALUES
(kvx_sandbox_tools.item_key(2, '2009-05-01 10:20:30', 1, 3), 500, 4),
(kvx_sandbox_tools.item_key(2, '2009-05-01 10:20:30', 1, 3), 503, 0),
(kvx_sandbox_tools.item_key(2, '2009-05-01 10:20:30', 2, 1), 1, 12),
(kvx_sandbox_tools.item_key(2, '2009-05-01 10:20:30', 3, 1), 2, 400),
(kvx_sandbox_tools.item_key(2, '2009-05-01 10:20:30', 4, 1), 600, 1);

INSERT INTO tChargeItem (nUserNo, nItemCode, nAmount, dDate) VALUES
(@u1, 1003, 1, '2010-03-01 10:00:00');

USE kvx_gamelog2;

INSERT INTO tGameLog (dDate, nCharNo, nType, sMapName, nX, nY, nTargetCharNo, nTargetID,
    nItemID, nItemKey, nInt1, nInt2, nInt3, nBigint1) VALUES
(NOW() - INTERVAL 1 DAY, 2001, 10, 'Urg', 1000, 1100, 0, 0, 0, 0, 0, 0, 0, 0),
(NOW() - INTERVAL 1 DAY, 2001, 70, 'Urg', 1000, 1100, 0, 0, @weapon,
 kvx_sandbox_tools.item_key(2, '2009-05-01 10:20:30', 1, 3), 1, 0, 2001, 0),
(NOW() - INTERVAL 2 DAY, 2002, 30, 'Eld', 3300, 7700, 0, 0, 0, 0, 33, 0, 0, 1200000),
(NOW() - INTERVAL 3 DAY, 2001, 140, 'Urg', 1000, 1100, 0, 10, @byte_lot, 0, 1, 0, 0, 900000);

DROP DATABASE kvx_sandbox_tools;
