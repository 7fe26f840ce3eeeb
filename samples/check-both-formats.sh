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
# module, which keep only their host part in DXF and to which a drawing read
# from DXF adds its general data: their copies are compared record by record
# without those (`hostPartOnly`), every record of the modules' own classes as it stands.
# Each DXF sample given also goes through the mutants of the table below:
# one group of one record set to an edge value of its kind, checked as the
# drawings are. A mutant marked "keeps" reads alike from the mutant itself
# and from its first binary copy (its DXF copies save the same records);
# one marked "second" holds a value that the first binary trip changes, as
# the original does (docs/kept-departures.md), and is checked from that trip
# on. The records of the pre-processor, finite-element, structural,
# cross-section, prestressing and building-model samples are binary in DXF
# too, and have no mutants here.
# Writes OUTDIR/<name>/ (a mutant's drawing to OUTDIR/mutants/). KRV_MUTANT
# set to "none" checks the drawings given only, set to a mutant's name only
# that mutant of them; unset, the drawings and all their mutants.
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

# sample | mutant | DXF name | its nth object | subclass marker after which to count ("-": from the
# start) | group code | its nth occurrence | new value | keeps or second
mutants=(
  "reinforcement|show-line-255|KRV_B_VODIVE_COUPLINGBOX|1|KRV_CRcCoupling|90|2|255|keeps"
  "reinforcement|show-line-max|KRV_B_VODIVE_BENDING|1|KRV_CRcBending|90|2|2147483647|keeps"
  "reinforcement|view-angle-huge|KRV_B_VODIVE_SETLIST_VIEW|1|KRV_CRcSLView|40|2|1e308|second"
  "reinforcement|view-angle-turn|KRV_B_VODIVE_SETLIST_VIEW|1|KRV_CRcSLView|40|2|-6.283185307179586|second"
  "reinforcement|view-angle-subnormal|KRV_B_VODIVE_SETLIST_VIEW|1|KRV_CRcSLView|40|2|4.9e-324|keeps"
  "reinforcement|diameter-negative-zero|KRV_B_VODIVE_BARMARK|1|KRV_CBarMark|40|1|-0.0|keeps"
  "reinforcement|label-nul|KRV_B_VODIVE_BARMARK|1|KRV_CBarMark|1|1|A^@B|keeps"
  "reinforcement|parameters-newer|KRV_CDictRcParam|1|KRV_CDictRcParam|90|1|1201|second"
  "reinforcement|mesh-parameters-older|KRV_CDictParam|1|KRV_CDictParam|90|1|1003|keeps"
  "reinforcement|side-view-max|KRV_B_REINFORCEMENT_MESH|1|KRV_CAcMeshField|90|10|2147483647|keeps"
  "positions|shape-16-bits|KRV_POSSTYLE|1|KRVCPositioningStyle|70|3|32767|keeps"
  "positions|shape-255|KRV_POSSTYLE|1|KRVCPositioningStyle|70|3|255|keeps"
  "positions|height-huge|KRV_POSSTYLE|1|KRVCPositioningStyle|40|1|1e308|keeps"
  "positions|line-weight-none|KRV_POSSTYLE|1|KRVCPositioningStyle|370|1|7|keeps"
  "positions|label-nul|KRV_EINZELPOSITIONIERUNG|1|-|1|1|P^@1|keeps"
  "levelmarks|chain-angle-huge|KRV_HOEHENKOTENKETTE|1|KRV_CHoehenKotenKette|40|1|1e308|second"
  "levelmarks|chain-height-subnormal|KRV_HOEHENKOTENKETTE|1|KRV_CHoehenKotenKette|41|1|4.9e-324|second"
  "carpets|outline-owner|KRV_REINF_AREA_OBJECT|2|KRV_CAreaObject|330|1|17|keeps"
  "carpets|text-point-huge|KRV_REINF_AREA_OBJECT|2|KRV_CReinfAreaObject|10|1|1e308|keeps"
  "components|border-owner|KRV_SLAB_OBJECT|1|KRV_CAreaObject|330|1|1F|keeps"
  "slab|legacy-support-huge|KRV_STRUCT_POINT|1|KRV_STRUCT_POINT|46|1|1e308|second"
  "slab|legacy-support-subnormal|KRV_STRUCT_POINT|1|KRV_STRUCT_POINT|46|1|4.9e-324|second"
  "slab|width-negative-zero|KRV_STRUCT_POINT|1|KRV_STRUCT_POINT|40|1|-0.0|keeps"
  "axes|line-length-huge|KRV_AXIS|1|KRV_AXIS|40|1|1e308|keeps"
  "axes|reserved-wide|KRV_AXIS|1|KRV_AXIS|310|1|0102|keeps"
)

