#!/usr/bin/env bash
# Checks that a drawing reads alike from DXF and from the binary format:
# each drawing given is saved in the binary format, and that copy, read, is
# saved as DXF and in the binary format. A reader may change a value the
# first time a drawing goes through the binary format (the binary readers of
# some records give a name the drawing lacks its replacement, where their
# DXF readers keep it as it stands), never the second time: the copies are
# made from the first trip. The two copies, each read back, list the same
# objects, bring the same messages (repairs and reports of their objects'
# readers), save to the same DXF records and, where they hold the same
# records, to the same binary file. A binary drawing given (of any format version) lists the same objects and
# saves to the same records as its binary copy, written in the current
# version; a DXF drawing given (whose first trip changes nothing) saves to
# the same DXF records as its binary copy.
#   check-both-formats.sh CADHOST MODULEDIR OUTDIR DRAWING...
# MODULEDIR holds the test modules of the element drawing. The modules each
# drawing is read with go by its name. The drawings of the document module,
# of the test elements and the building drawing (whose records keep only
# their host part in DXF) are checked in the binary format only. Those of
# the pre-processor, finite-element, structural-element, cross-section,
# prestressing and building-model axis modules hold records of the document
# module, which keep only their host part in DXF and which the DXF reader
# makes anew: their copies are compared record by record without those
# (`hostPartOnly`), every record of the modules' own classes as it stands.
# Writes OUTDIR/<name>/.
set -euo pipefail
cadhost="$1" modules="$2" out="$3"
here="$(cd "$(dirname "$0")" && pwd)"
shift 3
fail() { echo "check-both-formats: $*" >&2; exit 1; }
dxfTables="AcDbViewTable|AcDbRegAppTable"
# The document module's records, which DXF keeps with their host part only,
# and the dictionaries holding them: their classes in a listing, their kinds
# in a DXF file (with the class table, which counts them).
hostPartOnlyClasses="AcDbDictionary|KRV_ZtbRecord|KRV_CObjZtbRecord"
hostPartOnlyKinds="CLASS|DICTIONARY|KRV_ZTBRECORD"
# Drawings whose DXF copy brings messages its binary copy does not, known
# and left to their modules: the cross sections' section polygon read from
# DXF, whose segmented curve DXF does not hold, asserts "!empty()" in the
# geometry module (geomSegmentedCurve.cpp) when the drawing is saved.
# Remove a name once its copies read alike.
knownMessages="crosssections"

