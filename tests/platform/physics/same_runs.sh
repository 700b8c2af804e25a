#!/bin/sh
# Two builds of the game play every world the same: a seeded autoplay of each world, headless,
# must end in the same saved record and the same screenshot with both. Used to check a change
# to the collision layer that must not change what it finds (or in what order).
#   tests/platform/physics/same_runs.sh BEFORE_BINARY AFTER_BINARY [FRAMES] [SEED]
set -eu
before=$1
after=$2
frames=${3:-7200}
seed=${4:-7}
worlds="World_Home World_GrandpaHouse World_Jungle World_LotsOfRocks World_BigTree
World_BizarreTown World_Lighthouse World_CreepyForests World_DangerousBridge World_Iceberg
World_GhostTown World_MysteriousTown World_Desert World_MountainHut World_HellSwamp
World_DevilVolcano World_CherryBlossom World_TreasureIsland World_DinoIsland"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
play() {  # binary, world, out dir
    mkdir -p "$3/data"
    "$1" --headless --autoplay --seed "$seed" --scene "$2" --frames "$frames" \
        --data-dir "$3/data" --screenshot "$3/shot.png" >"$3/out.log" 2>&1 || {
        echo "$2: $1 failed"
        cat "$3/out.log"
        return 1
    }
}
differ=0
for w in $worlds; do
    play "$before" "$w" "$work/$w/before"
    play "$after" "$w" "$work/$w/after"
    for f in shot.png $(cd "$work/$w/before/data" && ls); do
        a=$work/$w/before/$f b=$work/$w/after/$f
        [ "$f" = shot.png ] || { a=$work/$w/before/data/$f; b=$work/$w/after/data/$f; }
        if ! cmp -s "$a" "$b"; then
            echo "$w: $f differs"
            differ=1
        fi
    done
    echo "$w: $(cd "$work/$w/before/data" && ls | tr '\n' ' ')+ shot.png compared"
done
[ "$differ" = 0 ] && echo "every world ends the same" || exit 1
