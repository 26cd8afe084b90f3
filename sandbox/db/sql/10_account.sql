-- Stand-in account database: accounts, login authorities, cash, payments, parents' agreements
-- and PC rooms, with the procedures the console calls on it.
SET NAMES utf8mb4;
USE kvx_account;

CREATE TABLE tZipCode (
  nZipNo INT PRIMARY KEY,
  sZIPCODE VARCHAR(20) NOT NULL,
  sArea VARCHAR(160) NOT NULL
);

CREATE TABLE tUser (
  nUserNo INT AUTO_INCREMENT PRIMARY KEY,
  sUserID VARCHAR(36) NOT NULL UNIQUE,
  sUserPW VARCHAR(32) NOT NULL,
  sUserName VARCHAR(40) NOT NULL DEFAULT '',
  sJuminNo VARCHAR(40) NOT NULL DEFAULT '',
  sQuestion VARCHAR(100) NOT NULL DEFAULT '',
  sAnswer VARCHAR(40) NOT NULL DEFAULT '',
  sEmail VARCHAR(140) NOT NULL DEFAULT '',
  sPhoneNo VARCHAR(40) NOT NULL DEFAULT '',
  sMobileNo VARCHAR(40) NOT NULL DEFAULT '',
  nZipNo INT NOT NULL DEFAULT 0,
  sAddress VARCHAR(180) NOT NULL DEFAULT '',
  nAuthID TINYINT NOT NULL DEFAULT 0,
  nGender TINYINT NOT NULL DEFAULT 0,
  bIsMail TINYINT NOT NULL DEFAULT 0,
  bIsBlock TINYINT NOT NULL DEFAULT 0,
  bIsDelete TINYINT NOT NULL DEFAULT 0,
  nLoginCount INT NOT NULL DEFAULT 0,
  nPlayTime INT NOT NULL DEFAULT 0,
  sUserIP VARCHAR(60) NOT NULL DEFAULT '',
  dRegDate DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  dLastLogin DATETIME NULL
) AUTO_INCREMENT = 1001;

CREATE TABLE tUserParents (
  nUserNo INT PRIMARY KEY,
  sParentsName VARCHAR(20) NOT NULL DEFAULT '',
  sParentsJuminNo VARCHAR(40) NOT NULL DEFAULT '',
  sParentsPhone VARCHAR(40) NOT NULL DEFAULT ''
);

CREATE TABLE tAuthority (
  nAuthID INT PRIMARY KEY,
  sName VARCHAR(40) NOT NULL,
  bLoginable TINYINT NOT NULL DEFAULT 1
);

CREATE TABLE tCash (
  nUserNo INT NOT NULL,
  nCashType TINYINT NOT NULL,
  nCash INT NOT NULL DEFAULT 0,
  PRIMARY KEY (nUserNo, nCashType)
);

CREATE TABLE tCashLog (
  nLogNo INT AUTO_INCREMENT PRIMARY KEY,
  nUserNo INT NOT NULL,
  nCashType TINYINT NOT NULL,
  nAmount INT NOT NULL,
  sText VARCHAR(20) NOT NULL,
  dDate DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP
);

-- A parent's agreement is found for every child of that parent, so the last agreement of an
-- account may have been recorded under a sibling's account number.
CREATE TABLE tPayAgreement (
  nRowNo INT AUTO_INCREMENT PRIMARY KEY,
  nUserNo INT NOT NULL,
  nKind INT NOT NULL DEFAULT 1,
  sParentName VARCHAR(9) NOT NULL,
  sParentJuminNo VARCHAR(19) NOT NULL,
  sPhone VARCHAR(21) NOT NULL,
  nState INT NOT NULL DEFAULT 0,
  sApplyDate VARCHAR(29) NOT NULL,
  sExpireDate VARCHAR(29) NOT NULL
);

CREATE TABLE tPay (
  nOrderNo INT AUTO_INCREMENT PRIMARY KEY,
  nUserNo INT NOT NULL,
  dDate DATETIME NOT NULL,
  sMethod VARCHAR(20) NOT NULL,
  nCash INT NOT NULL,
  sPgTID VARCHAR(40) NOT NULL
);

