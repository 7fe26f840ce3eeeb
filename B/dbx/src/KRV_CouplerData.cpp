/*
 * Keeps one catalogue of coupler descriptions per drawing database, as a list of texts for each
 * coupler type. Texts arrive from callers through the add methods, or from the ini source, which
 * is read on the first query for a real coupler type. The left and right parts are joined with a
 * separator for storing and comparing, and splitDescription takes such a text apart again. Order
 * within a list matters, because getFirstDescriptionForElementType hands out the front entry.
 */
#include "KRV_CouplerData.h"

#include "TekoralBArxInterface.h"

#include <algorithm>
#include <utility>

namespace {

std::wstring joined(const CouplerData& data)
{
  return data.descriptionLeft + KRV_CouplerData::kSeparator + data.descriptionRight;
}

}  // namespace

CouplerData::CouplerData(KRV_CBarEnd::CouplerType type_, std::wstring descriptionLeft_,
                         std::wstring descriptionRight_, std::wstring extraText_, bool showLeader_)
    : type(type_),
      descriptionLeft(std::move(descriptionLeft_)),
      descriptionRight(std::move(descriptionRight_)),
      extraText(std::move(extraText_)),
      showLeader(showLeader_)
{
}

KRV_CDocDataP<KRV_CouplerData*> KRV_CouplerData::ms_pInstance;

KRV_CouplerData* KRV_CouplerData::instance(AcDbDatabase* db)
{
  // This must stay a reference to the slot held for db: the assignment below then stores the new
  // catalogue for later calls.
  KRV_CouplerData*& catalogue = ms_pInstance.get(db);
  if (!catalogue) catalogue = new KRV_CouplerData();
  return catalogue;
}

void KRV_CouplerData::addDescription(const CouplerData& data) { addDescription(data.type, joined(data)); }

void KRV_CouplerData::addDescription(KRV_CBarEnd::CouplerType type, const std::wstring& description)
{
  const auto it = m_descriptions.find(type);
  if (it == m_descriptions.end()) {
    m_descriptions.emplace(type, std::vector<std::wstring>{description});
    return;
  }
  // Looked up in this catalogue, whichever drawing is the working one.
  if (!descriptionExists(type, description)) it->second.push_back(description);
}

void KRV_CouplerData::addDescriptions(KRV_CBarEnd::CouplerType type, const std::vector<std::wstring>& descriptions)
{
  if (m_descriptions.find(type) == m_descriptions.end()) {
    // The first list for a type is stored whole, without the duplicate test, and even an empty
    // list creates an entry.
    m_descriptions.emplace(type, descriptions);
    return;
  }
  for (const std::wstring& description : descriptions) addDescription(type, description);
}

bool KRV_CouplerData::descriptionExists(const CouplerData& data) const
{
  return descriptionExists(data.type, joined(data));
}

bool KRV_CouplerData::descriptionExists(KRV_CBarEnd::CouplerType type, const std::wstring& description) const
{
  const auto it = m_descriptions.find(type);
  if (it == m_descriptions.end()) return false;
  return std::find(it->second.begin(), it->second.end(), description) != it->second.end();
}

std::vector<std::wstring> KRV_CouplerData::getDescriptionsForElementType(KRV_CBarEnd::CouplerType type)
{
  if (type == KRV_CBarEnd::kNoCoupler) return {};
  // The flag is set only after a successful read, so until then each query tries again. Texts
  // added earlier stay in front: with X present, reading A and B gives X, A, B.
  if (!m_loaded) {
    const KRV_CBarEnd::CouplerType types[] = {KRV_CBarEnd::kCollar, KRV_CBarEnd::kThread, KRV_CBarEnd::kAnchorNut};
    bool found = false;
    std::vector<std::wstring> lists[3];
    for (int i = 0; i < 3; ++i) lists[i] = TekoralBArxInterface::getCouplerDescriptionsFromIni(types[i], found);
    if (found) {
      m_loaded = true;
      for (int i = 0; i < 3; ++i) addDescriptions(types[i], lists[i]);
    }
  }
  const auto it = m_descriptions.find(type);
  if (it == m_descriptions.end()) return {};
  return it->second;
}

std::wstring KRV_CouplerData::getFirstDescriptionForElementType(KRV_CBarEnd::CouplerType type)
{
  const std::vector<std::wstring> descriptions = getDescriptionsForElementType(type);
  return descriptions.empty() ? std::wstring() : descriptions.front();
}

bool KRV_CouplerData::splitDescription(const std::wstring& description, std::wstring& left, std::wstring& right)
{
  const std::size_t p = description.find(kSeparator);
  // A separator at index 0 or 1 is refused, so left has at least two characters. left is already
  // written when nothing follows the separator and the result is false.
  if (p == std::wstring::npos || p < 2) return false;
  left = description.substr(0, p);
  if (p + 1 < description.size()) {
    right = description.substr(p + 1);
    return true;
  }
  return false;
}
