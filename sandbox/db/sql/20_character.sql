-- The stand-in character database of world 1: characters with everything the character,
-- item and guild editors show, and the procedures the console calls on it. World 2 gets a
-- copy of these objects (29_world2.sql); the rows come from 28_seed.sql.
--
-- Conventions of the stand-in procedures: parameters are named p..., so that they never
-- shadow a column; a procedure whose caller checks an output returns no rows on the path
-- where that output matters (an output arrives only after the rows); dates are never
-- returned as outputs except where the console reads them as text, and every date column
-- holds a valid date, because the console writes back the dates it read.
USE kvx_character1;

CREATE TABLE tCharacter (
  nCharNo INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nUserNo INT UNSIGNED NOT NULL,
  nSlot TINYINT UNSIGNED NOT NULL DEFAULT 0,
  sID VARCHAR(40) NOT NULL,
  nLevel SMALLINT UNSIGNED NOT NULL DEFAULT 1,
  nExp BIGINT NOT NULL DEFAULT 0,
  nHP SMALLINT UNSIGNED NOT NULL DEFAULT 100,
  nSP SMALLINT UNSIGNED NOT NULL DEFAULT 50,
  nAP SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  nHPS SMALLINT UNSIGNED NOT NULL DEFAULT 1,
  nSPS SMALLINT UNSIGNED NOT NULL DEFAULT 1,
  nPS INT UNSIGNED NOT NULL DEFAULT 0,
  nGS INT UNSIGNED NOT NULL DEFAULT 0,
  nMoney BIGINT NOT NULL DEFAULT 0,
  nFame INT UNSIGNED NOT NULL DEFAULT 0,
  nFlags INT UNSIGNED NOT NULL DEFAULT 0,
  nAdminLevel TINYINT UNSIGNED NOT NULL DEFAULT 0,
  sLoginZone VARCHAR(16) NOT NULL DEFAULT 'Rou',
  nLoginX INT UNSIGNED NOT NULL DEFAULT 5000,
  nLoginY INT UNSIGNED NOT NULL DEFAULT 5000,
  nLoginD TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nPrisonMin SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  nPKCount INT UNSIGNED NOT NULL DEFAULT 0,
  nPKYellowTime TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nStr TINYINT UNSIGNED NOT NULL DEFAULT 5,
  nCon TINYINT UNSIGNED NOT NULL DEFAULT 5,
  nDex TINYINT UNSIGNED NOT NULL DEFAULT 5,
  nInt TINYINT UNSIGNED NOT NULL DEFAULT 5,
  nMen TINYINT UNSIGNED NOT NULL DEFAULT 5,
  nRedistPoint TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nPlayMin INT UNSIGNED NOT NULL DEFAULT 0,
  nLoginCount INT UNSIGNED NOT NULL DEFAULT 0,
  dLastLogin DATETIME NOT NULL DEFAULT '2000-01-01 00:00:00',
  dCreateDate DATETIME NOT NULL DEFAULT '2000-01-01 00:00:00',
  nCreateWorld TINYINT UNSIGNED NOT NULL DEFAULT 0,
  bDeleted TINYINT UNSIGNED NOT NULL DEFAULT 0,
  dDeleteDate DATETIME NOT NULL DEFAULT '2000-01-01 00:00:00',
  nRace TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nClass TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nGender TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nHairType TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nHairColor TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nFace TINYINT UNSIGNED NOT NULL DEFAULT 0,
  UNIQUE KEY ux_character_id (sID),
  KEY ix_character_user (nUserNo)
) ENGINE=InnoDB;

-- The character view that the game-data viewer queries with texts of its own.
CREATE VIEW VT_CHAR AS
SELECT nCharNo AS CharNo, sID AS CharID, nUserNo AS UserNo, nAdminLevel AS AdminLevel,
       nPS AS PS, nGS AS GS, dCreateDate AS CreateDate, bDeleted AS IsDel, nLoginX AS X,
       nLoginY AS Y, dDeleteDate AS DeletedDate, nAP AS AP, sLoginZone AS Zone, nLevel AS Lvl,
       nExp AS Experience, nSlot AS Slot, nHP AS HP, nSP AS SP, nHPS AS HPS, nSPS AS SPS,
       dLastLogin AS LogDate, nLoginCount AS LogCount, nCreateWorld AS CreateWorld,
       nPlayMin AS PlayTime, nFlags AS Flags, nMoney AS Money, nClass AS Class, nRace AS Race,
       nGender AS Sex, nHairType AS Hair, nHairColor AS HairColor, nFace AS Face
FROM tCharacter;

CREATE TABLE tUserStorage (
  nUserNo INT UNSIGNED NOT NULL PRIMARY KEY,
  nMoney BIGINT UNSIGNED NOT NULL DEFAULT 0
) ENGINE=InnoDB;

CREATE TABLE tCharOption (
  nCharNo INT UNSIGNED NOT NULL,
  nOptionNo TINYINT UNSIGNED NOT NULL,
  bData VARBINARY(1024) NOT NULL,
  PRIMARY KEY (nCharNo, nOptionNo)
) ENGINE=InnoDB;

CREATE TABLE tCharState (
  nCharNo INT UNSIGNED NOT NULL,
  nStateNo SMALLINT UNSIGNED NOT NULL,
  nLevel SMALLINT UNSIGNED NOT NULL,
  nKeepTime INT UNSIGNED NOT NULL,
  nValue INT UNSIGNED NOT NULL DEFAULT 0,
  nCount SMALLINT UNSIGNED NOT NULL,
  nPowerDamage TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nPowerSP TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nPowerKeep TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nPowerCool TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nSetItemA1 SMALLINT UNSIGNED NOT NULL DEFAULT 0, nSetItemA2 SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  nSetItemB1 SMALLINT UNSIGNED NOT NULL DEFAULT 0, nSetItemB2 SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  nSetItemC1 SMALLINT UNSIGNED NOT NULL DEFAULT 0, nSetItemC2 SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  nSetItemD1 SMALLINT UNSIGNED NOT NULL DEFAULT 0, nSetItemD2 SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  nRestTime INT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (nCharNo, nStateNo)
) ENGINE=InnoDB;

CREATE TABLE tSkill (
  nCharNo INT UNSIGNED NOT NULL,
  nSkillID SMALLINT UNSIGNED NOT NULL,
  nLevel TINYINT UNSIGNED NOT NULL DEFAULT 1,
  nExp INT UNSIGNED NOT NULL DEFAULT 0,
  nWriteTime BIGINT UNSIGNED NOT NULL DEFAULT 0,
  nCoolTime INT UNSIGNED NOT NULL DEFAULT 0,
  nPowerDamage TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nPowerSP TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nPowerKeep TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nPowerCool TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nPassiveValue SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (nCharNo, nSkillID)
) ENGINE=InnoDB;

CREATE TABLE tQuest (
  nCharNo INT UNSIGNED NOT NULL,
  nQuestID INT UNSIGNED NOT NULL,
  nState TINYINT NOT NULL,
  bData BINARY(100) NOT NULL,
  PRIMARY KEY (nCharNo, nQuestID)
) ENGINE=InnoDB;

CREATE TABLE tFriend (
  nCharNo INT UNSIGNED NOT NULL,
  nFriendNo INT UNSIGNED NOT NULL,
  nFlag TINYINT UNSIGNED NOT NULL DEFAULT 0,
  dDate DATETIME NOT NULL DEFAULT '2000-01-01 00:00:00',
  PRIMARY KEY (nCharNo, nFriendNo)
) ENGINE=InnoDB;

-- One master per pupil; a master may have several pupils.
CREATE TABLE tMasterPupil (
  nPupilNo INT UNSIGNED NOT NULL PRIMARY KEY,
  nMasterNo INT UNSIGNED NOT NULL,
  nFlag INT NOT NULL DEFAULT 0,
  KEY ix_masterpupil_master (nMasterNo)
) ENGINE=InnoDB;

-- Element 255 of a type holds the type's counter.
CREATE TABLE tCharTitle (
  nCharNo INT UNSIGNED NOT NULL,
  nType TINYINT UNSIGNED NOT NULL,
  nElementNo TINYINT UNSIGNED NOT NULL,
  nElementValue BIGINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (nCharNo, nType, nElementNo)
) ENGINE=InnoDB;

-- The charged-item renewal moves the end dates with the game database server's own date
-- arithmetic, "dateadd(mi, %d, dEndDate)": the stand-in function dateadd below, and the hidden
-- column mi that names its unit, make that text run here as it is.
CREATE TABLE tCharacterChargedBuffer (
  nCharNo INT UNSIGNED NOT NULL,
  nBuffID INT UNSIGNED NOT NULL,
  nKind SMALLINT UNSIGNED NOT NULL,
  dStartDate DATETIME NOT NULL,
  dEndDate DATETIME NOT NULL,
  mi CHAR(2) AS ('mi') VIRTUAL INVISIBLE,
  PRIMARY KEY (nCharNo, nBuffID)
) ENGINE=InnoDB;

