#!/usr/bin/env bash
# The main job: builds a release (build/release) of cadhost and the modules
# and lets cadhost open the sample drawing, audit it, draw it to SVG and save
# it as DXF and in the binary format; then it opens the binary copy again and
# lists it. Then it checks every module's sample the same way
# (samples/check-*.sh), each with the object-enabler loader loaded, which
# loads every module of its list from the build folder as an installation
# does; the loader must report nothing. At the end every sample is opened
# with the loader once more. Every output goes to build/release/out.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/common.sh"
"$root/scripts/install-deps.sh"

build="${KRV_MAIN_BUILD_DIR:-$root/build/release}"
# The host program and every module an installation holds, with the
# loader's loader.json.
krv_phase "release configure+build" krv_configure_build "$build" krv_installation -- -DCMAKE_BUILD_TYPE=Release

out="$build/out"
mkdir -p "$out"
# The picture page shows every picture in out/: those of an earlier run go,
# so that a sheet a sample no longer has is not shown as drawn.
find "$out" -name "*.svg" -type f -delete
cadhost="$build/bin/cadhost"
sample="$root/samples/sample.dxf"

main_job() {
  "$cadhost" --audit --svg "$out/sample.svg" --save "$out/sample.dxf" "$sample"
  "$cadhost" --save "$out/sample.krvdwg" "$out/sample.dxf"
  "$cadhost" --list --svg "$out/sample-from-binary.svg" "$out/sample.krvdwg" > "$out/sample-list.txt"

  # The loader loads every module of its list and says nothing; an empty
  # drawing then lists every class of every module.
  local load=krv_oe_loader201_x64.dbx issues
  printf '0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n' > "$out/empty.dxf"
  issues="$("$cadhost" --load "$load" --list "$out/empty.dxf" 2>&1 > "$out/loader-classes-list.txt")"
  if [ -n "$issues" ]; then
    echo "run-main: the object-enabler loader reported: $issues" >&2
    return 1
  fi

  # Listed and audited (no errors, no proxies), drawn, saved in both
  # formats; the binary copy must list the same objects and keep the same
  # records.
  "$root/samples/check-reinforcement.sh" "$cadhost" "$root/samples/reinforcement.dxf" "$out" "$load"
  # The same drawing as saved with the module, opened without it: its
  # proxies draw from the graphics the module gave them, beside the picture
  # drawn with the module (reinforcement-with-and-without-module.html).
  "$root/samples/check-proxy-graphics.sh" "$cadhost" "$out/reinforcement.dxf" "$out/reinforcement.svg" "$out"
  # A drawing of an older version: its set lists, sets of bars and single
  # bars become the data of their views while it is read.
  "$root/samples/check-reinforcement-older.sh" "$cadhost" "$root/samples/reinforcement-older.krvdwg" "$out" "$load"

  # The macro dictionary sample (samples/make-macrodict.py): its objects load
  # as the module's class, audit clean, draw nothing and keep their records
  # through both formats.
  "$root/samples/check-macrodict.sh" "$cadhost" "$root/samples/macrodict.dxf" "$out" "$load"

  # The slab model (samples/make-slab.py): an area bounded by its edges with
  # a hole, points on columns, a NURBS edge and attached loads; listed and
  # audited (no errors, no proxies), drawn (only the edges' carriers and the
  # loads show), saved in both formats, the binary copy the same and both
  # DXF copies keeping the module's records.
  "$root/samples/check-slab.sh" "$cadhost" "$root/samples/slab.dxf" "$out" "$load"

  # The level marks of the general CAD module (samples/make-levelmarks.py):
  # a chain with marks of the four kinds, one annotative, in a section;
  # listed and audited (no errors, no proxies), drawn with their symbols and
  # height texts, saved in both formats, the binary copy the same.
  "$root/samples/check-levelmarks.sh" "$cadhost" "$root/samples/levelmarks.dxf" "$out" "$load"

  # The position plan of the general CAD module (samples/make-positions.py):
  # the six default position styles, single, line and area position
  # symbols, two rectangles, a timber hatch and a hatch-curve object on a
  # slab at 1:50; listed and audited (no errors, no proxies), drawn,
  # saved in both formats, the binary copy the same.
  "$root/samples/check-positions.sh" "$cadhost" "$root/samples/positions.dxf" "$out" "$load"

  # The geometry module's curves (binary only: DXF keeps their entity part):
  # listed, audited, drawn, saved in both formats, the binary copy the same.
  "$root/samples/check-geometry.sh" "$cadhost" "$root/samples/geometry.krvdwg" "$out" "$load"

  # The axis-grid module's axes and axis grid (samples/make-axes.py): listed, audited, drawn
  # with their circled labels, saved in both formats, the binary copy the same.
  "$root/samples/check-axes.sh" "$cadhost" "$root/samples/axes.dxf" "$out" "$load"
  # The alignment-sections sample (made by krv_make_alignment,
  # samples/alignmentmaker/; binary, since DXF keeps only part of these
  # records): listed, audited, drawn, saved in both formats, the binary copy
  # the same.
  "$root/samples/check-alignment.sh" "$cadhost" "$root/samples/alignment.krvdwg" "$out" "$load"
  # The document module's project database "VAVAZ" and its system parameters
  # (binary: DXF keeps only the host part of the record objects).
  "$root/samples/check-document.sh" "$cadhost" "$root/samples/document.krvdwg" "$out" "$load"
  # The associativity module's network object and global link graph
  # (samples/assocmaker/; binary: DXF keeps only their host parts): two
  # lines, an action that erases the second when the first is erased, a
  # network action that follows the first and a link from the first to the
  # second; listed, audited, drawn, saved in both formats, the binary copy
  # the same.
  "$root/samples/check-assoc.sh" "$cadhost" "$root/samples/assoc.krvdwg" "$out" "$load"
  # The pre-processor module's objects (samples/preprocmaker/; binary: DXF
  # keeps only the host part of its entities) on the document sample's
  # structural system: load-case parameters, also from a folder without its axis-grid prerequisite; listed,
  # audited, drawn, saved in both formats, the binary copy the same.
  "$root/samples/check-preprocessor.sh" "$cadhost" "$root/samples/preprocessor.krvdwg" "$out" "$load"
  # The finite-element module's objects (samples/femaker/; binary: DXF keeps
  # only the host part of nodes) on the document sample's structural system
  # with the finite-element display switches on, listed, audited, drawn, saved in both formats, the
  # binary copy the same.
  "$root/samples/check-fe.sh" "$cadhost" "$root/samples/fe.krvdwg" "$out" "$load"
  # The structural-element module's objects (samples/structuralmaker/;
  # binary: DXF keeps only the host part of its entities) on the document
  # sample's structural system: free structural lines and structural points
  # on the layers the module names for them, and areas with the attribute,
  # opening and make-planar plugins, listed, audited, drawn, saved in both
  # formats, the binary copy the same.
  "$root/samples/check-structural.sh" "$cadhost" "$root/samples/structural.krvdwg" "$out" "$load"
  # The building-model axis module's objects (samples/buildingaxesmaker/;
  # binary: DXF keeps only the axes' host part) on the document sample's
  # structural system: a primary and a secondary axis, a placed point and a
  # forward-point action in the network, listed, audited, drawn with the
  # axes' circled names, saved in both formats, the binary copy the same.
  "$root/samples/check-buildingaxes.sh" "$cadhost" "$root/samples/buildingaxes.krvdwg" "$out" "$load"
  # The cross-section module's entities (samples/crosssectionsmaker/;
  # binary: DXF keeps only their host part) on the document sample's
  # structural system, listed, audited, drawn, saved in both formats,
  # the binary copy the same.
  "$root/samples/check-crosssections.sh" "$cadhost" "$root/samples/crosssections.krvdwg" "$out" "$load"
  # The prestressing module's duct and tendon (samples/prestressingmaker/;
  # binary: DXF keeps only the host part of the lines and the network) on
  # structural lines of the document sample's structural system, related to
  # an axis and to each other in the network, listed,
  # audited, drawn with the tendon's arrows, saved in both formats, the
  # binary copy the same, kept whole without the prestressing module.
  "$root/samples/check-prestressing.sh" "$cadhost" "$root/samples/prestressing.krvdwg" "$out" "$load"
  # The building drawing (samples/buildingmaker/; binary: DXF keeps only the
  # host part of several modules' records): one storey with the objects of
  # every module, linked as they are used, every module loaded through the
  # loader; listed, audited, an object of every class its families name,
  # model space and each layout drawn, saved in both formats, the binary
  # copy the same.
  "$root/samples/check-building.sh" "$cadhost" "$root/samples/building.krvdwg" "$out"
}
krv_phase "main job" main_job

