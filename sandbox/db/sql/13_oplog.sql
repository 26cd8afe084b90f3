-- Stand-in operator action log of the operator database: one row per action an operator
-- took through the console, written by the p_OPLog_Add_* procedures and read back by the log
-- viewer's operator page.
SET NAMES utf8mb4;
USE kvx_operator;

CREATE TABLE tOPLog (
  nLogNo INT AUTO_INCREMENT PRIMARY KEY,
  dDate DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  nOPNo INT NOT NULL,
  sOPIP VARCHAR(20) NOT NULL,
  nType INT NOT NULL,
  nTargetNo INT NULL,
  sTarget VARCHAR(50) NULL,
  nValue INT NULL,
  sText VARCHAR(256) NOT NULL
);

-- The rows under the names the log viewer's operator page searches by: the target number is
-- the account, the target text the world, the value the character.
CREATE VIEW vOPLog AS
  SELECT nLogNo, dDate, nOPNo AS nOperNo, sOPIP AS sIP, nType, nTargetNo AS nUserNo,
         sTarget AS sServer, nValue AS nCharNo, sText
  FROM tOPLog;

DELIMITER //

-- Every writer answers 1 when the row was stored; a row without an action type (0) is not
-- an action, so it answers 0 and stores nothing.
CREATE PROCEDURE p_OPLog_Add_All(IN nNo INT, IN sIP VARCHAR(20), IN nTypeCode INT,
                                 IN nTarget INT, IN sTargetText VARCHAR(50), IN nVal INT,
                                 IN sDesc VARCHAR(256), OUT nRet INT)
BEGIN
  SET nRet = 0;
  IF nTypeCode <> 0 THEN
    INSERT INTO tOPLog (nOPNo, sOPIP, nType, nTargetNo, sTarget, nValue, sText)
      VALUES (nNo, sIP, nTypeCode, nTarget, sTargetText, nVal, sDesc);
    SET nRet = 1;
  END IF;
END//

CREATE PROCEDURE p_OPLog_Add_ToIP(IN nNo INT, IN sIP VARCHAR(20), IN nTypeCode INT,
                                  IN sTargetText VARCHAR(50), IN sDesc VARCHAR(256),
                                  OUT nRet INT)
BEGIN
  SET nRet = 0;
  IF nTypeCode <> 0 THEN
    INSERT INTO tOPLog (nOPNo, sOPIP, nType, sTarget, sText)
      VALUES (nNo, sIP, nTypeCode, sTargetText, sDesc);
    SET nRet = 1;
  END IF;
END//

CREATE PROCEDURE p_OPLog_Add_ToUserNo(IN nNo INT, IN sIP VARCHAR(20), IN nTypeCode INT,
                                      IN nUserNo INT, IN sTargetText VARCHAR(50),
                                      IN sDesc VARCHAR(256), OUT nRet INT)
BEGIN
  SET nRet = 0;
  IF nTypeCode <> 0 THEN
    INSERT INTO tOPLog (nOPNo, sOPIP, nType, nTargetNo, sTarget, sText)
      VALUES (nNo, sIP, nTypeCode, nUserNo, sTargetText, sDesc);
    SET nRet = 1;
  END IF;
END//

-- The condition is the console's own text, WHERE clause and all, over the columns as the log
-- viewer names them.
CREATE PROCEDURE p_OPLog_Get(IN sCondition TEXT)
BEGIN
  SET @oplog_get = CONCAT('SELECT nLogNo, dDate, nOperNo, sIP, nType, nUserNo, sServer, ',
                          'nCharNo, sText FROM vOPLog', sCondition, ' ORDER BY nLogNo');
  PREPARE oplog_get FROM @oplog_get;
  EXECUTE oplog_get;
  DEALLOCATE PREPARE oplog_get;
END//

CREATE PROCEDURE p_OPLog_GetCount(IN sCondition TEXT, OUT nCount INT)
BEGIN
  SET @oplog_count = CONCAT('SELECT COUNT(*) INTO @oplog_rows FROM vOPLog', sCondition);
  PREPARE oplog_count FROM @oplog_count;
  EXECUTE oplog_count;
  DEALLOCATE PREPARE oplog_count;
  SET nCount = @oplog_rows;
END//

DELIMITER ;
