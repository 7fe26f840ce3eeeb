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
#     file system takes, runs from its own files, also where LD_LIBRARY_PATH
#     names another copy: the loader loads every module silently; a copy
#     lacking a library or module names that one.
#   check-installation.sh exits CADHOST OUTDIR DRAWING
#     Copies of the build folder whose modules cannot all be loaded (a file
#     that is no module, a loader.json empty or broken, a demand-load entry
#     whose module is gone ...) serve DRAWING (one whose class table names
#     the loader's application) with the modules that load, then exit 1
#     with a line naming the file and the cause; a copy that leaves a
#     module out exits 0.
#   check-installation.sh own CADHOST OUTDIR DRAWING
#     Two copies of the build folder share one registry: the second one,
#     opening DRAWING without --load after the first wrote the demand-load
#     entry, loads its own loader and modules, or refuses with a line naming
#     the first one's loader when it has none, whether the first one's folder
#     holds a platform library or not.
#   check-installation.sh runpaths BINDIR
#     Every program and library of BINDIR carries the run path $ORIGIN alone,
#     as DT_RPATH (searched before LD_LIBRARY_PATH), and no DT_RUNPATH.
set -euo pipefail
mode="$1" cadhost="$2"
shift 2
fail() { echo "check-installation: $*" >&2; exit 1; }
loader=krv_oe_loader201_x64.dbx

# A fresh OUTDIR holding an empty drawing, for the copies of bin/.
fresh_copies() {
  bin="$(dirname "$cadhost")"
  rm -rf "$out" && mkdir -p "$out"
  empty "$out/empty.dxf"
}