# The construction components: slabs with plugins (one of a module that is
# not installed, kept as a proxy), holes, a linear object and an edge
# modifier, loaded through the loader.
components_job() {
  local load=(--load krv_oe_loader201_x64.dbx)
  "$cadhost" "${load[@]}" --list --audit --svg "$out/components.svg" --save "$out/components.dxf" \
    "$root/samples/components.dxf" > "$out/components-list.txt"
  "$cadhost" "${load[@]}" --save "$out/components.krvdwg" "$out/components.dxf"
  "$cadhost" "${load[@]}" --list "$out/components.krvdwg" > "$out/components-from-binary-list.txt"
}
krv_phase "components" components_job

# The reinforcement carpets, area entities, a steel list, an information
# block, slab objects and edge modifiers with the carpet's plugins,
# reinforcement-area objects, the carpet properties and addresses
# (samples/make-carpets.py),
# listed, the mirror-inverted carpet's
# notice shown once and repaired by the audit, model space drawn, saved in
# both formats and the binary copy listed and saved again to the same DXF.
krv_phase "carpets" "$root/samples/check-carpets.sh" "$cadhost" "$root/samples/carpets.dxf" "$out" krv_oe_loader201_x64.dbx

# Every sample with the loader loaded, as an installation opens them: audited (no errors remain), drawn,
# saved in the binary format; the binary copy listed, audited and saved as
# DXF, and that DXF opened again.
every_module_job() {
  local loads=(--load krv_oe_loader201_x64.dbx) sample name dir="$out/every-module"
  mkdir -p "$dir"
  for sample in "$root"/samples/*.dxf "$root"/samples/*.krvdwg; do
    name="$(basename "$sample")"
    "$cadhost" "${loads[@]}" --audit --svg "$dir/$name.svg" --save "$dir/$name.krvdwg" "$sample" > "$dir/$name-audit.txt"
    "$cadhost" "${loads[@]}" --list --audit --save "$dir/$name.dxf" "$dir/$name.krvdwg" > "$dir/$name-from-binary.txt"
    "$cadhost" "${loads[@]}" --list "$dir/$name.dxf" > "$dir/$name-from-dxf.txt"
  done
}
krv_phase "every module" every_module_job

# Looking at a sample changes nothing it files: opened, audited, drawn (model
# space and each layout) and saved, it equals the sample saved as read, in
# both formats.
looking_job() {
  "$root/samples/check-looking.sh" "$cadhost" "$out/looking" \
    "$root"/samples/*.dxf "$root"/samples/*.krvdwg "$root"/samples/older-format/*.krvdwg
}
krv_phase "looking" looking_job

# The building and each module's sample from installations that each lack
# one module of the loader's list: what is missing stays proxies, and the
# copies saved so open with every module as the samples do.
partial_installation_job() {
  local samples=() sample
  for sample in "$root"/samples/*.dxf "$root"/samples/*.krvdwg; do
    case "$(basename "$sample")" in sample.dxf | elements.krvdwg) continue ;; esac
    samples+=("$sample")
  done
  "$root/samples/check-partial-installation.sh" "$cadhost" "$out/partial-installation" "${samples[@]}"
}
krv_phase "partial installations" partial_installation_job

# One page showing every picture drawn above, each with the line of its
# sample (samples/README.md); every picture it shows must exist and be SVG.
picture_page_job() {
  "$root/samples/write-picture-index.py" "$out"
  "$root/samples/check-picture-index.py" "$out"
}
krv_phase "picture page" picture_page_job

echo "Wrote $out/sample.svg, sample.dxf, sample.krvdwg, sample-from-binary.svg and sample-list.txt"
echo "Wrote $out/geometry.svg, geometry.dxf, geometry.krvdwg, geometry-list.txt and geometry-from-binary-list.txt"
echo "Wrote $out/document.svg, document.dxf, document.krvdwg, document-list.txt and document-from-binary-list.txt"
echo "Wrote $out/assoc.svg, assoc.dxf, assoc.krvdwg, assoc-list.txt and assoc-from-binary-list.txt"
echo "Wrote $out/reinforcement.svg, reinforcement-layout.svg, reinforcement.dxf, reinforcement.krvdwg, reinforcement-list.txt" \
  "and reinforcement-from-binary-list.txt"
echo "Wrote $out/axes.svg, axes.dxf, axes.krvdwg, axes-list.txt and axes-from-binary-list.txt"
echo "Wrote $out/reinforcement-older-before-list.txt, reinforcement-older-list.txt, reinforcement-older.svg," \
  "reinforcement-older.dxf, reinforcement-older.krvdwg and reinforcement-older-from-binary-list.txt"
echo "Wrote $out/components.svg, components.dxf, components.krvdwg, components-list.txt" \
  "and components-from-binary-list.txt"
echo "Wrote $out/carpets.svg, carpets.dxf, carpets.krvdwg, carpets-list.txt and carpets-from-binary-list.txt"
echo "Wrote $out/slab.svg, slab.dxf, slab.krvdwg, slab-list.txt and slab-from-binary-list.txt"
echo "Wrote $out/macrodict.svg, macrodict.dxf, macrodict.krvdwg, macrodict-list.txt and macrodict-from-binary-list.txt"
echo "Wrote $out/alignment.svg, alignment.dxf, alignment.krvdwg, alignment-list.txt, alignment-from-dxf-list.txt and alignment-from-binary-list.txt"
echo "Wrote $out/levelmarks.svg, levelmarks.dxf, levelmarks.krvdwg, levelmarks-list.txt and levelmarks-from-binary-list.txt"
echo "Wrote $out/every-module/: each sample's picture, binary and DXF copies and listings with every module loaded"
echo "Wrote $out/index.html: every picture above on one page"
echo "Wrote $out/positions.svg, positions.dxf, positions.krvdwg, positions-list.txt and positions-from-binary-list.txt"
