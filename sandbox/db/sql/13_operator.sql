-- Stand-in operator database: the console's operators with their levels (0 Developer,
-- 1 Master, 2 Chief Operator, 3 Operator, 4 Observer, 5 Engineer) and the menu-authority
-- table, with the procedures the console calls on it.
SET NAMES utf8mb4;
USE kvx_operator;

CREATE TABLE tOperator (
  nOPNo INT AUTO_INCREMENT PRIMARY KEY,
  sOPID VARCHAR(20) NOT NULL UNIQUE,
  sOPPW VARCHAR(20) NOT NULL,
  nLevel TINYINT NOT NULL,
  dRegDate DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP
);

CREATE TABLE tKVXMenu (
  nMenuNo INT PRIMARY KEY,
  sMenuName VARCHAR(19) NOT NULL UNIQUE,
  nLevel TINYINT NOT NULL
);

INSERT INTO tOperator (nOPNo, sOPID, sOPPW, nLevel, dRegDate) VALUES
  (1, 'developer', 'dev0000', 0, '2008-01-01 09:00:00'),
  (2, 'master', 'master11', 1, '2008-01-01 09:00:00'),
  (3, 'chief', 'chief222', 2, '2008-02-01 09:00:00'),
  (4, 'operator', 'oper3333', 3, '2008-03-01 09:00:00'),
  (5, 'observer', 'obs44444', 4, '2008-04-01 09:00:00');

INSERT INTO tKVXMenu VALUES
  (0, 'AccountBase', 2), (1, 'AccountPayment', 1), (2, 'AccountAuthority', 1),
  (3, 'CharacterBase', 2), (4, 'CharacterItem', 2), (5, 'CharacterCreate', 1),
  (6, 'ItemBase', 2), (7, 'KingdomQuestSet', 0);

DELIMITER //

-- A wrong ID or password leaves the operator number unset.
CREATE PROCEDURE p_Operator_Logon(IN sID VARCHAR(20), IN sPW VARCHAR(20), OUT nNo INT,
                                  OUT nOPLevel TINYINT)
BEGIN
  SELECT nOPNo, nLevel INTO nNo, nOPLevel FROM tOperator
   WHERE sOPID = sID AND sOPPW = BINARY sPW;
END//

CREATE PROCEDURE p_Operator_GetAll()
BEGIN
  SELECT nOPNo, sOPID, nLevel, dRegDate FROM tOperator ORDER BY nOPNo;
END//

-- A taken ID answers the server's duplicate-key error 2627 and leaves the number unset.
CREATE PROCEDURE p_Operator_Add(OUT nNo INT, IN sID VARCHAR(20), IN sPW VARCHAR(20),
                                IN nOPLevel TINYINT)
BEGIN
  DECLARE EXIT HANDLER FOR 1062
    SIGNAL SQLSTATE '23000' SET MYSQL_ERRNO = 2627, MESSAGE_TEXT = 'duplicate key in tOperator';
  INSERT INTO tOperator (sOPID, sOPPW, nLevel) VALUES (sID, sPW, nOPLevel);
  SET nNo = LAST_INSERT_ID();
END//

-- 1 changed, 0 no such operator.
CREATE PROCEDURE p_Operator_SetPW(IN nNo INT, IN sPW VARCHAR(20), OUT nResult INT)
BEGIN
  IF EXISTS (SELECT 1 FROM tOperator WHERE nOPNo = nNo) THEN
    UPDATE tOperator SET sOPPW = sPW WHERE nOPNo = nNo;
    SET nResult = 1;
  ELSE
    SET nResult = 0;
  END IF;
END//

CREATE PROCEDURE p_Operator_SetLevel(IN nNo INT, IN nOPLevel TINYINT, OUT nResult INT)
BEGIN
  IF EXISTS (SELECT 1 FROM tOperator WHERE nOPNo = nNo) THEN
    UPDATE tOperator SET nLevel = nOPLevel WHERE nOPNo = nNo;
    SET nResult = 1;
  ELSE
    SET nResult = 0;
  END IF;
END//

-- 1 deleted, 0 no such operator.
CREATE PROCEDURE p_Operator_Del(IN nNo INT, OUT nResult TINYINT)
BEGIN
  IF EXISTS (SELECT 1 FROM tOperator WHERE nOPNo = nNo) THEN
    DELETE FROM tOperator WHERE nOPNo = nNo;
    SET nResult = 1;
  ELSE
    SET nResult = 0;
  END IF;
END//

-- The level comes back unsigned: a row saved without a choice (255, sent as -1) reads 255.
CREATE PROCEDURE p_KVXMenu_GetAuthAll()
BEGIN
  SELECT nMenuNo, sMenuName, nLevel & 255 FROM tKVXMenu ORDER BY nMenuNo;
END//

-- 1 stored, 0 no menu of that name.
CREATE PROCEDURE p_KVXMenu_SetAuth(IN sName VARCHAR(19), IN nNewLevel TINYINT, OUT nResult INT)
BEGIN
  IF EXISTS (SELECT 1 FROM tKVXMenu WHERE sMenuName = sName) THEN
    UPDATE tKVXMenu SET nLevel = nNewLevel WHERE sMenuName = sName;
    SET nResult = 1;
  ELSE
    SET nResult = 0;
  END IF;
END//

DELIMITER ;
