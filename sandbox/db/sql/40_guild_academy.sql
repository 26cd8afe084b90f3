-- A third academy of world 1 for the guild academy editor: its guild number names no guild,
-- its money is beyond 32 bits, and it has sixty rewards of the kind the console shows, among
-- them option types the console has no name for and items the item table does not know.
USE kvx_character1;

INSERT INTO tGuildAcademy (nGuildNo, nMasterCharNo, nMaxMembers, nMoney, nPoint, nRank,
    dEndBuffTime, dNotifyDate, sNotify, sIntro, nValue, nGraduateCount) VALUES
(9001, 1001, 50, 5000000000, 55, 3, '2010-04-01 00:00:00', '2010-03-15 18:30:00',
 'Open house on Fridays.', 'An academy whose guild is gone.', 0, 0);

INSERT INTO tGuildAcademyReward (nGuildNo, nKind, nLevel, nOptionType, nOptionData, nItemID)
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60)
SELECT 9001, 2, i, i % 5, i * 1000000000, IF(i % 2 = 0, 3, 60000) FROM n;
