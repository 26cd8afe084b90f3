-- Rows the log viewer's misc logs show right after the sandbox starts. Event Friend: bob's
-- friend-event entries name his characters, alice's Aldric and a character that no longer
-- exists. Money Viewer (world 1, minimum 1000000): sibling2 is rich in storage only and has
-- no character in the world; alice, bob and Hilde's account (admin level 1) come from the
-- world's seed rows.
SET NAMES utf8mb4;

USE kvx_accountlog;

INSERT INTO tEventFriend VALUES
  (1002, 1003, 1001, 1, 1, '2010-03-10 09:15:00'),
  (1002, 1004, 999999, 1, 0, '2010-03-11 21:40:05');

USE kvx_character1;

INSERT INTO tUserStorage (nUserNo, nMoney) VALUES (1005, 7500000);
