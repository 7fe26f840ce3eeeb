// The texts of the bar layout: the questions, warnings and listings of
// realised bars, added to the module's string table when it is loaded.
#include "om_module.h"

#include "ap/language.h"
#include "win/modules.h"
#include "win/resources.h"

#include <iterator>

namespace {

// Holds the English wording of the bar layout's messages by id and hands the table to the
// platform's string tables while the module loads. Texts with placeholders are format strings:
// 1201 takes a name, an integer and then seven floating values, so changing a placeholder needs
// the matching change where the text is filled.
const plat::StringResource kEnglish[] = {
    {1002, L"Weight of carpet: %.3f t"},
    {1061, L"Needed diameter is to big"},
    {1064, L"Bar made shorter than calculated. Change anyhow?"},
    {1093, L"Bar might have been shorten to calculated length."},
    {1185, L"Bar is O.K."},
    {1187, L"Bar exceeds maximum length  (parition carpet)."},
    {1188, L"The bar isn't attached to at least two belts (move the belts)."},
    {1189, L"The distance between a bar end and belt is too small (extent the bar or move the belts)"},
    {1191, L"Bar ends outside of carpet boundaray. Please ensure carpet can be rolled out. Move bar end outside of "
           L"carpet?"},
    {1192, L"Diameter = %s %s; length = %s %s"},
    {1195, L"Carpet is not correct. Please call the \"audit\"-command."},
    {1197, L"Needed diameter was calculated as: %s %s"},
    {1201, L"Carpet '%s', diameter invalid: pos %d, needed diameter %.0f from %.3f,%.3f,%.3f to %.3f,%.3f,%.3f"},
    {1205, L"Bar is too close to a neighbouring bar (distance below minimum distance)."},
};

// Runs as a load-time constructor, so nothing has to call it. If no module is loaded under that
// file name the handle is null and nothing is registered.
__attribute__((constructor)) void registerBarStrings()
{
  if (HINSTANCE own = GetModuleHandleW(krv::ombrix::kModuleFileName))
    plat::registerStringTable(own, plat::kLanguageEnglish, kEnglish, std::size(kEnglish));
}

}  // namespace
