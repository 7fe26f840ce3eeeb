// Stand-in for the property-tree JSON support library that lies outside the
// system. The modules only need it to be present in the installation: they
// read JSON through boost's property tree, which is header-only here.
#include "krvexport.h"

KRV_EXPORT_C const char* krv_propertytree_json_version() { return "31"; }