# A copy of a folder of programs that runs as a copy ($ORIGIN is the copy's
# folder): hard links where the file system allows them. A file of it is
# only ever replaced, never written in place.
link_copy() { mkdir -p "$(dirname "$2")" && { cp -al "$1" "$2" 2> /dev/null || cp -a "$1" "$2"; }; }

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
  fresh_copies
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
  # LD_LIBRARY_PATH naming another copy, whose platform library and support
  # library are no libraries at all: the copy runs on its own.
  other="$(copy_as "other")"
  for lib in libcadplatform.so krv_assert_31_x64.dll; do
    rm "$other/$lib" && echo "not a library" > "$other/$lib"
  done
  copy="$(copy_as "run beside another")"
  LD_LIBRARY_PATH="$other" "$copy/cadhost" --load "$loader" --list "$out/empty.dxf" > "$out/list.txt" \
    2> "$out/messages.txt" || fail "the copy run with LD_LIBRARY_PATH=$other did not run: $(cat "$out/messages.txt")"
  [ ! -s "$out/messages.txt" ] || fail "the copy run with LD_LIBRARY_PATH=$other reported: $(cat "$out/messages.txt")"
  grep -q "KRV_CObjSetup" "$out/list.txt" || fail "the copy run with LD_LIBRARY_PATH=$other did not load the base module"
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
exits)
  out="$1" drawing="$2"
  fresh_copies
  unset KRV_REGISTRY_FILE
  # NAME|DAMAGE|ARGS|STATUS|TEXT: a copy of bin/ (COPY) that DAMAGE, a shell
  # command run in it, changed, run with ARGS (DRAWING for the drawing,
  # LOADER for --load with the loader, LONG for a folder path longer than
  # the system takes, REGISTRY for a registry of its own) exits with STATUS
  # and writes TEXT on its standard error.
  long="$out/$(printf 'deep/%.0s' $(seq 1 900))folder"
  cases=(
    "no module|replace krviaxis201_x64.dbx 'not a module'|LOADER --list EMPTY|1|cadhost: COPY/krviaxis201_x64.dbx cannot be loaded: "
    "library no module|replace krv_assert_mfc_31_x64.dll 'not a library'|LOADER --list EMPTY|1|- Failed to load: COPY/krv_assert_mfc_31_x64.dll (cannot be loaded: "
    "library another module|put krv_assert_mfc_31_x64.dll krv_assert_31_x64.dll|LOADER --list EMPTY|1|- Failed to load: COPY/krv_assert_mfc_31_x64.dll (cannot be loaded: it is the module \"krv_assert_31_x64.dll\" under another name)"
    "library the platform|put krv_propertytree_json_31_x64.dll libcadplatform.so|LOADER --list EMPTY|1|- Failed to load: COPY/krv_propertytree_json_31_x64.dll (cannot be loaded: it is the module \"libcadplatform.so\" under another name)"
    "library of the system|put krv_assert_mfc_31_x64.dll \"\$(used_library libstdc++.so.6)\"|LOADER --list EMPTY|1|- Failed to load: COPY/krv_assert_mfc_31_x64.dll (cannot be loaded: it is the module \"libstdc++.so.6\" under another name)"
    "library linked under no name|put krv_assert_31_x64.dll \"\$(dirname \"\$(used_library libc.so.6)\")/gconv/UTF-16.so\"|LOADER --list EMPTY|1|- Failed to load: COPY/krv_assert_31_x64.dll (cannot be loaded: it names no file it was linked under, so it is no library of this installation)"
    "empty loader.json|replace loader.json ''|LOADER --list EMPTY|1|cadhost: COPY/krv_oe_loader201_x64.dbx could not load its modules: Could not read COPY/loader.json: "
    "broken loader.json|replace loader.json '{\"type\": '|LOADER --list EMPTY|1|cadhost: COPY/krv_oe_loader201_x64.dbx could not load its modules: Could not read COPY/loader.json: "
    "module left out|rm krvigeom201_x64.dbx|LOADER --list EMPTY|0|- File not found: COPY/krvigeom201_x64.dbx"
    "demand-loaded module gone|rm krv_oe_loader201_x64.dbx|REGISTRY --list DRAWING|1|cadhost: cannot load module 'COPY/krv_oe_loader201_x64.dbx': no such file for application 'KRV_OE_LOADER_201'; its objects stay proxies"
    "folder path too long|:|--modules LONG --list EMPTY|1|bytes is too long for the system"
  )
  # A file of the copy replaced (its hard link to bin/ broken first), by a
  # text or by a copy of another file.
  replace() { rm -f "$1" && printf '%s' "$2" > "$1"; }
  put() { rm -f "$1" && cp "$2" "$1"; }
  # The file of a library the program runs on, as the dynamic loader finds it.
  used_library() { ldd "$cadhost" | sed -n "s|^[[:space:]]*$1 => \([^ ]*\) .*|\1|p"; }
  n=0 wrong=0
  # Every case is run; each one that goes wrong is told.
  complain() { echo "check-installation: $*" >&2; wrong=$((wrong + 1)); }
  for case in "${cases[@]}"; do
    IFS='|' read -r name damage args status text <<< "$case"
    n=$((n + 1))
    copy="$out/copy-$n/bin"
    link_copy "$bin" "$copy"
    export KRV_REGISTRY_FILE="$out/registry-$n.txt"
    # The copy's own demand-load entry, written by its loader.
    "$copy/cadhost" --load "$loader" --list "$out/empty.dxf" > /dev/null 2>&1 ||
      { complain "$name: the intact copy did not run"; continue; }
    (cd "$copy" && eval "$damage")
    read -r -a words <<< "$args"
    run=()
    for word in "${words[@]}"; do
      case "$word" in
      LOADER) run+=(--load "$loader") ;;
      EMPTY) run+=("$out/empty.dxf") ;;
      DRAWING) run+=("$drawing") ;;
      LONG) run+=("$long") ;;
      REGISTRY) ;;
      *) run+=("$word") ;;
      esac
    done
    [[ " ${words[*]} " == *" REGISTRY "* ]] || unset KRV_REGISTRY_FILE
    got=0
    "$copy/cadhost" "${run[@]}" > "$out/list.txt" 2> "$out/messages.txt" || got=$?
    unset KRV_REGISTRY_FILE
    [ "$got" = "$status" ] || complain "$name: exit status $got, not $status: $(cat "$out/messages.txt")"
    grep -qF -- "${text//COPY/$copy}" "$out/messages.txt" ||
      complain "$name: did not say '${text//COPY/$copy}': $(cat "$out/messages.txt")"
    if [ "$status" = 1 ] && [[ " ${words[*]} " != *" LONG "* ]]; then
      grep -q "^# classes" "$out/list.txt" || complain "$name: the drawing was not served"
    fi
    rm -rf "$out/copy-$n"
  done
  [ "$wrong" = 0 ] || fail "the copies did not all exit as their modules load (above)"
  rm -rf "$out"
  echo "check-installation: ${#cases[@]} copies exit as their modules load"
  ;;