-- nUpCharNo -1: the character has an entry but nobody above it.
CREATE TABLE tHolyPromise (
  nCharNo INT UNSIGNED NOT NULL PRIMARY KEY,
  nUpCharNo INT NOT NULL DEFAULT -1,
  nFlag TINYINT UNSIGNED NOT NULL DEFAULT 0,
  dRegDate DATETIME NOT NULL,
  dRejoinableDate DATETIME NOT NULL,
  dMemberAcceptDate DATETIME NOT NULL,
  KEY ix_holypromise_up (nUpCharNo)
) ENGINE=InnoDB;

CREATE TABLE tWedding (
  nCharNo INT UNSIGNED NOT NULL PRIMARY KEY,
  nPartnerNo INT UNSIGNED NOT NULL DEFAULT 0,
  nMainStatus TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nSubStatus TINYINT UNSIGNED NOT NULL DEFAULT 0,
  dMainDate DATETIME NOT NULL DEFAULT '1996-01-01 00:00:00',
  dSubDate DATETIME NOT NULL DEFAULT '1996-01-01 00:00:00',
  nMarriedCount TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nDisagreeCount TINYINT UNSIGNED NOT NULL DEFAULT 0
) ENGINE=InnoDB;

CREATE TABLE tGuild (
  nGuildNo INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sName VARCHAR(18) NOT NULL,
  sPassword VARCHAR(9) NOT NULL DEFAULT '',
  nMaxMembers SMALLINT UNSIGNED NOT NULL DEFAULT 30,
  nMoney BIGINT NOT NULL DEFAULT 0,
  nType TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nGrade TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nFame INT NOT NULL DEFAULT 0,
  nStoneLevel SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  nExp BIGINT NOT NULL DEFAULT 0,
  dCreateDate DATETIME NOT NULL DEFAULT '2000-01-01 00:00:00',
  dWarRequestDate DATETIME NOT NULL DEFAULT '2000-01-01 00:00:00',
  dWarStartDate DATETIME NOT NULL DEFAULT '2000-01-01 00:00:00',
  dWarEndDate DATETIME NOT NULL DEFAULT '2000-01-01 00:00:00',
  nEnemyGuildNo INT NOT NULL DEFAULT 0,
  nWin INT NOT NULL DEFAULT 0,
  nLose INT NOT NULL DEFAULT 0,
  nDraw INT NOT NULL DEFAULT 0,
  nDismissStatus TINYINT UNSIGNED NOT NULL DEFAULT 0,
  dDismissDate DATETIME NOT NULL DEFAULT '2000-01-01 00:00:00',
  dNotifyDate DATETIME NOT NULL DEFAULT '2000-01-01 00:00:00',
  sNotifyCharID VARCHAR(16) NOT NULL DEFAULT '',
  sNotify VARCHAR(512) NOT NULL DEFAULT '',
  sIntro VARCHAR(128) NOT NULL DEFAULT '',
  UNIQUE KEY ux_guild_name (sName)
) ENGINE=InnoDB;

CREATE TABLE tGuildMember (
  nCharNo INT UNSIGNED NOT NULL PRIMARY KEY,
  nGuildNo INT UNSIGNED NOT NULL,
  dJoinDate DATETIME NOT NULL DEFAULT '2000-01-01 00:00:00',
  nGrade TINYINT UNSIGNED NOT NULL DEFAULT 6,
  nContribution INT NOT NULL DEFAULT 0,
  nExpRatio SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  sIntro VARCHAR(64) NOT NULL DEFAULT '',
  KEY ix_guildmember_guild (nGuildNo)
) ENGINE=InnoDB;

-- One tournament is a set of (key, value) pairs under its tournament key.
CREATE TABLE tGuildTournament (
  nTournamentKey INT UNSIGNED NOT NULL,
  nKey SMALLINT UNSIGNED NOT NULL,
  nValue INT UNSIGNED NOT NULL,
  PRIMARY KEY (nTournamentKey, nKey)
) ENGINE=InnoDB;

CREATE TABLE tGuildAcademy (
  nGuildNo INT UNSIGNED NOT NULL PRIMARY KEY,
  nMasterCharNo INT NOT NULL,
  nMaxMembers SMALLINT UNSIGNED NOT NULL DEFAULT 40,
  nMoney BIGINT NOT NULL DEFAULT 0,
  nPoint INT NOT NULL DEFAULT 0,
  nRank INT NOT NULL DEFAULT 0,
  dEndBuffTime DATETIME NOT NULL DEFAULT '2000-01-01 00:00:00',
  dNotifyDate DATETIME NOT NULL DEFAULT '2000-01-01 00:00:00',
  sNotify VARCHAR(1024) NOT NULL DEFAULT '',
  sIntro VARCHAR(130) NOT NULL DEFAULT '',
  nValue INT NOT NULL DEFAULT 0,
  nGraduateCount SMALLINT UNSIGNED NOT NULL DEFAULT 0
) ENGINE=InnoDB;

CREATE TABLE tGuildAcademyMember (
  nCharNo INT UNSIGNED NOT NULL PRIMARY KEY,
  nGuildNo INT UNSIGNED NOT NULL,
  nJoinLevel SMALLINT UNSIGNED NOT NULL,
  dJoinDate DATETIME NOT NULL,
  nFlag TINYINT UNSIGNED NOT NULL DEFAULT 0,
  sText VARCHAR(64) NOT NULL DEFAULT '',
  KEY ix_academymember_guild (nGuildNo)
) ENGINE=InnoDB;

CREATE TABLE tGuildAcademyGraduate (
  nGuildNo INT UNSIGNED NOT NULL,
  nCharNo INT UNSIGNED NOT NULL,
  nJoinLevel SMALLINT UNSIGNED NOT NULL,
  dJoinDate DATETIME NOT NULL,
  nGraduateLevel SMALLINT UNSIGNED NOT NULL,
  dGraduateDate DATETIME NOT NULL,
  PRIMARY KEY (nGuildNo, nCharNo)
) ENGINE=InnoDB;

CREATE TABLE tGuildAcademyReward (
  nGuildNo INT UNSIGNED NOT NULL,
  nKind TINYINT UNSIGNED NOT NULL,
  nLevel TINYINT UNSIGNED NOT NULL,
  nOptionType TINYINT UNSIGNED NOT NULL,
  nOptionData BIGINT UNSIGNED NOT NULL,
  nItemID SMALLINT UNSIGNED NOT NULL,
  PRIMARY KEY (nGuildNo, nKind, nLevel)
) ENGINE=InnoDB;

-- The owner is a character number, a guild number (storage type 4) or an account number
-- (storage types 5 and 6); one item per place.
CREATE TABLE tItem (
  nItemKey BIGINT UNSIGNED NOT NULL PRIMARY KEY,
  nStorageType TINYINT UNSIGNED NOT NULL,
  nOwner INT UNSIGNED NOT NULL,
  nStorage SMALLINT UNSIGNED NOT NULL,
  nItemID INT UNSIGNED NOT NULL,
  nFlags INT UNSIGNED NOT NULL DEFAULT 0,
  dDate DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  UNIQUE KEY ux_item_place (nStorageType, nOwner, nStorage),
  KEY ix_item_id (nItemID)
) ENGINE=InnoDB;

CREATE TABLE tItemOptions (
  nItemKey BIGINT UNSIGNED NOT NULL,
  nOptionType SMALLINT UNSIGNED NOT NULL,
  nOptionData BIGINT UNSIGNED NOT NULL,
  PRIMARY KEY (nItemKey, nOptionType)
) ENGINE=InnoDB;

CREATE TABLE tItemMobList (
  nEntryNo INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nItemKey BIGINT UNSIGNED NOT NULL,
  nMobID SMALLINT UNSIGNED NOT NULL,
  nLevel TINYINT UNSIGNED NOT NULL,
  nCount INT UNSIGNED NOT NULL,
  UNIQUE KEY ux_itemmob (nItemKey, nMobID)
) ENGINE=InnoDB;

CREATE TABLE tItemTitle (
  nItemKey BIGINT UNSIGNED NOT NULL PRIMARY KEY,
  nValue1 SMALLINT UNSIGNED NOT NULL,
  nValue2 INT UNSIGNED NOT NULL,
  sTitle VARCHAR(24) NOT NULL
) ENGINE=InnoDB;

-- Items bought in the cash shop, waiting in the account's charged-item box.
CREATE TABLE tChargeItem (
  nOrderNo INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nUserNo INT UNSIGNED NOT NULL,
  nItemCode INT NOT NULL,
  nAmount INT NOT NULL,
  dDate DATETIME NOT NULL,
  KEY ix_chargeitem_user (nUserNo)
) ENGINE=InnoDB;

DELIMITER //

-- The game database server's dateadd, for the minutes (unit mi) only.
CREATE FUNCTION dateadd(pUnit VARCHAR(8), pAmount INT, pMoment DATETIME) RETURNS DATETIME
DETERMINISTIC
RETURN IF(pUnit = 'mi', pMoment + INTERVAL pAmount MINUTE, NULL)//

-- Characters ------------------------------------------------------------------------------

