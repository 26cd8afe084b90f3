-- What the game-data viewer shows beyond the seed of the worlds: an item of a deleted character,
-- which it lists only with "Include Deleted Character".
SET NAMES utf8mb4;

USE kvx_character1;

-- Elwin~1005 was deleted with an Event Token in the first place of its equipment; its key is
-- that of world 1, made on 2010-01-05 10:00:00 with serial 1 by method 1.
INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, nItemID, nFlags, dDate)
VALUES (189479388570714624, 8, 1005, 0, 45, 0, '2010-01-05 10:00:00');
