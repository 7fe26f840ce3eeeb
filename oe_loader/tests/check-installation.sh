#!/usr/bin/env bash
# The build folder as an installation, seen through cadhost.
#   check-installation.sh classes CADHOST LOADER.cpp OUTDIR
#     The loader loaded into an empty drawing says nothing and offers every
#     class of every module of its list: the classes the modules register
#     when each is loaded by itself, no more and no fewer.
#   check-installation.sh demand CADHOST OUTDIR DRAWING=WHAT...
#     After one run with the loader has written the registry's demand-load
#     entries (in a registry of the test's own), each drawing opened without
#     --load brings WHAT: "every" (the demand-load entry starts the loader,
#     which loads every module of its list) or "none" (its class table names
#     no application with an entry; its objects stay proxies).
#   check-installation.sh copy CADHOST OUTDIR
#     The build folder copied elsewhere, under folder names of any bytes the
#     file system takes, runs from its own files: the loader loads every
#     module silently; a copy lacking a library or module names that one.
set -euo pipefail
mode="$1" cadhost="$2"
shift 2
fail() { echo "check-installation: $*" >&2; exit 1; }
loader=krv_oe_loader201_x64.dbx

# The classes the modules of a run offer (name, DXF name, application).
offered() { sed -n '/^# classes of the loaded modules/,$p' "$1" | sed -n 's/^  //p' | sort; }
empty() { printf '0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n' > "$1"; }

case "$mode" in
classes)
  list="$1" out="$2"
  rm -rf "$out" && mkdir -p "$out"
  unset KRV_REGISTRY_FILE
  empty "$out/empty.dxf"
  "$cadhost" --load "$loader" --list "$out/empty.dxf" > "$out/loader-list.txt" 2> "$out/loader-messages.txt" ||
    fail "the loader did not load"
  [ ! -s "$out/loader-messages.txt" ] || fail "the loader reported: $(cat "$out/loader-messages.txt")"
  offered "$out/loader-list.txt" > "$out/loader-classes.txt"
  # The object modules of the loader's list, in its order.
  modules="$(sed -n '/^const Row kCoreRows/,/^std::wstring fileNameOf/p' "$list" | grep -o 'L"[^"]*\.dbx"' |
             sed 's/^L"//; s/"$//')"
  [ "$(echo "$modules" | wc -l)" -ge 18 ] || fail "the list of $list was not found"
  : > "$out/before.txt"
  for module in $modules; do
    "$cadhost" --load "$module" --list "$out/empty.dxf" > "$out/$module-list.txt" 2> /dev/null ||
      fail "$module did not load by itself"
    offered "$out/$module-list.txt" > "$out/$module-classes.txt"
    sort -u "$out/before.txt" "$out/$module-classes.txt" -o "$out/before.txt"
  done
  diff "$out/before.txt" "$out/loader-classes.txt" ||
    fail "the loader offers other classes than its modules (< modules, > loader)"
  echo "check-installation: the loader loads $(echo "$modules" | wc -l) modules with $(wc -l < "$out/loader-classes.txt") classes, silently"
  ;;
demand)
  out="$1"
  shift
  rm -rf "$out" && mkdir -p "$out"
  export KRV_REGISTRY_FILE="$out/registry.txt"
  empty "$out/empty.dxf"
  "$cadhost" --load "$loader" --list "$out/empty.dxf" > "$out/installation-list.txt"
  offered "$out/installation-list.txt" > "$out/every.txt"
  grep -q "KRV_OE_LOADER_201" "$KRV_REGISTRY_FILE" || fail "the installation run wrote no demand-load entry"
  : > "$out/none.txt"
  for entry in "$@"; do
    drawing="${entry%=*}" what="${entry##*=}"
    name="$(basename "$drawing")"
    "$cadhost" --list "$drawing" > "$out/$name-list.txt" 2> "$out/$name-messages.txt" ||
      fail "$drawing did not open"
    offered "$out/$name-list.txt" > "$out/$name-classes.txt"
    diff -q "$out/$what.txt" "$out/$name-classes.txt" > /dev/null ||
      fail "$name opened without --load did not bring $what module"
    if [ "$what" = every ]; then
      ! grep -q "(proxy)	[^	]*	KRV_OE_LOADER_201	" "$out/$name-list.txt" ||
        fail "$name keeps objects of the loader's application as proxies"
    fi
  done
  echo "check-installation: $# drawings demand-load what their class tables name"
  ;;
copy)
  out="$1"
  bin="$(dirname "$cadhost")"
  rm -rf "$out" && mkdir -p "$out"
  empty "$out/empty.dxf"
  unset KRV_REGISTRY_FILE
  # Each copy is a fresh folder of its own name holding bin/ as it is
  # installed: the program, its libraries and modules, not the sample makers
  # and test programs built beside them.
  copy_as() {
    mkdir -p "$out/$1/bin" || return 1
    local f
    for f in "$bin"/*; do
      case "${f##*/}" in
      krv_make_* | krv_fuzz_*) ;;
      *) cp -a "$f" "$out/$1/bin/" || return 1 ;;
      esac
    done
    echo "$out/$1/bin"
  }
  for name in plain $'not UTF-8 \xff\xfe' 'back\slash' 'Ωμέγα ключ'; do
    copy="$(copy_as "$name")"
    "$copy/cadhost" --load "$loader" --list "$out/empty.dxf" > "$out/list.txt" 2> "$out/messages.txt" ||
      fail "the copy in '$name' did not run: $(cat "$out/messages.txt")"
    [ ! -s "$out/messages.txt" ] || fail "the copy in '$name' reported: $(cat "$out/messages.txt")"
    grep -q "KRV_CObjSetup" "$out/list.txt" || fail "the copy in '$name' did not load the base module"
  done
  # LACKING MODULE TEXT: a copy without LACKING, run loading MODULE (none:
  # the program alone), reports TEXT (where COPY stands for its bin/).
  cases=(
    "libcadplatform.so|-|libcadplatform.so: cannot open shared object file"
    "krvibase201_x64.dbx|tekoralb201_x64.dbx|krvibase201_x64.dbx: cannot open shared object file"
    "krv_assert_31_x64.dll|krviaxis201_x64.dbx|krv_assert_31_x64.dll: cannot open shared object file"
    "krvibase201_x64.dbx|$loader|- File not found: COPY/krvibase201_x64.dbx"
  )
  for case in "${cases[@]}"; do
    IFS='|' read -r lacking module text <<< "$case"
    copy="$(copy_as "lacking $lacking for $module")"
    rm "$copy/$lacking"
    args=(--list "$out/empty.dxf")
    [ "$module" = - ] || args=(--load "$module" "${args[@]}")
    "$copy/cadhost" "${args[@]}" > "$out/list.txt" 2> "$out/messages.txt" || true
    grep -qF -- "${text//COPY/$copy}" "$out/messages.txt" ||
      fail "a copy lacking $lacking, loading $module, did not say '${text//COPY/$copy}': $(cat "$out/messages.txt")"
  done
  rm -rf "$out"
  echo "check-installation: copies run from themselves and name what they lack"
  ;;
*) fail "unknown mode $mode" ;;
esac
