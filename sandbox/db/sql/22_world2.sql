-- World 2 has the same character and game-log databases as world 1: copy every table, view
-- and procedure of kvx_character1 and kvx_gamelog1 into kvx_character2 and kvx_gamelog2,
-- with the names of world 1's databases in their texts turned into world 2's.
CREATE DATABASE kvx_sandbox_tools;
USE kvx_sandbox_tools;

DELIMITER //

CREATE PROCEDURE copy_database(IN pFrom VARCHAR(64), IN pTo VARCHAR(64))
BEGIN
  DECLARE vDone INT DEFAULT 0;
  DECLARE vName VARCHAR(64);
  DECLARE vKind VARCHAR(16);
  DECLARE vText LONGTEXT;
  DECLARE vMode VARCHAR(512);
  DECLARE cTables CURSOR FOR
    SELECT TABLE_NAME FROM information_schema.TABLES
    WHERE TABLE_SCHEMA = pFrom AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME;
  DECLARE cViews CURSOR FOR
    SELECT TABLE_NAME, VIEW_DEFINITION FROM information_schema.VIEWS
    WHERE TABLE_SCHEMA = pFrom ORDER BY TABLE_NAME;
  DECLARE cRoutines CURSOR FOR
    SELECT name, type, CONCAT('CREATE ', type, ' `', pTo, '`.`', name, '`(',
                              CONVERT(param_list USING utf8mb4), ') ',
                              IF(type = 'FUNCTION',
                                 CONCAT('RETURNS ', CONVERT(returns USING utf8mb4), ' '), ''),
                              CONVERT(body USING utf8mb4)),
           sql_mode
    FROM mysql.proc WHERE db = pFrom ORDER BY name;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vDone = 1;

  OPEN cTables;
  copy_tables: LOOP
    FETCH cTables INTO vName;
    IF vDone THEN LEAVE copy_tables; END IF;
    EXECUTE IMMEDIATE CONCAT('CREATE TABLE `', pTo, '`.`', vName, '` LIKE `', pFrom, '`.`',
                             vName, '`');
  END LOOP;
  CLOSE cTables;

  SET vDone = 0;
  OPEN cViews;
  copy_views: LOOP
    FETCH cViews INTO vName, vText;
    IF vDone THEN LEAVE copy_views; END IF;
    EXECUTE IMMEDIATE CONCAT('CREATE VIEW `', pTo, '`.`', vName, '` AS ',
                             REPLACE(vText, CONCAT('`', pFrom, '`'), CONCAT('`', pTo, '`')));
  END LOOP;
  CLOSE cViews;

  SET vDone = 0;
  OPEN cRoutines;
  copy_routines: LOOP
    FETCH cRoutines INTO vName, vKind, vText, vMode;
    IF vDone THEN LEAVE copy_routines; END IF;
    SET vText = REPLACE(REPLACE(vText, 'kvx_character1', 'kvx_character2'),
                        'kvx_gamelog1', 'kvx_gamelog2');
    SET SESSION sql_mode = vMode;
    EXECUTE IMMEDIATE vText;
  END LOOP;
  CLOSE cRoutines;
END//

DELIMITER ;

CALL copy_database('kvx_character1', 'kvx_character2');
CALL copy_database('kvx_gamelog1', 'kvx_gamelog2');
DROP PROCEDURE copy_database;
