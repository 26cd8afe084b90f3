-- World 1's open guild tournament: guilds enough to fill its places, and a tournament still
-- in its invitation stage, the latest of the world, so the tournament form can change it.
USE kvx_character1;

INSERT INTO tGuild (nGuildNo, sName, nMaxMembers, dCreateDate) VALUES
(21, 'Ashgrove', 20, '2009-06-01 12:00:00'), (22, 'Stormcrest', 20, '2009-06-02 12:00:00'),
(23, 'Duskmere', 20, '2009-06-03 12:00:00'), (24, 'Frostvale', 20, '2009-06-04 12:00:00'),
(25, 'Thornwall', 20, '2009-06-05 12:00:00');

SET @open_tournament = UNIX_TIMESTAMP('2030-06-01 12:00:00');
INSERT INTO tGuildTournament (nTournamentKey, nKey, nValue)
WITH RECURSIVE n (i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 30)
SELECT @open_tournament, 0, 1
UNION ALL SELECT @open_tournament, 1000 + i, ELT(i + 1, 1, 2, 3, 21, 22, 23, 24, 25) FROM n
          WHERE i < 8
UNION ALL SELECT @open_tournament, 1000 + i, 0 FROM n WHERE i BETWEEN 8 AND 15
UNION ALL SELECT @open_tournament, 2000 + i, 0 FROM n WHERE i < 16
UNION ALL SELECT @open_tournament, 3000 + i, 0 FROM n
UNION ALL SELECT @open_tournament, 4000 + i, @open_tournament + i * 86400 FROM n WHERE i < 9;
