#!/bin/sh
# module-data-list.sh OUT OBJECT...
# Writes OUT, the dynamic list a module (krv_add_deliverable) is linked
# with: the data its objects define that stays to be bound at run time, as
# any shared object's data is, so that data a program takes by copy
# relocation, or a static member another module names, stays one object.
# What the list leaves out binds to the module's own copy: its functions
# (inline and template code included), its type information, type names,
# vtables and VTTs (_ZTI, _ZTS, _ZTV, _ZTT), and the statics, guards and
# constants of the standard library's and Boost's header code, which every
# module using them holds a copy of. A module thus never binds to a copy in
# another module it does not depend on (the head of the group it was loaded
# with), which would keep that module mapped after its unload.
set -eu
out="$1"
shift
{
  echo "{"
  # The linker refuses an empty list: a name no module defines keeps it
  # from being empty.
  echo '  "krv_no_such_symbol";'
  nm -g --defined-only "$@" |
    awk 'NF == 3 && $2 ~ /^[BCDGRSVu]$/ { print $3 }' |
    grep -v -E '^_ZT[ISVT]|^_Z(GV|GR)?Z?N?K?(St|5boost|9__gnu_cxx)' |
    sort -u | sed 's/.*/  "&";/'
  echo "};"
} > "$out.tmp"
mv "$out.tmp" "$out"
