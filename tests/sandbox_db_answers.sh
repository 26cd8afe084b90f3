#!/usr/bin/env bash
# The sandbox server answers through unixODBC under the driver name the console registers
# its data sources for, and every database of the installation is there.
set -euo pipefail
dir=${1:?usage: sandbox_db_answers.sh DIR}
# shellcheck disable=SC1091
. "$dir/env"
export ODBCSYSINI
for database in kvx_account kvx_accountlog kvx_statistics kvx_operator \
                kvx_character1 kvx_gamelog1 kvx_character2 kvx_gamelog2; do
  answer=$(echo "SELECT 40+2" | isql -b -k "$KORVIX_DB_CONNECTION;DATABASE=$database")
  grep -q '^| 42' <<<"$answer" || { echo "no answer from $database: $answer" >&2; exit 1; }
done
grep -q '^\[SQL Server\]' "$ODBCSYSINI/odbcinst.ini"
echo "all databases answer"
