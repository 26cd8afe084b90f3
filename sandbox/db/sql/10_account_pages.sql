-- What the account editor's cash and PC room pages show beside the rows of 10_account.sql:
-- the cash of a sibling account with a charge and a purchase, and a premium PC room.
SET NAMES utf8mb4;
USE kvx_account;

INSERT INTO tCash VALUES (1005, 1, 12000), (1005, 2, 1500);

INSERT INTO tPay (nUserNo, dDate, sMethod, nCash, sPgTID) VALUES
  (1005, '2010-03-01 09:30:00', 'bank transfer', 10000, 'PG-0103');

INSERT INTO tBuy (nUserNo, dDate, nGoodsNo, sGoodsName, nUnitCount, sUnit, nTaker, sOrderType,
                  nPrice, sPointType) VALUES
  (1005, '2010-03-02 21:00:00', 503, '경험치 두루마리', 3, 'ea', 1005, 'buy', 900, 'cash');

INSERT INTO tPcbang VALUES
  (3, 1005, 'Sun PC', '345-67-89012', '032-555-0005', '032-555-0006', 'Hong', '010-5555-0003',
   0, 'Incheon', 'Bupyeong-gu', 'Bupyeong-dong', '56', '3F', 'guard', 60, 2,
   '2009-08-01 00:00:00', 'Incheon');