CREATE TABLE tBuy (
  nOrderNo INT AUTO_INCREMENT PRIMARY KEY,
  nUserNo INT NOT NULL,
  dDate DATETIME NOT NULL,
  nGoodsNo INT NOT NULL,
  sGoodsName VARCHAR(40) NOT NULL,
  nUnitCount INT NOT NULL,
  sUnit VARCHAR(10) NOT NULL,
  nTaker INT NOT NULL,
  sOrderType VARCHAR(10) NOT NULL,
  nPrice INT NOT NULL,
  sPointType VARCHAR(10) NOT NULL
);

CREATE TABLE tPcbang (
  nPcbangNo INT PRIMARY KEY,
  nMasterNo INT NOT NULL,
  sName VARCHAR(40) NOT NULL,
  sBizNo VARCHAR(20) NOT NULL,
  sPhone VARCHAR(20) NOT NULL,
  sFax VARCHAR(20) NOT NULL,
  sManager VARCHAR(20) NOT NULL,
  sManagerPhone VARCHAR(20) NOT NULL,
  nReserved INT NOT NULL DEFAULT 0,
  sAddr1 VARCHAR(40) NOT NULL,
  sAddr2 VARCHAR(40) NOT NULL,
  sAddr3 VARCHAR(40) NOT NULL,
  sAddr4 VARCHAR(40) NOT NULL,
  sAddr5 VARCHAR(40) NOT NULL,
  sProgram VARCHAR(20) NOT NULL,
  nPcCount SMALLINT NOT NULL,
  nGrade TINYINT NOT NULL DEFAULT 0,
  dDate DATETIME NOT NULL,
  sLocation VARCHAR(40) NOT NULL
);

INSERT INTO tZipCode VALUES (1, '100-011', '서울 중구 충무로1가'), (2, '612-020', '부산 해운대구 우동');

INSERT INTO tAuthority VALUES (0, 'Normal', 1), (1, 'Tester', 1), (2, 'Blocked', 0), (9, 'GM', 1);

INSERT INTO tUser (nUserNo, sUserID, sUserPW, sUserName, sJuminNo, sEmail, sPhoneNo, nZipNo,
                   sAddress, nAuthID, nGender, bIsBlock, nLoginCount, nPlayTime, sUserIP,
                   dRegDate, dLastLogin) VALUES
  (1001, 'alice', 'alicepw', 'Alice Kim', '850101-2345678', 'alice@example.org', '02-123-4567',
   1, 'Seoul 1', 0, 0, 0, 12, 340, '127.0.0.1', '2008-05-01 10:00:00', '2010-03-05 14:37:12'),
  (1002, 'bob', 'bobpw', 'Bob Lee', '900202-1234567', 'bob@example.org', '051-765-4321',
   2, 'Busan 2', 1, 1, 1, 3, 25, '127.0.0.2', '2009-01-02 09:30:00', NULL),
  (1003, '홍길동', 'hongpw', '홍길동', '950303-1456789', 'hong@example.org', '010-1111-2222',
   1, '서울 3', 0, 1, 0, 0, 0, '', '2010-02-03 12:00:00', NULL),
  (1004, 'sibling1', 'sib1pw', 'Min Park', '980404-3123456', 'min@example.org', '', 0, '', 0,
   1, 0, 0, 0, '', '2010-04-04 08:00:00', NULL),
  (1005, 'sibling2', 'sib2pw', 'Jin Park', '990505-4123456', 'jin@example.org', '', 0, '', 0,
   0, 0, 0, 0, '', '2010-05-05 08:00:00', NULL);

INSERT INTO tUserParents VALUES
  (1004, 'Park Senior', '700101-1111111', '010-3333-4444'),
  (1005, 'Park Senior', '700101-1111111', '010-3333-4444');

INSERT INTO tCash VALUES (1001, 1, 5000), (1001, 2, 300), (1002, 1, 0);

INSERT INTO tPayAgreement (nUserNo, sParentName, sParentJuminNo, sPhone, nState, sApplyDate,
                           sExpireDate) VALUES
  (1004, 'ParkSr', '700101-1111111', '010-3333-4444', 1, '2010-04-05 10:00:00',
   '2011-04-05 10:00:00');

