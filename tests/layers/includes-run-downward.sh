#!/bin/sh
# Fails when a source file includes a header of a layer above its own. The layers, from the
# bottom up; folders on one line are one layer and may include each other.
#   usage: includes-run-downward.sh SOURCE_DIR
set -eu
cd "${1:?usage: $0 SOURCE_DIR}"

layers='
engine
config
profile
frame
audio
services
round inhabitants
frontend
legacy
app
'

rank_of() {
    echo "$layers" | awk -v d="$1" 'NF { n++; for (i = 1; i <= NF; i++) if ($i == d) { print n; exit } }'
}

folders=$(echo "$layers" | tr ' ' '\n' | grep .)
status=0
for folder in $folders; do
    [ -d "$folder" ] || continue
    own=$(rank_of "$folder")
    for upper in $folders; do
        [ "$(rank_of "$upper")" -gt "$own" ] || continue
        found=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"$upper/" "$folder" || true)
        [ -n "$found" ] || continue
        echo "$found" | sed "s|\$|   ($folder/ is below $upper/)|"
        status=1
    done
done
[ "$status" -eq 0 ] && echo "every include runs down the layers"
exit "$status"
