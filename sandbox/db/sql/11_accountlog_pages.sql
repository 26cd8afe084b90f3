-- What the account editor's IP block and log pages show beside the rows of 11_accountlog.sql:
-- ranges stored as the page writes them, two of them starting at the same address, which the
-- stand-in keeps apart as the game's database does; and account-log entries of one account
-- around two midnights, one with a comma and quotes in its text and one of an unknown type.
SET NAMES utf8mb4;
USE kvx_accountlog;

ALTER TABLE tIPBlock DROP PRIMARY KEY, ADD PRIMARY KEY (sStartIP, sEndIP);

INSERT INTO tIPBlock (sStartIP, sEndIP, sDescription, dDate) VALUES
  ('192.168.001.000', '192.168.001.255', 'office LAN', '2010-03-01 12:00:00'),
  ('192.168.001.000', '192.168.001.127', 'office LAN, first half', '2010-03-02 12:00:00'),
  ('203.000.113.000', '203.000.113.255', 'test net', '2010-03-03 12:00:00');

INSERT INTO tAccountLog (dDate, nType, nUserNo, sUserID, nWorld, nPlayTime, nErrorCode, sIP,
                         sText) VALUES
  ('2010-03-31 23:59:59', 7, 1001, 'alice', 1, 0, 0, '127.0.0.1', 'unknown type'),
  ('2010-04-01 00:00:00', 0, 1001, 'alice', 1, 0, 3, '127.0.0.1', 'web, "beta"'),
  ('2010-04-01 12:00:00', 1, 1001, 'alice', 2, 0, 0, '127.0.0.1', 'noon'),
  ('2010-04-02 00:00:00', 2, 1001, 'alice', 1, 90, 0, '127.0.0.1', 'next midnight');