CREATE PROCEDURE p_Char_Create(IN pUserNo INT UNSIGNED, IN pWorld INT, IN pAdminLevel INT,
    IN pSlot INT, IN pName VARCHAR(40), IN pRace INT, IN pClass INT, IN pGender INT,
    IN pHairType INT, IN pHairColor INT, IN pFace INT, OUT pResult INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION SET pResult = 0;
  SET pResult = 0;
  IF pName <> '' AND NOT EXISTS (SELECT 1 FROM tCharacter WHERE sID = pName)
     AND NOT EXISTS (SELECT 1 FROM tCharacter
                     WHERE nUserNo = pUserNo AND nSlot = pSlot AND bDeleted = 0) THEN
    INSERT INTO tCharacter (nUserNo, nSlot, sID, nAdminLevel, nCreateWorld, dCreateDate,
                            dLastLogin, nRace, nClass, nGender, nHairType, nHairColor, nFace)
    VALUES (pUserNo, pSlot, pName, pAdminLevel, pWorld, NOW(), NOW(), pRace, pClass, pGender,
            pHairType, pHairColor, pFace);
    SET pResult = LAST_INSERT_ID();
  END IF;
END//

CREATE PROCEDURE p_Char_CreateSetDefaultData(IN pCharNo INT UNSIGNED, IN pMap VARCHAR(16),
    IN pX INT UNSIGNED, IN pY INT UNSIGNED, IN pHP INT, IN pSP INT, IN pHPS INT, IN pSPS INT,
    IN pMoney BIGINT UNSIGNED, OUT pResult INT)
BEGIN
  UPDATE tCharacter SET sLoginZone = pMap, nLoginX = pX, nLoginY = pY, nHP = pHP, nSP = pSP,
         nHPS = pHPS, nSPS = pSPS, nMoney = pMoney
  WHERE nCharNo = pCharNo;
  SET pResult = IF(ROW_COUNT() > 0, 1, 0);
END//

-- Deleting keeps the row: the character is marked, and its ID is freed by a "~number" tail.
CREATE PROCEDURE p_Char_Delete(IN pCharNo INT UNSIGNED, OUT pResult INT)
BEGIN
  IF EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo AND bDeleted = 1) THEN
    SET pResult = 1;
  ELSEIF EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo) THEN
    UPDATE tCharacter SET bDeleted = 1, dDeleteDate = NOW(),
           sID = CONCAT(LEFT(sID, 16), '~', nCharNo)
    WHERE nCharNo = pCharNo;
    SET pResult = 0;
  END IF;
END//

CREATE PROCEDURE p_Char_Wipe(IN pCharNo INT UNSIGNED, OUT pResult INT)
BEGIN
  DELETE o FROM tItemOptions o JOIN tItem i ON i.nItemKey = o.nItemKey
  WHERE i.nOwner = pCharNo AND i.nStorageType NOT IN (4, 5, 6);
  DELETE m FROM tItemMobList m JOIN tItem i ON i.nItemKey = m.nItemKey
  WHERE i.nOwner = pCharNo AND i.nStorageType NOT IN (4, 5, 6);
  DELETE t FROM tItemTitle t JOIN tItem i ON i.nItemKey = t.nItemKey
  WHERE i.nOwner = pCharNo AND i.nStorageType NOT IN (4, 5, 6);
  DELETE FROM tItem WHERE nOwner = pCharNo AND nStorageType NOT IN (4, 5, 6);
  DELETE FROM tSkill WHERE nCharNo = pCharNo;
  DELETE FROM tQuest WHERE nCharNo = pCharNo;
  DELETE FROM tCharState WHERE nCharNo = pCharNo;
  DELETE FROM tCharTitle WHERE nCharNo = pCharNo;
  DELETE FROM tFriend WHERE nCharNo = pCharNo OR nFriendNo = pCharNo;
  DELETE FROM tCharOption WHERE nCharNo = pCharNo;
  DELETE FROM tCharacterChargedBuffer WHERE nCharNo = pCharNo;
  DELETE FROM tGuildMember WHERE nCharNo = pCharNo;
  DELETE FROM tMasterPupil WHERE nPupilNo = pCharNo OR nMasterNo = pCharNo;
  DELETE FROM tHolyPromise WHERE nCharNo = pCharNo;
  DELETE FROM tWedding WHERE nCharNo = pCharNo;
  DELETE FROM tCharacter WHERE nCharNo = pCharNo;
  SET pResult = IF(ROW_COUNT() > 0, 0, 1);
END//

CREATE PROCEDURE p_Char_GetNumOfUserChar(IN pUserNo INT UNSIGNED, OUT pCount INT)
  SELECT COUNT(*) INTO pCount FROM tCharacter WHERE nUserNo = pUserNo AND bDeleted = 0//

CREATE PROCEDURE p_Char_GetNumOfUserCharAll(IN pUserNo INT UNSIGNED, OUT pCount INT)
  SELECT COUNT(*) INTO pCount FROM tCharacter WHERE nUserNo = pUserNo//

CREATE PROCEDURE p_Char_GetListOfUserChar(IN pUserNo INT UNSIGNED)
  SELECT nCharNo, nSlot, sID FROM tCharacter
  WHERE nUserNo = pUserNo AND bDeleted = 0 ORDER BY nSlot, nCharNo//

CREATE PROCEDURE p_Char_GetListOfUserCharAll(IN pUserNo INT UNSIGNED)
  SELECT nCharNo, nSlot, sID FROM tCharacter WHERE nUserNo = pUserNo ORDER BY nSlot, nCharNo//

-- Column 14 is the name of the character's guild; 18 the last login.
CREATE PROCEDURE p_Char_GetLoginData(IN pCharNo INT UNSIGNED)
  SELECT c.sID, c.nLevel, c.nSlot, c.sLoginZone, c.bDeleted, c.dDeleteDate, c.nRace, c.nClass,
         c.nGender, c.nHairType, c.nHairColor, c.nFace, c.nFame, COALESCE(g.sName, ''),
         c.nPKCount, c.nFlags, c.nPlayMin, c.dLastLogin
  FROM tCharacter c
  LEFT JOIN tGuildMember m ON m.nCharNo = c.nCharNo
  LEFT JOIN tGuild g ON g.nGuildNo = m.nGuildNo
  WHERE c.nCharNo = pCharNo//

CREATE PROCEDURE p_Char_GetAllData(IN pCharNo INT UNSIGNED)
  SELECT nUserNo, nSlot, sID, nLevel, nExp, nHP, nSP, nAP, nHPS, nSPS, nPS, nGS, nMoney, nFame,
         nFlags, nAdminLevel, sLoginZone, nLoginX, nLoginY, nLoginD, nPrisonMin, nPKCount,
         nPKYellowTime, nStr, nCon, nDex, nInt, nMen, nRedistPoint, nPlayMin, nLoginCount,
         dLastLogin, dCreateDate, nCreateWorld, bDeleted, dDeleteDate
  FROM tCharacter WHERE nCharNo = pCharNo//

CREATE PROCEDURE p_Char_SetAllData(IN pCharNo INT UNSIGNED, IN pUserNo INT UNSIGNED,
    IN pSlot INT, IN pID VARCHAR(40), IN pLevel INT, IN pExp BIGINT UNSIGNED, IN pHP INT,
    IN pSP INT, IN pAP INT, IN pHPS INT, IN pSPS INT, IN pPS INT UNSIGNED, IN pGS INT UNSIGNED,
    IN pMoney BIGINT UNSIGNED, IN pFame INT UNSIGNED, IN pFlags INT UNSIGNED, IN pAdminLevel INT,
    IN pZone VARCHAR(16), IN pX INT UNSIGNED, IN pY INT UNSIGNED, IN pD INT, IN pPrisonMin INT,
    IN pPKCount INT UNSIGNED, IN pPKYellowTime INT, IN pStr INT, IN pCon INT, IN pDex INT,
    IN pInt INT, IN pMen INT, IN pRedistPoint INT, IN pPlayMin INT UNSIGNED,
    IN pLoginCount INT UNSIGNED, IN pLastLogin DATETIME, IN pCreateDate DATETIME,
    IN pCreateWorld INT, IN pDeleted INT, IN pDeleteDate DATETIME, OUT pResult INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION SET pResult = 0;
  SET pResult = 0;
  IF EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo) THEN
    UPDATE tCharacter SET nUserNo = pUserNo, nSlot = pSlot, sID = pID, nLevel = pLevel,
           nExp = pExp, nHP = pHP, nSP = pSP, nAP = pAP, nHPS = pHPS, nSPS = pSPS, nPS = pPS,
           nGS = pGS, nMoney = pMoney, nFame = pFame, nFlags = pFlags, nAdminLevel = pAdminLevel,
           sLoginZone = pZone, nLoginX = pX, nLoginY = pY, nLoginD = pD, nPrisonMin = pPrisonMin,
           nPKCount = pPKCount, nPKYellowTime = pPKYellowTime, nStr = pStr, nCon = pCon,
           nDex = pDex, nInt = pInt, nMen = pMen, nRedistPoint = pRedistPoint,
           nPlayMin = pPlayMin, nLoginCount = pLoginCount, dLastLogin = pLastLogin,
           dCreateDate = pCreateDate, nCreateWorld = pCreateWorld, bDeleted = pDeleted,
           dDeleteDate = pDeleteDate
    WHERE nCharNo = pCharNo;
    SET pResult = 1;
  END IF;
END//

