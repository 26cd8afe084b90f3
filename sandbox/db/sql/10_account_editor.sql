-- What the account editor shows and changes on the stand-in account database: the fields of
-- the seeded accounts that its base page shows beside those of 10_account.sql, an account
-- stored as deleted, one whose name and address hold apostrophes, the ten login authorities,
-- and the parents' agreement procedure with its answers.
SET NAMES utf8mb4;
USE kvx_account;

INSERT INTO tZipCode VALUES (3, '403-010', '인천 부평구 부평동'), (4, 'D02-X285', 'Dublin 2');

INSERT INTO tAuthority VALUES (3, 'Trial', 1), (4, 'Premium', 1), (5, 'Streamer', 1),
  (6, 'Partner', 0), (7, 'Moderator', 1), (8, 'Developer', 0);

UPDATE tUser SET sQuestion = 'First pet?', sAnswer = 'Tama', sMobileNo = '010-9876-5432',
                 bIsMail = 1
 WHERE nUserNo = 1001;
UPDATE tUser SET sQuestion = 'Home town?', sAnswer = 'Busan', sMobileNo = '010-2222-3333'
 WHERE nUserNo = 1002;

-- 1006 was deleted by the game's web site, which leaves the ID as it was: a Write from the
-- account editor gives it its '@' ID. 1007 shows apostrophes that the editor keeps as they are.
INSERT INTO tUser (nUserNo, sUserID, sUserPW, sUserName, sJuminNo, sQuestion, sAnswer, sEmail,
                   sPhoneNo, sMobileNo, nZipNo, sAddress, nAuthID, nGender, bIsMail, bIsBlock,
                   bIsDelete, nLoginCount, nPlayTime, sUserIP, dRegDate, dLastLogin) VALUES
  (1006, 'carol', 'carolpw', 'Carol Yoon', '870707-2456789', 'Best friend?', 'Mina',
   'carol@example.org', '032-555-0101', '010-4444-5555', 3, 'Incheon 6', 3, 0, 0, 0, 1, 41,
   1260, '127.0.0.6', '2010-06-06 06:06:06', '2010-06-30 23:59:00'),
  (1007, 'obrien', 'obrienpw', 'Sean O''Brien', '760808-1567890', 'Mother''s name?',
   'Maire', 'sean.obrien@example.org', '+353-1-555-0199', '+353-87-555-0100', 4,
   '12 King''s Road, Dublin', 4, 1, 1, 0, 0, 7, 95, '127.0.0.7', '2009-08-08 08:08:08',
   '2010-03-01 20:00:00');

INSERT INTO tUserParents VALUES (1007, 'Mary O''Brien', '500101-2222222', '+353-1-555-0198');

DROP PROCEDURE usp_KVX_setPayAgreement;

DELIMITER //

-- Answers 0 when the agreement row was set, -1 when there is no such row, -2 when the row is
-- another account's.
CREATE PROCEDURE usp_KVX_setPayAgreement(IN nNo INT, IN nRow INT, IN nNewState INT,
                                         OUT nResult INT)
BEGIN
  DECLARE nOwner INT DEFAULT NULL;
  SELECT nUserNo INTO nOwner FROM tPayAgreement WHERE nRowNo = nRow;
  IF nOwner IS NULL THEN
    SET nResult = -1;
  ELSEIF nOwner <> nNo THEN
    SET nResult = -2;
  ELSE
    UPDATE tPayAgreement SET nState = nNewState WHERE nRowNo = nRow;
    SET nResult = 0;
  END IF;
END//

DELIMITER ;
