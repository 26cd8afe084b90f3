-- The databases of one sandbox installation: one account group with its log and statistics
-- databases, the operator database, and the character and game-log databases of two worlds.
CREATE DATABASE kvx_account;
CREATE DATABASE kvx_accountlog;
CREATE DATABASE kvx_statistics;
CREATE DATABASE kvx_operator;
CREATE DATABASE kvx_character1;
CREATE DATABASE kvx_gamelog1;
CREATE DATABASE kvx_character2;
CREATE DATABASE kvx_gamelog2;