CREATE PROCEDURE p_Char_GetCharID(IN pCharNo INT UNSIGNED, OUT pID VARCHAR(40), OUT pFound INT)
BEGIN
  SET pID = '', pFound = 0;
  SELECT sID, 1 INTO pID, pFound FROM tCharacter WHERE nCharNo = pCharNo;
END//

CREATE PROCEDURE p_Char_GetCharNo(IN pID VARCHAR(40), OUT pCharNo INT UNSIGNED)
BEGIN
  SET pCharNo = 0;
  SELECT nCharNo INTO pCharNo FROM tCharacter WHERE sID = pID;
END//

CREATE PROCEDURE p_Char_Find(IN pID VARCHAR(40), OUT pCharNo INT UNSIGNED)
BEGIN
  SET pCharNo = 0;
  SELECT nCharNo INTO pCharNo FROM tCharacter WHERE sID = pID;
END//

CREATE PROCEDURE p_Char_GetShape(IN pCharNo INT UNSIGNED)
  SELECT nRace, nClass, nGender, nHairType, nHairColor, nFace
  FROM tCharacter WHERE nCharNo = pCharNo//

CREATE PROCEDURE p_Char_SetShape(IN pCharNo INT UNSIGNED, IN pRace INT, IN pClass INT,
    IN pGender INT, IN pHairType INT, IN pHairColor INT, IN pFace INT, OUT pResult INT)
BEGIN
  UPDATE tCharacter SET nRace = pRace, nClass = pClass, nGender = pGender,
         nHairType = pHairType, nHairColor = pHairColor, nFace = pFace
  WHERE nCharNo = pCharNo;
  SET pResult = IF(EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo), 1, 0);
END//

CREATE PROCEDURE p_Char_DelOptions(IN pCharNo INT UNSIGNED, OUT pResult INT)
BEGIN
  DELETE FROM tCharOption WHERE nCharNo = pCharNo;
  SET pResult = 0;
END//

CREATE PROCEDURE p_Char_CheckOptionsExistance(IN pCharNo INT UNSIGNED, OUT pResult INT)
  SET pResult = IF(EXISTS (SELECT 1 FROM tCharOption WHERE nCharNo = pCharNo), 1, 0)//

CREATE PROCEDURE p_Char_ChangeID(IN pCharNo INT UNSIGNED, IN pID VARCHAR(40), OUT pResult INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION SET pResult = 0;
  SET pResult = 0;
  IF pID <> '' AND EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo) THEN
    UPDATE tCharacter SET sID = pID WHERE nCharNo = pCharNo;
    SET pResult = 1;
  END IF;
END//

CREATE PROCEDURE p_Char_MoneySet(IN pCharNo INT UNSIGNED, IN pMoney BIGINT UNSIGNED,
    OUT pResult INT)
BEGIN
  UPDATE tCharacter SET nMoney = pMoney WHERE nCharNo = pCharNo;
  SET pResult = IF(EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo), 1, 0);
END//

CREATE PROCEDURE p_Char_SetLevelExp(IN pCharNo INT UNSIGNED, IN pLevel INT,
    IN pExp BIGINT UNSIGNED, OUT pResult INT)
BEGIN
  UPDATE tCharacter SET nLevel = pLevel, nExp = pExp WHERE nCharNo = pCharNo;
  SET pResult = IF(EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo), 1, 0);
END//

CREATE PROCEDURE p_Char_SetAdminLevel(IN pCharNo INT UNSIGNED, IN pLevel INT, OUT pResult INT)
BEGIN
  UPDATE tCharacter SET nAdminLevel = pLevel WHERE nCharNo = pCharNo;
  SET pResult = IF(EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo), 1, 0);
END//

CREATE PROCEDURE p_Char_GetIsDeleted(IN pCharNo INT UNSIGNED, OUT pResult INT)
BEGIN
  SET pResult = 0;
  SELECT bDeleted INTO pResult FROM tCharacter WHERE nCharNo = pCharNo;
END//

-- The console sends a whole SELECT over VT_CHAR or tItem.
CREATE PROCEDURE p_View_GetData(IN pQuery VARCHAR(8000))
BEGIN
  EXECUTE IMMEDIATE pQuery;
END//

-- States --------------------------------------------------------------------------------

CREATE PROCEDURE p_Char_GetStateAllWithSetItemAndRestTime(IN pCharNo INT UNSIGNED)
  SELECT nStateNo, nLevel, nKeepTime, nCount, nPowerDamage, nPowerSP, nPowerKeep, nPowerCool,
         nSetItemA1, nSetItemA2, nSetItemB1, nSetItemB2, nSetItemC1, nSetItemC2, nSetItemD1,
         nSetItemD2, nRestTime
  FROM tCharState WHERE nCharNo = pCharNo ORDER BY nStateNo//

-- A state that exists already is overwritten and answered with the duplicate-key number 2627.
CREATE PROCEDURE p_Char_SetStateWithSetItemAndRestTime(IN pCharNo INT UNSIGNED,
    IN pStateNo INT, IN pLevel INT, IN pKeepTime INT UNSIGNED, IN pValue INT UNSIGNED,
    IN pCount INT, IN pPowerDamage INT, IN pPowerSP INT, IN pPowerKeep INT, IN pPowerCool INT,
    IN pA1 INT, IN pA2 INT, IN pB1 INT, IN pB2 INT, IN pC1 INT, IN pC2 INT, IN pD1 INT,
    IN pD2 INT, OUT pResult INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION SET pResult = 50000;
  IF NOT EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo) THEN
    SET pResult = 547;
  ELSEIF EXISTS (SELECT 1 FROM tCharState WHERE nCharNo = pCharNo AND nStateNo = pStateNo) THEN
    UPDATE tCharState SET nLevel = pLevel, nKeepTime = pKeepTime, nValue = pValue,
           nCount = pCount, nPowerDamage = pPowerDamage, nPowerSP = pPowerSP,
           nPowerKeep = pPowerKeep, nPowerCool = pPowerCool, nSetItemA1 = pA1,
           nSetItemA2 = pA2, nSetItemB1 = pB1, nSetItemB2 = pB2, nSetItemC1 = pC1,
           nSetItemC2 = pC2, nSetItemD1 = pD1, nSetItemD2 = pD2
    WHERE nCharNo = pCharNo AND nStateNo = pStateNo;
    SET pResult = 2627;
  ELSE
    INSERT INTO tCharState (nCharNo, nStateNo, nLevel, nKeepTime, nValue, nCount, nPowerDamage,
           nPowerSP, nPowerKeep, nPowerCool, nSetItemA1, nSetItemA2, nSetItemB1, nSetItemB2,
           nSetItemC1, nSetItemC2, nSetItemD1, nSetItemD2)
    VALUES (pCharNo, pStateNo, pLevel, pKeepTime, pValue, pCount, pPowerDamage, pPowerSP,
            pPowerKeep, pPowerCool, pA1, pA2, pB1, pB2, pC1, pC2, pD1, pD2);
    SET pResult = 0;
  END IF;
END//

CREATE PROCEDURE p_Char_DelState(IN pCharNo INT UNSIGNED, IN pStateNo INT, OUT pResult INT)
BEGIN
  DELETE FROM tCharState WHERE nCharNo = pCharNo AND nStateNo = pStateNo;
  SET pResult = IF(ROW_COUNT() > 0, 0, 1);
END//

-- Titles ----------------------------------------------------------------------------------

CREATE PROCEDURE p_Char_GetTitleAll(IN pCharNo INT UNSIGNED)
  SELECT nType, nElementNo, nElementValue FROM tCharTitle
  WHERE nCharNo = pCharNo ORDER BY nType, nElementNo//

CREATE PROCEDURE p_Char_SetTitle(IN pCharNo INT UNSIGNED, IN pType INT, IN pElementNo INT,
    IN pValue BIGINT UNSIGNED, OUT pResult INT)
BEGIN
  SET pResult = 0;
  IF EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo) THEN
    INSERT INTO tCharTitle (nCharNo, nType, nElementNo, nElementValue)
    VALUES (pCharNo, pType, pElementNo, pValue)
    ON DUPLICATE KEY UPDATE nElementValue = pValue;
    SET pResult = 1;
  END IF;
END//

CREATE PROCEDURE p_Char_DelCharTitle(IN pCharNo INT UNSIGNED, IN pType INT, IN pElementNo INT,
    OUT pResult INT)
BEGIN
  DELETE FROM tCharTitle WHERE nCharNo = pCharNo AND nType = pType AND nElementNo = pElementNo;
  SET pResult = IF(ROW_COUNT() > 0, 0, 1);
END//

-- Money -----------------------------------------------------------------------------------

CREATE PROCEDURE p_User_MoneyGet(IN pUserNo INT UNSIGNED, OUT pMoney BIGINT UNSIGNED,
    OUT pResult INT)
BEGIN
  SET pMoney = 0, pResult = 0;
  SELECT nMoney, 1 INTO pMoney, pResult FROM tUserStorage WHERE nUserNo = pUserNo;
END//

CREATE PROCEDURE p_User_MoneySet(IN pUserNo INT UNSIGNED, IN pMoney BIGINT UNSIGNED,
    OUT pResult INT)
BEGIN
  INSERT INTO tUserStorage (nUserNo, nMoney) VALUES (pUserNo, pMoney)
  ON DUPLICATE KEY UPDATE nMoney = pMoney;
  SET pResult = 1;
