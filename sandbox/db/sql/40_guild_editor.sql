-- The guild editor's own rows in world 2: guild 27 "Stonegate" with four members, two items in
-- its storage and guild log rows on fixed days, and guild 28 "Hollowmere" without members.
-- Tests only read these rows; tests that write make guilds of their own.
SET @byte_lot = 10, @armor = 4;
-- Item keys of world 2 made on 2010-02-02 02:02:02 (method 1, serials 1 and 2).
SET @first_item = 333847473045111296, @second_item = 333847473045373440;

USE kvx_character2;

INSERT INTO tCharacter (nCharNo, nUserNo, nSlot, sID, nLevel, sLoginZone, nClass, dLastLogin,
    dCreateDate, nCreateWorld) VALUES
(2701, 2700, 0, 'Orla', 61, 'Urg', 3, '2010-03-04 20:00:00', '2009-01-02 10:00:00', 1),
(2702, 2700, 1, 'Pavel', 44, 'Eld', 1, '2010-03-03 19:00:00', '2009-02-03 10:00:00', 1),
(2703, 2700, 2, 'Quill', 12, 'Rou', 250, '2010-03-02 18:00:00', '2009-03-04 10:00:00', 1),
(2704, 2700, 3, 'Rowan', 70, 'Wind', 2, '2010-03-01 17:00:00', '2009-04-05 10:00:00', 1);

INSERT INTO tGuild (nGuildNo, sName, sPassword, nMaxMembers, nMoney, nType, nGrade, nFame,
    nStoneLevel, nExp, dCreateDate, dWarRequestDate, dWarStartDate, dWarEndDate, nEnemyGuildNo,
    nWin, nLose, nDraw, nDismissStatus, dDismissDate, dNotifyDate, sNotifyCharID, sNotify,
    sIntro) VALUES
(27, 'Stonegate', 'quarry', 50, 3000000000, 1, 3, 4200, 4, 6000000000, '2009-01-02 10:00:00',
 '2010-02-10 18:00:00', '2010-02-11 20:00:00', '2010-02-11 21:00:00', 10, 5, 2, 1, 0,
 '2000-01-01 00:00:00', '2010-03-01 08:30:00', 'Orla', 'Masons meet at the quarry.',
 'Builders of the southern gate.'),
(28, 'Hollowmere', 'mere', 20, 0, 0, 0, 10, 0, 2500, '2010-01-10 09:00:00',
 '2000-01-01 00:00:00', '2000-01-01 00:00:00', '2000-01-01 00:00:00', 0, 0, 0, 0, 0,
 '2000-01-01 00:00:00', '2000-01-01 00:00:00', '', '', 'Nobody left.');

INSERT INTO tGuildMember (nCharNo, nGuildNo, dJoinDate, nGrade, nContribution, nExpRatio,
    sIntro) VALUES
(2701, 27, '2009-01-02 10:00:00', 0, 40000, 15, 'Founder.'),
(2702, 27, '2009-02-03 11:00:00', 1, 9000, 5, 'Keeps the books.'),
(2703, 27, '2009-03-04 12:00:00', 5, 300, 0, ''),
(2704, 27, '2009-04-05 13:00:00', 6, 100, 0, 'Newcomer.');

INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, nItemID, nFlags, dDate) VALUES
(@first_item, 4, 27, 0, @byte_lot, 0,
 '2010-02-02 02:02:02'),
(@second_item, 4, 27, 1, @armor, 0,
 '2010-02-02 02:02:02');

INSERT INTO tItemOptions (nItemKey, nOptionType, nOptionData) VALUES
(@first_item, 1, 20),
(@second_item, 600, 1);

USE kvx_gamelog2;

-- Guild rows name the guild in nTargetID; type 150 is no guild row the guild log shows. One row
-- a day from 2010-03-01 on, the last (type 174) on 2010-03-10. They are the World Manager's own
-- rows (character 0), so that no character's log counts them.
INSERT INTO tGameLog (dDate, nCharNo, nType, sMapName, nX, nY, nTargetCharNo, nTargetID,
    nItemID, nItemKey, nInt1, nInt2, nInt3, nBigint1)
WITH types (n, nType) AS (SELECT * FROM (VALUES (0, 140), (1, 141), (2, 142), (3, 150),
    (4, 160), (5, 170), (6, 171), (7, 172), (8, 173), (9, 174)) AS t)
SELECT '2010-03-01 12:00:00' + INTERVAL n DAY, 0, nType, 'Urg', 1000, 1100, 0, 27,
       @byte_lot, @first_item, 10, 20, 30,
       3000000000
FROM types;