INSERT INTO tPay (nUserNo, dDate, sMethod, nCash, sPgTID) VALUES
  (1001, '2009-12-24 20:15:00', 'card', 3000, 'PG-0001'),
  (1001, '2010-01-10 11:00:00', 'phone', 2000, 'PG-0002');

INSERT INTO tBuy (nUserNo, dDate, nGoodsNo, sGoodsName, nUnitCount, sUnit, nTaker, sOrderType,
                  nPrice, sPointType) VALUES
  (1001, '2010-01-11 12:00:00', 501, 'Potion box', 10, 'ea', 1001, 'buy', 1200, 'cash'),
  (1001, '2010-02-01 18:30:00', 502, 'Wing (7 days)', 7, 'day', 1002, 'gift', 800, 'event');

INSERT INTO tPcbang VALUES
  (1, 1001, 'Star PC', '123-45-67890', '02-555-0001', '02-555-0002', 'Choi', '010-5555-0001', 0,
   'Seoul', 'Jung-gu', 'Chungmu-ro', '12', '2F', 'guard', 40, 1, '2009-06-01 00:00:00', 'Seoul'),
  (2, 1002, 'Moon PC', '234-56-78901', '051-555-0003', '051-555-0004', 'Jung', '010-5555-0002',
   0, 'Busan', 'Haeundae-gu', 'U-dong', '34', 'B1', 'guard', 25, 0, '2009-07-01 00:00:00',
   'Busan');

DELIMITER //

CREATE PROCEDURE p_UserGetUserID(IN nNo INT)
BEGIN
  SELECT sUserID FROM tUser WHERE nUserNo = nNo;
END//

CREATE PROCEDURE p_UserGetUserNo(IN sID VARCHAR(36))
BEGIN
  SELECT nUserNo FROM tUser WHERE sUserID = sID;
END//

CREATE PROCEDURE p_UserGetRecordCount()
BEGIN
  SELECT COUNT(*) FROM tUser;
END//

CREATE PROCEDURE p_UserGetAuthList()
BEGIN
  SELECT nAuthID, sName, bLoginable FROM tAuthority ORDER BY nAuthID;
END//

CREATE PROCEDURE p_UserSetAuthLoginable(IN nAuth INT, IN nLoginable INT)
BEGIN
  UPDATE tAuthority SET bLoginable = nLoginable WHERE nAuthID = nAuth;
END//

-- Kinds, as the account viewer names them: 0 user ID, 1 user name, 2 resident number (each a
-- part of the text), 3 login authority, 4 gender, 5 block (each a number equal to the text).
CREATE PROCEDURE usp_UserSearch(IN nKind INT, IN sText VARCHAR(200))
BEGIN
  DECLARE sLike VARCHAR(210) DEFAULT CONCAT('%', sText, '%');
  SELECT nUserNo, sUserID, sUserPW, sUserName, sJuminNo, sQuestion, sAnswer, sEmail, sPhoneNo,
         sMobileNo, nZipNo, sAddress, nGender, bIsMail, bIsBlock, bIsDelete, nAuthID,
         nLoginCount, nPlayTime, sUserIP, dRegDate, dLastLogin
    FROM tUser
   WHERE (nKind = 0 AND sUserID LIKE sLike)
      OR (nKind = 1 AND sUserName LIKE sLike)
      OR (nKind = 2 AND sJuminNo LIKE sLike)
      OR (nKind = 3 AND CAST(nAuthID AS CHAR) = sText)
      OR (nKind = 4 AND CAST(nGender AS CHAR) = sText)
      OR (nKind = 5 AND CAST(bIsBlock AS CHAR) = sText)
   ORDER BY nUserNo;
END//

-- A taken user ID answers the server's duplicate-key error 2627.
CREATE PROCEDURE usp_UserInsertForAdmin(IN sID VARCHAR(36), IN sPW VARCHAR(32),
                                        IN sName VARCHAR(40), IN nAuth TINYINT,
                                        OUT nResult INT)
BEGIN
  DECLARE EXIT HANDLER FOR 1062
    SIGNAL SQLSTATE '23000' SET MYSQL_ERRNO = 2627, MESSAGE_TEXT = 'duplicate key in tUser';
  INSERT INTO tUser (sUserID, sUserPW, sUserName, nAuthID) VALUES (sID, sPW, sName, nAuth);
  SET nResult = LAST_INSERT_ID();