END//

CREATE PROCEDURE p_Char_MoneyGetCharsByUserNo(IN pUserNo INT UNSIGNED)
  SELECT nCharNo, sID, nMoney, nLevel, nSlot, bDeleted, nAdminLevel FROM tCharacter
  WHERE nUserNo = pUserNo ORDER BY nSlot, nCharNo//

CREATE PROCEDURE p_Char_MoneyGetGreaterThen(IN pMoney BIGINT UNSIGNED)
  SELECT nUserNo, nCharNo, sID, nMoney, nLevel, nSlot, bDeleted, nAdminLevel FROM tCharacter
  WHERE nMoney > pMoney ORDER BY nMoney DESC, nCharNo//

CREATE PROCEDURE p_User_MoneyGetGreaterThen(IN pMoney BIGINT UNSIGNED)
  SELECT nUserNo, nMoney FROM tUserStorage WHERE nMoney > pMoney ORDER BY nMoney DESC, nUserNo//

-- Charged buffs -------------------------------------------------------------------------

CREATE PROCEDURE p_Char_SetChargedBuffer(IN pCharNo INT UNSIGNED, IN pBuffID INT UNSIGNED,
    IN pKind INT, IN pStart DATETIME, IN pEnd DATETIME, OUT pResult INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION SET pResult = 1;
  SET pResult = 1;
  IF EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo) THEN
    INSERT INTO tCharacterChargedBuffer (nCharNo, nBuffID, nKind, dStartDate, dEndDate)
    VALUES (pCharNo, pBuffID, pKind, pStart, pEnd)
    ON DUPLICATE KEY UPDATE nKind = pKind, dStartDate = pStart, dEndDate = pEnd;
    SET pResult = 0;
  END IF;
END//

CREATE PROCEDURE p_Char_GetChargedBufferAll(IN pCharNo INT UNSIGNED)
  SELECT nBuffID, nKind, dStartDate, dEndDate FROM tCharacterChargedBuffer
  WHERE nCharNo = pCharNo ORDER BY nBuffID//

-- Wedding ---------------------------------------------------------------------------------

-- A character that never married answers the unmarried state.
CREATE PROCEDURE p_Char_WeddingStatus_Get(IN pCharNo INT UNSIGNED)
  SELECT COALESCE(w.nPartnerNo, 0), COALESCE(w.nMainStatus, 0), COALESCE(w.nSubStatus, 0),
         CAST(COALESCE(w.dMainDate, '1996-01-01 00:00:00') AS DATETIME),
         CAST(COALESCE(w.dSubDate, '1996-01-01 00:00:00') AS DATETIME),
         COALESCE(w.nMarriedCount, 0), COALESCE(w.nDisagreeCount, 0)
  FROM tCharacter c LEFT JOIN tWedding w ON w.nCharNo = c.nCharNo
  WHERE c.nCharNo = pCharNo//

CREATE PROCEDURE p_Char_WeddingStatus_Set(IN pCharNo INT UNSIGNED, IN pPartnerNo INT UNSIGNED,
    IN pMainStatus INT, IN pSubStatus INT, IN pMainDate DATETIME, IN pSubDate DATETIME,
    IN pMarriedCount INT, IN pDisagreeCount INT)
  INSERT INTO tWedding (nCharNo, nPartnerNo, nMainStatus, nSubStatus, dMainDate, dSubDate,
                        nMarriedCount, nDisagreeCount)
  VALUES (pCharNo, pPartnerNo, pMainStatus, pSubStatus, pMainDate, pSubDate, pMarriedCount,
          pDisagreeCount)
  ON DUPLICATE KEY UPDATE nPartnerNo = pPartnerNo, nMainStatus = pMainStatus,
     nSubStatus = pSubStatus, dMainDate = pMainDate, dSubDate = pSubDate,
     nMarriedCount = pMarriedCount, nDisagreeCount = pDisagreeCount//

-- Skills ----------------------------------------------------------------------------------

CREATE PROCEDURE p_Skill_Get(IN pCharNo INT UNSIGNED, IN pSkillID INT, OUT pLevel INT,
    OUT pExp INT UNSIGNED, OUT pWriteTime BIGINT UNSIGNED, OUT pCoolTime INT UNSIGNED,
    OUT pPowerDamage INT, OUT pPowerSP INT, OUT pPowerKeep INT, OUT pPowerCool INT,
    OUT pResult INT)
BEGIN
  SET pLevel = 0, pExp = 0, pWriteTime = 0, pCoolTime = 0, pPowerDamage = 0, pPowerSP = 0,
      pPowerKeep = 0, pPowerCool = 0, pResult = 0;
  SELECT nLevel, nExp, nWriteTime, nCoolTime, nPowerDamage, nPowerSP, nPowerKeep, nPowerCool, 1
  INTO pLevel, pExp, pWriteTime, pCoolTime, pPowerDamage, pPowerSP, pPowerKeep, pPowerCool,
       pResult
  FROM tSkill WHERE nCharNo = pCharNo AND nSkillID = pSkillID;
END//

CREATE PROCEDURE p_Skill_Set(IN pCharNo INT UNSIGNED, IN pSkillID INT, IN pLevel INT,
    IN pExp INT UNSIGNED, IN pWriteTime BIGINT UNSIGNED, IN pCoolTime INT UNSIGNED,
    IN pPowerDamage INT, IN pPowerSP INT, IN pPowerKeep INT, IN pPowerCool INT,
    OUT pResult INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION SET pResult = 1;
  SET pResult = 1;
  IF EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo) THEN
    INSERT INTO tSkill (nCharNo, nSkillID, nLevel, nExp, nWriteTime, nCoolTime, nPowerDamage,
                        nPowerSP, nPowerKeep, nPowerCool)
    VALUES (pCharNo, pSkillID, pLevel, pExp, pWriteTime, pCoolTime, pPowerDamage, pPowerSP,
            pPowerKeep, pPowerCool)
    ON DUPLICATE KEY UPDATE nLevel = pLevel, nExp = pExp, nWriteTime = pWriteTime,
       nCoolTime = pCoolTime, nPowerDamage = pPowerDamage, nPowerSP = pPowerSP,
       nPowerKeep = pPowerKeep, nPowerCool = pPowerCool;
    SET pResult = 0;
  END IF;
END//

-- A passive skill is learned once; learning it again fails.
CREATE PROCEDURE p_Skill_SetPassive(IN pCharNo INT UNSIGNED, IN pSkillID INT, IN pLevel INT,
    IN pValue INT, OUT pResult INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION SET pResult = 1;
  SET pResult = 1;
  IF EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo) THEN
    INSERT INTO tSkill (nCharNo, nSkillID, nLevel, nPassiveValue)
    VALUES (pCharNo, pSkillID, pLevel, pValue);
    SET pResult = 0;
  END IF;
END//

CREATE PROCEDURE p_Skill_Del(IN pCharNo INT UNSIGNED, IN pSkillID INT, OUT pResult INT)
BEGIN
  DELETE FROM tSkill WHERE nCharNo = pCharNo AND nSkillID = pSkillID;
  SET pResult = IF(ROW_COUNT() > 0, 0, 1);
END//

CREATE PROCEDURE p_Skill_GetAll(IN pCharNo INT UNSIGNED)
  SELECT nSkillID, nLevel, nExp, nWriteTime, nCoolTime, nPowerDamage, nPowerSP, nPowerKeep,
         nPowerCool
  FROM tSkill WHERE nCharNo = pCharNo ORDER BY nSkillID//

CREATE PROCEDURE p_Skill_GetNumOfSkill(IN pCharNo INT UNSIGNED, OUT pCount INT)
  SELECT COUNT(*) INTO pCount FROM tSkill WHERE nCharNo = pCharNo//

-- Quests ----------------------------------------------------------------------------------

CREATE PROCEDURE p_Quest_Set(IN pCharNo INT UNSIGNED, IN pQuestID INT UNSIGNED, IN pState INT,
    IN pData VARBINARY(100), OUT pResult INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION SET pResult = 1;
  SET pResult = 1;
  IF EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo) THEN
    INSERT INTO tQuest (nCharNo, nQuestID, nState, bData)
    VALUES (pCharNo, pQuestID, pState, pData)
    ON DUPLICATE KEY UPDATE nState = pState, bData = pData;
    SET pResult = 0;
  END IF;
END//

CREATE PROCEDURE p_Quest_Del(IN pCharNo INT UNSIGNED, IN pQuestID INT UNSIGNED, OUT pResult INT)
BEGIN
  DELETE FROM tQuest WHERE nCharNo = pCharNo AND nQuestID = pQuestID;
  SET pResult = IF(ROW_COUNT() > 0, 0, 1);
END//

CREATE PROCEDURE p_Quest_GetAll(IN pCharNo INT UNSIGNED)
  SELECT nQuestID, nState, bData FROM tQuest WHERE nCharNo = pCharNo ORDER BY nQuestID//

-- Friends ---------------------------------------------------------------------------------

CREATE PROCEDURE p_Friend_Del(IN pCharNo INT UNSIGNED, IN pFriendNo INT UNSIGNED,
    OUT pResult INT)
