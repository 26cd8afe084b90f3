-- Stand-ins of the procedures that only the earlier edition calls, second half: player
-- reports, the account log and log-outs, prisons, guilds, items and charged items, and the
-- game-log writers. This file loads before 22_world2.sql, so that world 2 gets a copy of its
-- character- and game-log-database objects too. The conventions are those of
-- 21_earlier_a.sql: each records its name and inputs in @kvx_in, and answers nothing while
-- @kvx_silent is 1. Where the servers give values roles the console never names, the
-- comments say which roles these stand-ins give them.
SET NAMES utf8mb4;

-- Account-log database -------------------------------------------------------------------

USE kvx_accountlog;

-- The earlier servers write chat logs of up to 4100 bytes; the table takes longer ones too, as
-- other writers may leave them there for a reader to refuse.
ALTER TABLE tReport MODIFY bChatLog BLOB NULL;

DELIMITER //

-- A report by reporter number, type (A), reporter ID (B), world, harmer ID (C), reason (D)
-- and chat log (E, shown in @kvx_in by its length, first and last four characters); the new
-- report's number comes back.
CREATE PROCEDURE p_Report_Add(IN pReporterNo INT UNSIGNED, IN pType VARCHAR(16),
    IN pReporterID VARCHAR(16), IN pWorld INT, IN pHarmerID VARCHAR(16),
    IN pReason VARCHAR(256), IN pChat MEDIUMTEXT, OUT pReportNo INT UNSIGNED)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Report_Add', pReporterNo, pType, pReporterID, pWorld,
                          pHarmerID, pReason,
                          CONCAT(LENGTH(pChat), ':', LEFT(pChat, 4), '..', RIGHT(pChat, 4)));
  IF @kvx_silent THEN LEAVE proc; END IF;
  INSERT INTO tReport (sReportType, nReporterNo, sReporterID, sHarmerID, nWorldNo, sReason,
                       bChatLog, dDate)
  VALUES (pType, pReporterNo, pReporterID, pHarmerID, pWorld, pReason, pChat, NOW());
  SET pReportNo = LAST_INSERT_ID();
END//

-- 1 deleted, 0 no such report.
CREATE PROCEDURE p_Report_Del(IN pReportNo INT UNSIGNED, OUT pAnswer INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Report_Del', pReportNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  DELETE FROM tReport WHERE nReportNo = pReportNo;
  SET pAnswer = ROW_COUNT();
END//

-- The reporter, dealing result and chat log of a report of the world.
CREATE PROCEDURE p_Report_Get(IN pReportNo INT UNSIGNED, IN pWorld INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Report_Get', pReportNo, pWorld);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT nReporterNo, nResult, bChatLog FROM tReport
   WHERE nReportNo = pReportNo AND nWorldNo = pWorld;
END//

CREATE PROCEDURE p_AccountLog_GetCount(IN pCondition TEXT, OUT pCount INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_AccountLog_GetCount', pCondition);
  IF @kvx_silent THEN LEAVE proc; END IF;
  EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*) INTO @kvx_count FROM tAccountLog',
                           IF(pCondition = '', '', CONCAT(' WHERE ', pCondition)));
  SET pCount = @kvx_count;
END//

-- a type, b account number, c world, d minutes played, e error code, f address, g account ID,
-- h text; the new row's number comes back.
CREATE PROCEDURE p_AccountLog_Add(IN pType INT, IN pUserNo INT UNSIGNED, IN pWorld INT,
    IN pPlayTime INT, IN pErrorCode INT, IN pIP VARCHAR(16), IN pUserID VARCHAR(16),
    IN pText VARCHAR(16), OUT pLogNo BIGINT UNSIGNED)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_AccountLog_Add', pType, pUserNo, pWorld, pPlayTime,
                          pErrorCode, pIP, pUserID, pText);
  IF @kvx_silent THEN LEAVE proc; END IF;
  INSERT INTO tAccountLog (dDate, nType, nUserNo, sUserID, nWorld, nPlayTime, nErrorCode, sIP,
                           sText)
  VALUES (NOW(), pType, pUserNo, pUserID, pWorld, pPlayTime, pErrorCode, pIP, pText);
  SET pLogNo = LAST_INSERT_ID();
END//

-- A log-out row: type, account number, character number, world, minutes played, experience
-- and error code; 1 written.
CREATE PROCEDURE usp_Log_setLogout(IN pType INT, IN pUserNo INT UNSIGNED,
    IN pCharNo INT UNSIGNED, IN pWorld INT, IN pPlayTime INT, IN pExp BIGINT UNSIGNED,
    IN pErrorCode INT, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'usp_Log_setLogout', pType, pUserNo, pCharNo, pWorld, pPlayTime,
                          pExp, pErrorCode);
  IF @kvx_silent THEN LEAVE proc; END IF;
  INSERT INTO tAccountLog (dDate, nType, nUserNo, sUserID, nWorld, nPlayTime, nErrorCode, sIP,
                           sText)
  VALUES (NOW(), pType, pUserNo, '', pWorld, pPlayTime, pErrorCode, '',
          CONCAT('logout ', pCharNo, ' ', pExp));
  SET pResult = 1;
END//

DELIMITER ;

-- Character database of world 1 ---------------------------------------------------------------

USE kvx_character1;

-- Who is in prison: the character's ID and number, the operator's ID, the minutes, the place
-- and the reason.
CREATE TABLE tPrison (
  sCharID VARCHAR(16) NOT NULL PRIMARY KEY,
  sGMID VARCHAR(16) NOT NULL,
  nMinutes SMALLINT UNSIGNED NOT NULL,
  sPlace VARCHAR(16) NOT NULL,
  sReason VARCHAR(64) NOT NULL,
  nCharNo INT UNSIGNED NOT NULL DEFAULT 0,
  KEY ix_prison_char (nCharNo)
) ENGINE=InnoDB;

-- The flags of a guild's members.
CREATE TABLE tGuildMemberFlags (
  nCharNo INT UNSIGNED NOT NULL PRIMARY KEY,
  nFlags INT UNSIGNED NOT NULL
) ENGINE=InnoDB;

-- Charged items drawn out of their account's box.
CREATE TABLE tChargeItemDrawn LIKE tChargeItem;

DELIMITER //

-- Prison ------------------------------------------------------------------------------------