END//

CREATE PROCEDURE usp_User_SetBlock(IN nNo INT, IN nBlock TINYINT, OUT nResult INT)
BEGIN
  IF EXISTS (SELECT 1 FROM tUser WHERE nUserNo = nNo) THEN
    UPDATE tUser SET bIsBlock = nBlock WHERE nUserNo = nNo;
    SET nResult = 1;
  ELSE
    SET nResult = 0;
  END IF;
END//

CREATE PROCEDURE usp_User_getUser(IN nNo INT)
BEGIN
  SELECT nUserNo, sUserID, sUserPW, sUserName, nAuthID, nGender, bIsBlock, sUserIP, dRegDate
    FROM tUser WHERE nUserNo = nNo;
END//

-- Answers 1 when the agreement row of the account was changed; leaves the answer unset when
-- the account has no such row.
CREATE PROCEDURE usp_KVX_setPayAgreement(IN nNo INT, IN nRow INT, IN nNewState INT,
                                         OUT nResult INT)
BEGIN
  IF EXISTS (SELECT 1 FROM tPayAgreement WHERE nRowNo = nRow AND nUserNo = nNo) THEN
    UPDATE tPayAgreement SET nState = nNewState WHERE nRowNo = nRow;
    SET nResult = 1;
  END IF;
END//

-- The last agreement of the account's parent, whichever child it was recorded for.
CREATE PROCEDURE usp_KVX_getPayAgreement(IN nNo INT, IN nWhich INT)
BEGIN
  SELECT a.nRowNo, a.nUserNo, a.sParentName, a.sParentJuminNo, a.sPhone, a.nState,
         a.sApplyDate, a.sExpireDate
    FROM tPayAgreement a
   WHERE a.nKind = nWhich
     AND (a.nUserNo = nNo
          OR a.sParentJuminNo = (SELECT sParentsJuminNo FROM tUserParents WHERE nUserNo = nNo))
   ORDER BY a.nRowNo DESC
   LIMIT 1;
END//

-- Leaves the output unset for an account without a cash row of that kind.
CREATE PROCEDURE usp_Cash_getCash(IN nNo INT, IN nKind TINYINT, OUT nCashOut INT)
BEGIN
  SELECT nCash INTO nCashOut FROM tCash WHERE nUserNo = nNo AND nCashType = nKind;
END//

CREATE PROCEDURE usp_Cash_setCash(IN nNo INT, IN nKind TINYINT, IN nAmount INT,
                                  IN sReason VARCHAR(20))
BEGIN
  INSERT INTO tCash (nUserNo, nCashType, nCash) VALUES (nNo, nKind, nAmount)
    ON DUPLICATE KEY UPDATE nCash = nCash + nAmount;
  INSERT INTO tCashLog (nUserNo, nCashType, nAmount, sText) VALUES (nNo, nKind, nAmount, sReason);
END//

CREATE PROCEDURE usp_KVX_getPayList(IN nNo INT)
BEGIN
  SELECT nOrderNo, dDate, sMethod, nCash, sPgTID FROM tPay WHERE nUserNo = nNo ORDER BY dDate;
END//

CREATE PROCEDURE usp_KVX_getBuyList(IN nNo INT)
BEGIN
  SELECT nOrderNo, dDate, nGoodsNo, sGoodsName, nUnitCount, sUnit, nTaker, sOrderType, nPrice,
         sPointType
    FROM tBuy WHERE nUserNo = nNo ORDER BY dDate;
END//

CREATE PROCEDURE usp_Pcbang_getPcbangList()
BEGIN
  SELECT nPcbangNo, nMasterNo, sName, sBizNo, sPhone, sFax, sManager, sManagerPhone, nReserved,
         sAddr1, sAddr2, sAddr3, sAddr4, sAddr5, sProgram, nPcCount, nGrade, dDate, sLocation
    FROM tPcbang ORDER BY nPcbangNo;
END//

CREATE PROCEDURE usp_Pcbang_setConfirm(IN nNo INT, IN nNewGrade INT)
BEGIN
  UPDATE tPcbang SET nGrade = nNewGrade WHERE nPcbangNo = nNo;
END//

DELIMITER ;
