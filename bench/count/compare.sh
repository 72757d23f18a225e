#!/usr/bin/env bash
# Counts each case of the counting drivers under callgrind in this tree and in an earlier commit,
# side by side, and prints the two instruction counts and their ratio (this tree / earlier).
#
#   bench/count/compare.sh [CASE...]          every case when none is named
#
# BASE      the earlier commit (b501868)
# RUNS      runs of each case in each build (2). A case whose runs differ is marked "varies":
#           its line compares the earlier build's smallest count with this tree's largest, and
#           the range of each follows below it
# JOBS      cases counted at once (4); a count does not depend on it
# COUNT_DIR where the builds and counts go (build/count); the earlier commit is checked out there
#           in a git worktree of its own, detached (git worktree remove --force COUNT_DIR/base-src
#           takes it away).
#
# Both trees are built with the same compiler and flags, given here, not each tree's own: the
# libraries of this tree keep every call a call (-fno-optimize-sibling-calls, for the crash
# table's stacks), so the earlier tree is compiled with it too, drivers included. The drivers of
# this tree are copied into the earlier tree and built there against its own headers.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
base=${BASE:-b501868}
runs=${RUNS:-2}
jobs=${JOBS:-4}
out=${COUNT_DIR:-$root/build/count}
model_cases=(open40 open4000 openlist60 openfolder300 change40 change400 change4000 keys150
             reset40 reset4000 create40 create4000)
tab_cases=(switch40 switch4000 fileopen40 fileopen4000)
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=("${model_cases[@]}" "${tab_cases[@]}")

mkdir -p "$out"
base_src=$out/base-src
base_commit=$(git -C "$root" rev-parse --verify "$base^{commit}")
if [ ! -e "$base_src/.git" ]; then
  git -C "$root" worktree add --quiet --detach "$base_src" "$base_commit" >/dev/null
elif [ "$(git -C "$base_src" rev-parse HEAD)" != "$base_commit" ]; then
  git -C "$base_src" checkout --quiet --detach --force "$base_commit"
fi
# The drivers as they are in this tree; the earlier tree gets the same CMake lines.
git -C "$base_src" checkout --force -- . 2>/dev/null
mkdir -p "$base_src/bench/count"
cp "$root"/bench/count/{CountSetup.h,CountMain.cpp,CountTabs.cpp,Count.cmake} "$base_src/bench/count/"
grep -q 'bench/count/Count.cmake' "$base_src/CMakeLists.txt" ||
  echo 'include(${CMAKE_SOURCE_DIR}/bench/count/Count.cmake)' >>"$base_src/CMakeLists.txt"
# The earlier tree's API, the smallest adaptation of the drivers' source:
# - an open and Create File take no token of the tab door (there was none): the argument goes,
#   and so does the function that made it;
# - a modal form was shown without what Escape gives it: the handler's showModal has no FormKeep.
# An earlier tree that has them takes the drivers as they are.
if [ ! -f "$base_src/src/core/TabSaved.h" ]; then
  sed -i -e 's/DataLoadTeamFile(TabSavedForTests(), /DataLoadTeamFile(/' \
         -e 's/CreateExportFiles(TabSavedForTests(), /CreateExportFiles(/' \
         -e '/^TabSaved TabSavedForTests() /d' "$base_src/bench/count/CountMain.cpp"
fi
if ! grep -q 'FormKeep' "$base_src/src/platform/Modal.h"; then
  sed -i -e 's/int showModal(QDialog\*, platform::FormKeep)/int showModal(QDialog*)/' "$base_src/bench/count/CountSetup.h"
fi

build() {  # source folder, build folder
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS="-fno-optimize-sibling-calls" >/dev/null
  cmake --build "$2" -j "$(nproc)" --target count_gafferly count_gafferly_tabs >/dev/null
}
echo "building this tree and $base ..." >&2
build "$root" "$out/current"
build "$base_src" "$out/base"

# One count: the instructions between the driver's start and stop of the instrumentation.
count_one() {  # build name, case, run
  local bin=$out/$1/count_gafferly
  case $2 in switch* | fileopen*) bin=$out/$1/count_gafferly_tabs ;; esac
  local file=$out/counts/$1.$2.$3
  # Qt seeds its hashes at random in each process, and how long a lookup takes with it.
  if QT_HASH_SEED=0 valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$file.out" \
       "$bin" "$2" >"$file.log" 2>&1; then
    awk '/^totals:/ { print $2; exit }' "$file.out" >"$file.count"
  else
    echo FAILED >"$file.count"
  fi
}
export -f count_one
export out
mkdir -p "$out/counts"
rm -f "$out"/counts/*
for c in "${cases[@]}"; do
  for b in base current; do
    for ((r = 1; r <= runs; r++)); do echo "$b $c $r"; done
  done
done | xargs -P "$jobs" -L 1 bash -c 'count_one "$0" "$1" "$2"'

# Each build's counts of a case, smallest first, each once.
counted() {  # build name, case
  sort -n "$out"/counts/"$1"."$2".*.count | uniq | paste -sd ' '
}
printf '%-14s %16s %16s %7s\n' case "$base" "this tree" ratio
for c in "${cases[@]}"; do
  b=$(counted base "$c"); t=$(counted current "$c")
  note=""
  case "$b $t" in *FAILED*) note="  FAILED: see $out/counts/*.$c.*.log" ;; esac
  [[ $b == *" "* || $t == *" "* ]] && note="$note  varies"
  bl=${b%% *}; tl=${t##* }
  ratio=$(awk -v a="${b%% *}" -v b="$tl" 'BEGIN { if (a > 0 && b > 0) printf "%.3f", b / a; else print "-" }')
  printf '%-14s %16s %16s %7s%s\n' "$c" "$bl" "$tl" "$ratio" "$note"
  if [[ $b == *" "* || $t == *" "* ]]; then
    printf '%-14s %16s %16s\n' "" "(${b%% *}..${b##* })" "(${t%% *}..${t##* })"
  fi
done
