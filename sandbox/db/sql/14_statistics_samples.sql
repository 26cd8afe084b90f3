-- Concurrent-user samples for the statistics form's "Check Real Time Connector".
--
-- 2010-06-25, worlds 1 and 2, around a check at 10:15:20 with 30 minutes before (the span
-- 09:46:20 up to 10:16:20): the first sample at the span's first second, two samples of
-- world 1 in one minute (the later one counts), the last at the span's last second, and one
-- sample just outside each end. 2010-06-26 12:00: two samples within one minute.
SET NAMES utf8mb4;
USE kvx_statistics;

INSERT INTO tSameTimeChar (dDate, nWorld, nUsers) VALUES
  ('2010-06-25 09:46:19', 2, 999),
  ('2010-06-25 09:46:20', 1, 100), ('2010-06-25 09:46:20', 2, 50),
  ('2010-06-25 09:50:00', 1, 110),
  ('2010-06-25 09:59:30', 1, 118),
  ('2010-06-25 10:00:00', 1, 120), ('2010-06-25 10:00:00', 2, 60),
  ('2010-06-25 10:16:19', 1, 130), ('2010-06-25 10:16:19', 2, 70),
  ('2010-06-25 10:16:20', 1, 999),
  ('2010-06-26 12:00:10', 1, 5), ('2010-06-26 12:00:40', 2, 7);

-- The hour before the sandbox was started, a sample a minute for each world, so that a check
-- of the present time right after starting the sandbox finds samples.
INSERT INTO tSameTimeChar (dDate, nWorld, nUsers)
WITH RECURSIVE minutes(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM minutes WHERE n < 60)
SELECT DATE_FORMAT(NOW() - INTERVAL n MINUTE, '%Y-%m-%d %H:%i:00'), world.nWorld,
       80 * world.nWorld + (n * 7) % 23
  FROM minutes CROSS JOIN (SELECT 1 AS nWorld UNION ALL SELECT 2) AS world;
