# Sourced by the scripts that open drawings with every module: the modules
# of the object-enabler loader's list (oe_loader/KRV_OE_Loader.cpp, in its
# order) that a folder holds, as the file names found there, one a line.
# The loader itself stops at the first module of its list that is missing;
# a build makes only part of an installation, so the rest are loaded by name.
#   krv_loader_modules FOLDER
krv_loader_modules() {
  local folder="$1" name found
  local list="${root:?}/oe_loader/KRV_OE_Loader.cpp"
  # The rows of the list: the module names of the loader's tables (its own
  # name, and those of the libraries, are not among them).
  sed -n '/^const Row kCoreRows/,/^std::wstring fileNameOf/p' "$list" |
    grep -o 'L"[^"]*\.dbx"' | sed 's/^L"//; s/"$//' |
    while read -r name; do
      found="$(find "$folder" -maxdepth 1 -iname "$name" -printf '%f\n' | head -n1)"
      if [ -n "$found" ]; then echo "$found"; fi
    done
}
