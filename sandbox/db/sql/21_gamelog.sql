-- The stand-in game-log database of world 1 and the log queries the console runs on it.
-- World 2 gets a copy (29_world2.sql), which reads the characters of its own world.
USE kvx_gamelog1;

-- nTargetID names a character, a guild or an item by log type; nItemID is the item of the
-- entry (or a further target); nItemKey and nBigint1 may both name item keys.
CREATE TABLE tGameLog (
  nLogNo BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  dDate DATETIME NOT NULL,
  nCharNo INT NOT NULL,
  nType INT NOT NULL,
  sMapName VARCHAR(16) NOT NULL DEFAULT '',
  nX INT NOT NULL DEFAULT 0,
  nY INT NOT NULL DEFAULT 0,
  nTargetCharNo INT NOT NULL DEFAULT 0,
  nTargetID INT NOT NULL DEFAULT 0,
  nItemID INT NOT NULL DEFAULT 0,
  nItemKey BIGINT NOT NULL DEFAULT 0,
  nInt1 INT NOT NULL DEFAULT 0,
  nInt2 INT NOT NULL DEFAULT 0,
  nInt3 INT NOT NULL DEFAULT 0,
  nBigint1 BIGINT NOT NULL DEFAULT 0,
  KEY ix_gamelog_char (nCharNo, dDate),
  KEY ix_gamelog_type (nType),
  KEY ix_gamelog_item (nItemKey),
  KEY ix_gamelog_target (nTargetID)
) ENGINE=InnoDB;

DELIMITER //

-- pCondition is a WHERE condition over the log rows.
CREATE PROCEDURE p_GameLog_Get(IN pCondition VARCHAR(8000))
BEGIN
  EXECUTE IMMEDIATE CONCAT(
    'SELECT nLogNo, dDate, nCharNo, nType, sMapName, nX, nY, nTargetCharNo, nTargetID, ',
    'nItemID, nItemKey, nInt1, nInt2, nInt3, nBigint1 FROM tGameLog WHERE ', pCondition,
    ' ORDER BY nLogNo');
END//

-- pText follows the join of the log rows (a) with their characters (b): it may add to the join
-- condition and then bring its own WHERE clause.
CREATE PROCEDURE p_GameLog_GetLog(IN pText VARCHAR(8000))
BEGIN
  EXECUTE IMMEDIATE CONCAT(
    'SELECT a.nLogNo, a.dDate, a.nCharNo, a.nType, a.sMapName, a.nX, a.nY, a.nTargetCharNo, ',
    'a.nTargetID, a.nItemKey, a.nInt1, a.nInt2, a.nInt3, a.nBigint1, b.sID ',
    'FROM tGameLog a JOIN (SELECT nCharNo AS nCharacterNo, sID, bDeleted ',
    'FROM kvx_character1.tCharacter) b ON a.nCharNo = b.nCharacterNo ', pText,
    ' ORDER BY a.nLogNo');
END//

CREATE PROCEDURE p_GameLog_GetLogCount(IN pText VARCHAR(8000), OUT pCount INT)
BEGIN
  EXECUTE IMMEDIATE CONCAT(
    'SELECT COUNT(*) INTO @kvx_gamelog_count ',
    'FROM tGameLog a JOIN (SELECT nCharNo AS nCharacterNo, sID, bDeleted ',
    'FROM kvx_character1.tCharacter) b ON a.nCharNo = b.nCharacterNo ', pText);
  SET pCount = @kvx_gamelog_count;
END//

DELIMITER ;