BEGIN
  DELETE FROM tFriend WHERE nCharNo = pCharNo AND nFriendNo = pFriendNo;
  SET pResult = IF(ROW_COUNT() > 0, 0, 1);
END//

CREATE PROCEDURE p_Friend_Del_All(IN pCharNo INT UNSIGNED, OUT pResult INT)
BEGIN
  DELETE FROM tFriend WHERE nCharNo = pCharNo OR nFriendNo = pCharNo;
  SET pResult = 0;
END//

CREATE PROCEDURE p_Friend_Get(IN pCharNo INT UNSIGNED, IN pFriendNo INT UNSIGNED)
  SELECT f.nFriendNo, f.nFlag, c.sID, c.nClass, c.nLevel, c.sLoginZone, c.dLastLogin
  FROM tFriend f JOIN tCharacter c ON c.nCharNo = f.nFriendNo
  WHERE f.nCharNo = pCharNo AND f.nFriendNo = pFriendNo//

CREATE PROCEDURE p_Friend_GetAll(IN pCharNo INT UNSIGNED)
  SELECT f.nFriendNo, f.nFlag, c.sID
  FROM tFriend f JOIN tCharacter c ON c.nCharNo = f.nFriendNo
  WHERE f.nCharNo = pCharNo ORDER BY f.nFriendNo//

CREATE PROCEDURE p_Friend_GetNumOfFriend(IN pCharNo INT UNSIGNED, OUT pCount INT)
  SELECT COUNT(*) INTO pCount
  FROM tFriend f JOIN tCharacter c ON c.nCharNo = f.nFriendNo WHERE f.nCharNo = pCharNo//

-- Master and pupils ---------------------------------------------------------------------

CREATE PROCEDURE p_MasPup_SetMaster(IN pMasterNo INT UNSIGNED, IN pPupilNo INT UNSIGNED,
    IN pFlag INT, OUT pResult INT)
BEGIN
  SET pResult = 1;
  IF pMasterNo <> pPupilNo
     AND (SELECT COUNT(*) FROM tCharacter WHERE nCharNo IN (pMasterNo, pPupilNo)) = 2 THEN
    INSERT INTO tMasterPupil (nPupilNo, nMasterNo, nFlag) VALUES (pPupilNo, pMasterNo, pFlag)
    ON DUPLICATE KEY UPDATE nMasterNo = pMasterNo, nFlag = pFlag;
    SET pResult = 0;
  END IF;
END//

CREATE PROCEDURE p_MasPup_SetPupils(IN pMasterNo INT UNSIGNED, IN pPupilNo INT UNSIGNED,
    IN pFlag INT, OUT pResult INT)
BEGIN
  SET pResult = 1;
  IF pMasterNo <> pPupilNo
     AND (SELECT COUNT(*) FROM tCharacter WHERE nCharNo IN (pMasterNo, pPupilNo)) = 2 THEN
    INSERT INTO tMasterPupil (nPupilNo, nMasterNo, nFlag) VALUES (pPupilNo, pMasterNo, pFlag)
    ON DUPLICATE KEY UPDATE nMasterNo = pMasterNo, nFlag = pFlag;
    SET pResult = 0;
  END IF;
END//

CREATE PROCEDURE p_MasPup_GetAll(IN pCharNo INT UNSIGNED)
  SELECT nMasterNo, nPupilNo, nFlag FROM tMasterPupil
  WHERE nMasterNo = pCharNo OR nPupilNo = pCharNo ORDER BY nMasterNo, nPupilNo//

CREATE PROCEDURE p_MasPup_DelAll(IN pCharNo INT UNSIGNED, OUT pResult INT)
BEGIN
  DELETE FROM tMasterPupil WHERE nMasterNo = pCharNo OR nPupilNo = pCharNo;
  SET pResult = 0;
END//

-- Holy promise ----------------------------------------------------------------------------

CREATE PROCEDURE p_HolyPromise_Del(IN pCharNo INT UNSIGNED, OUT pResult INT)
BEGIN
  DELETE FROM tHolyPromise WHERE nCharNo = pCharNo;
  SET pResult = IF(ROW_COUNT() > 0, 0, 1);
END//

-- The row of the character above this one; no row when there is none.
CREATE PROCEDURE p_HolyPromise_Get(IN pCharNo INT UNSIGNED, OUT pResult INT)
BEGIN
  SET pResult = 0;
  SELECT h.nUpCharNo, h.nFlag, h.dRegDate, h.dRejoinableDate, h.dMemberAcceptDate, c.sID,
         c.nLevel, c.dLastLogin
  FROM tHolyPromise h JOIN tCharacter c ON c.nCharNo = h.nUpCharNo
  WHERE h.nCharNo = pCharNo;
END//

CREATE PROCEDURE p_HolyPromise_GetMember(IN pCharNo INT UNSIGNED, OUT pCount INT)
BEGIN
  SELECT COUNT(*) INTO pCount FROM tHolyPromise WHERE nUpCharNo = pCharNo;
  SELECT h.nCharNo, h.nFlag, h.dRegDate, h.dRejoinableDate, h.dMemberAcceptDate, c.sID,
         c.nLevel, c.dLastLogin
  FROM tHolyPromise h JOIN tCharacter c ON c.nCharNo = h.nCharNo
  WHERE h.nUpCharNo = pCharNo ORDER BY h.dRegDate, h.nCharNo;
END//