# mutate SOURCE DXFNAME NTH MARKER CODE OCCURRENCE VALUE TARGET
mutate() {
  python3 - "$@" <<'PY'
import sys
source, name, nth, marker, code, occurrence, value, target = sys.argv[1:]
lines = open(source).read().split('\n')
starts = [k for k in range(len(lines) - 1) if lines[k].strip() == '0' and lines[k + 1] == name]
i = starts[int(nth) - 1] + 2
if marker != '-':
    while not (lines[i].strip() == '100' and lines[i + 1] == marker):
        i += 2
    i += 2
seen = 0
while True:
    if lines[i].strip() == '0':
        sys.exit('no group %s number %s in %s' % (code, occurrence, name))
    if lines[i].strip() == code:
        seen += 1
        if seen == int(occurrence):
            break
    i += 2
lines[i + 1] = value
open(target, 'w').write('\n'.join(lines))
PY
}

drawings=()
declare -A keeps=() second=()
only="${KRV_MUTANT-}"
for drawing in "$@"; do
  [ -z "$only" ] || [ "$only" = none ] || continue
  drawings+=("$drawing")
done
for drawing in "$@"; do
  name="$(basename "$drawing")"
  [ "${name##*.}" = dxf ] && [ "$only" != none ] || continue
  for m in "${mutants[@]}"; do
    IFS='|' read -r sample mutant dxfname nth marker code occurrence value first <<< "$m"
    [ "$sample" = "${name%.*}" ] || continue
    [ -z "$only" ] || [ "$only" = "$mutant" ] || continue
    mkdir -p "$out/mutants"
    target="$out/mutants/$sample--$mutant.dxf"
    mutate "$drawing" "$dxfname" "$nth" "$marker" "$code" "$occurrence" "$value" "$target" ||
      fail "$drawing: no mutant $mutant"
    drawings+=("$target")
    case "$first" in
      keeps) keeps["$sample--$mutant"]=1 ;;
      second) second["$sample--$mutant"]=1 ;;
      *) fail "mutant $mutant: keeps or second, not $first" ;;
    esac
  done
done

for drawing in "${drawings[@]}"; do
  name="$(basename "$drawing")"
  stem="${name%.*}"
  copies=(copy.dxf copy.krvdwg)
  records=whole
  case "${stem%%--*}" in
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
  # A mutant whose first trip changes its value is checked from that trip.
  if [ "${name##*.}" = dxf ] && [ -z "${second[$stem]+set}" ]; then
    "$cadhost" ${load[@]+"${load[@]}"} --save "$dir/drawing-saved.dxf" "$drawing" > /dev/null 2>&1 ||
      fail "$drawing was not saved as DXF"
    cmp -s <(awk -f "$here/dxf-without-graphics.awk" "$dir/drawing-saved.dxf") \
      <(awk -f "$here/dxf-without-graphics.awk" "$dir/copy.dxf") ||
      fail "$drawing saves other records than its binary copy: diff $dir/drawing-saved.dxf $dir/copy.dxf"
  fi
  if [ -n "${keeps[$stem]+set}" ]; then
    # The mutant itself saved as DXF keeps what its first binary copy does.
    "$cadhost" ${load[@]+"${load[@]}"} --save "$dir/direct.dxf" "$drawing" > /dev/null 2>&1 ||
      fail "$drawing was not saved as DXF"
    cmp -s <(awk -v leave="$leave" -f "$here/dxf-without-graphics.awk" "$dir/direct.dxf") \
      <(awk -v leave="$leave" -f "$here/dxf-without-graphics.awk" "$dir/copy.krvdwg-saved.dxf") ||
      fail "$drawing: read from DXF it saves other records than its binary copy: diff $dir/direct.dxf $dir/copy.krvdwg-saved.dxf"
  fi
  if [ "${name##*.}" = krvdwg ]; then
    "$cadhost" ${load[@]+"${load[@]}"} --list --save "$dir/drawing-saved.dxf" "$drawing" > "$dir/drawing-list.txt" 2>/dev/null
    diff "$dir/drawing-list.txt" "$dir/copy.krvdwg-list.txt" || fail "$drawing lists other objects than its binary copy"
    cmp -s "$dir/drawing-saved.dxf" "$dir/copy.krvdwg-saved.dxf" ||
      fail "$drawing saves other records than its binary copy: diff $dir/drawing-saved.dxf $dir/copy.krvdwg-saved.dxf"
  fi
done
[ "${#drawings[@]}" -gt 0 ] || fail "no drawing to check (mutant ${only:-none} of $*)"
echo "check-both-formats: ${#drawings[@]} drawings read alike from their copies"
