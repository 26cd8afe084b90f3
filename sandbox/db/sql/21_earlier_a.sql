-- Stand-ins of the procedures that only the earlier edition calls, first half: account,
-- character, skill, pupil, friend, quest and kingdom-quest procedures, the operator menu, the
-- friend event and the statistics. This file loads before 22_world2.sql, so that world 2 gets a
-- copy of its character-database objects too.
--
-- Conventions of these stand-ins, beside those of 20_character.sql:
-- * Each first records the inputs that reached it in the session variable @kvx_in: its name
--   and its inputs in marker order, joined by commas (bytes as kvx_bytes writes them), so that
--   a test on the same connection sees exactly what its call bound.
-- * While the session variable @kvx_silent is 1, each answers nothing after that: it sets no
--   output and returns no row, the way a server's procedure can leave its outputs unset.
SET NAMES utf8mb4;

-- Account database ----------------------------------------------------------------------------

USE kvx_account;

-- The characters of every world, entered in the account database by the world's server.
CREATE TABLE tUserCharacter (
  nWorldNo INT UNSIGNED NOT NULL,
  nCharNo INT UNSIGNED NOT NULL,
  nUserNo INT UNSIGNED NOT NULL,
  sCharID VARCHAR(40) NOT NULL,
  nSlot TINYINT UNSIGNED NOT NULL,
  PRIMARY KEY (nWorldNo, nCharNo)
);

-- The last item serial key each world handed out.
CREATE TABLE tItemSerialKey (
  nWorldNo INT UNSIGNED PRIMARY KEY,
  nSerialKey INT UNSIGNED NOT NULL
);

DELIMITER //

-- 0 logged in (the authority, account number and log-in count come back), 1 no such account,
-- 2 wrong password, 3 blocked.
CREATE PROCEDURE p_UserLoginGame(IN pID VARCHAR(18), IN pPW VARCHAR(16), OUT pResult INT,
    OUT pAuth INT, OUT pNo INT UNSIGNED, OUT pCount INT UNSIGNED)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_UserLoginGame', pID, pPW);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 1;
  SELECT IF(BINARY sUserPW <> BINARY pPW, 2, IF(bIsBlock, 3, 0)) INTO pResult
    FROM tUser WHERE sUserID = pID;
  IF pResult = 0 THEN
    SELECT nAuthID, nUserNo, nLoginCount INTO pAuth, pNo, pCount FROM tUser WHERE sUserID = pID;
  END IF;
END//

-- As p_UserLoginGame, without a password.
CREATE PROCEDURE usp_User_LoginLumbrix(IN pID VARCHAR(18), OUT pResult INT, OUT pAuth INT,
    OUT pNo INT UNSIGNED, OUT pCount INT UNSIGNED)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'usp_User_LoginLumbrix', pID);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 1;
  SELECT IF(bIsBlock, 3, 0) INTO pResult FROM tUser WHERE sUserID = pID;
  IF pResult = 0 THEN
    SELECT nAuthID, nUserNo, nLoginCount INTO pAuth, pNo, pCount FROM tUser WHERE sUserID = pID;
  END IF;
END//

