# Prints a DXF file without the proxy graphics of its entities: the byte
# count (group 92 or 160) that stands before a run of 310 chunks, and the
# chunks. Graphics are drawn from the records, so checks that compare
# records compare them without it.
#   awk -f dxf-without-graphics.awk [-v leave=REGEX] FILE.dxf
# With leave, the records whose kind (group 0) matches REGEX wholly are left
# out as well, and so is the handle seed of the header, which counts the
# handles of every record.
function trim(s) { gsub(/^[ \t\r]+|[ \t\r]+$/, "", s); return s }
NR % 2 == 1 { rawCode = $0; code = trim($0); next }
{
  if (holding) {
    holding = 0
    if (code == "310") { inChunks = 1; next }
    print heldCode; print heldValue
  }
  if (code == "0") leaving = leave != "" && $0 ~ ("^(" leave ")$")
  if (leaving) next
  if (leave != "" && code == "9") skippingSeed = $0 == "$HANDSEED"
  if (skippingSeed) { if (code != "9") skippingSeed = 0; next }
  if (code == "310" && inChunks) next
  inChunks = 0
  if (code == "92" || code == "160") { holding = 1; heldCode = rawCode; heldValue = $0; next }
  print rawCode; print $0
}
END { if (holding) { print heldCode; print heldValue } }
