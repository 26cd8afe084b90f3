-- The rows the item editor's count, log and renewal pages show: an item with more holders than
-- one page lists, the game-log history of one of those items, and charged items and buffs of
-- the second world to renew. The numbers are listed in sandbox/db/world-seed.md.
SET @amulet_of_life = 14, @first_holder = 500001, @holders = 104, @twice = 10;
-- Item keys (world, making date, serial from bit 18, way of making): the amulets of world 1 made
-- on 2010-04-01 08:00:00 by method 1, the charged items of world 2 on 2010-05-01 08:00:00 by 9.
SET @amulet_keys = (1 << 57) | (10 << 52) | (4 << 48) | (1 << 43) | (8 << 38) | (1 << 9),
    @charged_keys = (2 << 57) | (10 << 52) | (5 << 48) | (1 << 43) | (8 << 38) | (9 << 9);

USE kvx_character1;

-- Amulets of Life in the inventories (storage type 9) of holders 500001 to 500104; the first ten
-- hold a second one.
INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, nItemID, nFlags, dDate)
WITH RECURSIVE n (i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < @holders + @twice - 1)
SELECT @amulet_keys | ((i + 1) << 18), 9,
       @first_holder + IF(i < @holders, i, i - @holders), IF(i < @holders, 0, 1), @amulet_of_life,
       0, '2010-04-01 08:00:00'
FROM n;

USE kvx_gamelog1;

-- The history of the first holder's amulet: the item types 60 to 99 name it in nItemKey or in
-- nBigint1 (type 93), rows of other types do not count; 2010-04-12 ends with a late entry and
-- the next day starts at midnight.
SET @amulet_key = @amulet_keys | (1 << 18);
INSERT INTO tGameLog (dDate, nCharNo, nType, sMapName, nX, nY, nTargetCharNo, nTargetID,
    nItemID, nItemKey, nInt1, nInt2, nInt3, nBigint1) VALUES
('2010-04-10 10:00:00', @first_holder, 69, 'Rou', 5000, 5000, 0, @amulet_of_life,
 @amulet_of_life, @amulet_key, 1, 0, 0, 0),
('2010-04-11 12:00:00', @first_holder, 67, 'Rou', 5100, 5000, 0, 0, @amulet_of_life,
 @amulet_key, 0, 0, 0, 0),
('2010-04-12 08:00:00', @first_holder, 93, 'Eld', 3400, 7800, 0, @amulet_of_life,
 @amulet_of_life, 0, 1, 2, 3, @amulet_key),
('2010-04-12 23:59:30', @first_holder, 75, 'Eld', 3400, 7800, 0, 0, @amulet_of_life,
 @amulet_key, 9, 1, 0, 0),
('2010-04-13 00:00:00', @first_holder, 80, 'Eld', 3400, 7800, 0, 0, @amulet_of_life,
 @amulet_key, 1, 0, 0, 0),
('2010-04-12 09:00:00', @first_holder, 59, 'Eld', 3400, 7800, 0, 0, 0, @amulet_key, 0, 0, 0, 0),
('2010-04-12 09:30:00', @first_holder, 100, 'Eld', 3400, 7800, 0, 0, 0, @amulet_key, 0, 0, 0,
 0);

USE kvx_character2;

-- Charged items of holder 500301, one per expiry option type, and the values the renewal
-- leaves alone: an unlimited expiry (year byte 0xFF) and an empty one (year byte 0).
INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, nItemID, nFlags, dDate)
WITH RECURSIVE n (i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 10)
SELECT @charged_keys | ((i + 1) << 18), 9, 500301, i, 25, 0,
       '2010-05-01 08:00:00'
FROM n;
INSERT INTO tItemOptions (nItemKey, nOptionType, nOptionData)
WITH options (nSerial, nType, nData) AS (SELECT * FROM (VALUES
  (1, 417, '2010-06-01 12:00:00'),
  (2, 521, '2010-12-31 23:50:00'),
  (3, 620, '2011-01-15 00:00:00'),
  (4, 720, '2009-12-31 23:59:00'),
  (5, 820, '2012-02-29 06:30:00'),
  (6, 906, '2010-07-04 18:00:00'),
  (7, 1001, '2010-08-08 08:08:00'),
  (8, 1500, '2010-09-09 09:09:00'),
  (9, 1601, '2010-10-10 10:10:00'),
  (10, 417, '2010-06-01 12:00:00'), (11, 417, '2010-06-01 12:00:00')) AS t)
SELECT @charged_keys | (nSerial << 18), nType,
       -- The packed date-time (year - 2000, month, day, hour, minute); the last two rows carry
       -- the unlimited and the empty year byte.
       CASE nSerial WHEN 10 THEN 255 WHEN 11 THEN 0 ELSE YEAR(nData) - 2000 END
       | (MONTH(nData) << 8) | (DAYOFMONTH(nData) << 13) | (HOUR(nData) << 19)
       | (MINUTE(nData) << 25)
FROM options;

-- Charged buffs of holder 500301: one ends in 2010, one in the year 2300 (never renewed).
INSERT INTO tCharacterChargedBuffer (nCharNo, nBuffID, nKind, dStartDate, dEndDate) VALUES
(500301, 1, 1, '2010-05-01 08:00:00', '2010-06-01 12:00:00'),
(500301, 2, 2, '2010-05-01 08:00:00', '2300-01-01 00:00:00');
