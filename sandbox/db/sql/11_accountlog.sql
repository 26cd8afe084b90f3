-- Stand-in account-log database: the account log, blocked address ranges, player reports and
-- friend events, with the procedures the console calls on it. Condition parameters are WHERE
-- clauses that the console builds; an empty one matches every row.
SET NAMES utf8mb4;
USE kvx_accountlog;

CREATE TABLE tAccountLog (
  nLogNo BIGINT AUTO_INCREMENT PRIMARY KEY,
  dDate DATETIME NOT NULL,
  nType TINYINT UNSIGNED NOT NULL,
  nUserNo INT NOT NULL,
  sUserID VARCHAR(50) NOT NULL,
  nWorld TINYINT UNSIGNED NOT NULL,
  nPlayTime SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  nErrorCode SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  sIP VARCHAR(15) NOT NULL,
  sText VARCHAR(100) NOT NULL DEFAULT ''
);

CREATE TABLE tIPBlock (
  sStartIP VARCHAR(19) PRIMARY KEY,
  sEndIP VARCHAR(19) NOT NULL,
  sDescription VARCHAR(30) NOT NULL,
  dDate DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP
);

-- A report is named by its number across the worlds of the group.
CREATE TABLE tReport (
  nReportNo INT AUTO_INCREMENT,
  sReportType VARCHAR(15) NOT NULL,
  nReporterNo INT NOT NULL,
  sReporterID VARCHAR(15) NOT NULL,
  sHarmerID VARCHAR(15) NOT NULL,
  nWorldNo TINYINT UNSIGNED NOT NULL,
  sReason VARCHAR(255) NOT NULL,
  bChatLog VARBINARY(4096) NULL,
  dDate DATETIME NOT NULL,
  nResult TINYINT UNSIGNED NOT NULL DEFAULT 0,
  sComment VARCHAR(128) NOT NULL DEFAULT '',
  PRIMARY KEY (nReportNo)
);

CREATE TABLE tEventFriend (
  nUserNo INT NOT NULL,
  nEventCharNo INT NOT NULL,
  nFriendCharNo INT NOT NULL,
  nWorld TINYINT UNSIGNED NOT NULL,
  bComplete TINYINT UNSIGNED NOT NULL,
  dDate DATETIME NOT NULL
);

INSERT INTO tAccountLog (dDate, nType, nUserNo, sUserID, nWorld, nPlayTime, nErrorCode, sIP,
                         sText) VALUES
  ('2010-03-05 14:37:12', 1, 1001, 'alice', 1, 0, 0, '127.0.0.1', 'login'),
  ('2010-03-05 16:02:40', 2, 1001, 'alice', 1, 85, 0, '127.0.0.1', 'logout'),
  ('2010-03-06 09:15:00', 1, 1002, 'bob', 2, 0, 0, '127.0.0.2', 'login'),
  ('2010-03-06 09:15:05', 3, 1002, 'bob', 2, 0, 17, '127.0.0.2', 'refused: blocked');

INSERT INTO tIPBlock (sStartIP, sEndIP, sDescription, dDate) VALUES
  ('10.1.0.0', '10.1.255.255', 'abuse 2010-02', '2010-02-11 10:00:00');

INSERT INTO tReport (sReportType, nReporterNo, sReporterID, sHarmerID, nWorldNo, sReason,
                     bChatLog, dDate, nResult, sComment) VALUES
  ('abuse', 1001, 'AliceChar', 'Griefer01', 1, 'insults in town chat',
   'Griefer01: you are slow\r\nAliceChar: please stop', '2010-03-05 15:00:00', 0, ''),
  ('bot', 1002, 'BobChar', 'Farmer99', 2, 'farms the same field all night', NULL,
   '2010-03-06 03:00:00', 2, 'watching');

INSERT INTO tEventFriend VALUES
  (1001, 5001, 6001, 1, 1, '2010-03-01 12:00:00'),
  (1001, 5001, 6002, 1, 0, '2010-03-02 12:00:00');

DELIMITER //

-- The log rows under the names the log viewer's filter offers, joined with the accounts.
CREATE FUNCTION account_log_join() RETURNS TEXT DETERMINISTIC
  RETURN CONCAT('FROM (SELECT nLogNo, dDate, nUserNo, sUserID, nType, sIP, nPlayTime, sText, ',
                'nErrorCode, nWorld AS nWorldNo FROM tAccountLog) a ',
                'JOIN (SELECT nUserNo AS nAccountNo, sUserID, bIsDelete ',
                'FROM kvx_account.tUser) b ON a.nUserNo = b.nAccountNo ')//

CREATE PROCEDURE p_AccountLog_Get(IN sCondition TEXT)
BEGIN
  SET @sql = CONCAT('SELECT nLogNo, dDate, nType, nUserNo, nWorld, nPlayTime, nErrorCode, sIP, ',
                    'sUserID, sText FROM tAccountLog',
                    IF(sCondition = '', '', CONCAT(' WHERE ', sCondition)), ' ORDER BY nLogNo');
  PREPARE stmt FROM @sql;
  EXECUTE stmt;
  DEALLOCATE PREPARE stmt;
END//

