-- What the account editor's IP block page shows beside the range of 11_accountlog.sql: ranges
-- stored as the page writes them, two of them starting at the same address, which the stand-in
-- keeps apart as the game's database does.
USE kvx_accountlog;

ALTER TABLE tIPBlock DROP PRIMARY KEY, ADD PRIMARY KEY (sStartIP, sEndIP);

INSERT INTO tIPBlock (sStartIP, sEndIP, sDescription, dDate) VALUES
  ('192.168.001.000', '192.168.001.255', 'office LAN', '2010-03-01 12:00:00'),
  ('192.168.001.000', '192.168.001.127', 'office LAN, first half', '2010-03-02 12:00:00'),
  ('203.000.113.000', '203.000.113.255', 'test net', '2010-03-03 12:00:00');