-- P the character's ID, Q the operator's ID, the minutes, R the place, S the reason and, but
-- in the forms ending in 2, the character's number. Adding: 0 added, 1 in prison already;
-- altering: 0 changed, 1 not in prison.
CREATE PROCEDURE kvx_prison_write(IN pName VARCHAR(24), IN pAdd INT, IN pCharID VARCHAR(16),
    IN pGMID VARCHAR(16), IN pMinutes INT, IN pPlace VARCHAR(16), IN pReason VARCHAR(64),
    IN pCharNo INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', pName, pCharID, pGMID, pMinutes, pPlace, pReason, pCharNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  IF EXISTS (SELECT 1 FROM tPrison WHERE sCharID = pCharID) = pAdd THEN
    SET pResult = 1;
  ELSEIF pAdd THEN
    INSERT INTO tPrison VALUES (pCharID, pGMID, pMinutes, pPlace, pReason,
                                COALESCE(pCharNo, 0));
    SET pResult = 0;
  ELSE
    UPDATE tPrison SET sGMID = pGMID, nMinutes = pMinutes, sPlace = pPlace, sReason = pReason,
                       nCharNo = COALESCE(pCharNo, nCharNo)
     WHERE sCharID = pCharID;
    SET pResult = 0;
  END IF;
END//

CREATE PROCEDURE p_Prison_Add(IN pCharID VARCHAR(16), IN pGMID VARCHAR(16), IN pMinutes INT,
    IN pPlace VARCHAR(16), IN pReason VARCHAR(64), IN pCharNo INT UNSIGNED, OUT pResult INT)
  CALL kvx_prison_write('p_Prison_Add', 1, pCharID, pGMID, pMinutes, pPlace, pReason, pCharNo,
                        pResult)//
CREATE PROCEDURE p_Prison_Alter(IN pCharID VARCHAR(16), IN pGMID VARCHAR(16), IN pMinutes INT,
    IN pPlace VARCHAR(16), IN pReason VARCHAR(64), IN pCharNo INT UNSIGNED, OUT pResult INT)
  CALL kvx_prison_write('p_Prison_Alter', 0, pCharID, pGMID, pMinutes, pPlace, pReason,
                        pCharNo, pResult)//
CREATE PROCEDURE p_Prison_Add2(IN pCharID VARCHAR(16), IN pGMID VARCHAR(16), IN pMinutes INT,
    IN pPlace VARCHAR(16), IN pReason VARCHAR(64), OUT pResult INT)
  CALL kvx_prison_write('p_Prison_Add2', 1, pCharID, pGMID, pMinutes, pPlace, pReason, NULL,
                        pResult)//
CREATE PROCEDURE p_Prison_Alter2(IN pCharID VARCHAR(16), IN pGMID VARCHAR(16), IN pMinutes INT,
    IN pPlace VARCHAR(16), IN pReason VARCHAR(64), OUT pResult INT)
  CALL kvx_prison_write('p_Prison_Alter2', 0, pCharID, pGMID, pMinutes, pPlace, pReason, NULL,
                        pResult)//

CREATE PROCEDURE p_Prison_UpdateCharPrisonMin(IN pCharNo INT UNSIGNED, IN pMinutes INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Prison_UpdateCharPrisonMin', pCharNo, pMinutes);
  IF @kvx_silent THEN LEAVE proc; END IF;
  UPDATE tCharacter SET nPrisonMin = pMinutes WHERE nCharNo = pCharNo;
END//

-- The IDs of the character in prison and of the operator who put it there.
CREATE PROCEDURE p_Prison_Get(IN pCharNo INT UNSIGNED)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Prison_Get', pCharNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT sCharID, sGMID FROM tPrison WHERE nCharNo = pCharNo;
END//

-- Guilds ------------------------------------------------------------------------------------

CREATE PROCEDURE p_Guild_GetAll()
proc: BEGIN
  SET @kvx_in = 'p_Guild_GetAll';
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT nGuildNo, sName, nType, nGrade, nFame, nMoney FROM tGuild ORDER BY nGuildNo;
END//

-- Name, password, most members, type, master's character number, money and fame; the new
-- guild's number (-1 the name is taken) and its money come back. The master joins with
-- grade 0.
CREATE PROCEDURE p_Guild_Make2(IN pName VARCHAR(18), IN pPassword VARCHAR(9),
    IN pMaxMembers INT, IN pType INT, IN pMasterNo INT UNSIGNED, IN pMoney BIGINT UNSIGNED,
    IN pFame INT UNSIGNED, OUT pResult INT, OUT pGuildMoney BIGINT UNSIGNED)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Guild_Make2', pName, pPassword, pMaxMembers, pType,
                          pMasterNo, pMoney, pFame);
  IF @kvx_silent THEN LEAVE proc; END IF;
  IF EXISTS (SELECT 1 FROM tGuild WHERE sName = pName) THEN
    SET pResult = -1;
    LEAVE proc;
  END IF;
  INSERT INTO tGuild (sName, sPassword, nMaxMembers, nType, nMoney, nFame, dCreateDate)
  VALUES (pName, pPassword, pMaxMembers, pType, pMoney, pFame, NOW());
  SET pResult = LAST_INSERT_ID();
  INSERT INTO tGuildMember (nCharNo, nGuildNo, dJoinDate, nGrade)
  VALUES (pMasterNo, pResult, NOW(), 0);
  SELECT nMoney INTO pGuildMoney FROM tGuild WHERE nGuildNo = pResult;
END//

-- Money a member (by character number) puts in or takes out: the guild's money before and
-- after; 1 done, 0 no such guild or not enough money to take.
CREATE PROCEDURE kvx_guild_money(IN pName VARCHAR(24), IN pSign INT,
    IN pGuildNo INT UNSIGNED, IN pCharNo INT UNSIGNED, IN pAmount BIGINT UNSIGNED,
    OUT pBefore BIGINT UNSIGNED, OUT pAfter BIGINT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', pName, pGuildNo, pCharNo, pAmount);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  SELECT nMoney INTO pBefore FROM tGuild WHERE nGuildNo = pGuildNo;
  IF pBefore IS NULL OR (pSign < 0 AND pBefore < pAmount) THEN LEAVE proc; END IF;
  SET pAfter = IF(pSign < 0, pBefore - pAmount, pBefore + pAmount);
  UPDATE tGuild SET nMoney = pAfter WHERE nGuildNo = pGuildNo;
  SET pResult = 1;
END//

CREATE PROCEDURE p_Guild_MoneyAdd(IN pGuildNo INT UNSIGNED, IN pCharNo INT UNSIGNED,
    IN pAmount BIGINT UNSIGNED, OUT pBefore BIGINT UNSIGNED, OUT pAfter BIGINT UNSIGNED,
    OUT pResult INT)
  CALL kvx_guild_money('p_Guild_MoneyAdd', 1, pGuildNo, pCharNo, pAmount, pBefore, pAfter,
                       pResult)//
CREATE PROCEDURE p_Guild_MomeySub(IN pGuildNo INT UNSIGNED, IN pCharNo INT UNSIGNED,
    IN pAmount BIGINT UNSIGNED, OUT pBefore BIGINT UNSIGNED, OUT pAfter BIGINT UNSIGNED,
    OUT pResult INT)
  CALL kvx_guild_money('p_Guild_MomeySub', -1, pGuildNo, pCharNo, pAmount, pBefore, pAfter,
                       pResult)//

-- The setters answer 1 when the guild exists, 0 when it does not.

-- The dismissal state and its date.
CREATE PROCEDURE p_Guild_SetDismiss(IN pGuildNo INT UNSIGNED, IN pStatus INT, IN pDate DATETIME,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Guild_SetDismiss', pGuildNo, pStatus, pDate);
  IF @kvx_silent THEN LEAVE proc; END IF;
  UPDATE tGuild SET nDismissStatus = pStatus, dDismissDate = pDate WHERE nGuildNo = pGuildNo;
  SET pResult = EXISTS (SELECT 1 FROM tGuild WHERE nGuildNo = pGuildNo);
END//

CREATE PROCEDURE p_Guild_SetType(IN pGuildNo INT UNSIGNED, IN pType INT, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Guild_SetType', pGuildNo, pType);
  IF @kvx_silent THEN LEAVE proc; END IF;
  UPDATE tGuild SET nType = pType WHERE nGuildNo = pGuildNo;
  SET pResult = EXISTS (SELECT 1 FROM tGuild WHERE nGuildNo = pGuildNo);
END//

CREATE PROCEDURE p_Guild_SetGrade(IN pGuildNo INT UNSIGNED, IN pGrade INT, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Guild_SetGrade', pGuildNo, pGrade);
  IF @kvx_silent THEN LEAVE proc; END IF;
  UPDATE tGuild SET nGrade = pGrade WHERE nGuildNo = pGuildNo;
  SET pResult = EXISTS (SELECT 1 FROM tGuild WHERE nGuildNo = pGuildNo);
END//

CREATE PROCEDURE p_Guild_SetFame(IN pGuildNo INT UNSIGNED, IN pFame INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Guild_SetFame', pGuildNo, pFame);
  IF @kvx_silent THEN LEAVE proc; END IF;
  UPDATE tGuild SET nFame = pFame WHERE nGuildNo = pGuildNo;
  SET pResult = EXISTS (SELECT 1 FROM tGuild WHERE nGuildNo = pGuildNo);
END//

CREATE PROCEDURE p_Guild_SetStoneLevel(IN pGuildNo INT UNSIGNED, IN pLevel INT, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Guild_SetStoneLevel', pGuildNo, pLevel);
  IF @kvx_silent THEN LEAVE proc; END IF;
  UPDATE tGuild SET nStoneLevel = pLevel WHERE nGuildNo = pGuildNo;
  SET pResult = EXISTS (SELECT 1 FROM tGuild WHERE nGuildNo = pGuildNo);
END//

CREATE PROCEDURE p_Guild_SetExp(IN pGuildNo INT UNSIGNED, IN pExp BIGINT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Guild_SetExp', pGuildNo, pExp);
  IF @kvx_silent THEN LEAVE proc; END IF;
  UPDATE tGuild SET nExp = pExp WHERE nGuildNo = pGuildNo;
  SET pResult = EXISTS (SELECT 1 FROM tGuild WHERE nGuildNo = pGuildNo);
END//

-- The war's request, start and end, and the enemy guild's number.
CREATE PROCEDURE p_Guild_SetWar(IN pGuildNo INT UNSIGNED, IN pRequest DATETIME,
    IN pStart DATETIME, IN pEnd DATETIME, IN pEnemyNo BIGINT, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Guild_SetWar', pGuildNo, pRequest, pStart, pEnd, pEnemyNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  UPDATE tGuild SET dWarRequestDate = pRequest, dWarStartDate = pStart, dWarEndDate = pEnd,
         nEnemyGuildNo = pEnemyNo WHERE nGuildNo = pGuildNo;
  SET pResult = EXISTS (SELECT 1 FROM tGuild WHERE nGuildNo = pGuildNo);
END//

-- Wins, losses and draws.
CREATE PROCEDURE p_Guild_SetWarResult(IN pGuildNo INT UNSIGNED, IN pWin INT UNSIGNED,
    IN pLose INT UNSIGNED, IN pDraw INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Guild_SetWarResult', pGuildNo, pWin, pLose, pDraw);
  IF @kvx_silent THEN LEAVE proc; END IF;
  UPDATE tGuild SET nWin = pWin, nLose = pLose, nDraw = pDraw WHERE nGuildNo = pGuildNo;
  SET pResult = EXISTS (SELECT 1 FROM tGuild WHERE nGuildNo = pGuildNo);
END//

CREATE PROCEDURE p_Guild_GetNotify(IN pGuildNo INT UNSIGNED)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Guild_GetNotify', pGuildNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT dNotifyDate, sNotifyCharID, sNotify FROM tGuild WHERE nGuildNo = pGuildNo;
END//

-- The notice of the character with that ID, dated now.
CREATE PROCEDURE p_Guild_SetNotify(IN pGuildNo INT UNSIGNED, IN pCharID VARCHAR(16),
    IN pNotify VARCHAR(512), OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Guild_SetNotify', pGuildNo, pCharID, pNotify);
  IF @kvx_silent THEN LEAVE proc; END IF;
  UPDATE tGuild SET dNotifyDate = NOW(), sNotifyCharID = pCharID, sNotify = pNotify
   WHERE nGuildNo = pGuildNo;
  SET pResult = EXISTS (SELECT 1 FROM tGuild WHERE nGuildNo = pGuildNo);
END//

CREATE PROCEDURE p_Guild_GetIntro(IN pGuildNo INT UNSIGNED)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Guild_GetIntro', pGuildNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT sIntro FROM tGuild WHERE nGuildNo = pGuildNo;
END//

CREATE PROCEDURE p_Guild_SetIntro(IN pGuildNo INT UNSIGNED, IN pIntro VARCHAR(128),
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Guild_SetIntro', pGuildNo, pIntro);
  IF @kvx_silent THEN LEAVE proc; END IF;
  UPDATE tGuild SET sIntro = pIntro WHERE nGuildNo = pGuildNo;
  SET pResult = EXISTS (SELECT 1 FROM tGuild WHERE nGuildNo = pGuildNo);
END//

-- 1 joined, 0 no such guild, or the character belongs to a guild already.
CREATE PROCEDURE p_Guild_Member_Join(IN pGuildNo INT UNSIGNED, IN pCharNo INT UNSIGNED,
    IN pGrade INT, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Guild_Member_Join', pGuildNo, pCharNo, pGrade);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  IF EXISTS (SELECT 1 FROM tGuild WHERE nGuildNo = pGuildNo)
     AND NOT EXISTS (SELECT 1 FROM tGuildMember WHERE nCharNo = pCharNo) THEN
    INSERT INTO tGuildMember (nCharNo, nGuildNo, dJoinDate, nGrade)
    VALUES (pCharNo, pGuildNo, NOW(), pGrade);
    SET pResult = 1;
  END IF;
END//

-- The member setters answer 1 when the character is a member of the guild, 0 when not.
CREATE PROCEDURE p_Guild_Member_SetFlags(IN pGuildNo INT UNSIGNED, IN pCharNo INT UNSIGNED,
    IN pFlags INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Guild_Member_SetFlags', pGuildNo, pCharNo, pFlags);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = EXISTS (SELECT 1 FROM tGuildMember
                         WHERE nCharNo = pCharNo AND nGuildNo = pGuildNo);
  IF pResult THEN
    INSERT INTO tGuildMemberFlags VALUES (pCharNo, pFlags)
      ON DUPLICATE KEY UPDATE nFlags = pFlags;
  END IF;
END//

CREATE PROCEDURE p_Guild_Member_SetIntro(IN pGuildNo INT UNSIGNED, IN pCharNo INT UNSIGNED,
    IN pIntro VARCHAR(64), OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Guild_Member_SetIntro', pGuildNo, pCharNo, pIntro);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = EXISTS (SELECT 1 FROM tGuildMember
                         WHERE nCharNo = pCharNo AND nGuildNo = pGuildNo);
  UPDATE tGuildMember SET sIntro = pIntro WHERE nCharNo = pCharNo AND nGuildNo = pGuildNo;
END//

-- Items --------------------------------------------------------------------------------------

-- A character's items outside the guild and account storages.
CREATE PROCEDURE p_Item_GetList(IN pCharNo INT UNSIGNED)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Item_GetList', pCharNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT nItemKey, nStorageType, nStorage, nItemID, nFlags, dDate FROM tItem
   WHERE nOwner = pCharNo AND nStorageType NOT IN (4, 5, 6) ORDER BY nStorageType, nStorage;
END//

CREATE PROCEDURE p_Item_GetNumOfItem(IN pCharNo INT UNSIGNED, OUT pCount INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Item_GetNumOfItem', pCharNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT COUNT(*) INTO pCount FROM tItem
   WHERE nOwner = pCharNo AND nStorageType NOT IN (4, 5, 6);
END//

CREATE PROCEDURE p_Item_GetStorageListType(IN pCharNo INT UNSIGNED, IN pStorageType INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Item_GetStorageListType', pCharNo, pStorageType);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT nItemKey, nOwner, nStorageType, nStorage, nItemID, nFlags FROM tItem
   WHERE nOwner = pCharNo AND nStorageType = pStorageType ORDER BY nStorage;
END//

-- 1 written, 0 no such item.
CREATE PROCEDURE p_item_SetData(IN pItemKey BIGINT UNSIGNED, IN pOwner INT UNSIGNED,
    IN pStorageType INT, IN pStorage INT, IN pItemID INT UNSIGNED, IN pFlags INT UNSIGNED,
    IN pDate DATETIME, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_item_SetData', pItemKey, pOwner, pStorageType, pStorage,
                          pItemID, pFlags, pDate);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = EXISTS (SELECT 1 FROM tItem WHERE nItemKey = pItemKey);
  UPDATE tItem SET nOwner = pOwner, nStorageType = pStorageType, nStorage = pStorage,
         nItemID = pItemID, nFlags = pFlags, dDate = pDate
   WHERE nItemKey = pItemKey;
END//

-- The look-ups answer 1 with the value, 2 when there is none.
CREATE PROCEDURE p_Item_GetOption(IN pItemKey BIGINT UNSIGNED, IN pOptionType INT,
    OUT pValue BIGINT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Item_GetOption', pItemKey, pOptionType);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 2;
  SELECT nOptionData, 1 INTO pValue, pResult FROM tItemOptions
   WHERE nItemKey = pItemKey AND nOptionType = pOptionType;
END//

CREATE PROCEDURE p_Item_GetOptionCount(IN pItemKey BIGINT UNSIGNED, OUT pCount INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Item_GetOptionCount', pItemKey);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SELECT COUNT(*) INTO pCount FROM tItemOptions WHERE nItemKey = pItemKey;
END//

-- The level and count of one monster of the item's list.
CREATE PROCEDURE p_Item_GetMobList(IN pItemKey BIGINT UNSIGNED, IN pMobID INT,
    OUT pLevel INT, OUT pCount INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Item_GetMobList', pItemKey, pMobID);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 2;
  SELECT nLevel, nCount, 1 INTO pLevel, pCount, pResult FROM tItemMobList
   WHERE nItemKey = pItemKey AND nMobID = pMobID;
END//

-- The title and its two values; the character that names the weapon is not kept. 0 written,
-- 1 no such item.
CREATE PROCEDURE p_Item_SetWeaponTitle(IN pItemKey BIGINT UNSIGNED,
    IN pCharNo BIGINT UNSIGNED, IN pValue1 INT, IN pValue2 INT UNSIGNED, IN pTitle VARCHAR(24),
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Item_SetWeaponTitle', pItemKey, pCharNo, pValue1, pValue2,
                          pTitle);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 1;
  IF EXISTS (SELECT 1 FROM tItem WHERE nItemKey = pItemKey) THEN
    INSERT INTO tItemTitle VALUES (pItemKey, pValue1, pValue2, pTitle)
      ON DUPLICATE KEY UPDATE nValue1 = pValue1, nValue2 = pValue2, sTitle = pTitle;
    SET pResult = 0;
  END IF;
END//

-- 0 the title is gone, 1 the item had none; the other values are not kept.
CREATE PROCEDURE p_Item_ClrWeaponTitle(IN pItemKey BIGINT UNSIGNED, IN p2 INT,
    IN p3 BIGINT UNSIGNED, IN p4 INT, IN p5 INT, IN p6 BIGINT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Item_ClrWeaponTitle', pItemKey, p2, p3, p4, p5, p6);
  IF @kvx_silent THEN LEAVE proc; END IF;
  DELETE FROM tItemTitle WHERE nItemKey = pItemKey;
  SET pResult = ROW_COUNT() = 0;
END//

-- Places and owners: 1 found or moved, 0 no such item or the place is taken.
CREATE PROCEDURE p_Item_GetStorage(IN pItemKey BIGINT UNSIGNED, OUT pStorageType INT,
    OUT pStorage INT, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Item_GetStorage', pItemKey);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  SELECT nStorageType, nStorage, 1 INTO pStorageType, pStorage, pResult FROM tItem
   WHERE nItemKey = pItemKey;
END//

CREATE PROCEDURE p_Item_GetStorageAndOwner(IN pItemKey BIGINT UNSIGNED,
    OUT pOwner INT UNSIGNED, OUT pStorageType INT, OUT pStorage INT, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Item_GetStorageAndOwner', pItemKey);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 0;
  SELECT nOwner, nStorageType, nStorage, 1 INTO pOwner, pStorageType, pStorage, pResult
    FROM tItem WHERE nItemKey = pItemKey;
END//

CREATE PROCEDURE kvx_item_move(IN pItemKey BIGINT UNSIGNED, IN pOwner INT UNSIGNED,
    IN pStorageType INT, IN pStorage INT, OUT pResult INT)
BEGIN
  DECLARE EXIT HANDLER FOR 1062 SET pResult = 0;
  UPDATE tItem SET nOwner = COALESCE(pOwner, nOwner), nStorageType = pStorageType,
         nStorage = pStorage
   WHERE nItemKey = pItemKey;
  SET pResult = EXISTS (SELECT 1 FROM tItem WHERE nItemKey = pItemKey);
END//

CREATE PROCEDURE p_Item_SetStorage(IN pItemKey BIGINT UNSIGNED, IN pStorageType INT,
    IN pStorage INT, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Item_SetStorage', pItemKey, pStorageType, pStorage);
  IF @kvx_silent THEN LEAVE proc; END IF;
  CALL kvx_item_move(pItemKey, NULL, pStorageType, pStorage, pResult);
END//

CREATE PROCEDURE p_Item_SetStorageAndOwner(IN pItemKey BIGINT UNSIGNED,
    IN pOwner INT UNSIGNED, IN pStorageType INT, IN pStorage INT, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Item_SetStorageAndOwner', pItemKey, pOwner, pStorageType,
                          pStorage);
  IF @kvx_silent THEN LEAVE proc; END IF;
  CALL kvx_item_move(pItemKey, pOwner, pStorageType, pStorage, pResult);
END//

-- Both items go to their places (and owners) at once: 1 done, 0 an item is missing or a
-- place is taken, and then neither moves.
CREATE PROCEDURE kvx_item_exchange(IN pKey1 BIGINT UNSIGNED, IN pOwner1 INT UNSIGNED,
    IN pType1 INT, IN pStorage1 INT, IN pKey2 BIGINT UNSIGNED, IN pOwner2 INT UNSIGNED,
    IN pType2 INT, IN pStorage2 INT, OUT pResult INT)
proc: BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; SET pResult = 0; END;
  SET pResult = 0;
  IF (SELECT COUNT(*) FROM tItem WHERE nItemKey IN (pKey1, pKey2)) < 2 THEN LEAVE proc; END IF;
  START TRANSACTION;
  -- Out of the way first, so that the two may take each other's places.
  UPDATE tItem SET nStorageType = 255 WHERE nItemKey = pKey1;
  UPDATE tItem SET nOwner = COALESCE(pOwner2, nOwner), nStorageType = pType2,
         nStorage = pStorage2
   WHERE nItemKey = pKey2;
  UPDATE tItem SET nOwner = COALESCE(pOwner1, nOwner), nStorageType = pType1,
         nStorage = pStorage1
   WHERE nItemKey = pKey1;
  COMMIT;
  SET pResult = 1;
END//

CREATE PROCEDURE p_Item_ExchangeStorage(IN pKey1 BIGINT UNSIGNED, IN pType1 INT,
    IN pStorage1 INT, IN pKey2 BIGINT UNSIGNED, IN pType2 INT, IN pStorage2 INT,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Item_ExchangeStorage', pKey1, pType1, pStorage1, pKey2,
                          pType2, pStorage2);
  IF @kvx_silent THEN LEAVE proc; END IF;
  CALL kvx_item_exchange(pKey1, NULL, pType1, pStorage1, pKey2, NULL, pType2, pStorage2,
                         pResult);
END//

CREATE PROCEDURE p_Item_ExchangeStorageAndOwner(IN pKey1 BIGINT UNSIGNED,
    IN pOwner1 INT UNSIGNED, IN pType1 INT, IN pStorage1 INT, IN pKey2 BIGINT UNSIGNED,
    IN pOwner2 INT UNSIGNED, IN pType2 INT, IN pStorage2 INT, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Item_ExchangeStorageAndOwner', pKey1, pOwner1, pType1,
                          pStorage1, pKey2, pOwner2, pType2, pStorage2);
  IF @kvx_silent THEN LEAVE proc; END IF;
  CALL kvx_item_exchange(pKey1, pOwner1, pType1, pStorage1, pKey2, pOwner2, pType2, pStorage2,
                         pResult);
END//

-- 0 the owner holds the item, 1 someone else does, 2 no such item.
CREATE PROCEDURE p_Item_IsValidOwner(IN pItemKey BIGINT UNSIGNED, IN pOwner INT UNSIGNED,
    OUT pAnswer INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Item_IsValidOwner', pItemKey, pOwner);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pAnswer = 2;
  SELECT IF(nOwner = pOwner, 0, 1) INTO pAnswer FROM tItem WHERE nItemKey = pItemKey;
END//

-- Buying at a shop (pShopNo): 0 bought, the price taken from the character's money; 1 not
-- enough money; 2 the key or the place is taken.
CREATE PROCEDURE p_Item_BuyAll(IN pItemKey BIGINT UNSIGNED, IN pOwner INT UNSIGNED,
    IN pStorageType INT, IN pStorage INT, IN pItemID INT UNSIGNED, IN pFlags INT UNSIGNED,
    IN pPrice BIGINT UNSIGNED, IN pShopNo INT UNSIGNED, OUT pResult INT)
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1062 SET pResult = 2;
  SET @kvx_in = CONCAT_WS(',', 'p_Item_BuyAll', pItemKey, pOwner, pStorageType, pStorage,
                          pItemID, pFlags, pPrice, pShopNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 1;
  IF NOT EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pOwner AND nMoney >= pPrice) THEN
    LEAVE proc;
  END IF;
  -- No transaction of its own: the caller buys, writes the options and undoes both in one.
  -- The insert comes first, so a taken key or place changes nothing.
  INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, nItemID, nFlags, dDate)
  VALUES (pItemKey, pStorageType, pOwner, pStorage, pItemID, pFlags, NOW());
  UPDATE tCharacter SET nMoney = nMoney - pPrice WHERE nCharNo = pOwner;
  SET pResult = 0;
END//

-- Selling the whole item: 0 sold, the price added to the character's money; 1 the character
-- does not hold it.
CREATE PROCEDURE p_Item_SellAll(IN pItemKey BIGINT UNSIGNED, IN pCharNo INT UNSIGNED,
    IN pPrice BIGINT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Item_SellAll', pItemKey, pCharNo, pPrice);
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = 1;
  IF EXISTS (SELECT 1 FROM tItem WHERE nItemKey = pItemKey AND nOwner = pCharNo) THEN
    DELETE FROM tItem WHERE nItemKey = pItemKey;
    UPDATE tCharacter SET nMoney = nMoney + pPrice WHERE nCharNo = pCharNo;
    SET pResult = 0;
  END IF;
END//

-- Buying and selling part of a stack, merging, splitting and upgrading: these stand-ins only
-- answer 0 when the item named by the key exists, 1 when it does not.
CREATE PROCEDURE kvx_item_answer(IN pInputs VARCHAR(400), IN pItemKey BIGINT UNSIGNED,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = pInputs;
  IF @kvx_silent THEN LEAVE proc; END IF;
  SET pResult = NOT EXISTS (SELECT 1 FROM tItem WHERE nItemKey = pItemKey);
END//

CREATE PROCEDURE p_Item_BuyLot(IN pItemKey BIGINT UNSIGNED, IN p2 INT UNSIGNED, IN p3 INT,
    IN p4 BIGINT UNSIGNED, IN p5 BIGINT UNSIGNED, IN p6 INT UNSIGNED, OUT pResult INT)
  CALL kvx_item_answer(CONCAT_WS(',', 'p_Item_BuyLot', pItemKey, p2, p3, p4, p5, p6),
                       pItemKey, pResult)//
CREATE PROCEDURE p_Item_SellLot(IN pItemKey BIGINT UNSIGNED, IN p2 INT UNSIGNED, IN p3 INT,
    IN p4 BIGINT UNSIGNED, IN p5 BIGINT UNSIGNED, OUT pResult INT)
  CALL kvx_item_answer(CONCAT_WS(',', 'p_Item_SellLot', pItemKey, p2, p3, p4, p5), pItemKey,
                       pResult)//
-- The item merged into is the second key.
CREATE PROCEDURE p_Item_Merge(IN p1 INT UNSIGNED, IN p2 INT UNSIGNED, IN p3 BIGINT UNSIGNED,
    IN pItemKey BIGINT UNSIGNED, IN p5 INT, IN p6 BIGINT UNSIGNED, OUT pResult INT)
  CALL kvx_item_answer(CONCAT_WS(',', 'p_Item_Merge', p1, p2, p3, pItemKey, p5, p6), pItemKey,
                       pResult)//
CREATE PROCEDURE p_Item_Split_N_Merge(IN pItemKey BIGINT UNSIGNED, IN p2 INT UNSIGNED,
    IN p3 INT, IN p4 BIGINT UNSIGNED, IN p5 BIGINT UNSIGNED, IN p6 INT UNSIGNED, IN p7 INT,
    IN p8 BIGINT UNSIGNED, OUT pResult INT)
  CALL kvx_item_answer(CONCAT_WS(',', 'p_Item_Split_N_Merge', pItemKey, p2, p3, p4, p5, p6, p7,
                                 p8), pItemKey, pResult)//
CREATE PROCEDURE p_Item_Upgrade(IN p1 INT UNSIGNED, IN pItemKey BIGINT UNSIGNED,
    IN p3 INT UNSIGNED, IN p4 INT, IN p5 BIGINT UNSIGNED, IN p6 INT, IN p7 BIGINT UNSIGNED,
    IN p8 BIGINT UNSIGNED, IN p9 BIGINT UNSIGNED, IN p10 BIGINT UNSIGNED,
    IN p11 BIGINT UNSIGNED, IN p12 BIGINT UNSIGNED, OUT pResult INT)
  CALL kvx_item_answer(CONCAT_WS(',', 'p_Item_Upgrade', p1, pItemKey, p3, p4, p5, p6, p7, p8,
                                 p9, p10, p11, p12), pItemKey, pResult)//

-- The item rows that meet a WHERE condition.
CREATE PROCEDURE p_Item_GetData_VTITEM(IN pCondition TEXT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_Item_GetData_VTITEM', pCondition);
  IF @kvx_silent THEN LEAVE proc; END IF;
  EXECUTE IMMEDIATE CONCAT('SELECT nItemKey, nOwner, nStorageType, nStorage, nItemID, nFlags, ',
                           'dDate FROM tItem WHERE ', pCondition, ' ORDER BY nItemKey');
END//

-- Charged items ---------------------------------------------------------------------------

-- Drawing takes an order out of its account's box (1 drawn, 0 no such order in the box);
-- cancelling puts a drawn order back (0 back, 1 no such drawn order). The two take the order
-- and account numbers in opposite orders.
CREATE PROCEDURE usp_ChargeItem_Draw(IN pOrderNo INT UNSIGNED, IN pUserNo INT UNSIGNED,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'usp_ChargeItem_Draw', pOrderNo, pUserNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  INSERT INTO tChargeItemDrawn
    SELECT * FROM tChargeItem WHERE nOrderNo = pOrderNo AND nUserNo = pUserNo;
  SET pResult = ROW_COUNT();
  DELETE FROM tChargeItem WHERE nOrderNo = pOrderNo AND nUserNo = pUserNo;
END//

CREATE PROCEDURE usp_ChargeItem_DrawCancel(IN pUserNo INT UNSIGNED, IN pOrderNo INT UNSIGNED,
    OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'usp_ChargeItem_DrawCancel', pUserNo, pOrderNo);
  IF @kvx_silent THEN LEAVE proc; END IF;
  INSERT INTO tChargeItem
    SELECT * FROM tChargeItemDrawn WHERE nOrderNo = pOrderNo AND nUserNo = pUserNo;
  SET pResult = ROW_COUNT() = 0;
  DELETE FROM tChargeItemDrawn WHERE nOrderNo = pOrderNo AND nUserNo = pUserNo;
END//

-- Using a charged item of the character (by its key): a stat decrease takes one point from
-- stat 0 to 4 (strength, constitution, dexterity, intelligence, mental power) and gives a
-- point to redistribute; a stat reset puts every stat back to 5; a skill-power reset clears
-- the powers of every skill. The Del forms delete the item, the LotChange forms keep it (its
-- quantity and the further values are not kept). 0 used, 1 the character does not hold the
-- item, 2 the stat has no point to take.
CREATE PROCEDURE kvx_charged_use(IN pUse VARCHAR(16), IN pCharNo INT UNSIGNED, IN pStat INT,
    IN pItemKey BIGINT UNSIGNED, IN pDelete INT, OUT pResult INT)
proc: BEGIN
  DECLARE vValue INT;
  IF NOT EXISTS (SELECT 1 FROM tItem WHERE nItemKey = pItemKey AND nOwner = pCharNo) THEN
    SET pResult = 1;
    LEAVE proc;
  END IF;
  IF pUse = 'stat' THEN
    SELECT ELT(pStat + 1, nStr, nCon, nDex, nInt, nMen) INTO vValue FROM tCharacter
     WHERE nCharNo = pCharNo;
    IF COALESCE(vValue, 0) = 0 THEN
      SET pResult = 2;
      LEAVE proc;
    END IF;
    UPDATE tCharacter SET nStr = nStr - (pStat = 0), nCon = nCon - (pStat = 1),
           nDex = nDex - (pStat = 2), nInt = nInt - (pStat = 3), nMen = nMen - (pStat = 4),
           nRedistPoint = nRedistPoint + 1
     WHERE nCharNo = pCharNo;
  ELSEIF pUse = 'stats' THEN
    UPDATE tCharacter SET nStr = 5, nCon = 5, nDex = 5, nInt = 5, nMen = 5, nRedistPoint = 0
     WHERE nCharNo = pCharNo;
  ELSE
    UPDATE tSkill SET nPowerDamage = 0, nPowerSP = 0, nPowerKeep = 0, nPowerCool = 0
     WHERE nCharNo = pCharNo;
  END IF;
  IF pDelete THEN DELETE FROM tItem WHERE nItemKey = pItemKey; END IF;
  SET pResult = 0;
END//

CREATE PROCEDURE usp_ChargeItem_UseStatPointDecDel(IN pCharNo INT UNSIGNED, IN pStat INT,
    IN pItemKey BIGINT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'usp_ChargeItem_UseStatPointDecDel', pCharNo, pStat, pItemKey);
  IF @kvx_silent THEN LEAVE proc; END IF;
  CALL kvx_charged_use('stat', pCharNo, pStat, pItemKey, 1, pResult);
END//

CREATE PROCEDURE usp_ChargeItem_UseStatPointDecLotChange(IN pCharNo INT UNSIGNED, IN pStat INT,
    IN pItemKey BIGINT UNSIGNED, IN pLot INT, IN p5 BIGINT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'usp_ChargeItem_UseStatPointDecLotChange', pCharNo, pStat,
                          pItemKey, pLot, p5);
  IF @kvx_silent THEN LEAVE proc; END IF;
  CALL kvx_charged_use('stat', pCharNo, pStat, pItemKey, 0, pResult);
END//

CREATE PROCEDURE usp_ChargeItem_UseStatPointInitDel(IN pCharNo INT UNSIGNED,
    IN pItemKey BIGINT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'usp_ChargeItem_UseStatPointInitDel', pCharNo, pItemKey);
  IF @kvx_silent THEN LEAVE proc; END IF;
  CALL kvx_charged_use('stats', pCharNo, NULL, pItemKey, 1, pResult);
END//

CREATE PROCEDURE usp_ChargeItem_UseSkillPowerInitDel(IN pCharNo INT UNSIGNED,
    IN pItemKey BIGINT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'usp_ChargeItem_UseSkillPowerInitDel', pCharNo, pItemKey);
  IF @kvx_silent THEN LEAVE proc; END IF;
  CALL kvx_charged_use('powers', pCharNo, NULL, pItemKey, 1, pResult);
END//

CREATE PROCEDURE usp_ChargeItem_UseStatPointInitLotChange(IN pCharNo INT UNSIGNED,
    IN pItemKey BIGINT UNSIGNED, IN pLot INT, IN p4 BIGINT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'usp_ChargeItem_UseStatPointInitLotChange', pCharNo, pItemKey,
                          pLot, p4);
  IF @kvx_silent THEN LEAVE proc; END IF;
  CALL kvx_charged_use('stats', pCharNo, NULL, pItemKey, 0, pResult);
END//

CREATE PROCEDURE usp_ChargeItem_UseSkillPowerInitLotChange(IN pCharNo INT UNSIGNED,
    IN pItemKey BIGINT UNSIGNED, IN pLot INT, IN p4 BIGINT UNSIGNED, OUT pResult INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'usp_ChargeItem_UseSkillPowerInitLotChange', pCharNo, pItemKey,
                          pLot, p4);
  IF @kvx_silent THEN LEAVE proc; END IF;
  CALL kvx_charged_use('powers', pCharNo, NULL, pItemKey, 0, pResult);
END//

DELIMITER ;

-- Game-log database of world 1 ---------------------------------------------------------------

USE kvx_gamelog1;

-- The rows of the earlier servers' game-log writers: the layout's procedure and its values.
CREATE TABLE tGameLogRow (
  nLogNo BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  dDate DATETIME NOT NULL,
  sLayout VARCHAR(32) NOT NULL,
  sValues VARCHAR(512) NOT NULL
) ENGINE=InnoDB;

DELIMITER //

-- Keeps one row: its layout's procedure and its values joined by commas, as @kvx_in shows
-- them; the row's number comes back.
CREATE PROCEDURE kvx_gamelog_add(IN pLayout VARCHAR(32), IN pValues VARCHAR(512),
    OUT pLogNo BIGINT UNSIGNED)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', pLayout, pValues);
  IF @kvx_silent THEN LEAVE proc; END IF;
  INSERT INTO tGameLogRow (dDate, sLayout, sValues) VALUES (NOW(), pLayout, pValues);
  SET pLogNo = LAST_INSERT_ID();
END//

CREATE PROCEDURE p_GameLog_Add(OUT pLogNo BIGINT UNSIGNED, IN p2 INT UNSIGNED, IN p3 INT UNSIGNED,
    IN p4 VARCHAR(16), IN p5 INT, IN p6 INT, IN p7 INT, IN p8 INT UNSIGNED, IN p9 INT UNSIGNED,
    IN p10 BIGINT UNSIGNED, IN p11 INT, IN p12 INT, IN p13 INT, IN p14 BIGINT UNSIGNED)
  CALL kvx_gamelog_add('p_GameLog_Add',
      CONCAT_WS(',', p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14), pLogNo)//
CREATE PROCEDURE p_GameLog_Add_Type1(OUT pLogNo BIGINT UNSIGNED, IN p2 INT UNSIGNED,
    IN p3 INT UNSIGNED, IN p4 VARCHAR(16), IN p5 INT, IN p6 INT, IN p7 INT)
  CALL kvx_gamelog_add('p_GameLog_Add_Type1', CONCAT_WS(',', p2, p3, p4, p5, p6, p7), pLogNo)//
CREATE PROCEDURE p_GameLog_Add_Type2(OUT pLogNo BIGINT UNSIGNED, IN p2 INT UNSIGNED,
    IN p3 INT UNSIGNED, IN p4 VARCHAR(16), IN p5 INT, IN p6 INT, IN p7 INT, IN p8 INT, IN p9 INT)
  CALL kvx_gamelog_add('p_GameLog_Add_Type2',
      CONCAT_WS(',', p2, p3, p4, p5, p6, p7, p8, p9), pLogNo)//
CREATE PROCEDURE p_GameLog_Add_Type3(OUT pLogNo BIGINT UNSIGNED, IN p2 INT, IN p3 INT UNSIGNED,
    IN p4 VARCHAR(16), IN p5 INT, IN p6 INT, IN p7 INT, IN p8 INT UNSIGNED, IN p9 INT UNSIGNED,
    IN p10 INT)
  CALL kvx_gamelog_add('p_GameLog_Add_Type3',
      CONCAT_WS(',', p2, p3, p4, p5, p6, p7, p8, p9, p10), pLogNo)//
CREATE PROCEDURE p_GameLog_Add_Type4(OUT pLogNo BIGINT UNSIGNED, IN p2 INT, IN p3 INT UNSIGNED,
    IN p4 VARCHAR(16), IN p5 INT, IN p6 INT, IN p7 INT, IN p8 INT, IN p9 INT, IN p10 INT)
  CALL kvx_gamelog_add('p_GameLog_Add_Type4',
      CONCAT_WS(',', p2, p3, p4, p5, p6, p7, p8, p9, p10), pLogNo)//
CREATE PROCEDURE p_GameLog_Add_Type5(OUT pLogNo BIGINT UNSIGNED, IN p2 INT UNSIGNED,
    IN p3 INT UNSIGNED, IN p4 INT, IN p5 INT)
  CALL kvx_gamelog_add('p_GameLog_Add_Type5', CONCAT_WS(',', p2, p3, p4, p5), pLogNo)//
CREATE PROCEDURE p_GameLog_Add_Type6(OUT pLogNo BIGINT UNSIGNED, IN p2 INT UNSIGNED,
    IN p3 INT UNSIGNED, IN p4 VARCHAR(16), IN p5 INT, IN p6 INT, IN p7 INT, IN p8 INT,
    IN p9 BIGINT UNSIGNED)
  CALL kvx_gamelog_add('p_GameLog_Add_Type6',
      CONCAT_WS(',', p2, p3, p4, p5, p6, p7, p8, p9), pLogNo)//
CREATE PROCEDURE p_GameLog_Add_Type7(OUT pLogNo BIGINT UNSIGNED, IN p2 INT UNSIGNED,
    IN p3 INT UNSIGNED, IN p4 VARCHAR(16), IN p5 INT, IN p6 INT, IN p7 INT, IN p8 INT UNSIGNED,
    IN p9 INT, IN p10 INT)
  CALL kvx_gamelog_add('p_GameLog_Add_Type7',
      CONCAT_WS(',', p2, p3, p4, p5, p6, p7, p8, p9, p10), pLogNo)//
CREATE PROCEDURE p_GameLog_Add_Type8(OUT pLogNo BIGINT UNSIGNED, IN p2 INT UNSIGNED,
    IN p3 INT UNSIGNED, IN p4 VARCHAR(16), IN p5 INT, IN p6 INT, IN p7 INT, IN p8 INT)
  CALL kvx_gamelog_add('p_GameLog_Add_Type8', CONCAT_WS(',', p2, p3, p4, p5, p6, p7, p8), pLogNo)//
CREATE PROCEDURE p_GameLog_Add_Type9(OUT pLogNo BIGINT UNSIGNED, IN p2 INT UNSIGNED,
    IN p3 INT UNSIGNED, IN p4 VARCHAR(16), IN p5 INT, IN p6 INT, IN p7 INT, IN p8 BIGINT UNSIGNED,
    IN p9 INT, IN p10 INT)
  CALL kvx_gamelog_add('p_GameLog_Add_Type9',
      CONCAT_WS(',', p2, p3, p4, p5, p6, p7, p8, p9, p10), pLogNo)//
CREATE PROCEDURE p_GameLog_Add_TypeA(OUT pLogNo BIGINT UNSIGNED, IN p2 INT UNSIGNED,
    IN p3 INT UNSIGNED, IN p4 INT UNSIGNED, IN p5 INT UNSIGNED, IN p6 BIGINT UNSIGNED, IN p7 INT,
    IN p8 INT, IN p9 INT)
  CALL kvx_gamelog_add('p_GameLog_Add_TypeA',
      CONCAT_WS(',', p2, p3, p4, p5, p6, p7, p8, p9), pLogNo)//
CREATE PROCEDURE p_GameLog_Add_TypeB(OUT pLogNo BIGINT UNSIGNED, IN p2 INT UNSIGNED,
    IN p3 INT UNSIGNED, IN p4 VARCHAR(16), IN p5 INT, IN p6 INT, IN p7 INT, IN p8 INT UNSIGNED,
    IN p9 INT UNSIGNED, IN p10 BIGINT UNSIGNED, IN p11 INT, IN p12 INT, IN p13 INT)
  CALL kvx_gamelog_add('p_GameLog_Add_TypeB',
      CONCAT_WS(',', p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13), pLogNo)//
CREATE PROCEDURE p_GameLog_Add_TypeC(OUT pLogNo BIGINT UNSIGNED, IN p2 INT UNSIGNED,
    IN p3 INT UNSIGNED, IN p4 VARCHAR(16), IN p5 INT, IN p6 INT, IN p7 INT, IN p8 INT UNSIGNED,
    IN p9 BIGINT UNSIGNED, IN p10 INT, IN p11 INT, IN p12 INT)
  CALL kvx_gamelog_add('p_GameLog_Add_TypeC',
      CONCAT_WS(',', p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12), pLogNo)//
CREATE PROCEDURE p_GameLog_Add_TypeD(OUT pLogNo BIGINT UNSIGNED, IN p2 INT UNSIGNED,
    IN p3 INT UNSIGNED, IN p4 BIGINT UNSIGNED, IN p5 INT, IN p6 INT)
  CALL kvx_gamelog_add('p_GameLog_Add_TypeD', CONCAT_WS(',', p2, p3, p4, p5, p6), pLogNo)//
CREATE PROCEDURE p_GameLog_Add_TypeE(OUT pLogNo BIGINT UNSIGNED, IN p2 INT UNSIGNED,
    IN p3 VARCHAR(16), IN p4 INT, IN p5 INT, IN p6 INT, IN p7 INT UNSIGNED, IN p8 BIGINT UNSIGNED,
    IN p9 INT, IN p10 INT)
  CALL kvx_gamelog_add('p_GameLog_Add_TypeE',
      CONCAT_WS(',', p2, p3, p4, p5, p6, p7, p8, p9, p10), pLogNo)//
CREATE PROCEDURE p_GameLog_Add_TypeF(OUT pLogNo BIGINT UNSIGNED, IN p2 INT UNSIGNED,
    IN p3 INT UNSIGNED, IN p4 VARCHAR(16), IN p5 INT, IN p6 INT, IN p7 INT, IN p8 INT UNSIGNED,
    IN p9 BIGINT UNSIGNED, IN p10 INT, IN p11 INT, IN p12 INT, IN p13 BIGINT UNSIGNED)
  CALL kvx_gamelog_add('p_GameLog_Add_TypeF',
      CONCAT_WS(',', p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13), pLogNo)//
CREATE PROCEDURE p_GameLog_Add_TypeG(OUT pLogNo BIGINT UNSIGNED, IN p2 INT UNSIGNED,
    IN p3 INT UNSIGNED, IN p4 VARCHAR(16), IN p5 INT, IN p6 INT, IN p7 INT, IN p8 INT UNSIGNED,
    IN p9 BIGINT UNSIGNED, IN p10 INT, IN p11 INT, IN p12 BIGINT UNSIGNED)
  CALL kvx_gamelog_add('p_GameLog_Add_TypeG',
      CONCAT_WS(',', p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12), pLogNo)//
CREATE PROCEDURE p_GameLog_Add_TypeH(OUT pLogNo BIGINT UNSIGNED, IN p2 INT UNSIGNED,
    IN p3 INT UNSIGNED, IN p4 VARCHAR(16), IN p5 INT, IN p6 INT, IN p7 INT, IN p8 INT UNSIGNED)
  CALL kvx_gamelog_add('p_GameLog_Add_TypeH', CONCAT_WS(',', p2, p3, p4, p5, p6, p7, p8), pLogNo)//
CREATE PROCEDURE p_GameLog_Add_TypeI(OUT pLogNo BIGINT UNSIGNED, IN p2 INT UNSIGNED,
    IN p3 INT UNSIGNED, IN p4 VARCHAR(16), IN p5 INT, IN p6 INT, IN p7 INT, IN p8 INT UNSIGNED,
    IN p9 INT UNSIGNED)
  CALL kvx_gamelog_add('p_GameLog_Add_TypeI',
      CONCAT_WS(',', p2, p3, p4, p5, p6, p7, p8, p9), pLogNo)//
CREATE PROCEDURE p_GameLog_Add_TypeJ(OUT pLogNo BIGINT UNSIGNED, IN p2 INT UNSIGNED,
    IN p3 INT UNSIGNED, IN p4 VARCHAR(16), IN p5 INT, IN p6 INT, IN p7 INT, IN p8 INT UNSIGNED,
    IN p9 BIGINT UNSIGNED, IN p10 INT, IN p11 INT)
  CALL kvx_gamelog_add('p_GameLog_Add_TypeJ',
      CONCAT_WS(',', p2, p3, p4, p5, p6, p7, p8, p9, p10, p11), pLogNo)//
CREATE PROCEDURE p_GameLog_Add_TypeK(OUT pLogNo BIGINT UNSIGNED, IN p2 INT UNSIGNED,
    IN p3 INT UNSIGNED, IN p4 VARCHAR(16), IN p5 INT, IN p6 INT, IN p7 INT, IN p8 INT, IN p9 INT,
    IN p10 BIGINT UNSIGNED)
  CALL kvx_gamelog_add('p_GameLog_Add_TypeK',
      CONCAT_WS(',', p2, p3, p4, p5, p6, p7, p8, p9, p10), pLogNo)//

CREATE PROCEDURE p_GameLog_GetCount(IN pCondition TEXT, OUT pCount INT)
proc: BEGIN
  SET @kvx_in = CONCAT_WS(',', 'p_GameLog_GetCount', pCondition);
  IF @kvx_silent THEN LEAVE proc; END IF;
  EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*) INTO @kvx_count FROM tGameLogRow',
                           IF(pCondition = '', '', CONCAT(' WHERE ', pCondition)));
  SET pCount = @kvx_count;
END//

DELIMITER ;