-- sCondition follows the join of the log rows (a) with their accounts (b), as the log viewer
-- builds it: it may add to the join condition and then bring its own WHERE clause.
CREATE PROCEDURE p_AccountLog_GetLog(IN sCondition TEXT)
BEGIN
  SET @sql = CONCAT('SELECT a.nLogNo, a.dDate, a.nUserNo, a.sUserID, a.nType, a.sIP, ',
                    'a.nPlayTime, a.sText, a.nErrorCode, a.nWorldNo ', account_log_join(),
                    sCondition, ' ORDER BY a.nLogNo');
  PREPARE stmt FROM @sql;
  EXECUTE stmt;
  DEALLOCATE PREPARE stmt;
END//

CREATE PROCEDURE p_AccountLog_GetLogCount(IN sCondition TEXT, OUT nCount INT)
BEGIN
  SET @sql = CONCAT('SELECT COUNT(*) INTO @count ', account_log_join(), sCondition);
  PREPARE stmt FROM @sql;
  EXECUTE stmt;
  DEALLOCATE PREPARE stmt;
  SET nCount = @count;
END//

-- 1 when the address lies in a blocked range.
CREATE PROCEDURE p_IPBlock_IsBlock(IN nValue INT, IN sIP VARCHAR(19), OUT bBlocked TINYINT)
BEGIN
  SET bBlocked = EXISTS (SELECT 1 FROM tIPBlock
                          WHERE INET_ATON(sIP) BETWEEN INET_ATON(sStartIP) AND INET_ATON(sEndIP));
END//

-- 0 added; 1 an address is not an IPv4 address or the range is reversed; 2627 the range
-- exists (the server's duplicate-key error).
CREATE PROCEDURE p_IPBlock_Add(IN sStart VARCHAR(19), IN sEnd VARCHAR(19),
                               IN sDesc VARCHAR(30), OUT nResult INT)
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1062 SET nResult = 2627;
  IF INET_ATON(sStart) IS NULL OR INET_ATON(sEnd) IS NULL
     OR INET_ATON(sStart) > INET_ATON(sEnd) THEN
    SET nResult = 1;
    LEAVE proc;
  END IF;
  INSERT INTO tIPBlock (sStartIP, sEndIP, sDescription) VALUES (sStart, sEnd, sDesc);
  SET nResult = 0;
END//

CREATE PROCEDURE p_IPBlock_GetList()
BEGIN
  SELECT sStartIP, sEndIP, sDescription, dDate FROM tIPBlock ORDER BY INET_ATON(sStartIP);
END//

-- 0 deleted, 1 no range starts at that address.
CREATE PROCEDURE p_IPBlock_Delete(IN sIP VARCHAR(19), OUT nResult INT)
BEGIN
  IF EXISTS (SELECT 1 FROM tIPBlock WHERE sStartIP = sIP) THEN
    DELETE FROM tIPBlock WHERE sStartIP = sIP;
    SET nResult = 0;
  ELSE
    SET nResult = 1;
  END IF;
END//

-- The reports under the names the report viewer's filter offers.
CREATE VIEW vReport AS
  SELECT nReportNo AS nRegNumber, sReportType AS nType, nReporterNo AS nReporter,
         sReporterID AS sReporterCharID, sHarmerID AS sHarmer, nWorldNo, sReason, bChatLog,
         dDate AS dReportDate, nResult, sComment
    FROM tReport//

-- sWhere is the report viewer's WHERE clause over vReport, its WHERE included.
CREATE PROCEDURE p_Report_Get_Count_KVX(IN sWhere TEXT, OUT nCount INT)
BEGIN
  SET @sql = CONCAT('SELECT COUNT(*) INTO @count FROM vReport ', sWhere);
  PREPARE stmt FROM @sql;
  EXECUTE stmt;
  DEALLOCATE PREPARE stmt;
  SET nCount = @count;
END//

CREATE PROCEDURE p_Report_Get_KVX(IN sWhere TEXT)
BEGIN
  SET @sql = CONCAT('SELECT nRegNumber, nType, nReporter, sReporterCharID, sHarmer, nWorldNo, ',
                    'sReason, bChatLog, dReportDate, nResult, sComment FROM vReport ', sWhere,
                    ' ORDER BY nRegNumber');
  PREPARE stmt FROM @sql;
  EXECUTE stmt;
  DEALLOCATE PREPARE stmt;
END//

-- Answers 1 when the report exists and was updated, 0 otherwise.
CREATE PROCEDURE p_Report_Deal_KVX(IN nNo INT, IN nNewResult TINYINT UNSIGNED,
                                   IN sNewComment VARCHAR(128), OUT nAnswer TINYINT UNSIGNED)
BEGIN
  UPDATE tReport SET nResult = nNewResult, sComment = sNewComment WHERE nReportNo = nNo;
  SET nAnswer = EXISTS (SELECT 1 FROM tReport WHERE nReportNo = nNo);
END//

CREATE PROCEDURE p_Event_Friend_Get(IN nNo INT)
BEGIN
  SELECT nUserNo, nEventCharNo, nFriendCharNo, nWorld, bComplete, dDate
    FROM tEventFriend WHERE nUserNo = nNo ORDER BY dDate;
END//

DELIMITER ;
