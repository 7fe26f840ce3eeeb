// The one installed extension of the position symbols and styles.
#include "KRV_CPosSymbol2ARX.h"

namespace {
KRV_CPosSymbol2ARX* g_extension = nullptr;
}

KRV_CPosSymbol2ARX* KRV_CPosSymbol2ARX::installed() { return g_extension; }
void KRV_CPosSymbol2ARX::install(KRV_CPosSymbol2ARX* extension) { g_extension = extension; }
