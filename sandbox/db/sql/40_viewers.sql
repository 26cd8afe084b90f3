-- What the log viewer's account and game-data viewers show beyond the seed of the worlds: the
-- account search by the six kinds the account viewer offers, and an item of a deleted character,
-- which the game-data viewer lists only with "Include Deleted Character".
SET NAMES utf8mb4;
USE kvx_account;

DROP PROCEDURE usp_UserSearch;

DELIMITER //

-- Kinds, as the account viewer names them: 0 user ID, 1 user name, 2 resident number (each a
-- part of the text), 3 login authority, 4 gender, 5 block (each a number equal to the text).
CREATE PROCEDURE usp_UserSearch(IN nKind INT, IN sText VARCHAR(200))
BEGIN
  DECLARE sLike VARCHAR(210) DEFAULT CONCAT('%', sText, '%');
  SELECT nUserNo, sUserID, sUserPW, sUserName, sJuminNo, sQuestion, sAnswer, sEmail, sPhoneNo,
         sMobileNo, nZipNo, sAddress, nGender, bIsMail, bIsBlock, bIsDelete, nAuthID,
         nLoginCount, nPlayTime, sUserIP, dRegDate, dLastLogin
    FROM tUser
   WHERE (nKind = 0 AND sUserID LIKE sLike)
      OR (nKind = 1 AND sUserName LIKE sLike)
      OR (nKind = 2 AND sJuminNo LIKE sLike)
      OR (nKind = 3 AND CAST(nAuthID AS CHAR) = sText)
      OR (nKind = 4 AND CAST(nGender AS CHAR) = sText)
      OR (nKind = 5 AND CAST(bIsBlock AS CHAR) = sText)
   ORDER BY nUserNo;
END//

DELIMITER ;

USE kvx_character1;

-- Elwin~1005 was deleted with an Event Token in the first place of its inventory; its key is
-- that of world 1, made on 2010-01-05 10:00:00 with serial 1 by method 1.
INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, nItemID, nFlags, dDate)
VALUES (189479388570714624, 8, 1005, 0, 45, 0, '2010-01-05 10:00:00');