-- 1 counted, 0 no such account.
CREATE PROCEDURE p_UserSetLoginCount(IN pNo INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_UserSetLoginCount', pNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  IF EXISTS (SELECT 1 FROM tUser WHERE nUserNo = pNo) THEN
    UPDATE tUser SET nLoginCount = nLoginCount + 1, dLastLogin = NOW() WHERE nUserNo = pNo;
    SET pResult = 1;
  END IF;
END//

-- 1 added to the account's play time, 0 no such account.
CREATE PROCEDURE p_UserSetPlayMin(IN pNo INT UNSIGNED, IN pMinutes INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_UserSetPlayMin', pNo, pMinutes);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  IF EXISTS (SELECT 1 FROM tUser WHERE nUserNo = pNo) THEN
    UPDATE tUser SET nPlayTime = nPlayTime + pMinutes WHERE nUserNo = pNo;
    SET pResult = 1;
  END IF;
END//

-- The whole account in 27 columns; kind 'FULL' is the only kind there is.
CREATE PROCEDURE p_UserGetData(IN pNo INT UNSIGNED, IN pKind VARCHAR(10))
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_UserGetData', pNo, pKind);
  IF @kvx_silent OR pKind <> 'FULL' THEN LEAVE proc; END IF;
  SELECT u.nUserNo, u.sUserID, u.sUserPW, u.sUserName, u.sJuminNo, u.sPhoneNo, u.sQuestion,
         u.sAnswer, u.sEmail, u.sMobileNo, COALESCE(a.sName, ''), u.sAddress, u.nAuthID,
         COALESCE(z.sZIPCODE, ''), u.nGender, u.bIsMail, u.bIsBlock, u.bIsDelete, u.dRegDate,
         u.dLastLogin, COALESCE(a.bLoginable, 0), u.nLoginCount, u.nPlayTime, u.sUserIP,
         COALESCE(p.sParentsName, ''), COALESCE(p.sParentsJuminNo, ''),
         COALESCE(p.sParentsPhone, '')
    FROM tUser u
    LEFT JOIN tAuthority a ON a.nAuthID = u.nAuthID
    LEFT JOIN tZipCode z ON z.nZipNo = u.nZipNo
    LEFT JOIN tUserParents p ON p.nUserNo = u.nUserNo
   WHERE u.nUserNo = pNo;
END//

-- 0 entered, 1 the world's character is entered already.
CREATE PROCEDURE usp_User_CharacterInsert(IN pUserNo INT UNSIGNED, IN pWorldNo INT UNSIGNED,
    IN pCharNo INT UNSIGNED, IN pName VARCHAR(40), IN pSlot INT, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'usp_User_CharacterInsert', pUserNo, pWorldNo, pCharNo, pName,
                          pSlot);
  IF @kvx_silent THEN LEAVE proc; END IF;
  IF EXISTS (SELECT 1 FROM tUserCharacter WHERE nWorldNo = pWorldNo AND nCharNo = pCharNo) THEN
    SET pResult = 1;
  ELSE
    INSERT INTO tUserCharacter VALUES (pWorldNo, pCharNo, pUserNo, pName, pSlot);
    SET pResult = 0;
  END IF;
END//

-- 0 removed, 1 the account has no such character.
CREATE PROCEDURE usp_User_CharacterDelete(IN pUserNo INT UNSIGNED, IN pWorldNo INT UNSIGNED,
    IN pCharNo INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'usp_User_CharacterDelete', pUserNo, pWorldNo, pCharNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 1;
  IF EXISTS (SELECT 1 FROM tUserCharacter
              WHERE nWorldNo = pWorldNo AND nCharNo = pCharNo AND nUserNo = pUserNo) THEN
    DELETE FROM tUserCharacter WHERE nWorldNo = pWorldNo AND nCharNo = pCharNo;
    SET pResult = 0;
  END IF;
END//

-- 1 stored.
CREATE PROCEDURE usp_Item_setSerialKey(IN pWorldNo INT UNSIGNED, IN pSerialKey INT UNSIGNED,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'usp_Item_setSerialKey', pWorldNo, pSerialKey);
  IF @kvx_silent THEN LEAVE proc; END IF;
  INSERT INTO tItemSerialKey VALUES (pWorldNo, pSerialKey)
    ON DUPLICATE KEY UPDATE nSerialKey = pSerialKey;
  SET pResult = 1;
END//

-- 1 added to the account's event cash, 0 no such account.
CREATE PROCEDURE usp_Event_addCash(IN pID VARCHAR(20), IN pAmount BIGINT UNSIGNED,
    OUT pResult INT)
proc: BEGIN
  DECLARE vNo INT;
  SET @kvx_in = CONCAT_WS(',', 'usp_Event_addCash', pID, pAmount);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  SELECT nUserNo INTO vNo FROM tUser WHERE sUserID = pID;
  IF vNo IS NOT NULL THEN
    INSERT INTO tCash (nUserNo, nCashType, nCash) VALUES (vNo, 2, pAmount)
      ON DUPLICATE KEY UPDATE nCash = nCash + pAmount;
    SET pResult = 1;
  END IF;
END//

DELIMITER ;

-- Character database of world 1 ---------------------------------------------------------------

USE kvx_character1;

-- The kingdom quests of the world: 256 bytes of quest data each, and the first value of the
-- store that made the row.
CREATE TABLE tKingdomQuest (
  nKQNo SMALLINT UNSIGNED NOT NULL PRIMARY KEY,
  bData VARBINARY(256) NOT NULL,
  nGivenNo SMALLINT UNSIGNED NOT NULL DEFAULT 0
) ENGINE=InnoDB;

-- The kingdom-quest map a character is on, and since when.
CREATE TABLE tCharKQMap (
  nCharNo INT UNSIGNED NOT NULL PRIMARY KEY,
  nKQNo INT NOT NULL,
  sMap VARCHAR(32) NOT NULL,
  nX INT UNSIGNED NOT NULL,
  nY INT UNSIGNED NOT NULL,
  nState TINYINT UNSIGNED NOT NULL,
  dEnterDate DATETIME NOT NULL
) ENGINE=InnoDB;

-- The second place saved for a character in play (its return point).
CREATE TABLE tCharSaveLocation (
  nCharNo INT UNSIGNED NOT NULL PRIMARY KEY,
  sMap VARCHAR(16) NOT NULL,
  nX INT NOT NULL,
  nY INT NOT NULL
) ENGINE=InnoDB;

DELIMITER //

-- How @kvx_in shows bytes: their length, the first four and the last four in hex.
CREATE FUNCTION kvx_bytes(pBytes VARBINARY(1024)) RETURNS VARCHAR(40) DETERMINISTIC
  RETURN CONCAT(LENGTH(pBytes), ':', HEX(LEFT(pBytes, 4)), '..', HEX(RIGHT(pBytes, 4)))//

-- 0 renamed, 1 the name is taken, 2 no such character.
CREATE PROCEDURE p_Char_Rename(IN pCharNo INT UNSIGNED, IN pName VARCHAR(40), OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_Rename', pCharNo, pName);
  IF @kvx_silent THEN LEAVE proc; END IF;
  IF NOT EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo) THEN
    SET pResult = 2;
  ELSEIF EXISTS (SELECT 1 FROM tCharacter WHERE sID = pName AND nCharNo <> pCharNo) THEN
    SET pResult = 1;
  ELSE
    UPDATE tCharacter SET sID = pName WHERE nCharNo = pCharNo;
    SET pResult = 0;
  END IF;
END//

-- 1 the log-in is counted, 0 no such character.
CREATE PROCEDURE p_Char_Login(IN pCharNo INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_Login', pCharNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  IF EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo) THEN
    UPDATE tCharacter SET nLoginCount = nLoginCount + 1, dLastLogin = NOW()
     WHERE nCharNo = pCharNo;
    SET pResult = 1;
  END IF;
END//

-- 1 the minutes played are added, 0 no such character.
CREATE PROCEDURE p_Char_Logout(IN pCharNo INT UNSIGNED, IN pMinutes INT UNSIGNED,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_Logout', pCharNo, pMinutes);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  IF EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo) THEN
    UPDATE tCharacter SET nPlayMin = nPlayMin + pMinutes WHERE nCharNo = pCharNo;
    SET pResult = 1;
  END IF;
END//

-- The client's option blocks live in tCharOption, one number per block: 0 short-cut data,
-- 1 short-cut size, 2 video, 3 sound, 4 game, 5 window positions, 6 key mapping. A reader
-- answers 1 with the block, or 0 when the character has none; a writer answers 1, or 0 when
-- there is no such character.
CREATE PROCEDURE kvx_option_get(IN pName VARCHAR(40), IN pCharNo INT UNSIGNED,
    IN pOptionNo INT, OUT pResult INT, OUT pBlock VARBINARY(1024))
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', pName, pCharNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  SELECT 1, bData INTO pResult, pBlock FROM tCharOption
   WHERE nCharNo = pCharNo AND nOptionNo = pOptionNo;
END//

CREATE PROCEDURE kvx_option_set(IN pName VARCHAR(40), IN pCharNo INT UNSIGNED,
    IN pOptionNo INT, IN pBlock VARBINARY(1024), OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', pName, pCharNo, kvx_bytes(pBlock));
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  IF EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo) THEN
    INSERT INTO tCharOption (nCharNo, nOptionNo, bData) VALUES (pCharNo, pOptionNo, pBlock)
      ON DUPLICATE KEY UPDATE bData = pBlock;
    SET pResult = 1;
  END IF;
END//

CREATE PROCEDURE p_Char_GetOptShortCutData(IN pCharNo INT UNSIGNED, OUT pResult INT,
    OUT pBlock VARBINARY(1024))
  CALL kvx_option_get('p_Char_GetOptShortCutData', pCharNo, 0, pResult, pBlock)//
CREATE PROCEDURE p_Char_GetOptShortCutSize(IN pCharNo INT UNSIGNED, OUT pResult INT,
    OUT pBlock VARBINARY(24))
  CALL kvx_option_get('p_Char_GetOptShortCutSize', pCharNo, 1, pResult, pBlock)//
CREATE PROCEDURE p_Char_GetOptVideo(IN pCharNo INT UNSIGNED, OUT pResult INT,
    OUT pBlock VARBINARY(60))
  CALL kvx_option_get('p_Char_GetOptVideo', pCharNo, 2, pResult, pBlock)//
CREATE PROCEDURE p_Char_GetOptSound(IN pCharNo INT UNSIGNED, OUT pResult INT,
    OUT pBlock VARBINARY(1))
  CALL kvx_option_get('p_Char_GetOptSound', pCharNo, 3, pResult, pBlock)//
CREATE PROCEDURE p_Char_GetOptGame(IN pCharNo INT UNSIGNED, OUT pResult INT,
    OUT pBlock VARBINARY(64))
  CALL kvx_option_get('p_Char_GetOptGame', pCharNo, 4, pResult, pBlock)//
CREATE PROCEDURE p_Char_GetOptWindowsPos(IN pCharNo INT UNSIGNED, OUT pResult INT,
    OUT pBlock VARBINARY(392))
  CALL kvx_option_get('p_Char_GetOptWindowsPos', pCharNo, 5, pResult, pBlock)//
CREATE PROCEDURE p_Char_GetOptKeyMapping(IN pCharNo INT UNSIGNED, OUT pResult INT,
    OUT pBlock VARBINARY(308))
  CALL kvx_option_get('p_Char_GetOptKeyMapping', pCharNo, 6, pResult, pBlock)//

CREATE PROCEDURE p_Char_SetOptShortCutData(IN pCharNo INT UNSIGNED, IN pBlock VARBINARY(1024),
    OUT pResult INT)
  CALL kvx_option_set('p_Char_SetOptShortCutData', pCharNo, 0, pBlock, pResult)//
CREATE PROCEDURE p_Char_SetOptShortCutSize(IN pCharNo INT UNSIGNED, IN pBlock VARBINARY(24),
    OUT pResult INT)
  CALL kvx_option_set('p_Char_SetOptShortCutSize', pCharNo, 1, pBlock, pResult)//
CREATE PROCEDURE p_Char_SetOptVideo(IN pCharNo INT UNSIGNED, IN pBlock VARBINARY(60),
    OUT pResult INT)
  CALL kvx_option_set('p_Char_SetOptVideo', pCharNo, 2, pBlock, pResult)//
CREATE PROCEDURE p_Char_SetOptSound(IN pCharNo INT UNSIGNED, IN pBlock VARBINARY(1),
    OUT pResult INT)
  CALL kvx_option_set('p_Char_SetOptSound', pCharNo, 3, pBlock, pResult)//
CREATE PROCEDURE p_Char_SetOptGame(IN pCharNo INT UNSIGNED, IN pBlock VARBINARY(64),
    OUT pResult INT)
  CALL kvx_option_set('p_Char_SetOptGame', pCharNo, 4, pBlock, pResult)//
CREATE PROCEDURE p_Char_SetOptWindowsPos(IN pCharNo INT UNSIGNED, IN pBlock VARBINARY(392),
    OUT pResult INT)
  CALL kvx_option_set('p_Char_SetOptWindowsPos', pCharNo, 5, pBlock, pResult)//
CREATE PROCEDURE p_Char_SetOptKeyMapping(IN pCharNo INT UNSIGNED, IN pBlock VARBINARY(308),
    OUT pResult INT)
  CALL kvx_option_set('p_Char_SetOptKeyMapping', pCharNo, 6, pBlock, pResult)//

-- States ----------------------------------------------------------------------------------

-- 1 with the state's values, 0 the character has no such state.
CREATE PROCEDURE p_Char_GetState(IN pCharNo INT UNSIGNED, IN pStateNo INT, OUT pL INT,
    OUT pT INT UNSIGNED, OUT pC INT, OUT pPD INT, OUT pPS INT, OUT pPK INT, OUT pPC INT,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_GetState', pCharNo, pStateNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  SELECT nLevel, nKeepTime, nCount, nPowerDamage, nPowerSP, nPowerKeep, nPowerCool, 1
    INTO pL, pT, pC, pPD, pPS, pPK, pPC, pResult
    FROM tCharState WHERE nCharNo = pCharNo AND nStateNo = pStateNo;
END//

-- 0 stored; a state that exists already is overwritten and answered with the duplicate-key
-- number 2627; 547 no such character.
CREATE PROCEDURE p_Char_SetState(IN pCharNo INT UNSIGNED, IN pStateNo INT, IN pL INT,
    IN pT INT UNSIGNED, IN pC INT, IN pPD INT, IN pPS INT, IN pPK INT, IN pPC INT,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_SetState', pCharNo, pStateNo, pL, pT, pC, pPD, pPS, pPK,
                          pPC);
  IF @kvx_silent THEN LEAVE proc; END IF;
  IF NOT EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo) THEN
    SET pResult = 547;
  ELSEIF EXISTS (SELECT 1 FROM tCharState WHERE nCharNo = pCharNo AND nStateNo = pStateNo) THEN
    UPDATE tCharState SET nLevel = pL, nKeepTime = pT, nCount = pC, nPowerDamage = pPD,
           nPowerSP = pPS, nPowerKeep = pPK, nPowerCool = pPC
     WHERE nCharNo = pCharNo AND nStateNo = pStateNo;
    SET pResult = 2627;
  ELSE
    INSERT INTO tCharState (nCharNo, nStateNo, nLevel, nKeepTime, nCount, nPowerDamage,
           nPowerSP, nPowerKeep, nPowerCool)
    VALUES (pCharNo, pStateNo, pL, pT, pC, pPD, pPS, pPK, pPC);
    SET pResult = 0;
  END IF;
END//

-- 0 every state of the character is gone.
CREATE PROCEDURE p_Char_DelStateAll(IN pCharNo INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_DelStateAll', pCharNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  DELETE FROM tCharState WHERE nCharNo = pCharNo;
  SET pResult = 0;
END//

CREATE PROCEDURE p_Char_GetStateAll(IN pCharNo INT UNSIGNED)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_GetStateAll', pCharNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT nStateNo, nLevel, nKeepTime, nCount, nPowerDamage, nPowerSP, nPowerKeep, nPowerCool
    FROM tCharState WHERE nCharNo = pCharNo ORDER BY nStateNo;
END//

-- Money and fame: 1 done, 0 no such character or not enough to take -------------------------

CREATE PROCEDURE p_Char_MoneyGet(IN pCharNo INT UNSIGNED, OUT pMoney BIGINT UNSIGNED,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_MoneyGet', pCharNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  SELECT nMoney, 1 INTO pMoney, pResult FROM tCharacter WHERE nCharNo = pCharNo;
END//

CREATE PROCEDURE p_Char_MoneyAdd(IN pCharNo INT UNSIGNED, IN pAmount BIGINT UNSIGNED,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_MoneyAdd', pCharNo, pAmount);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  IF EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo) THEN
    UPDATE tCharacter SET nMoney = nMoney + pAmount WHERE nCharNo = pCharNo;
    SET pResult = 1;
  END IF;
END//

CREATE PROCEDURE p_Char_MoneySub(IN pCharNo INT UNSIGNED, IN pAmount BIGINT UNSIGNED,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_MoneySub', pCharNo, pAmount);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  IF EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo AND nMoney >= pAmount) THEN
    UPDATE tCharacter SET nMoney = nMoney - pAmount WHERE nCharNo = pCharNo;
    SET pResult = 1;
  END IF;
END//

CREATE PROCEDURE p_Char_FameGet(IN pCharNo INT UNSIGNED, OUT pFame INT UNSIGNED,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_FameGet', pCharNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  SELECT nFame, 1 INTO pFame, pResult FROM tCharacter WHERE nCharNo = pCharNo;
END//

CREATE PROCEDURE p_Char_FameSet(IN pCharNo INT UNSIGNED, IN pFame INT UNSIGNED,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_FameSet', pCharNo, pFame);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  IF EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo) THEN
    UPDATE tCharacter SET nFame = pFame WHERE nCharNo = pCharNo;
    SET pResult = 1;
  END IF;
END//

CREATE PROCEDURE p_Char_FameAdd(IN pCharNo INT UNSIGNED, IN pFame INT UNSIGNED,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_FameAdd', pCharNo, pFame);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  IF EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo) THEN
    UPDATE tCharacter SET nFame = nFame + pFame WHERE nCharNo = pCharNo;
    SET pResult = 1;
  END IF;
END//

CREATE PROCEDURE p_Char_FameSub(IN pCharNo INT UNSIGNED, IN pFame INT UNSIGNED,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_FameSub', pCharNo, pFame);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  IF EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo AND nFame >= pFame) THEN
    UPDATE tCharacter SET nFame = nFame - pFame WHERE nCharNo = pCharNo;
    SET pResult = 1;
  END IF;
END//

-- The character's title elements, without the counters (element 255).
CREATE PROCEDURE p_Char_GetTitleCount(IN pCharNo INT UNSIGNED, OUT pCount INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_GetTitleCount', pCharNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT COUNT(*) INTO pCount FROM tCharTitle WHERE nCharNo = pCharNo AND nElementNo <> 255;
END//

-- Stats 0 to 4: strength, constitution, dexterity, intelligence, mental power. 1 changed by
-- one, 0 no such character or stat, or a stat at 0 to take from.
CREATE PROCEDURE p_Char_StatPoint_Inc(IN pCharNo INT UNSIGNED, IN pStat INT, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_StatPoint_Inc', pCharNo, pStat);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  IF pStat BETWEEN 0 AND 4 AND EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo) THEN
    UPDATE tCharacter SET nStr = nStr + (pStat = 0), nCon = nCon + (pStat = 1),
           nDex = nDex + (pStat = 2), nInt = nInt + (pStat = 3), nMen = nMen + (pStat = 4)
     WHERE nCharNo = pCharNo;
    SET pResult = 1;
  END IF;
END//

CREATE PROCEDURE p_Char_StatPoint_Dec(IN pCharNo INT UNSIGNED, IN pStat INT, OUT pResult INT)
proc: BEGIN
  DECLARE vValue INT DEFAULT 0;
  SET @kvx_in = CONCAT_WS(',', 'p_Char_StatPoint_Dec', pCharNo, pStat);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  SELECT ELT(pStat + 1, nStr, nCon, nDex, nInt, nMen) INTO vValue FROM tCharacter
   WHERE nCharNo = pCharNo;
  IF vValue > 0 THEN
    UPDATE tCharacter SET nStr = nStr - (pStat = 0), nCon = nCon - (pStat = 1),
           nDex = nDex - (pStat = 2), nInt = nInt - (pStat = 3), nMen = nMen - (pStat = 4)
     WHERE nCharNo = pCharNo;
    SET pResult = 1;
  END IF;
END//

-- Experience, class and the saves of a character in play --------------------------------------

CREATE PROCEDURE p_Char_AddExp(IN pCharNo INT UNSIGNED, IN pExp BIGINT UNSIGNED)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_AddExp', pCharNo, pExp);
  IF @kvx_silent THEN LEAVE proc; END IF;
  UPDATE tCharacter SET nExp = nExp + pExp WHERE nCharNo = pCharNo;
END//

CREATE PROCEDURE p_Char_SubExp(IN pCharNo INT UNSIGNED, IN pExp BIGINT UNSIGNED)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_SubExp', pCharNo, pExp);
  IF @kvx_silent THEN LEAVE proc; END IF;
  UPDATE tCharacter SET nExp = IF(nExp > pExp, nExp - pExp, 0) WHERE nCharNo = pCharNo;
END//

CREATE PROCEDURE p_Char_ChangeClass(IN pCharNo INT UNSIGNED, IN pClass INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_ChangeClass', pCharNo, pClass);
  IF @kvx_silent THEN LEAVE proc; END IF;
  UPDATE tCharacter SET nClass = pClass WHERE nCharNo = pCharNo;
END//

-- The last value is the server's frame count, which the stand-in does not keep.
CREATE PROCEDURE p_Char_SaveLevelExpFrame(IN pCharNo INT UNSIGNED, IN pLevel INT,
    IN pExp BIGINT UNSIGNED, IN pFrame INT UNSIGNED)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_SaveLevelExpFrame', pCharNo, pLevel, pExp, pFrame);
  IF @kvx_silent THEN LEAVE proc; END IF;
  UPDATE tCharacter SET nLevel = pLevel, nExp = pExp WHERE nCharNo = pCharNo;
END//

-- The place (map, x, y, direction) and the return point (map, x, y).
CREATE PROCEDURE p_Char_SaveLocation(IN pCharNo INT UNSIGNED, IN pMap VARCHAR(16), IN pX INT,
    IN pY INT, IN pDirection INT, IN pReturnMap VARCHAR(16), IN pReturnX INT, IN pReturnY INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_SaveLocation', pCharNo, pMap, pX, pY, pDirection,
                          pReturnMap, pReturnX, pReturnY);
  IF @kvx_silent THEN LEAVE proc; END IF;
  IF EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo) THEN
    UPDATE tCharacter SET sLoginZone = pMap, nLoginX = pX, nLoginY = pY, nLoginD = pDirection
     WHERE nCharNo = pCharNo;
    INSERT INTO tCharSaveLocation VALUES (pCharNo, pReturnMap, pReturnX, pReturnY)
      ON DUPLICATE KEY UPDATE sMap = pReturnMap, nX = pReturnX, nY = pReturnY;
  END IF;
END//

-- The stat points, and the current and regenerated HP and SP.
CREATE PROCEDURE p_Char_SaveStat(IN pCharNo INT UNSIGNED, IN pPS INT UNSIGNED,
    IN pGS INT UNSIGNED, IN pHP INT, IN pSP INT, IN pHPS INT, IN pSPS INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_SaveStat', pCharNo, pPS, pGS, pHP, pSP, pHPS, pSPS);
  IF @kvx_silent THEN LEAVE proc; END IF;
  UPDATE tCharacter SET nPS = pPS, nGS = pGS, nHP = pHP, nSP = pSP, nHPS = pHPS, nSPS = pSPS
   WHERE nCharNo = pCharNo;
END//

CREATE PROCEDURE p_Char_SavePKCount(IN pCharNo INT UNSIGNED, IN pCount INT UNSIGNED)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_SavePKCount', pCharNo, pCount);
  IF @kvx_silent THEN LEAVE proc; END IF;
  UPDATE tCharacter SET nPKCount = pCount WHERE nCharNo = pCharNo;
END//

CREATE PROCEDURE p_Char_GetKQMap(IN pCharNo INT UNSIGNED)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_GetKQMap', pCharNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT nKQNo, sMap, nX, nY, nState, dEnterDate FROM tCharKQMap WHERE nCharNo = pCharNo;
END//

-- Account storage -------------------------------------------------------------------------

-- 0 moved (the storage's money comes back), 1 not enough money to move, 2 the account has
-- no such character.
CREATE PROCEDURE p_User_Deposit(IN pUserNo INT UNSIGNED, IN pCharNo INT UNSIGNED,
    IN pAmount BIGINT UNSIGNED, OUT pStorage BIGINT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_User_Deposit', pUserNo, pCharNo, pAmount);
  IF @kvx_silent THEN LEAVE proc; END IF;
  IF NOT EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo AND nUserNo = pUserNo) THEN
    SET pResult = 2;
  ELSEIF NOT EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo AND nMoney >= pAmount)
  THEN
    SET pResult = 1;
  ELSE
    UPDATE tCharacter SET nMoney = nMoney - pAmount WHERE nCharNo = pCharNo;
    INSERT INTO tUserStorage (nUserNo, nMoney) VALUES (pUserNo, pAmount)
      ON DUPLICATE KEY UPDATE nMoney = nMoney + pAmount;
    SELECT nMoney INTO pStorage FROM tUserStorage WHERE nUserNo = pUserNo;
    SET pResult = 0;
  END IF;
END//

CREATE PROCEDURE p_User_Withdraw(IN pUserNo INT UNSIGNED, IN pCharNo INT UNSIGNED,
    IN pAmount BIGINT UNSIGNED, OUT pStorage BIGINT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_User_Withdraw', pUserNo, pCharNo, pAmount);
  IF @kvx_silent THEN LEAVE proc; END IF;
  IF NOT EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo AND nUserNo = pUserNo) THEN
    SET pResult = 2;
  ELSEIF NOT EXISTS (SELECT 1 FROM tUserStorage WHERE nUserNo = pUserNo AND nMoney >= pAmount)
  THEN
    SET pResult = 1;
  ELSE
    UPDATE tUserStorage SET nMoney = nMoney - pAmount WHERE nUserNo = pUserNo;
    UPDATE tCharacter SET nMoney = nMoney + pAmount WHERE nCharNo = pCharNo;
    SELECT nMoney INTO pStorage FROM tUserStorage WHERE nUserNo = pUserNo;
    SET pResult = 0;
  END IF;
END//

-- 1 done, 0 not enough money in the storage to take.
CREATE PROCEDURE p_User_MoneyAdd(IN pUserNo INT UNSIGNED, IN pAmount BIGINT UNSIGNED,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_User_MoneyAdd', pUserNo, pAmount);
  IF @kvx_silent THEN LEAVE proc; END IF;
  INSERT INTO tUserStorage (nUserNo, nMoney) VALUES (pUserNo, pAmount)
    ON DUPLICATE KEY UPDATE nMoney = nMoney + pAmount;
  SET pResult = 1;
END//

CREATE PROCEDURE p_User_MoneySub(IN pUserNo INT UNSIGNED, IN pAmount BIGINT UNSIGNED,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_User_MoneySub', pUserNo, pAmount);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  IF EXISTS (SELECT 1 FROM tUserStorage WHERE nUserNo = pUserNo AND nMoney >= pAmount) THEN
    UPDATE tUserStorage SET nMoney = nMoney - pAmount WHERE nUserNo = pUserNo;
    SET pResult = 1;
  END IF;
END//

-- Charged buffs ---------------------------------------------------------------------------

-- 0 deleted, 1 the character has no such buff.
CREATE PROCEDURE p_Char_DelChargedBuff(IN pCharNo INT UNSIGNED, IN pBuffID INT UNSIGNED,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_DelChargedBuff', pCharNo, pBuffID);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 1;
  IF EXISTS (SELECT 1 FROM tCharacterChargedBuffer WHERE nCharNo = pCharNo AND nBuffID = pBuffID)
  THEN
    DELETE FROM tCharacterChargedBuffer WHERE nCharNo = pCharNo AND nBuffID = pBuffID;
    SET pResult = 0;
  END IF;
END//

CREATE PROCEDURE p_Char_GetChargedBufferCount(IN pCharNo INT UNSIGNED, OUT pCount INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Char_GetChargedBufferCount', pCharNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT COUNT(*) INTO pCount FROM tCharacterChargedBuffer WHERE nCharNo = pCharNo;
END//

-- Skills: 1 written, 0 the character has no such skill (or no such power) ------------------

CREATE PROCEDURE p_Skill_SetCoolTime(IN pCharNo INT UNSIGNED, IN pSkillID INT,
    IN pWriteTime BIGINT UNSIGNED, IN pCoolTime INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Skill_SetCoolTime', pCharNo, pSkillID, pWriteTime, pCoolTime);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  IF EXISTS (SELECT 1 FROM tSkill WHERE nCharNo = pCharNo AND nSkillID = pSkillID) THEN
    UPDATE tSkill SET nWriteTime = pWriteTime, nCoolTime = pCoolTime
     WHERE nCharNo = pCharNo AND nSkillID = pSkillID;
    SET pResult = 1;
  END IF;
END//

-- Powers 0 to 3: damage, SP, keep time, cool time.
CREATE PROCEDURE p_Skill_SetPower(IN pCharNo INT UNSIGNED, IN pSkillID INT, IN pPower INT,
    IN pValue INT, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Skill_SetPower', pCharNo, pSkillID, pPower, pValue);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  IF pPower BETWEEN 0 AND 3 AND
     EXISTS (SELECT 1 FROM tSkill WHERE nCharNo = pCharNo AND nSkillID = pSkillID) THEN
    UPDATE tSkill SET nPowerDamage = IF(pPower = 0, pValue, nPowerDamage),
           nPowerSP = IF(pPower = 1, pValue, nPowerSP),
           nPowerKeep = IF(pPower = 2, pValue, nPowerKeep),
           nPowerCool = IF(pPower = 3, pValue, nPowerCool)
     WHERE nCharNo = pCharNo AND nSkillID = pSkillID;
    SET pResult = 1;
  END IF;
END//

CREATE PROCEDURE p_Skill_SetPowerAll(IN pCharNo INT UNSIGNED, IN pSkillID INT, IN pDamage INT,
    IN pSP INT, IN pKeep INT, IN pCool INT, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Skill_SetPowerAll', pCharNo, pSkillID, pDamage, pSP, pKeep,
                          pCool);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  IF EXISTS (SELECT 1 FROM tSkill WHERE nCharNo = pCharNo AND nSkillID = pSkillID) THEN
    UPDATE tSkill SET nPowerDamage = pDamage, nPowerSP = pSP, nPowerKeep = pKeep,
           nPowerCool = pCool
     WHERE nCharNo = pCharNo AND nSkillID = pSkillID;
    SET pResult = 1;
  END IF;
END//

-- 1 every power of the character's skills is back at 0, 0 no such character.
CREATE PROCEDURE p_Skill_ResetPower(IN pCharNo INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Skill_ResetPower', pCharNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  IF EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo) THEN
    UPDATE tSkill SET nPowerDamage = 0, nPowerSP = 0, nPowerKeep = 0, nPowerCool = 0
     WHERE nCharNo = pCharNo;
    SET pResult = 1;
  END IF;
END//

-- Masters and pupils: 0 removed, 1 no such link -------------------------------------------

CREATE PROCEDURE p_MasPup_DelMaster(IN pPupilNo INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_MasPup_DelMaster', pPupilNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 1;
  IF EXISTS (SELECT 1 FROM tMasterPupil WHERE nPupilNo = pPupilNo) THEN
    DELETE FROM tMasterPupil WHERE nPupilNo = pPupilNo;
    SET pResult = 0;
  END IF;
END//

CREATE PROCEDURE p_MasPup_DelPupIls(IN pMasterNo INT UNSIGNED, IN pPupilNo INT UNSIGNED,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_MasPup_DelPupIls', pMasterNo, pPupilNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 1;
  IF EXISTS (SELECT 1 FROM tMasterPupil WHERE nMasterNo = pMasterNo AND nPupilNo = pPupilNo)
  THEN
    DELETE FROM tMasterPupil WHERE nMasterNo = pMasterNo AND nPupilNo = pPupilNo;
    SET pResult = 0;
  END IF;
END//

-- Friends: 0 set, 1 the list holds its most friends already, 2 no such friend character.
CREATE PROCEDURE p_Friend_Set(IN pMaxFriends INT, IN pCharNo INT UNSIGNED,
    IN pFriendNo INT UNSIGNED, IN pFlag INT, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Friend_Set', pMaxFriends, pCharNo, pFriendNo, pFlag);
  IF @kvx_silent THEN LEAVE proc; END IF;
  IF NOT EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pFriendNo) THEN
    SET pResult = 2;
  ELSEIF NOT EXISTS (SELECT 1 FROM tFriend WHERE nCharNo = pCharNo AND nFriendNo = pFriendNo)
     AND (SELECT COUNT(*) FROM tFriend WHERE nCharNo = pCharNo) >= pMaxFriends THEN
    SET pResult = 1;
  ELSE
    INSERT INTO tFriend (nCharNo, nFriendNo, nFlag, dDate) VALUES (pCharNo, pFriendNo, pFlag, NOW())
      ON DUPLICATE KEY UPDATE nFlag = pFlag;
    SET pResult = 0;
  END IF;
END//

-- Quests: 1 with the quest's state and data, 0 the character has no such quest. A finished
-- quest has state 2; the lists answer at most pLimit quests.
CREATE PROCEDURE p_Quest_Get(IN pCharNo INT UNSIGNED, IN pQuestID INT UNSIGNED, OUT pState INT,
    OUT pData VARBINARY(100), OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Quest_Get', pCharNo, pQuestID);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  SELECT nState, bData, 1 INTO pState, pData, pResult FROM tQuest
   WHERE nCharNo = pCharNo AND nQuestID = pQuestID;
END//

CREATE PROCEDURE p_Quest_GetAllDoing(IN pCharNo INT UNSIGNED, IN pLimit INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Quest_GetAllDoing', pCharNo, pLimit);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT nQuestID, nState, bData FROM tQuest WHERE nCharNo = pCharNo AND nState <> 2
   ORDER BY nQuestID LIMIT pLimit;
END//

CREATE PROCEDURE p_Quest_GetAllDone(IN pCharNo INT UNSIGNED, IN pLimit INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Quest_GetAllDone', pCharNo, pLimit);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT nQuestID, nState, bData FROM tQuest WHERE nCharNo = pCharNo AND nState = 2
   ORDER BY nQuestID LIMIT pLimit;
END//

-- Kingdom quests: 0 done, 1 no such quest ---------------------------------------------------

CREATE PROCEDURE p_KingdomQuest_Get(IN pNo INT, OUT pData VARBINARY(256), OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_KingdomQuest_Get', pNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 1;
  SELECT bData, 0 INTO pData, pResult FROM tKingdomQuest WHERE nKQNo = pNo;
END//

-- Each store is a new quest under the next free number, whatever its first value says.
CREATE PROCEDURE p_KingdomQuest_Set(IN pNo INT, IN pData VARBINARY(256), OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_KingdomQuest_Set', pNo, kvx_bytes(pData));
  IF @kvx_silent THEN LEAVE proc; END IF;
  INSERT INTO tKingdomQuest (nKQNo, bData, nGivenNo)
    SELECT COALESCE(MAX(nKQNo), 0) + 1, pData, pNo FROM tKingdomQuest;
  SET pResult = 0;
END//

CREATE PROCEDURE p_KingdomQuest_Del(IN pNo INT, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_KingdomQuest_Del', pNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 1;
  IF EXISTS (SELECT 1 FROM tKingdomQuest WHERE nKQNo = pNo) THEN
    DELETE FROM tKingdomQuest WHERE nKQNo = pNo;
    SET pResult = 0;
  END IF;
END//

CREATE PROCEDURE p_KingdomQuest_GetAll()
proc: BEGIN
  SET @kvx_in = 'p_KingdomQuest_GetAll';
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT bData, nKQNo FROM tKingdomQuest ORDER BY nKQNo;
END//

CREATE PROCEDURE p_KingdomQuest_GetNumOfKQ(OUT pCount INT)
proc: BEGIN
  SET @kvx_in = 'p_KingdomQuest_GetNumOfKQ';
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT COUNT(*) INTO pCount FROM tKingdomQuest;
END//

DELIMITER ;

-- Operator database -----------------------------------------------------------------------

USE kvx_operator;

DELIMITER //

CREATE PROCEDURE p_KVXMenu_GetCount(OUT pCount INT)
proc: BEGIN
  SET @kvx_in = 'p_KVXMenu_GetCount';
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT COUNT(*) INTO pCount FROM tKVXMenu;
END//

-- The level stays unset for a menu that does not exist.
CREATE PROCEDURE p_KVXMenu_GetAuth(IN pName VARCHAR(19), OUT pLevel INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_KVXMenu_GetAuth', pName);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT nLevel INTO pLevel FROM tKVXMenu WHERE sMenuName = pName;
END//

DELIMITER ;

-- Account-log database: the friend event ------------------------------------------------------

USE kvx_accountlog;

-- What the friend event keeps of an account beside its requests (tEventFriend).
CREATE TABLE tEventFriendUser (
  nUserNo INT NOT NULL PRIMARY KEY,
  bHideMsg TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nReward BIGINT UNSIGNED NOT NULL DEFAULT 0
);

DELIMITER //

CREATE PROCEDURE p_Event_Friend_GetCount(IN pNo INT UNSIGNED, OUT pCount INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Event_Friend_GetCount', pNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT COUNT(*) INTO pCount FROM tEventFriend WHERE nUserNo = pNo;
END//

-- 0: the event's message no longer shows for the account.
CREATE PROCEDURE p_Event_Friend_SetHideMsg(IN pNo INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Event_Friend_SetHideMsg', pNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  INSERT INTO tEventFriendUser (nUserNo, bHideMsg) VALUES (pNo, 1)
    ON DUPLICATE KEY UPDATE bHideMsg = 1;
  SET pResult = 0;
END//

-- Whether the message is hidden, and how many requests the account made.
CREATE PROCEDURE p_Event_Friend_GetInitMsg(IN pNo INT UNSIGNED, OUT pHidden INT,
    OUT pRequests INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Event_Friend_GetInitMsg', pNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pHidden = COALESCE((SELECT bHideMsg FROM tEventFriendUser WHERE nUserNo = pNo), 0);
  SELECT COUNT(*) INTO pRequests FROM tEventFriend WHERE nUserNo = pNo;
END//

-- 0 requested (the friend's character number comes back), 1 no character of that name in
-- the world, 2 requested already.
CREATE PROCEDURE p_Event_Friend_SetRequest(IN pNo INT UNSIGNED, IN pEventCharNo INT UNSIGNED,
    IN pFriendName VARCHAR(16), IN pWorld INT, OUT pFriendCharNo INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  DECLARE vFriendNo INT UNSIGNED;
  SET @kvx_in = CONCAT_WS(',', 'p_Event_Friend_SetRequest', pNo, pEventCharNo, pFriendName,
                          pWorld);
  IF @kvx_silent THEN LEAVE proc; END IF;
  IF pWorld = 1 THEN
    SELECT nCharNo INTO vFriendNo FROM kvx_character1.tCharacter WHERE sID = pFriendName;
  ELSEIF pWorld = 2 THEN
    SELECT nCharNo INTO vFriendNo FROM kvx_character2.tCharacter WHERE sID = pFriendName;
  END IF;
  IF vFriendNo IS NULL THEN
    SET pResult = 1;
  ELSEIF EXISTS (SELECT 1 FROM tEventFriend WHERE nUserNo = pNo AND nFriendCharNo = vFriendNo
                    AND nWorld = pWorld) THEN
    SET pFriendCharNo = vFriendNo, pResult = 2;
  ELSE
    INSERT INTO tEventFriend VALUES (pNo, pEventCharNo, vFriendNo, pWorld, 0, NOW());
    SET pFriendCharNo = vFriendNo, pResult = 0;
  END IF;
END//

-- The number of open requests withdrawn.
CREATE PROCEDURE p_Event_Friend_DelRequest(IN pNo INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Event_Friend_DelRequest', pNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT COUNT(*) INTO pResult FROM tEventFriend WHERE nUserNo = pNo AND bComplete = 0;
  DELETE FROM tEventFriend WHERE nUserNo = pNo AND bComplete = 0;
END//

-- Giving up and completing act on the account's last open request: 0 done (its friend's
-- character number comes back), 1 no open request.
CREATE PROCEDURE p_Event_Friend_Giveup(IN pNo INT UNSIGNED, OUT pFriendCharNo INT UNSIGNED,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Event_Friend_Giveup', pNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 1;
  SELECT nFriendCharNo, 0 INTO pFriendCharNo, pResult FROM tEventFriend
   WHERE nUserNo = pNo AND bComplete = 0 ORDER BY dDate DESC, nFriendCharNo DESC LIMIT 1;
  DELETE FROM tEventFriend WHERE nUserNo = pNo AND bComplete = 0 AND nFriendCharNo = pFriendCharNo;
END//

CREATE PROCEDURE p_Event_Friend_EventComplete(IN pNo INT UNSIGNED,
    OUT pFriendCharNo INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Event_Friend_EventComplete', pNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 1;
  SELECT nFriendCharNo, 0 INTO pFriendCharNo, pResult FROM tEventFriend
   WHERE nUserNo = pNo AND bComplete = 0 ORDER BY dDate DESC, nFriendCharNo DESC LIMIT 1;
  UPDATE tEventFriend SET bComplete = 1
   WHERE nUserNo = pNo AND bComplete = 0 AND nFriendCharNo = pFriendCharNo;
END//

-- 0 the reward is added, 1 the account completed no request.
CREATE PROCEDURE p_Event_Friend_Reward(IN pNo INT UNSIGNED, IN pReward BIGINT UNSIGNED,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Event_Friend_Reward', pNo, pReward);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 1;
  IF EXISTS (SELECT 1 FROM tEventFriend WHERE nUserNo = pNo AND bComplete = 1) THEN
    INSERT INTO tEventFriendUser (nUserNo, nReward) VALUES (pNo, pReward)
      ON DUPLICATE KEY UPDATE nReward = nReward + pReward;
    SET pResult = 0;
  END IF;
END//

DELIMITER ;

-- Statistics database -----------------------------------------------------------------------

USE kvx_statistics;

-- The daily statistics as the statistics program writes them.
CREATE TABLE tDayUser (
  nNo INT AUTO_INCREMENT PRIMARY KEY,
  dDate DATE NOT NULL,
  nNewUsers INT UNSIGNED NOT NULL,
  nTotalUsers INT UNSIGNED NOT NULL
);

CREATE TABLE tDayConnectUser (
  nNo INT AUTO_INCREMENT PRIMARY KEY,
  dDate DATE NOT NULL,
  nUsers INT UNSIGNED NOT NULL
);

CREATE TABLE tDayClassLevel (
  nNo INT AUTO_INCREMENT PRIMARY KEY,
  dDate DATE NOT NULL,
  nRace TINYINT UNSIGNED NOT NULL,
  nClass TINYINT UNSIGNED NOT NULL,
  nLevel SMALLINT UNSIGNED NOT NULL,
  nCharacters INT UNSIGNED NOT NULL
);

CREATE TABLE tDayClassLevelPlay (
  nNo INT AUTO_INCREMENT PRIMARY KEY,
  dDate DATE NOT NULL,
  nRace TINYINT UNSIGNED NOT NULL,
  nClass TINYINT UNSIGNED NOT NULL,
  nLevel SMALLINT UNSIGNED NOT NULL,
  nCharacters INT UNSIGNED NOT NULL,
  nPlayMinutes INT UNSIGNED NOT NULL
);

INSERT INTO tDayUser (dDate, nNewUsers, nTotalUsers) VALUES
  ('2010-03-05', 2, 120), ('2010-03-06', 1, 121);
INSERT INTO tDayConnectUser (dDate, nUsers) VALUES ('2010-03-05', 88), ('2010-03-06', 91);
INSERT INTO tDayClassLevel (dDate, nRace, nClass, nLevel, nCharacters) VALUES
  ('2010-03-05', 1, 3, 65, 1), ('2010-03-05', 1, 1, 48, 1);
INSERT INTO tDayClassLevelPlay (dDate, nRace, nClass, nLevel, nCharacters, nPlayMinutes) VALUES
  ('2010-03-05', 1, 3, 65, 1, 40200), ('2010-03-05', 1, 1, 48, 1, 18000);

DELIMITER //

-- Accounts counted by gender, age (by decade of birth from the resident number) and area,
-- made up to the day pDate ('YYYY-MM-DD'), or all of them for an empty text; the _Query forms
-- take a WHERE clause over the account table instead.
CREATE PROCEDURE p_UserGender(IN pDate VARCHAR(10))
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_UserGender', pDate);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT nGender, COUNT(*) FROM kvx_account.tUser
   WHERE pDate = '' OR dRegDate < DATE(pDate) + INTERVAL 1 DAY
   GROUP BY nGender ORDER BY nGender;
END//

CREATE PROCEDURE p_UserAge(IN pDate VARCHAR(10))
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_UserAge', pDate);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT 1900 + LEFT(sJuminNo, 1) * 10 AS nDecade, COUNT(*) FROM kvx_account.tUser
   WHERE sJuminNo <> '' AND (pDate = '' OR dRegDate < DATE(pDate) + INTERVAL 1 DAY)
   GROUP BY nDecade ORDER BY nDecade;
END//

CREATE PROCEDURE p_UserLocation(IN pDate VARCHAR(10))
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_UserLocation', pDate);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT COALESCE(SUBSTRING_INDEX(z.sArea, ' ', 1), '') AS sArea, COUNT(*)
    FROM kvx_account.tUser u LEFT JOIN kvx_account.tZipCode z ON z.nZipNo = u.nZipNo
   WHERE pDate = '' OR u.dRegDate < DATE(pDate) + INTERVAL 1 DAY
   GROUP BY sArea ORDER BY sArea;
END//

CREATE PROCEDURE kvx_user_counts(IN pName VARCHAR(40), IN pCountBy VARCHAR(200),
    IN pCondition VARCHAR(8000))
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', pName, pCondition);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET @sql = CONCAT('SELECT ', pCountBy, ' AS k, COUNT(*) FROM kvx_account.tUser u ',
                    'LEFT JOIN kvx_account.tZipCode z ON z.nZipNo = u.nZipNo',
                    IF(pCondition = '', '', CONCAT(' WHERE ', pCondition)),
                    ' GROUP BY k ORDER BY k');
  PREPARE stmt FROM @sql;
  EXECUTE stmt;
  DEALLOCATE PREPARE stmt;
END//

CREATE PROCEDURE p_UserGender_Query(IN pCondition VARCHAR(8000))
  CALL kvx_user_counts('p_UserGender_Query', 'u.nGender', pCondition)//
CREATE PROCEDURE p_UserAge_Query(IN pCondition VARCHAR(8000))
  CALL kvx_user_counts('p_UserAge_Query', '1900 + LEFT(u.sJuminNo, 1) * 10', pCondition)//
CREATE PROCEDURE p_UserLocation_Query(IN pCondition VARCHAR(8000))
  CALL kvx_user_counts('p_UserLocation_Query',
                       'COALESCE(SUBSTRING_INDEX(z.sArea, '' '', 1), '''')', pCondition)//

-- The add procedures answer the number of the row they wrote.
CREATE PROCEDURE p_SameTimeChar_Add(IN pWorld INT, IN pUsers INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_SameTimeChar_Add', pWorld, pUsers);
  IF @kvx_silent THEN LEAVE proc; END IF;
  INSERT INTO tSameTimeChar (dDate, nWorld, nUsers) VALUES (NOW(), pWorld, pUsers);
  SET pResult = LAST_INSERT_ID();
END//

-- Today's figures, counted from the account and world-1 character databases.
CREATE PROCEDURE p_DayUser()
proc: BEGIN
  SET @kvx_in = 'p_DayUser';
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT CAST(COALESCE(SUM(DATE(dRegDate) = CURDATE()), 0) AS UNSIGNED), COUNT(*)
    FROM kvx_account.tUser;
END//

CREATE PROCEDURE p_DayConnectUser()
proc: BEGIN
  SET @kvx_in = 'p_DayConnectUser';
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT COUNT(*) FROM kvx_account.tUser WHERE DATE(dLastLogin) = CURDATE();
END//

CREATE PROCEDURE p_DayClassLevel()
proc: BEGIN
  SET @kvx_in = 'p_DayClassLevel';
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT nRace, nClass, nLevel, COUNT(*) FROM kvx_character1.tCharacter WHERE bDeleted = 0
   GROUP BY nRace, nClass, nLevel ORDER BY nRace, nClass, nLevel;
END//

CREATE PROCEDURE p_DayClassLevelPlay()
proc: BEGIN
  SET @kvx_in = 'p_DayClassLevelPlay';
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT nRace, nClass, nLevel, COUNT(*), SUM(nPlayMin) FROM kvx_character1.tCharacter
   WHERE bDeleted = 0 GROUP BY nRace, nClass, nLevel ORDER BY nRace, nClass, nLevel;
END//

CREATE PROCEDURE p_DayConnectionTime()
proc: BEGIN
  SET @kvx_in = 'p_DayConnectionTime';
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT COUNT(*), COALESCE(SUM(nPlayTime), 0) FROM kvx_account.tUser WHERE nPlayTime > 0;
END//

CREATE PROCEDURE p_DayUser_Add(IN pNewUsers INT UNSIGNED, IN pTotalUsers INT UNSIGNED,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_DayUser_Add', pNewUsers, pTotalUsers);
  IF @kvx_silent THEN LEAVE proc; END IF;
  INSERT INTO tDayUser (dDate, nNewUsers, nTotalUsers) VALUES (CURDATE(), pNewUsers, pTotalUsers);
  SET pResult = LAST_INSERT_ID();
END//

CREATE PROCEDURE p_DayConnectUser_Add(IN pUsers INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_DayConnectUser_Add', pUsers);
  IF @kvx_silent THEN LEAVE proc; END IF;
  INSERT INTO tDayConnectUser (dDate, nUsers) VALUES (CURDATE(), pUsers);
  SET pResult = LAST_INSERT_ID();
END//

CREATE PROCEDURE p_DayClassLevel_Add(IN pRace INT, IN pClass INT, IN pLevel INT,
    IN pCharacters INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_DayClassLevel_Add', pRace, pClass, pLevel, pCharacters);
  IF @kvx_silent THEN LEAVE proc; END IF;
  INSERT INTO tDayClassLevel (dDate, nRace, nClass, nLevel, nCharacters)
  VALUES (CURDATE(), pRace, pClass, pLevel, pCharacters);
  SET pResult = LAST_INSERT_ID();
END//

CREATE PROCEDURE p_DayClassLevelPlay_Add(IN pRace INT, IN pClass INT, IN pLevel INT,
    IN pCharacters INT UNSIGNED, IN pPlayMinutes INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_DayClassLevelPlay_Add', pRace, pClass, pLevel, pCharacters,
                          pPlayMinutes);
  IF @kvx_silent THEN LEAVE proc; END IF;
  INSERT INTO tDayClassLevelPlay (dDate, nRace, nClass, nLevel, nCharacters, nPlayMinutes)
  VALUES (CURDATE(), pRace, pClass, pLevel, pCharacters, pPlayMinutes);
  SET pResult = LAST_INSERT_ID();
END//

-- The stored daily rows that meet a WHERE clause.
CREATE PROCEDURE kvx_day_rows(IN pName VARCHAR(40), IN pSelect VARCHAR(400),
    IN pCondition VARCHAR(8000))
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', pName, pCondition);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET @sql = CONCAT(pSelect, IF(pCondition = '', '', CONCAT(' WHERE ', pCondition)),
                    ' ORDER BY nNo');
  PREPARE stmt FROM @sql;
  EXECUTE stmt;
  DEALLOCATE PREPARE stmt;
END//

CREATE PROCEDURE p_DayUser_Query(IN pCondition VARCHAR(256))
  CALL kvx_day_rows('p_DayUser_Query',
                    'SELECT nNo, dDate, nNewUsers, nTotalUsers FROM tDayUser', pCondition)//
CREATE PROCEDURE p_DayConnectUser_Query(IN pCondition VARCHAR(255))
  CALL kvx_day_rows('p_DayConnectUser_Query',
                    'SELECT nNo, dDate, nUsers FROM tDayConnectUser', pCondition)//
CREATE PROCEDURE p_DayClassLevel_Query(IN pCondition VARCHAR(255))
  CALL kvx_day_rows('p_DayClassLevel_Query',
                    'SELECT nNo, dDate, nRace, nClass, nLevel, nCharacters FROM tDayClassLevel',
                    pCondition)//
CREATE PROCEDURE p_DayClassLevelPlay_Query(IN pCondition VARCHAR(255))
  CALL kvx_day_rows('p_DayClassLevelPlay_Query',
                    'SELECT nNo, dDate, nRace, nClass, nLevel, nCharacters, nPlayMinutes '
                    'FROM tDayClassLevelPlay', pCondition)//

DELIMITER ;
