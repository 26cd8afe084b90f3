-- Stand-in statistics database: samples of the number of connected users per world, and the
-- procedure that reads them by a WHERE clause the statistics form builds.
SET NAMES utf8mb4;
USE kvx_statistics;

CREATE TABLE tSameTimeChar (
  nNo INT AUTO_INCREMENT PRIMARY KEY,
  dDate DATETIME NOT NULL,
  nWorld TINYINT UNSIGNED NOT NULL,
  nUsers INT NOT NULL
);

INSERT INTO tSameTimeChar (dDate, nWorld, nUsers) VALUES
  ('2010-03-05 00:00:00', 1, 120), ('2010-03-05 00:00:00', 2, 80),
  ('2010-03-05 00:10:00', 1, 131), ('2010-03-05 00:10:00', 2, 77),
  ('2010-03-05 00:20:00', 1, 140), ('2010-03-05 00:20:00', 2, 75),
  ('2010-03-06 00:00:00', 1, 99);

DELIMITER //

CREATE PROCEDURE p_SameTimeChar_Query(IN sCondition VARCHAR(255))
BEGIN
  SET @sql = CONCAT('SELECT nNo, dDate, nWorld, nUsers FROM tSameTimeChar',
                    IF(sCondition = '', '', CONCAT(' WHERE ', sCondition)),
                    ' ORDER BY dDate, nWorld');
  PREPARE stmt FROM @sql;
  EXECUTE stmt;
  DEALLOCATE PREPARE stmt;
END//

DELIMITER ;
