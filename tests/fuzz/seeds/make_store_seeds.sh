#!/usr/bin/env bash
# Rewrites the database seeds of the store harnesses (needs the sqlite3 command). Small pages
# keep each seed a few hundred bytes, which the fuzzer mutates far better than a big file.
set -euo pipefail
cd "$(dirname "$0")"
rm -f save_store/*.db preferences/*.db progress/*.db
mk() { sqlite3 "$1" "PRAGMA page_size=512; $2" >/dev/null; }
ints() { python3 -c "import struct,sys; v=[int(x) for x in sys.argv[1:]]; print(struct.pack('<%di' % len(v), *v).hex())" "$@"; }
KV="CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
mk save_store/typed.db "$KV INSERT INTO kv VALUES ('i',0,5),('f',1,0.5),('b',2,1),('s',3,'text'),
  ('a',4,x'$(ints 1 2)'),('odd',4,x'010203'),('t',9,1),('n',0,NULL);"
mk save_store/empty.db "$KV"
mk save_store/nullkey.db "CREATE TABLE kv (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);
  INSERT INTO kv VALUES (NULL,0,1),('coins',0,2);"
mk save_store/othercolumns.db "CREATE TABLE kv (name TEXT, score INTEGER); INSERT INTO kv VALUES ('a',1);"
mk preferences/prefs.db "$KV INSERT INTO kv VALUES ('consent',0,1),('volume',1,0.75),('lastscene',3,'main'),
  ('legalsection',3,'textBox_tou_a');"
owned=$(python3 -c "print(' '.join('1' if i in (0,2,12,16,20,42,44) else '0' for i in range(46)))")
mk progress/progress.db "$KV INSERT INTO kv VALUES ('notbeginner',0,1),('highscore',0,1234),('coins',0,99),
  ('chosencharacter',0,20),('chosenbackground',0,44),('itempaid',4,x'$(ints $owned)'),
  ('achievements',4,x'$(ints 0 1 0 1 0 0 0 0 0 1)');"
mk progress/wrongtypes.db "$KV INSERT INTO kv VALUES ('coins',3,'many'),('itempaid',0,7),
  ('chosencharacter',0,99999),('highscore',0,-5),('achievements',4,x'');"