CREATE PROCEDURE p_HolyPromise_SetDate(IN pCharNo INT UNSIGNED, IN pRejoinable DATETIME,
    IN pMemberAccept DATETIME, OUT pResult INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION SET pResult = 1;
  UPDATE tHolyPromise SET dRejoinableDate = pRejoinable, dMemberAcceptDate = pMemberAccept
  WHERE nCharNo = pCharNo;
  SET pResult = IF(ROW_COUNT() > 0, 0, 1);
END//

-- Guilds ----------------------------------------------------------------------------------

CREATE PROCEDURE p_Guild_Get(IN pGuildNo INT UNSIGNED)
  SELECT sName, sPassword, nMaxMembers, nMoney, nType, nGrade, nFame, nStoneLevel, nExp,
         dCreateDate, dWarRequestDate, dWarStartDate, dWarEndDate, nEnemyGuildNo, nWin, nLose,
         nDraw, nDismissStatus, dDismissDate, dNotifyDate, sNotifyCharID, sNotify, sIntro
  FROM tGuild WHERE nGuildNo = pGuildNo//

CREATE PROCEDURE p_Guild_Set(IN pGuildNo INT UNSIGNED, IN pName VARCHAR(18),
    IN pPassword VARCHAR(9), IN pMaxMembers INT, IN pMoney BIGINT UNSIGNED, IN pType INT,
    IN pGrade INT, IN pFame INT UNSIGNED, IN pStoneLevel INT, IN pExp BIGINT UNSIGNED,
    IN pCreateDate DATETIME, IN pWarRequestDate DATETIME, IN pWarStartDate DATETIME,
    IN pWarEndDate DATETIME, IN pEnemyGuildNo INT UNSIGNED, IN pWin INT UNSIGNED,
    IN pLose INT UNSIGNED, IN pDraw INT UNSIGNED, IN pDismissStatus INT, IN pDismissDate DATETIME,
    IN pNotifyDate DATETIME, IN pNotifyCharID VARCHAR(16), IN pNotify VARCHAR(512),
    IN pIntro VARCHAR(128), OUT pResult INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION SET pResult = 0;
  SET pResult = 0;
  IF EXISTS (SELECT 1 FROM tGuild WHERE nGuildNo = pGuildNo) THEN
    UPDATE tGuild SET sName = pName, sPassword = pPassword, nMaxMembers = pMaxMembers,
           nMoney = pMoney, nType = pType, nGrade = pGrade, nFame = pFame,
           nStoneLevel = pStoneLevel, nExp = pExp, dCreateDate = pCreateDate,
           dWarRequestDate = pWarRequestDate, dWarStartDate = pWarStartDate,
           dWarEndDate = pWarEndDate, nEnemyGuildNo = pEnemyGuildNo, nWin = pWin,
           nLose = pLose, nDraw = pDraw, nDismissStatus = pDismissStatus,
           dDismissDate = pDismissDate, dNotifyDate = pNotifyDate,
           sNotifyCharID = pNotifyCharID, sNotify = pNotify, sIntro = pIntro
    WHERE nGuildNo = pGuildNo;
    SET pResult = 1;
  END IF;
END//

CREATE PROCEDURE p_Guild_GetCount(OUT pCount INT)
  SELECT COUNT(*) INTO pCount FROM tGuild//

CREATE PROCEDURE p_Guild_Delete(IN pGuildNo INT UNSIGNED, OUT pResult INT)
BEGIN
  DELETE FROM tGuild WHERE nGuildNo = pGuildNo;
  IF ROW_COUNT() > 0 THEN
    DELETE FROM tGuildMember WHERE nGuildNo = pGuildNo;
    SET pResult = 1;
  ELSE
    SET pResult = 0;
  END IF;
END//

CREATE PROCEDURE p_Guild_GetMyNo(IN pCharNo INT UNSIGNED, OUT pGuildNo INT UNSIGNED)
BEGIN
  SET pGuildNo = 0;
  SELECT nGuildNo INTO pGuildNo FROM tGuildMember WHERE nCharNo = pCharNo;
END//

CREATE PROCEDURE p_Guild_GetName(IN pGuildNo INT UNSIGNED)
  SELECT sName FROM tGuild WHERE nGuildNo = pGuildNo//

CREATE PROCEDURE p_Guild_GetList()
  SELECT nGuildNo, sName FROM tGuild ORDER BY nGuildNo//

CREATE PROCEDURE p_Guild_GetListDetail()
  SELECT nGuildNo, sName, nMaxMembers, nType, nGrade, nFame, nExp FROM tGuild
  ORDER BY nGuildNo//

CREATE PROCEDURE p_Guild_Member_Get(IN pGuildNo INT UNSIGNED, IN pCharNo INT UNSIGNED)
  SELECT m.dJoinDate, m.nGrade, m.nContribution, m.nExpRatio, m.sIntro, c.sID, c.nClass,
         c.nLevel, c.sLoginZone, c.dLastLogin
  FROM tGuildMember m JOIN tCharacter c ON c.nCharNo = m.nCharNo
  WHERE m.nGuildNo = pGuildNo AND m.nCharNo = pCharNo//

CREATE PROCEDURE p_Guild_Member_GetAll(IN pGuildNo INT UNSIGNED)
  SELECT m.nCharNo, m.dJoinDate, m.nGrade, m.nContribution, m.nExpRatio, m.sIntro, c.sID,
         c.nClass, c.nLevel, c.sLoginZone, c.dLastLogin
  FROM tGuildMember m JOIN tCharacter c ON c.nCharNo = m.nCharNo
  WHERE m.nGuildNo = pGuildNo ORDER BY m.nGrade, m.nCharNo//

CREATE PROCEDURE p_Guild_Member_GetCount(IN pGuildNo INT UNSIGNED, OUT pCount INT)
  SELECT COUNT(*) INTO pCount
  FROM tGuildMember m JOIN tCharacter c ON c.nCharNo = m.nCharNo WHERE m.nGuildNo = pGuildNo//

CREATE PROCEDURE p_Guild_Member_Leave(IN pGuildNo INT UNSIGNED, IN pCharNo INT UNSIGNED,
    OUT pResult INT)
BEGIN
  DELETE FROM tGuildMember WHERE nGuildNo = pGuildNo AND nCharNo = pCharNo;
  SET pResult = IF(ROW_COUNT() > 0, 1, 0);
END//

CREATE PROCEDURE p_Guild_Member_SetGrade(IN pGuildNo INT UNSIGNED, IN pCharNo INT UNSIGNED,
    IN pGrade INT, OUT pResult INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION SET pResult = 0;
  UPDATE tGuildMember SET nGrade = pGrade WHERE nGuildNo = pGuildNo AND nCharNo = pCharNo;
  SET pResult = IF(EXISTS (SELECT 1 FROM tGuildMember
                           WHERE nGuildNo = pGuildNo AND nCharNo = pCharNo), 1, 0);
END//

CREATE PROCEDURE p_Guild_Member_SetExpRatio(IN pGuildNo INT UNSIGNED, IN pCharNo INT UNSIGNED,
    IN pRatio INT, OUT pResult INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION SET pResult = 0;
  UPDATE tGuildMember SET nExpRatio = pRatio WHERE nGuildNo = pGuildNo AND nCharNo = pCharNo;
  SET pResult = IF(EXISTS (SELECT 1 FROM tGuildMember
                           WHERE nGuildNo = pGuildNo AND nCharNo = pCharNo), 1, 0);
END//

-- Guild tournaments -----------------------------------------------------------------------

CREATE PROCEDURE p_GuildTournament_Get(IN pTournamentKey INT UNSIGNED)
  SELECT nKey, nValue FROM tGuildTournament
  WHERE nTournamentKey = pTournamentKey ORDER BY nKey//

-- Only the keys a bracket has are kept: 0, 1000-1015, 2000-2015, 3000-3030 and 4000-4008.
CREATE PROCEDURE p_GuildTournament_Set(IN pTournamentKey INT UNSIGNED, IN pKey INT,
    IN pValue INT UNSIGNED, OUT pResult INT)
BEGIN
  IF pKey = 0 OR pKey BETWEEN 1000 AND 1015 OR pKey BETWEEN 2000 AND 2015
     OR pKey BETWEEN 3000 AND 3030 OR pKey BETWEEN 4000 AND 4008 THEN
    INSERT INTO tGuildTournament (nTournamentKey, nKey, nValue)
    VALUES (pTournamentKey, pKey, pValue)
    ON DUPLICATE KEY UPDATE nValue = pValue;
    SET pResult = 0;
  ELSE
    SET pResult = 1;
  END IF;
END//

CREATE PROCEDURE p_GuildTournament_GetAllTournamentList()
  SELECT DISTINCT nTournamentKey FROM tGuildTournament ORDER BY nTournamentKey//

-- Answers the number of matches decided in the latest tournament (marks 1 "won").
CREATE PROCEDURE p_GuildTournament_Sync_with_world(IN pValue INT UNSIGNED, OUT pResult INT)
  SELECT COUNT(*) INTO pResult FROM tGuildTournament
  WHERE nKey BETWEEN 3000 AND 3029 AND nValue = 1
    AND nTournamentKey = (SELECT MAX(nTournamentKey) FROM tGuildTournament)//

-- Guild academies -------------------------------------------------------------------------

CREATE PROCEDURE usp_GuildAcademy_getGuildAcademyList(OUT pResult INT)
BEGIN
  SET pResult = 0;
  SELECT a.nGuildNo, a.nMasterCharNo, COALESCE(mc.sID, ''), a.nMaxMembers, a.nMoney, a.nPoint,
         a.nRank, a.dEndBuffTime, a.dNotifyDate, a.sNotify, a.sIntro, a.nValue,
         COALESCE((SELECT c.sID FROM tGuildMember m JOIN tCharacter c ON c.nCharNo = m.nCharNo
                   WHERE m.nGuildNo = a.nGuildNo AND m.nGrade = 0 LIMIT 1), ''),
         a.nGraduateCount
  FROM tGuildAcademy a LEFT JOIN tCharacter mc ON mc.nCharNo = a.nMasterCharNo
  ORDER BY a.nRank, a.nGuildNo;
END//

CREATE PROCEDURE usp_GuildAcademy_getMemberList(IN pGuildNo INT UNSIGNED, OUT pResult INT)
BEGIN
  IF NOT EXISTS (SELECT 1 FROM tGuildAcademy WHERE nGuildNo = pGuildNo) THEN
    SET pResult = 1;
  ELSE
    SET pResult = 0;
    SELECT m.nCharNo, m.nJoinLevel, m.dJoinDate, m.nFlag, m.sText, c.sID, c.nLevel,
           c.sLoginZone, c.dLastLogin, c.nClass
    FROM tGuildAcademyMember m JOIN tCharacter c ON c.nCharNo = m.nCharNo
    WHERE m.nGuildNo = pGuildNo ORDER BY m.nCharNo;
  END IF;
END//

CREATE PROCEDURE usp_GuildAcademy_setNotify(IN pGuildNo INT UNSIGNED, IN pNotify VARCHAR(1024),
    OUT pResult INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION SET pResult = 2;
  UPDATE tGuildAcademy SET sNotify = pNotify, dNotifyDate = NOW() WHERE nGuildNo = pGuildNo;
  SET pResult = IF(EXISTS (SELECT 1 FROM tGuildAcademy WHERE nGuildNo = pGuildNo), 0, 1);
END//

CREATE PROCEDURE usp_GuildAcademy_setMaster(IN pGuildNo INT UNSIGNED, IN pCharNo INT UNSIGNED,
    OUT pResult INT)
BEGIN
  IF NOT EXISTS (SELECT 1 FROM tGuildAcademy WHERE nGuildNo = pGuildNo) THEN
    SET pResult = 1;
  ELSEIF NOT EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pCharNo AND bDeleted = 0) THEN
    SET pResult = 2;
  ELSE
    UPDATE tGuildAcademy SET nMasterCharNo = pCharNo WHERE nGuildNo = pGuildNo;
    SET pResult = 0;
  END IF;
END//

CREATE PROCEDURE usp_GuildAcademy_getRewardAll(IN pGuildNo INT UNSIGNED, IN pKind INT,
    OUT pResult INT)
BEGIN
  IF NOT EXISTS (SELECT 1 FROM tGuildAcademy WHERE nGuildNo = pGuildNo) THEN
    SET pResult = 1;
  ELSE
    SET pResult = 0;
    SELECT nLevel, nOptionType, nOptionData, nItemID FROM tGuildAcademyReward
    WHERE nGuildNo = pGuildNo AND nKind = pKind ORDER BY nLevel;
  END IF;
END//

CREATE PROCEDURE usp_GuildAcademy_getGraduateList(IN pGuildNo INT UNSIGNED, OUT pResult INT)
BEGIN
  IF NOT EXISTS (SELECT 1 FROM tGuildAcademy WHERE nGuildNo = pGuildNo) THEN
    SET pResult = 1;
  ELSE
    SET pResult = 0;
    SELECT c.sID, c.nClass, g.nJoinLevel, g.dJoinDate, g.nGraduateLevel, g.dGraduateDate
    FROM tGuildAcademyGraduate g JOIN tCharacter c ON c.nCharNo = g.nCharNo
    WHERE g.nGuildNo = pGuildNo ORDER BY g.dGraduateDate, g.nCharNo;
  END IF;
END//

-- Items -----------------------------------------------------------------------------------

-- 2627 (the duplicate-key number) when the key or the place is taken; 547 when the owner of
-- a character storage does not exist.
CREATE PROCEDURE p_Item_Create(IN pItemKey BIGINT UNSIGNED, IN pOwner INT UNSIGNED,
    IN pStorageType INT, IN pStorage INT, IN pItemID INT UNSIGNED, IN pFlags INT UNSIGNED,
    OUT pResult INT)
BEGIN
  DECLARE EXIT HANDLER FOR 1062 SET pResult = 2627;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION SET pResult = 50000;
  SET pResult = 0;
  IF pStorageType NOT IN (4, 5, 6)
     AND NOT EXISTS (SELECT 1 FROM tCharacter WHERE nCharNo = pOwner) THEN
    SET pResult = 547;
  ELSE
    INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, nItemID, nFlags, dDate)
    VALUES (pItemKey, pStorageType, pOwner, pStorage, pItemID, pFlags, NOW());
  END IF;
END//

-- As p_Item_Create, in the first free place of the storage; answers the place it took.
CREATE PROCEDURE p_Item_Create_UseEmptyStorage(IN pItemKey BIGINT UNSIGNED,
    IN pOwner INT UNSIGNED, IN pStorageType INT, OUT pStorage INT, IN pItemID INT UNSIGNED,
    IN pFlags INT UNSIGNED, OUT pResult INT)
BEGIN
  DECLARE vPlace INT DEFAULT 0;
  DECLARE vSize INT DEFAULT CASE pStorageType WHEN 8 THEN 29 WHEN 9 THEN 96 WHEN 2 THEN 1024
      WHEN 12 THEN 35 WHEN 3 THEN 98 WHEN 13 THEN 98 WHEN 14 THEN 98 WHEN 10 THEN 400
      WHEN 4 THEN 36 WHEN 6 THEN 144 ELSE 256 END;
  WHILE vPlace < vSize AND EXISTS (SELECT 1 FROM tItem WHERE nStorageType = pStorageType
                                   AND nOwner = pOwner AND nStorage = vPlace) DO
    SET vPlace = vPlace + 1;
  END WHILE;
  IF vPlace >= vSize THEN
    SET pResult = 1, pStorage = 0;
  ELSE
    SET pStorage = vPlace;
    CALL p_Item_Create(pItemKey, pOwner, pStorageType, vPlace, pItemID, pFlags, pResult);
  END IF;
END//

-- Deleting an item deletes its options, monster list and title with it.
CREATE PROCEDURE p_Item_Delete(IN pItemKey BIGINT UNSIGNED, OUT pResult INT)
BEGIN
  DELETE FROM tItem WHERE nItemKey = pItemKey;
  IF ROW_COUNT() > 0 THEN
    DELETE FROM tItemOptions WHERE nItemKey = pItemKey;
    DELETE FROM tItemMobList WHERE nItemKey = pItemKey;
    DELETE FROM tItemTitle WHERE nItemKey = pItemKey;
    SET pResult = 0;
  ELSE
    SET pResult = 1;
  END IF;
END//

-- The quantity kind names the option that holds an item's quantity (0: one per item).
CREATE PROCEDURE p_Item_GetNumOfItem_AllUser(IN pItemID INT UNSIGNED, IN pKind INT,
    OUT pCount INT)
  SELECT COALESCE(SUM(COALESCE(o.nOptionData, 1)), 0) INTO pCount
  FROM tItem i
  LEFT JOIN tItemOptions o ON o.nItemKey = i.nItemKey AND o.nOptionType = pKind AND pKind <> 0
  WHERE i.nItemID = pItemID//

CREATE PROCEDURE p_Item_GetListType(IN pOwner INT UNSIGNED, IN pStorageType INT)
  SELECT nItemKey, nStorage, nItemID, nFlags, dDate FROM tItem
  WHERE nOwner = pOwner AND nStorageType = pStorageType ORDER BY nStorage//

CREATE PROCEDURE p_item_GetData(IN pItemKey BIGINT UNSIGNED, OUT pOwner INT UNSIGNED,
    OUT pStorageType INT, OUT pStorage INT, OUT pItemID INT UNSIGNED, OUT pFlags INT UNSIGNED,
    OUT pDate DATETIME, OUT pResult INT)
BEGIN
  SET pResult = 0;
  SELECT nOwner, nStorageType, nStorage, nItemID, nFlags, dDate, 1
  INTO pOwner, pStorageType, pStorage, pItemID, pFlags, pDate, pResult
  FROM tItem WHERE nItemKey = pItemKey;
END//

CREATE PROCEDURE p_Item_SetOption(IN pItemKey BIGINT UNSIGNED, IN pOptionType INT,
    IN pValue BIGINT UNSIGNED, OUT pResult INT)
BEGIN
  IF EXISTS (SELECT 1 FROM tItem WHERE nItemKey = pItemKey) THEN
    INSERT INTO tItemOptions (nItemKey, nOptionType, nOptionData)
    VALUES (pItemKey, pOptionType, pValue)
    ON DUPLICATE KEY UPDATE nOptionData = pValue;
    SET pResult = 0;
  ELSE
    SET pResult = 1;
  END IF;
END//

CREATE PROCEDURE p_Item_GetOptionAll(IN pItemKey BIGINT UNSIGNED)
  SELECT nOptionType, nOptionData FROM tItemOptions
  WHERE nItemKey = pItemKey ORDER BY nOptionType//

-- Monster 0 does not exist.
CREATE PROCEDURE p_Item_SetMobList(IN pItemKey BIGINT UNSIGNED, IN pMobID INT, IN pLevel INT,
    IN pCount INT UNSIGNED, OUT pResult INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION SET pResult = 2;
  IF pMobID = 0 THEN
    SET pResult = 3;
  ELSEIF EXISTS (SELECT 1 FROM tItem WHERE nItemKey = pItemKey) THEN
    INSERT INTO tItemMobList (nItemKey, nMobID, nLevel, nCount)
    VALUES (pItemKey, pMobID, pLevel, pCount)
    ON DUPLICATE KEY UPDATE nLevel = pLevel, nCount = pCount;
    SET pResult = 0;
  ELSE
    SET pResult = 1;
  END IF;
END//

CREATE PROCEDURE p_Item_GetMobListAll(IN pItemKey BIGINT UNSIGNED)
  SELECT nMobID, nLevel, nCount FROM tItemMobList WHERE nItemKey = pItemKey ORDER BY nEntryNo//

-- A weapon title holds at most 16 characters.
CREATE PROCEDURE p_Item_SetTitle(IN pItemKey BIGINT UNSIGNED, IN pValue1 INT,
    IN pValue2 INT UNSIGNED, IN pTitle VARCHAR(24), OUT pResult INT)
BEGIN
  IF NOT EXISTS (SELECT 1 FROM tItem WHERE nItemKey = pItemKey) THEN
    SET pResult = 1;
  ELSEIF CHAR_LENGTH(pTitle) > 16 THEN
    SET pResult = 2;
  ELSE
    INSERT INTO tItemTitle (nItemKey, nValue1, nValue2, sTitle)
    VALUES (pItemKey, pValue1, pValue2, pTitle)
    ON DUPLICATE KEY UPDATE nValue1 = pValue1, nValue2 = pValue2, sTitle = pTitle;
    SET pResult = 0;
  END IF;
END//

CREATE PROCEDURE p_Item_GetTitle(IN pItemKey BIGINT UNSIGNED, OUT pValue1 INT,
    OUT pValue2 INT UNSIGNED, OUT pTitle VARCHAR(24), OUT pResult INT)
BEGIN
  SET pValue1 = 0, pValue2 = 0, pTitle = '', pResult = 0;
  SELECT nValue1, nValue2, sTitle, 1 INTO pValue1, pValue2, pTitle, pResult
  FROM tItemTitle WHERE nItemKey = pItemKey;
END//

CREATE PROCEDURE usp_ChargeItem_GetList(IN pUserNo INT UNSIGNED)
  SELECT nOrderNo, nItemCode, nAmount, dDate FROM tChargeItem
  WHERE nUserNo = pUserNo ORDER BY nOrderNo//

-- The characters holding an item id, 30 to a page; the last page number comes after the rows.
CREATE PROCEDURE p_Item_GetOwnerList(IN pItemID INT UNSIGNED, IN pPage INT,
    OUT pLastPage INT)
BEGIN
  DECLARE vFirst INT DEFAULT pPage * 30;
  SELECT GREATEST(CEIL(COUNT(DISTINCT nOwner) / 30) - 1, 0) INTO pLastPage
  FROM tItem WHERE nItemID = pItemID AND nStorageType NOT IN (4, 5, 6);
  SELECT DISTINCT nOwner FROM tItem WHERE nItemID = pItemID AND nStorageType NOT IN (4, 5, 6)
  ORDER BY nOwner LIMIT vFirst, 30;
END//

DELIMITER ;
