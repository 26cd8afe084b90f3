-- Rows the log viewer shows right after the sandbox starts: logins and logouts of the seed
-- accounts over the last days, and operator actions on both worlds, so that the date buttons
-- and the menu and work picks of the operator page find some. (The game log of world 1 is
-- seeded with its characters in 23_seed_world1.sql.)
SET NAMES utf8mb4;

USE kvx_accountlog;

-- Types as the account page names them: 0 refused login, 1 login, 2 logout, 3 block.
INSERT INTO tAccountLog (dDate, nType, nUserNo, sUserID, nWorld, nPlayTime, nErrorCode, sIP,
                         sText)
WITH RECURSIVE n (i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 29)
SELECT NOW() - INTERVAL i DAY - INTERVAL (i % 5) HOUR, 1, 1001, 'alice', 1, 0, 0, '127.0.0.1',
       'login'
FROM n
UNION ALL
SELECT NOW() - INTERVAL i DAY - INTERVAL (i % 5) HOUR + INTERVAL (30 + i) MINUTE, 2, 1001,
       'alice', 1, 30 + i, 0, '127.0.0.1', 'logout'
FROM n;

INSERT INTO tAccountLog (dDate, nType, nUserNo, sUserID, nWorld, nPlayTime, nErrorCode, sIP,
                         sText) VALUES
  (NOW() - INTERVAL 1 HOUR, 0, 1002, 'bob', 2, 0, 17, '127.0.0.2', 'refused: blocked'),
  (NOW() - INTERVAL 3 DAY, 1, 1003, '홍길동', 1, 0, 0, '127.0.0.3', 'login'),
  (NOW() - INTERVAL 3 DAY + INTERVAL 2 HOUR, 2, 1003, '홍길동', 1, 120, 0, '127.0.0.3',
   'logout'),
  (NOW() - INTERVAL 10 DAY, 1, 1004, 'sibling1', 2, 0, 0, '127.0.0.4', 'login');

USE kvx_operator;

-- Actions of the seed operators on the sandbox worlds: logons (category 100), server services
-- (101), account base (110), character base (120) and character items (121).
INSERT INTO tOPLog (dDate, nOPNo, sOPIP, nType, nTargetNo, sTarget, nValue, sText) VALUES
  (NOW() - INTERVAL 2 HOUR, 1, '192.168.10.11', 100 * 256 + 0, NULL, 'Aurelia', NULL,
   'Login'),
  (NOW() - INTERVAL 115 MINUTE, 1, '192.168.10.11', 101 * 256 + 7, NULL, 'Aurelia', NULL,
   'Start Server Zone1-0'),
  (NOW() - INTERVAL 1 HOUR, 4, '192.168.10.14', 120 * 256 + 10, 1001, 'Aurelia', 1001,
   'Character Level, Before 64, After 65'),
  (NOW() - INTERVAL 1 DAY, 4, '192.168.10.14', 121 * 256 + 12, 1001, 'Aurelia', 1001,
   'Delete Item Name ''Potion(25)'', Key ''186066592390710785'''),
  (NOW() - INTERVAL 2 DAY, 2, '192.168.10.12', 110 * 256 + 10, 1002, 'Aurelia', 0,
   'Account Block, Before 0, After 1'),
  (NOW() - INTERVAL 3 DAY, 5, '192.168.10.15', 100 * 256 + 2, NULL, 'Aurelia', NULL,
   'Invalid ID or PW'),
  (NOW() - INTERVAL 1 HOUR, 3, '192.168.10.13', 120 * 256 + 10, 1001, 'Brisa', 2001,
   'Character Fame, Before 0, After 100'),
  (NOW() - INTERVAL 5 DAY, 3, '192.168.10.13', 100 * 256 + 1, NULL, 'Brisa', NULL,
   'Log Out');