for drawing in "$@"; do
  name="$(basename "$drawing")"
  stem="${name%.*}"
  copies=(copy.dxf copy.krvdwg)
  records=whole
  case "$stem" in
    sample) load=() ;;
    alignment) load=(--load krvibase201_x64.dbx --load tekoralv201_x64.dbx) ;;
    assoc) load=(--load krvibase201_x64.dbx --load krvigeom201_x64.dbx --load krv_assoc201_x64.dbx) ;;
    axes) load=(--load krvibase201_x64.dbx --load krviaxis201_x64.dbx) ;;
    carpets) load=(--load krv_ombrix201_x64.dbx) ;;
    components) load=(--load krvibase201_x64.dbx --load krv_roreraridu201_x64.dbx) ;;
    document) load=(--load krvibase201_x64.dbx --load krvigeom201_x64.dbx --load zodazav201_x64.dbx)
              copies=(copy.krvdwg) ;;
    elements) load=(--load krvibase201_x64.dbx --load krvigeom201_x64.dbx --load zodazav201_x64.dbx
                    --load "$modules/krv_elemtest_x64.dbx" --load "$modules/krv_elemloads_x64.dbx"
                    --load "$modules/krv_elemplugin_x64.dbx")
              copies=(copy.krvdwg) ;;
    geometry) load=(--load krvibase201_x64.dbx --load krvigeom201_x64.dbx) ;;
    preprocessor) load=(--load marvexon201_x64.dbx)
                  records=ownOnly ;;
    fe) load=(--load krviquilmar201_x64.dbx)
        records=ownOnly ;;
    structural) load=(--load krvidorvane201_x64.dbx)
                records=ownOnly ;;
    crosssections) load=(--load krvidorvane201_x64.dbx --load krv_brisvane201_x64.dbx)
                   records=ownOnly ;;
    prestressing) load=(--load krvidorvane201_x64.dbx --load krv_prestressing201_x64.dbx)
                  records=ownOnly ;;
    buildingaxes) load=(--load krv_vurn201_x64.dbx)
                  records=ownOnly ;;
    building) load=(--load krv_oe_loader201_x64.dbx)
              copies=(copy.krvdwg) ;;
    levelmarks | positions) load=(--load krvibase201_x64.dbx --load tekoral201_x64.dbx) ;;
    macrodict) load=(--load KRV_MacroDict201_x64.dbx) ;;
    reinforcement*) load=(--load tekoralb201_x64.dbx) ;;
    slab) load=(--load krvitasvine201_x64.dbx) ;;
    *) fail "$drawing: no modules known for it" ;;
  esac
  dir="$out/$stem"
  mkdir -p "$dir"
  "$cadhost" ${load[@]+"${load[@]}"} --save "$dir/start.krvdwg" "$drawing" > /dev/null 2>&1 ||
    fail "$drawing was not read or not saved in the binary format"
  for copy in "${copies[@]}"; do
    "$cadhost" ${load[@]+"${load[@]}"} --save "$dir/$copy" "$dir/start.krvdwg" > /dev/null 2>&1 ||
      fail "$drawing was not saved as $dir/$copy"
  done
  for copy in "${copies[@]}"; do
    "$cadhost" ${load[@]+"${load[@]}"} --list --save "$dir/$copy-saved.dxf" "$dir/$copy" \
      > "$dir/$copy-list.txt" 2> "$dir/$copy-messages.txt" || fail "$dir/$copy was not read back"
    # The messages name the file read.
    sed -i "s|$dir/$copy|COPY|g; s|$copy|COPY|g" "$dir/$copy-messages.txt"
    if [ "${#copies[@]}" = 2 ] && [ "$records" = whole ]; then
      "$cadhost" ${load[@]+"${load[@]}"} --save "$dir/$copy-saved.krvdwg" "$dir/$copy" > /dev/null 2>&1 ||
        fail "$dir/$copy was not saved in the binary format"
    fi
  done
  if [ "${#copies[@]}" = 2 ]; then
    # A DXF file has VIEW and APPID tables for other readers, which a
    # drawing read from it keeps.
    unlisted="$dxfTables" leave=""
    if [ "$records" = ownOnly ]; then
      unlisted="$dxfTables|$hostPartOnlyClasses" leave="$hostPartOnlyKinds"
    fi
    diff <(grep -Ev "$unlisted" "$dir/copy.dxf-list.txt") <(grep -Ev "$unlisted" "$dir/copy.krvdwg-list.txt") ||
      fail "$drawing: its DXF and binary copies list other objects"
    if ! [[ "|$knownMessages|" == *"|$stem|"* ]]; then
      diff "$dir/copy.dxf-messages.txt" "$dir/copy.krvdwg-messages.txt" ||
        fail "$drawing: its DXF and binary copies bring other messages when read"
    fi
    # Proxy graphics are drawn from the records; the records are compared.
    cmp -s <(awk -v leave="$leave" -f "$here/dxf-without-graphics.awk" "$dir/copy.dxf-saved.dxf") \
      <(awk -v leave="$leave" -f "$here/dxf-without-graphics.awk" "$dir/copy.krvdwg-saved.dxf") ||
      fail "$drawing: its DXF and binary copies save other records: diff $dir/copy.dxf-saved.dxf $dir/copy.krvdwg-saved.dxf"
    # A value that only one format keeps (a null text style, display options
    # read as they were filed) shows in the binary format: copies that hold
    # the same records, tables too (no tables the DXF file brought for other
    # readers), save to the same binary file.
    if [ "$records" = whole ] && cmp -s "$dir/copy.dxf-list.txt" "$dir/copy.krvdwg-list.txt"; then
      cmp -s "$dir/copy.dxf-saved.krvdwg" "$dir/copy.krvdwg-saved.krvdwg" ||
        fail "$drawing: its DXF and binary copies save other binary files: $dir/copy.dxf-saved.krvdwg $dir/copy.krvdwg-saved.krvdwg"
    fi
  fi
  if [ "${name##*.}" = dxf ]; then
    "$cadhost" ${load[@]+"${load[@]}"} --save "$dir/drawing-saved.dxf" "$drawing" > /dev/null 2>&1 ||
      fail "$drawing was not saved as DXF"
    cmp -s <(awk -f "$here/dxf-without-graphics.awk" "$dir/drawing-saved.dxf") \
      <(awk -f "$here/dxf-without-graphics.awk" "$dir/copy.dxf") ||
      fail "$drawing saves other records than its binary copy: diff $dir/drawing-saved.dxf $dir/copy.dxf"
  fi
  if [ "${name##*.}" = krvdwg ]; then
    "$cadhost" ${load[@]+"${load[@]}"} --list --save "$dir/drawing-saved.dxf" "$drawing" > "$dir/drawing-list.txt" 2>/dev/null
    diff "$dir/drawing-list.txt" "$dir/copy.krvdwg-list.txt" || fail "$drawing lists other objects than its binary copy"
    cmp -s "$dir/drawing-saved.dxf" "$dir/copy.krvdwg-saved.dxf" ||
      fail "$drawing saves other records than its binary copy: diff $dir/drawing-saved.dxf $dir/copy.krvdwg-saved.dxf"
  fi
done
echo "check-both-formats: $# drawings read alike from their copies"
