-- Player reports for the report viewer: reports 100 and 101 of world 1 and report 102 of
-- world 2, each with a chat log. The chat logs are the game's bytes:
-- lines end in a newline byte, empty lines are kept, and Korean lines are in the game's code
-- page (CP949).
SET NAMES utf8mb4;
USE kvx_accountlog;

INSERT INTO tReport (nReportNo, sReportType, nReporterNo, sReporterID, sHarmerID, nWorldNo,
                     sReason, bChatLog, dDate, nResult, sComment) VALUES
  (100, 'abuse', 1001, 'Aldric', 'Garrick', 1, 'threats at the market of Rou',
   CONCAT('Garrick: give me the sword or else', X'0A', X'0A',
          'Aldric: no, stop following me', X'0A',
          'Garrick: ', X'c1b6bdc9c7d8', X'0A'),
   '2010-03-07 20:15:00', 0, ''),
  (102, 'spam', 1001, 'Halvard', 'Isolde', 2, 'floods the trade channel',
   CONCAT('Isolde: cheap gold, visit our site', X'0A',
          'Isolde: cheap gold, visit our site', X'0A',
          'Halvard: ', X'bec8b3e7c7cfbcbcbfe4', '?'),
   '2010-03-07 21:40:00', 2, 'waiting for a second report'),
  (101, 'cheat', 1003, 'Fenna', 'Corvin', 1, 'walks through walls near the castle',
   CONCAT('Fenna: how did you get in there?', X'0A', 'Corvin: magic'),
   '2010-03-08 09:05:00', 1, 'moved back, warned');
