#!/bin/sh
# A polite stop of a headless run: polite_stop.sh QUORVANE FOLDER SIGNAL.
# Runs the store until quit (--frames 0), sends SIGNAL once the store stands, and expects the
# run to end with status 0 and the game saved, as quitting does.
set -u
game=$1
folder=$2
signal=$3
rm -rf "$folder"
mkdir -p "$folder"
"$game" --headless --scene store --frames 0 --data-dir "$folder/data" --config-dir "$folder/config" \
  >"$folder/out.txt" 2>&1 &
pid=$!
# The store stands once its statistics store is open (a few frames; longer on a slow
# sanitizer build): wait for that line, for at most 30 s, then a moment more.
tries=0
until grep -q "SQLite" "$folder/out.txt" 2>/dev/null || [ "$tries" -ge 300 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
sleep 0.3
kill -s "$signal" "$pid"
wait "$pid"
status=$?
cat "$folder/out.txt"
if [ "$status" -ne 0 ]; then
  echo "polite_stop: the run ended with status $status" >&2
  exit 1
fi
if [ ! -s "$folder/data/GameData.dat" ]; then
  echo "polite_stop: the game was not saved" >&2
  exit 1
fi
grep -q "stopped by a signal" "$folder/out.txt"