own)
  out="$1" drawing="$2"
  fresh_copies
  export KRV_REGISTRY_FILE="$out/registry.txt"
  link_copy "$bin" "$out/first/bin"
  "$out/first/bin/cadhost" --load "$loader" --list "$out/empty.dxf" > "$out/every-list.txt" 2> /dev/null ||
    fail "the first copy did not run"
  offered "$out/every-list.txt" > "$out/every.txt"
  # The registry file keeps the entry's path with (escaped) backslashes.
  grep -qF "$(printf '%s' "$out/first/bin/$loader" | sed 's|/|\\\\|g')" "$KRV_REGISTRY_FILE" ||
    fail "the first copy wrote no demand-load entry of its own"
  # The first copy's loader is no module any more: a copy that followed the
  # entry would not load at all.
  rm "$out/first/bin/$loader" && echo "not a module" > "$out/first/bin/$loader"
  cp "$KRV_REGISTRY_FILE" "$out/first-registry.txt"
  # Each copy made anew, with the first one's entry, for each state of the
  # first one: with its platform library, and without it (a folder like any
  # other, never followed).
  for first in "with its platform library" "without a platform library"; do
    [ "$first" = "with its platform library" ] || rm "$out/first/bin/libcadplatform.so"
    rm -rf "$out/without-loader" "$out/second"
    cp "$out/first-registry.txt" "$KRV_REGISTRY_FILE"
    # A copy without a loader of its own refuses the first one's.
    link_copy "$bin" "$out/without-loader/bin"
    rm "$out/without-loader/bin/$loader"
    got=0
    "$out/without-loader/bin/cadhost" --list "$drawing" > /dev/null 2> "$out/without-loader-messages.txt" || got=$?
    [ "$got" = 1 ] || fail "the copy without a loader, the first $first, exited $got: $(cat "$out/without-loader-messages.txt")"
    grep -qF "'$out/first/bin/$loader' is a module outside this installation" "$out/without-loader-messages.txt" ||
      fail "the copy without a loader, the first $first, did not name the first one's loader: $(cat "$out/without-loader-messages.txt")"
    # A copy with one loads its own (and its loader writes its own entry).
    link_copy "$bin" "$out/second/bin"
    "$out/second/bin/cadhost" --list "$drawing" > "$out/second-list.txt" 2> "$out/second-messages.txt" ||
      fail "the second copy, the first $first, did not open the drawing: $(cat "$out/second-messages.txt")"
    ! grep -qF "$out/first" "$out/second-messages.txt" ||
      fail "the second copy went to the first, the first $first: $(cat "$out/second-messages.txt")"
    offered "$out/second-list.txt" | diff -q "$out/every.txt" - > /dev/null ||
      fail "the second copy, the first $first, did not load its own modules: $(cat "$out/second-messages.txt")"
  done
  rm -rf "$out"
  echo "check-installation: a copy demand-loads its own modules, never another installation's"
  ;;
runpaths)
  bin="$cadhost"
  count=0
  for f in "$bin"/*; do
    [ -f "$f" ] && [ "$(head -c 4 "$f" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    rpath="$(readelf -d "$f" | sed -n 's/.*(RPATH).*\[\(.*\)\]$/\1/p')"
    runpath="$(readelf -d "$f" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p')"
    [ "$rpath" = '$ORIGIN' ] || fail "${f##*/} carries the RPATH '$rpath', not \$ORIGIN alone"
    [ -z "$runpath" ] || fail "${f##*/} carries the RUNPATH '$runpath', which LD_LIBRARY_PATH overrides"
    count=$((count + 1))
  done
  [ "$count" -gt 20 ] || fail "$bin holds only $count programs and libraries"
  echo "check-installation: $count programs and libraries of $bin find their libraries beside themselves"
  ;;
*) fail "unknown mode $mode" ;;
esac
