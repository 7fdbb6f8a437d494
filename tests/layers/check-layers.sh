#!/usr/bin/env bash
# Fails when a source file of a layer includes a header of a layer above its
# own, or of the other layer of its rank. Files outside the layers' folders
# (the program's main) stand above them all.
set -u
src=${1:?usage: check-layers.sh <source folder>}
declare -A rank=([support]=0 [game]=1 [imagery]=2 [board]=3 [storage]=3 [dialogs]=4 [about]=5 [shell]=6)
status=0
while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  own=${rel%%/*}
  [[ $rel == */* && -n ${rank[$own]+set} ]] || continue
  while IFS=: read -r line target; do
    layer=${target%%/*}
    [[ $target == */* && -n ${rank[$layer]+set} && $layer != "$own" ]] || continue
    if (( rank[$layer] >= rank[$own] )); then
      echo "$rel:$line includes \"$target\": $layer is not below $own"
      status=1
    fi
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" | sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/')
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
exit $status
